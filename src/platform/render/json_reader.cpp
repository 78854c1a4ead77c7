/*
 * Reads typed fields out of parsed JSON, with error_ serving as both message and stop flag. Each
 * field reader goes through Find, which returns null once a fault is set, so a loader can read
 * many fields in a row and test ok() at the end. Join and Index build the place names those
 * messages carry.
 */
#include "platform/render/json_reader.h"

#include <fstream>
#include <sstream>

namespace orv {

bool JsonReader::ParseFile(Json& out) {
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    error_ = file_ + ": cannot open file";
    return false;
  }
  std::stringstream ss;
  // An empty file leaves the text empty, which ParseText then reports as not valid JSON.
  ss << in.rdbuf();
  return ParseText(ss.str(), out);
}

bool JsonReader::ParseText(std::string_view text, Json& out) {
  // With exceptions off, a syntax error comes back as a discarded value, which must be tested
  // before any other use.
  out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (out.is_discarded()) {
    error_ = file_ + ": not valid JSON";
    return false;
  }
  if (!out.is_object()) {
    error_ = file_ + ": expected a JSON object at the top";
    return false;
  }
  return true;
}

void JsonReader::Fail(std::string_view field, std::string_view what) {
  if (!error_.empty()) return;
  error_ = file_ + ": " + std::string(field.empty() ? "(top)" : field) + ": " + std::string(what);
}

// An empty path means the top object, so Join("", "tint") is "tint" with no leading dot.
std::string JsonReader::Join(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  std::string s(path);
  s += '.';
  s += key;
  return s;
}

std::string JsonReader::Index(std::string_view path, size_t i) {
  return std::string(path) + "[" + std::to_string(i) + "]";
}

// Null means an earlier fault, a missing required key or an absent optional one; callers return in
// all three cases and leave out as it was. The pointer refers into obj, so it must not outlive it.
const JsonReader::Json* JsonReader::Find(const Json& obj, std::string_view path, const char* key, bool required) {
  if (!ok()) return nullptr;
  // A key holding JSON null is found, and so fails the caller's type check instead of counting as
  // absent.
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(Join(path, key), "missing");
    return nullptr;
  }
  return &*it;
}

void JsonReader::Float(const Json& obj, std::string_view path, const char* key, float& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (!v) return;
  if (!v->is_number()) return Fail(Join(path, key), "expected a number");
  out = v->get<float>();
}

void JsonReader::Int(const Json& obj, std::string_view path, const char* key, int& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (!v) return;
  // The test is on how the number is written: 3 passes, 3.0 is stored as a float and fails.
  if (!v->is_number_integer()) return Fail(Join(path, key), "expected a whole number");
  out = v->get<int>();
}

void JsonReader::Bool(const Json& obj, std::string_view path, const char* key, bool& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (!v) return;
  if (!v->is_boolean()) return Fail(Join(path, key), "expected true or false");
  out = v->get<bool>();
}

void JsonReader::String(const Json& obj, std::string_view path, const char* key, std::string& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (!v) return;
  if (!v->is_string()) return Fail(Join(path, key), "expected a text");
  out = v->get<std::string>();
}

void JsonReader::Point(const Json& obj, std::string_view path, const char* key, Vec2& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (v) AsPoint(*v, Join(path, key), out);
}

void JsonReader::Colour(const Json& obj, std::string_view path, const char* key, Color& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (v) AsColour(*v, Join(path, key), out);
}

bool JsonReader::AsPoint(const Json& v, std::string_view field, Vec2& out) {
  if (!ok()) return false;
  // The order matters: the size must be known to be 2 before v[0] and v[1] are read.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    Fail(field, "expected [x, y]");
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

bool JsonReader::AsColour(const Json& v, std::string_view field, Color& out) {
  if (!ok()) return false;
  // Parsed into a local first, so a bad colour leaves out unchanged.
  Color c;
  if (!v.is_string() || !Color::FromHex(v.get_ref<const std::string&>().c_str(), c)) {
    Fail(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return false;
  }
  out = c;
  return true;
}

}  // namespace orv
