/*
 * Parses JSON text into a document and then reads typed fields out of it, checking the kind of
 * each value first. The methods are tied together by error_: Fail sets it once, and Find, AsPoint
 * and AsColour give up when it is set, so after a fault the readers with an out parameter leave
 * their targets alone. One ok() check after a run of reads is therefore enough. The readers that
 * return a value skip that test and go on returning what they find, or the fallback.
 */
#include "platform/core/json_fields.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace orv {

namespace {

// The library's own document builder, asked not to throw, with the place of a syntax error kept.
struct PlacedParser {
  using Json = nlohmann::json;
  // Builds straight into the Json given to the constructor, so that object must outlive the
  // parser.
  nlohmann::detail::json_sax_dom_parser<Json> dom;
  std::string error;

  explicit PlacedParser(Json& out) : dom(out, /*allow_exceptions=*/false) {}

  bool null() { return dom.null(); }
  bool boolean(bool v) { return dom.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom.number_float(v, s); }
  bool string(Json::string_t& v) { return dom.string(v); }
  bool binary(Json::binary_t& v) { return dom.binary(v); }
  bool start_object(std::size_t n) { return dom.start_object(n); }
  bool key(Json::string_t& v) { return dom.key(v); }
  bool end_object() { return dom.end_object(); }
  bool start_array(std::size_t n) { return dom.start_array(n); }
  bool end_array() { return dom.end_array(); }
  // A template because the library reports different exception types here, such as a syntax error
  // or a number out of range. Returning false stops the parse.
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    error = e.what();
    // Cuts the library's "[json.exception...]" tag, so the text starts at "parse error at line". A
    // message without those words, such as a number overflow, is kept whole.
    if (auto p = error.find("parse error"); p != std::string::npos) error = error.substr(p);
    return false;
  }
};

std::string Short(float v) {
  std::string s = std::to_string(v);
  while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
    const bool dot = s.back() == '.';
    s.pop_back();
    // Stopping at the point protects the zeros before it: "100.000000" becomes "100", not "1".
    if (dot) break;
  }
  return s;
}

}  // namespace

void JsonFields::Fail(std::string_view place, std::string_view what) {
  // A non-empty error_ is also what makes ok() false, so the first fault both sets the message and
  // locks it.
  if (!error_.empty()) return;
  error_ = file_ + ": " + (place.empty() ? "" : std::string(place) + ": ") + std::string(what);
}

// An empty path means the top of the file: "" and "id" give "id", while "shapes[1]" and "radius"
// give "shapes[1].radius".
std::string JsonFields::Join(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  std::string s(path);
  s += '.';
  s += key;
  return s;
}

std::string JsonFields::Index(std::string_view path, size_t i) { return std::string(path) + "[" + std::to_string(i) + "]"; }

bool JsonFields::ParseText(std::string_view text, Json& out, bool requireObject) {
  // Parsed into a local first, so `out` keeps its old value when the syntax or the top-level check
  // fails.
  Json doc;
  PlacedParser parser(doc);
  if (!Json::sax_parse(text.begin(), text.end(), &parser) || !parser.error.empty()) {
    Fail("", "malformed JSON" + (parser.error.empty() ? std::string() : " (" + parser.error + ")"));
    return false;
  }
  if (requireObject && !doc.is_object()) {
    Fail("", "expected a JSON object at the top");
    return false;
  }
  out = std::move(doc);
  return true;
}

bool JsonFields::ParseFile(Json& out, bool requireObject) {
  // Binary mode hands the parser the bytes as stored, with no line-end translation. An empty file
  // opens fine and fails later as malformed JSON.
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    Fail("", "cannot open file");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseText(ss.str(), out, requireObject);
}

// Checks only for unknown keys; a missing one is left to the readers' `required`. Keys are visited
// in sorted order, so of several unknown ones the alphabetically first is reported.
bool JsonFields::ExpectObject(const Json& obj, std::string_view path, std::initializer_list<const char*> allowed) {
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

// Null means an earlier fault, or an absent key, and callers treat both as "leave `out` alone".
// Otherwise the pointer refers into `obj` and is valid only while that is unchanged. A non-object
// holds no keys, so it counts as absent.
const JsonFields::Json* JsonFields::Find(const Json& obj, std::string_view path, const char* key, bool required) {
  if (!ok()) return nullptr;
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(Join(path, key), "missing");
    return nullptr;
  }
  return &*it;
}

void JsonFields::Float(const Json& obj, std::string_view path, const char* key, float& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (!v) return;
  if (!v->is_number()) return Fail(Join(path, key), "expected a number");
  out = v->get<float>();
}

// The parser stores non-negative whole numbers as unsigned and negative ones as signed, hence two
// range tests. 3000000000 is above INT_MAX (2147483647) and fails, and so does 2.0, which is
// stored as a float.
void JsonFields::Int(const Json& obj, std::string_view path, const char* key, int& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (!v) return;
  // A whole number too large for an int is refused, not wrapped.
  const bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= std::uint64_t{INT_MAX}
                                            : v->is_number_integer() && v->get<std::int64_t>() >= INT_MIN &&
                                                  v->get<std::int64_t>() <= INT_MAX;
  if (!fits) return Fail(Join(path, key), "expected a whole number");
  out = v->get<int>();
}

void JsonFields::Bool(const Json& obj, std::string_view path, const char* key, bool& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (!v) return;
  if (!v->is_boolean()) return Fail(Join(path, key), "expected true or false");
  out = v->get<bool>();
}

void JsonFields::String(const Json& obj, std::string_view path, const char* key, std::string& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (!v) return;
  if (!v->is_string()) return Fail(Join(path, key), "expected a text");
  out = v->get<std::string>();
}

void JsonFields::NonEmptyString(const Json& obj, std::string_view path, const char* key, std::string& out,
                                bool required) {
  const Json* v = Find(obj, path, key, required);
  if (!v) return;
  // The kind is tested first because get_ref throws on a value that is not a string.
  if (!v->is_string() || v->get_ref<const std::string&>().empty())
    return Fail(Join(path, key), "expected a non-empty text");
  out = v->get<std::string>();
}

void JsonFields::Point(const Json& obj, std::string_view path, const char* key, Vec2& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (v) AsPoint(*v, Join(path, key), out);
}

void JsonFields::Colour(const Json& obj, std::string_view path, const char* key, Color& out, bool required) {
  const Json* v = Find(obj, path, key, required);
  if (v) AsColour(*v, Join(path, key), out);
}

bool JsonFields::AsPoint(const Json& v, std::string_view place, Vec2& out) {
  if (!ok()) return false;
  // The size test must come before the indexing, which is undefined past the end of a const array.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    Fail(place, "expected [x, y]");
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

bool JsonFields::AsColour(const Json& v, std::string_view place, Color& out) {
  if (!ok()) return false;
  // Decoded into a temporary so that a bad text cannot leave `out` half changed.
  Color c;
  if (!v.is_string() || !Color::FromHex(v.get_ref<const std::string&>().c_str(), c)) {
    Fail(place, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return false;
  }
  out = c;
  return true;
}

// The fallback is returned as given, without being held to min and max.
float JsonFields::NumberOr(const Json& obj, std::string_view path, const char* key, float fallback, float min, float max) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  return NumberValue(*it, Join(path, key), min, max, fallback);
}

float JsonFields::NumberValue(const Json& v, std::string_view place, float min, float max, float fallback) {
  if (!v.is_number()) {
    Fail(place, "expected a number");
    return fallback;
  }
  const double d = v.get<double>();
  // Compared as a double before narrowing, so a huge value such as 1e300 is refused rather than
  // cast. Both bounds are allowed.
  if (d < min || d > max) {
    Fail(place, "expected a number from " + Short(min) + " to " + Short(max));
    return fallback;
  }
  return static_cast<float>(d);
}

std::string JsonFields::TextOr(const Json& obj, std::string_view path, const char* key, const std::string& fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  // An explicit null counts as present, so it is a fault and not a quiet way to ask for the
  // fallback.
  if (!it->is_string()) {
    Fail(Join(path, key), "expected a text");
    return fallback;
  }
  return it->get<std::string>();
}

bool JsonFields::BoolOr(const Json& obj, std::string_view path, const char* key, bool fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) {
    Fail(Join(path, key), "expected true or false");
    return fallback;
  }
  return it->get<bool>();
}

}  // namespace orv
