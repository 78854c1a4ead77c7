/*
 * Turns the player snapshot into compact JSON text and reads that text back. Writing nests:
 * PlayerDatabase::ToJson calls WorldData::ToJson for each entry, which quotes its ID with
 * QuoteJsonString. Reading starts in FromJson, which runs one SnapshotReader over the text; its
 * methods share a position that only moves forward, and the first failure ends the read with a
 * message built from that position. The key names appear in both halves, so a key added to the
 * writer must also be added to the reader, which refuses keys it does not know.
 */
#include "game/data/player_database.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "game/data/player_data.h"

namespace orv {

std::string QuoteJsonString(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char ch : text) {
    // Where char is signed, a byte such as 0xC3 would be negative and pass the c < 0x20 test
    // below, so the tests use the unsigned value.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::string WorldData::ToJson() const {
  return "{\"worldID\":" + QuoteJsonString(worldID) + ",\"progress\":" + std::to_string(progress) +
         ",\"lightEssence\":" + std::to_string(lightEssence) + "}";
}

// worldsData stays absent here. An absent list and an empty one are both written as [] but differ
// under operator==, and reading [] back gives the empty one.
PlayerDatabase PlayerDatabase::FromCounts(int barrier, int heart) {
  PlayerDatabase db;
  db.barrier = barrier;
  db.heart = heart;
  return db;
}

PlayerDatabase PlayerDatabase::FromPlayerData(const PlayerData& record) {
  PlayerDatabase db = FromCounts(record.barrier, record.heart);
  // The assignment sets the optional even when the record has no entries.
  db.worldsData = record.worldsData;
  return db;
}

std::string PlayerDatabase::ToJson() const {
  std::string out = "{\"barrier\":" + std::to_string(barrier) + ",\"heart\":" + std::to_string(heart) +
                    ",\"worldsData\":[";
  // An absent list leaves the brackets empty. The comma goes in front of every entry but the
  // first, so none trails.
  if (worldsData) {
    for (size_t i = 0; i < worldsData->size(); ++i) {
      if (i) out += ',';
      out += (*worldsData)[i].ToJson();
    }
  }
  out += "]}";
  return out;
}

namespace {

// A reader for exactly the snapshot's shape: one object, one array of flat objects. It never recurses
// and never looks further than one byte ahead, so any input ends in time linear in its length.
class SnapshotReader {
 public:
  explicit SnapshotReader(std::string_view text) : s_(text) {}

  // Fills local values, so a failure hands out no partial snapshot. The seen flags do two jobs:
  // they catch a repeated key at once and, after the closing brace, a key that never came.
  Result<PlayerDatabase> Read() {
    PlayerDatabase db;
    std::vector<WorldData> worlds;
    bool seenBarrier = false, seenHeart = false, seenWorlds = false;
    SkipSpace();
    if (!Eat('{')) return Fail("expected an object");
    SkipSpace();
    // Without this test an empty object would fail in ReadString as "expected a key"; here the
    // message names what is missing.
    if (Peek() == '}') return Fail("missing key \"barrier\"");
    for (;;) {
      std::string key;
      if (!ReadString(key)) return Fail("expected a key");
      SkipSpace();
      if (!Eat(':')) return Fail("expected ':'");
      SkipSpace();
      if (key == "barrier") {
        if (seenBarrier) return Fail("repeated key \"barrier\"");
        seenBarrier = true;
        if (!ReadInt(db.barrier)) return Fail("\"barrier\": expected a 32-bit integer");
      } else if (key == "heart") {
        if (seenHeart) return Fail("repeated key \"heart\"");
        seenHeart = true;
        if (!ReadInt(db.heart)) return Fail("\"heart\": expected a 32-bit integer");
      } else if (key == "worldsData") {
        if (seenWorlds) return Fail("repeated key \"worldsData\"");
        seenWorlds = true;
        auto status = ReadWorlds(worlds);
        // The message from ReadWorlds already carries the byte position; the member Fail would add
        // it a second time.
        if (!status) return Result<PlayerDatabase>::Fail(status.error());
      } else {
        return Fail("unknown key");
      }
      SkipSpace();
      // A comma commits the loop to another key, so {"barrier":1,} fails with "expected a key".
      if (Eat(',')) {
        SkipSpace();
        continue;
      }
      if (Eat('}')) break;
      return Fail("expected ',' or '}'");
    }
    SkipSpace();
    if (pos_ != s_.size()) return Fail("text after the object");
    if (!seenBarrier) return Fail("missing key \"barrier\"");
    if (!seenHeart) return Fail("missing key \"heart\"");
    if (!seenWorlds) return Fail("missing key \"worldsData\"");
    db.worldsData = std::move(worlds);
    return Result<PlayerDatabase>::Ok(std::move(db));
  }

 private:
  // Repeats the pattern of Read one level deeper, with fresh seen flags for each entry. An entry
  // joins the list only after its closing brace and the check for all three keys.
  Status ReadWorlds(std::vector<WorldData>& worlds) {
    if (!Eat('[')) return StatusFail("\"worldsData\": expected a list");
    SkipSpace();
    if (Eat(']')) return Status::Ok();
    for (;;) {
      // Only finished entries are in the list, so its size is the index of the one being read:
      // after two entries the message names "worldsData"[2].
      const std::string where = "\"worldsData\"[" + std::to_string(worlds.size()) + "]";
      WorldData w;
      bool seenId = false, seenProgress = false, seenEssence = false;
      if (!Eat('{')) return StatusFail(where + ": expected an object");
      SkipSpace();
      if (Peek() == '}') return StatusFail(where + ": missing key \"worldID\"");
      for (;;) {
        std::string key;
        if (!ReadString(key)) return StatusFail(where + ": expected a key");
        SkipSpace();
        if (!Eat(':')) return StatusFail(where + ": expected ':'");
        SkipSpace();
        if (key == "worldID") {
          if (seenId) return StatusFail(where + ": repeated key \"worldID\"");
          seenId = true;
          if (!ReadString(w.worldID)) return StatusFail(where + ".worldID: expected a string");
        } else if (key == "progress") {
          if (seenProgress) return StatusFail(where + ": repeated key \"progress\"");
          seenProgress = true;
          if (!ReadInt(w.progress)) return StatusFail(where + ".progress: expected a 32-bit integer");
        } else if (key == "lightEssence") {
          if (seenEssence) return StatusFail(where + ": repeated key \"lightEssence\"");
          seenEssence = true;
          if (!ReadInt(w.lightEssence)) return StatusFail(where + ".lightEssence: expected a 32-bit integer");
        } else {
          return StatusFail(where + ": unknown key");
        }
        SkipSpace();
        if (Eat(',')) {
          SkipSpace();
          continue;
        }
        if (Eat('}')) break;
        return StatusFail(where + ": expected ',' or '}'");
      }
      if (!seenId) return StatusFail(where + ": missing key \"worldID\"");
      if (!seenProgress) return StatusFail(where + ": missing key \"progress\"");
      if (!seenEssence) return StatusFail(where + ": missing key \"lightEssence\"");
      worlds.push_back(std::move(w));
      SkipSpace();
      if (Eat(',')) {
        SkipSpace();
        continue;
      }
      if (Eat(']')) return Status::Ok();
      return StatusFail("\"worldsData\": expected ',' or ']'");
    }
  }

  // JSON integer grammar (-?(0|[1-9][0-9]*)), no fraction or exponent, within 32 bits.
  bool ReadInt(int& out) {
    // On failure out keeps its value and pos_ stays where scanning stopped, so the reported byte
    // can lie past the start of the number.
    const size_t start = pos_;
    if (Peek() == '-') ++pos_;
    if (!IsDigit(Peek())) return false;
    // A leading zero must stand alone: 0 and -0 pass, 07 and -07 do not.
    if (Peek() == '0' && IsDigit(PeekAt(pos_ + 1))) return false;
    while (IsDigit(Peek())) ++pos_;
    // Refused here so that 1.5 or 1e3 is reported as not an integer instead of as a missing comma.
    if (Peek() == '.' || Peek() == 'e' || Peek() == 'E') return false;
    // Wider than int, so that 2147483648 parses and is then refused by the range test; a number
    // too big even for long long is caught through ec.
    long long v = 0;
    const char* first = s_.data() + start;
    const char* last = s_.data() + pos_;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last) return false;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }

  // A JSON string; escapes are decoded (\uXXXX to UTF-8, surrogate pairs joined). Raw bytes from 0x20
  // up are taken as they stand, so every string the writer produces reads back unchanged.
  bool ReadString(std::string& out) {
    if (!Eat('"')) return false;
    out.clear();
    while (pos_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[pos_++]);
      if (c == '"') return true;
      // The writer escapes these bytes, and JSON does not allow them raw inside a string.
      if (c < 0x20) return false;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (pos_ >= s_.size()) return false;
      switch (s_[pos_++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp = 0;
          if (!ReadHex4(cp)) return false;
          // A low surrogate is valid only right after a high one; alone it has no UTF-8 form.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (!Eat('\\') || !Eat('u') || !ReadHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, cp);
          break;
        }
        default: return false;
      }
    }
    // The text ended before the closing quote.
    return false;
  }

  // Needs four digits, in either case: 00e9 gives 14 * 16 + 9 = 233. At the end of the text Peek
  // returns '\0', which is no hex digit, so a cut-off escape fails.
  bool ReadHex4(uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      uint32_t d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return false;
      out = out * 16 + d;
      ++pos_;
    }
    return true;
  }

  // The size of cp picks one to four bytes, with six bits in each byte after the first: 0xE9
  // becomes C3 A9, 0x1F600 becomes F0 9F 98 80.
  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  void SkipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  char Peek() const { return PeekAt(pos_); }
  // The '\0' past the end spares callers a bounds check, as it matches none of the characters they
  // test for.
  char PeekAt(size_t i) const { return i < s_.size() ? s_[i] : '\0'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // Moves on only when c matches, so callers can try one character after another at the same
  // place.
  bool Eat(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Counts from 1 and names the next unread byte: the text [] fails at byte 1.
  std::string Where() const { return "player snapshot, byte " + std::to_string(pos_ + 1); }
  Result<PlayerDatabase> Fail(const std::string& what) const { return Result<PlayerDatabase>::Fail(Where() + ": " + what); }
  Status StatusFail(const std::string& what) const { return Status::Fail(Where() + ": " + what); }

  // Only a view: the text must stay alive while the reader is in use.
  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace

Result<PlayerDatabase> PlayerDatabase::FromJson(std::string_view text) {
  // Without this an empty text would be reported as an object expected at byte 1.
  if (text.empty()) return Result<PlayerDatabase>::Fail("player snapshot: empty text");
  return SnapshotReader(text).Read();
}

}  // namespace orv
