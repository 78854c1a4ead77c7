// JsonFields: how every asset loader reads its JSON. It parses without exceptions and reads typed fields
// while keeping the place of the first fault, so a loader reports one error in the scene loader's style
// ("sprites/orb.json: shapes[1].radius: expected a number") and stops. One per file read; later faults
// are usually echoes of the first and are dropped.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace orv {

class JsonFields {
 public:
  using Json = nlohmann::json;

  explicit JsonFields(std::string file) : file_(std::move(file)) {}

  bool ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& File() const { return file_; }
  // "<file>: <place>: <what>", or "<file>: <what>" for the file as a whole; only the first is kept.
  void Fail(std::string_view place, std::string_view what);

  static std::string Join(std::string_view path, std::string_view key);
  static std::string Index(std::string_view path, size_t i);

  // Parses `text` into `out`; a syntax error is "<file>: malformed JSON (parse error at line L, column C:
  // ...)". `requireObject`: the top must be an object.
  bool ParseText(std::string_view text, Json& out, bool requireObject = true);
  // Reads the file named by File() and parses it; "<file>: cannot open file" when it cannot be read.
  bool ParseFile(Json& out, bool requireObject = true);

  // True when `obj` is an object whose keys are all in `allowed`: a misspelt field is an error rather
  // than a silently ignored default.
  bool ExpectObject(const Json& obj, std::string_view path, std::initializer_list<const char*> allowed);

  // Fields into `out`: left untouched when the key is absent and not required; a present key with the
  // wrong kind of value fails. `path` is the place of `obj` in the file.
  void Float(const Json& obj, std::string_view path, const char* key, float& out, bool required = false);
  void Int(const Json& obj, std::string_view path, const char* key, int& out, bool required = false);
  void Bool(const Json& obj, std::string_view path, const char* key, bool& out, bool required = false);
  void String(const Json& obj, std::string_view path, const char* key, std::string& out, bool required = false);
  // A text that must not be empty (an id, a name).
  void NonEmptyString(const Json& obj, std::string_view path, const char* key, std::string& out, bool required = true);
  void Point(const Json& obj, std::string_view path, const char* key, Vec2& out, bool required = false);
  // A colour is "#rrggbb" or "#rrggbbaa".
  void Colour(const Json& obj, std::string_view path, const char* key, Color& out, bool required = false);
  // The same checks on a value already in hand; `place` is its full place.
  bool AsPoint(const Json& v, std::string_view place, Vec2& out);
  bool AsColour(const Json& v, std::string_view place, Color& out);

  // Fields as values: `fallback` when the key is absent, and after a fault.
  float NumberOr(const Json& obj, std::string_view path, const char* key, float fallback, float min, float max);
  float NumberValue(const Json& v, std::string_view place, float min, float max, float fallback);
  std::string TextOr(const Json& obj, std::string_view path, const char* key, const std::string& fallback);
  bool BoolOr(const Json& obj, std::string_view path, const char* key, bool fallback);

 private:
  const Json* Find(const Json& obj, std::string_view path, const char* key, bool required);

  std::string file_;
  std::string error_;
};

}  // namespace orv
