// Private to the audio module: reads typed fields out of JSON objects and remembers the first error
// with its place ("assets/audio/jump.json: layers[1].envelope.attack: expected a number >= 0").
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>

namespace orv::audio_detail {

using Json = nlohmann::json;

class FieldReader {
 public:
  explicit FieldReader(std::string file) : file_(std::move(file)) {}

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& File() const { return file_; }
  // Keeps only the first error: later ones are usually echoes of it.
  void Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + (path.empty() ? "" : path + ": ") + what;
  }

  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }
  static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

  // Parses text; a syntax error names the byte where it was found.
  std::optional<Json> Parse(const std::string& text) {
    try {
      return Json::parse(text);
    } catch (const Json::parse_error& e) {
      Fail("", std::string("invalid JSON at byte ") + std::to_string(e.byte));
      return std::nullopt;
    }
  }

  // True when `obj` is an object whose keys are all in `allowed`; a misspelt field is an error
  // rather than a silently ignored default.
  bool ExpectObject(const Json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
    if (!obj.is_object()) {
      Fail(path, "expected an object");
      return false;
    }
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known = false;
      for (const char* a : allowed) known = known || it.key() == a;
      if (!known) {
        Fail(Join(path, it.key()), "unknown field");
        return false;
      }
    }
    return true;
  }

  float Number(const Json& obj, const std::string& path, const char* key, float fallback, float min, float max) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    return NumberValue(*it, Join(path, key), min, max, fallback);
  }

  float NumberValue(const Json& v, const std::string& path, float min, float max, float fallback) {
    if (!v.is_number()) {
      Fail(path, "expected a number");
      return fallback;
    }
    const double d = v.get<double>();
    if (d < min || d > max) {
      Fail(path, "expected a number from " + Short(min) + " to " + Short(max));
      return fallback;
    }
    return static_cast<float>(d);
  }

  std::string Text(const Json& obj, const std::string& path, const char* key, const std::string& fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) {
      Fail(Join(path, key), "expected a text");
      return fallback;
    }
    return it->get<std::string>();
  }

  bool Bool(const Json& obj, const std::string& path, const char* key, bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) {
      Fail(Join(path, key), "expected true or false");
      return fallback;
    }
    return it->get<bool>();
  }

 private:
  static std::string Short(float v) {
    std::string s = std::to_string(v);
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
      const bool dot = s.back() == '.';
      s.pop_back();
      if (dot) break;
    }
    return s;
  }

  std::string file_;
  std::string error_;
};

}  // namespace orv::audio_detail
