/*
 * Turns a saved game record into JSON text and back, settles its conflicts and works out its
 * file's path. ToJson and FromJson handle the record's own fields and pass each version to
 * VersionToJson and VersionFromJson, which keep the bytes as base64. Reading gives up at the first
 * field that is missing or of the wrong kind, so a half-read record is never returned. Nothing
 * here touches a file; the caller does the reading and writing.
 */
#include "platform/services/saved_game_record.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace orv {

namespace {

using Json = nlohmann::json;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet: 'a' gives 26 and '0' gives 52. Anything else gives -1, '=' included,
// which is how DecodeBase64 refuses padding in the wrong place.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

Json VersionToJson(const SavedGameVersion& v) {
  return Json{{"data", EncodeBase64(v.data)},
              {"description", v.description},
              {"totalTimePlayedMs", v.totalTimePlayed.count()},
              {"sequence", v.sequence}};
}

// Answers the error text, or empty.
std::string VersionFromJson(const Json& j, SavedGameVersion& out) {
  if (!j.is_object()) return "expected an object";
  const auto data = j.find("data");
  if (data == j.end() || !data->is_string()) return "data: expected a text";
  auto bytes = DecodeBase64(data->get<std::string>());
  if (!bytes) return "data: " + bytes.error();
  out.data = std::move(bytes).value();
  const auto description = j.find("description");
  if (description == j.end() || !description->is_string()) return "description: expected a text";
  out.description = description->get<std::string>();
  const auto played = j.find("totalTimePlayedMs");
  // A number written as 5.0 is refused too, since the parser holds it as a floating-point value.
  if (played == j.end() || !played->is_number_integer() || played->get<long long>() < 0)
    return "totalTimePlayedMs: expected a whole number of 0 or more";
  out.totalTimePlayed = std::chrono::milliseconds(played->get<long long>());
  const auto sequence = j.find("sequence");
  if (sequence == j.end() || !sequence->is_number_integer()) return "sequence: expected a whole number";
  out.sequence = sequence->get<long long>();
  return {};
}

}  // namespace

std::string EncodeBase64(const Bytes& bytes) {
  std::string out;
  // Every started group of three bytes becomes four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    // Packs up to three bytes into 24 bits, the first one highest, and leaves missing ones zero.
    // The single byte 0x4D gives 0x4D0000, whose first two sextets are 19 and 16, so the text is
    // "TQ==".
    uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) v |= bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    out += n > 2 ? kAlphabet[v & 63] : '=';
  }
  return out;
}

Result<Bytes> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return Result<Bytes>::Fail("base64 length is not a multiple of 4");
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding counts only in the last group, and an '=' in third place only when the fourth is one
    // too. "TQ==" has pad 2 and "TWE=" has pad 1; any other '=' reaches Sextet and fails the text.
    const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    int s[4];
    for (int k = 0; k < 4; ++k) {
      s[k] = k >= 4 - pad ? 0 : Sextet(text[i + k]);
      if (s[k] < 0) return Result<Bytes>::Fail("bad base64 character at " + std::to_string(i + k));
    }
    const uint32_t v = (s[0] << 18) | (s[1] << 12) | (s[2] << 6) | s[3];
    // The first byte is always there; each padding character takes one off the end, so "TQ=="
    // yields 0x4D alone.
    out.push_back(static_cast<uint8_t>(v >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(v));
  }
  return Result<Bytes>::Ok(std::move(out));
}

long long SavedGameRecord::NextSequence() const {
  // A conflict may be later than the current version, so all are looked at: current 4 with
  // conflicts 6 and 5 gives 7.
  long long last = current.sequence;
  for (const auto& c : conflicts) last = std::max(last, c.sequence);
  return last + 1;
}

bool SavedGameRecord::Resolve(ConflictResolution policy) {
  if (conflicts.empty()) return false;
  switch (policy) {
    case ConflictResolution::LongestPlaytime:
      // Each winner becomes the version the next conflict is measured against, so the order of the
      // list does not matter unless both time and sequence are equal. With 60 s and sequence 3
      // current, a conflict of 60 s and sequence 5 replaces it.
      for (auto& c : conflicts) {
        const bool longer = c.totalTimePlayed > current.totalTimePlayed;
        const bool tieButLater = c.totalTimePlayed == current.totalTimePlayed && c.sequence > current.sequence;
        if (longer || tieButLater) current = std::move(c);
      }
      break;
  }
  // The versions that lost are dropped here for good, and the record's version rises by one
  // however many there were.
  conflicts.clear();
  ++version;
  return true;
}

std::string SavedGameRecord::ToJson() const {
  // Made an array from the start, so a record without conflicts writes [] and not null, which
  // FromJson would refuse.
  Json conflictList = Json::array();
  for (const auto& c : conflicts) conflictList.push_back(VersionToJson(c));
  return Json{{"version", version}, {"current", VersionToJson(current)}, {"conflicts", conflictList}}.dump(2);
}

Result<SavedGameRecord> SavedGameRecord::FromJson(std::string_view text, const std::string& sourceName) {
  auto fail = [&](const std::string& what) { return Result<SavedGameRecord>::Fail(sourceName + ": " + what); };
  // With exceptions turned off, broken text comes back as a discarded value, which the next line
  // turns into a failure.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("expected a JSON object");
  SavedGameRecord out;
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || version->get<long long>() < 0)
    return fail("version: expected a whole number of 0 or more");
  out.version = version->get<long long>();
  const auto current = root.find("current");
  if (current == root.end()) return fail("current: missing");
  // An empty text means success. Otherwise each level puts its place in front, as in
  // "<sourceName>: current.data: expected a text".
  if (auto e = VersionFromJson(*current, out.current); !e.empty()) return fail("current." + e);
  const auto conflicts = root.find("conflicts");
  if (conflicts == root.end() || !conflicts->is_array()) return fail("conflicts: expected a list");
  for (size_t i = 0; i < conflicts->size(); ++i) {
    SavedGameVersion v;
    if (auto e = VersionFromJson((*conflicts)[i], v); !e.empty())
      return fail("conflicts[" + std::to_string(i) + "]." + e);
    out.conflicts.push_back(std::move(v));
  }
  return Result<SavedGameRecord>::Ok(std::move(out));
}

Result<std::string> SavedGameFile(std::string_view name) {
  // The empty check must come first, as front() on an empty view is undefined. It is also what
  // refuses an empty name, since all_of below is true for one.
  const bool sizeOk = !name.empty() && name.size() <= 100 && name.front() != '.';
  const bool charsOk = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '~' || c == '-';
  });
  if (!sizeOk || !charsOk)
    return Result<std::string>::Fail("saved game name must be 1 to 100 of A-Z a-z 0-9 . _ ~ - and not start with a dot");
  return Result<std::string>::Ok("games/saved/" + std::string(name) + ".json");
}

}  // namespace orv
