/*
 * Reads a flat JSON object into a map of typed values and hands them out by key. Load passes the
 * file's text to Parse, which fails as a whole on the first value of an unsupported kind. The
 * typed getters go through the private Get, which does not convert between kinds, and
 * GetAsciiBytes builds on GetString. Where words the errors that concern one key.
 */
#include "platform/storage/build_settings.h"

#include <climits>
#include <fstream>
#include <sstream>

#include "platform/core/json_fields.h"

namespace orv {

Result<BuildSettings> BuildSettings::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<BuildSettings>::Fail(file.string() + ": cannot open build settings");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Result<BuildSettings>::Fail(file.string() + ": cannot read build settings");
  return Parse(text.str(), file.string());
}

Result<BuildSettings> BuildSettings::Parse(std::string_view text, std::string sourceName) {
  using R = Result<BuildSettings>;
  JsonFields reader(sourceName);
  JsonFields::Json doc;
  if (!reader.ParseText(text, doc, /*requireObject=*/false)) return R::Fail(reader.Error());
  if (!doc.is_object()) return R::Fail(sourceName + ": expected a JSON object of settings");

  BuildSettings settings;
  // Moved in before the loop because Where, used by the error below, reads sourceName_.
  settings.sourceName_ = std::move(sourceName);
  for (const auto& [key, v] : doc.items()) {
    // An unsigned number above LLONG_MAX does not fit a long long, so 9223372036854775808 is
    // refused while 9223372036854775807 is stored. Fractions, nulls and nested values are refused
    // too.
    if (v.is_string()) settings.values_[key] = v.get<std::string>();
    else if (v.is_boolean()) settings.values_[key] = v.get<bool>();
    else if (v.is_number_integer() && !(v.is_number_unsigned() && v.get<std::uint64_t>() > LLONG_MAX))
      settings.values_[key] = v.get<long long>();
    else
      return R::Fail(settings.Where(key) + ": expected a text, an integer or a boolean");
  }
  return R::Ok(std::move(settings));
}

std::string BuildSettings::Where(std::string_view key) const { return sourceName_ + ": key \"" + std::string(key) + "\""; }

template <typename T>
Result<T> BuildSettings::Get(std::string_view key, const char* kind) const {
  auto it = values_.find(key);
  if (it == values_.end()) return Result<T>::Fail(Where(key) + ": missing");
  // get_if gives null when the variant holds another type, so GetInt on the text "5" fails instead
  // of giving 5.
  const T* v = std::get_if<T>(&it->second);
  if (!v) return Result<T>::Fail(Where(key) + ": expected " + kind);
  return Result<T>::Ok(*v);
}

Result<std::string> BuildSettings::GetString(std::string_view key) const { return Get<std::string>(key, "a text"); }
Result<long long> BuildSettings::GetInt(std::string_view key) const { return Get<long long>(key, "an integer"); }
Result<bool> BuildSettings::GetBool(std::string_view key) const { return Get<bool>(key, "a boolean"); }

Result<Bytes> BuildSettings::GetAsciiBytes(std::string_view key, std::size_t length) const {
  auto text = GetString(key);
  if (!text) return Result<Bytes>::Fail(text.error());
  const std::string& s = text.value();
  // The value itself stays out of the message: these keys hold secrets.
  if (s.size() != length)
    return Result<Bytes>::Fail(Where(key) + ": expected " + std::to_string(length) + " ASCII characters, got " +
                               std::to_string(s.size()) + " bytes");
  // The length check counts bytes, so 14 ASCII letters and one two-byte UTF-8 character pass it as
  // 16 and are refused here. The accepted range runs from space to tilde, and the reported
  // position starts at 1.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c > 0x7e)
      return Result<Bytes>::Fail(Where(key) + ": character " + std::to_string(i + 1) + " is not printable ASCII");
  }
  return Result<Bytes>::Ok(ToBytes(s));
}

}  // namespace orv
