// Reads fields out of a render asset's JSON while keeping the place of the first fault, so a loader
// reports "assets/sprites/orb.json: shapes[1].radius: expected a number" and stops. One per file read.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace orv {

class JsonReader {
 public:
  using Json = nlohmann::json;

  explicit JsonReader(std::string file) : file_(std::move(file)) {}

  // Parses the file; false (with the error set) when it cannot be read or is not JSON.
  bool ParseFile(Json& out);
  bool ParseText(std::string_view text, Json& out);

  bool ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& File() const { return file_; }
  // Keeps only the first fault: later ones are usually consequences of it.
  void Fail(std::string_view field, std::string_view what);

  static std::string Join(std::string_view path, std::string_view key);
  static std::string Index(std::string_view path, size_t i);

  // Each reader leaves `out` untouched when the key is absent and not required, and fails when the
  // key is present with the wrong kind of value. `path` is the place of `obj` in the file.
  void Float(const Json& obj, std::string_view path, const char* key, float& out, bool required = false);
  void Int(const Json& obj, std::string_view path, const char* key, int& out, bool required = false);
  void Bool(const Json& obj, std::string_view path, const char* key, bool& out, bool required = false);
  void String(const Json& obj, std::string_view path, const char* key, std::string& out, bool required = false);
  void Point(const Json& obj, std::string_view path, const char* key, Vec2& out, bool required = false);
  // A colour is "#rrggbb" or "#rrggbbaa".
  void Colour(const Json& obj, std::string_view path, const char* key, Color& out, bool required = false);

  // The same checks on a value already in hand; `field` is its full place.
  bool AsPoint(const Json& v, std::string_view field, Vec2& out);
  bool AsColour(const Json& v, std::string_view field, Color& out);

 private:
  const Json* Find(const Json& obj, std::string_view path, const char* key, bool required);

  std::string file_;
  std::string error_;
};

}  // namespace orv
