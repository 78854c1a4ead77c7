/*
 * Turns JSON values into typed fields and reports bad input as a message instead of throwing a
 * type error. ReadFields walks the keys of an object and hands each value to the reader of the
 * matching FieldInfo, which ends in one of the FieldCodec readers here. A reader returns false
 * with a short reason, and ReadFields puts the key in front of it, so nested calls build up a path
 * to the fault.
 */
#include "platform/scene/field_codec.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace orv {

// Takes JSON integers only: 3 passes, while 3.0 and "3" are refused and leave v as it was.
bool FieldCodec<int>::Read(const Json& j, int& v, FieldReadContext&, std::string& e) {
  if (!j.is_number_integer()) { e = "expected an integer"; return false; }
  v = j.get<int>();
  return true;
}

// Accepts integers too, so 2 reads as 2.0.
bool FieldCodec<float>::Read(const Json& j, float& v, FieldReadContext&, std::string& e) {
  if (!j.is_number()) { e = "expected a number"; return false; }
  v = j.get<float>();
  return true;
}

bool FieldCodec<bool>::Read(const Json& j, bool& v, FieldReadContext&, std::string& e) {
  if (!j.is_boolean()) { e = "expected true or false"; return false; }
  v = j.get<bool>();
  return true;
}

bool FieldCodec<std::string>::Read(const Json& j, std::string& v, FieldReadContext&, std::string& e) {
  if (!j.is_string()) { e = "expected a text"; return false; }
  v = j.get<std::string>();
  return true;
}

namespace {
// Checks the whole array before writing, so a refused value leaves out untouched. Slots past the
// array's end keep what the caller put there, which is how optional trailing numbers get their
// defaults.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, std::string& e, const char* shape) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount ||
      !std::all_of(j.begin(), j.end(), [](const Json& x) { return x.is_number(); })) {
    e = std::string("expected ") + shape;
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
  return true;
}
}  // namespace

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& v, FieldReadContext&, std::string& e) {
  float f[2];
  if (!ReadFloats(j, f, 2, 2, e, "[x, y]")) return false;
  v = {f[0], f[1]};
  return true;
}

bool FieldCodec<Vec3>::Read(const Json& j, Vec3& v, FieldReadContext&, std::string& e) {
  // [4, 5] reads as (4, 5, 0), because the third slot keeps this zero.
  float f[3] = {0, 0, 0};
  if (!ReadFloats(j, f, 2, 3, e, "[x, y] or [x, y, z]")) return false;
  v = {f[0], f[1], f[2]};
  return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& v, FieldReadContext&, std::string& e) {
  if (j.is_string()) {
    if (Color::FromHex(j.get<std::string>().c_str(), v)) return true;
    e = "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
    return false;
  }
  // Alpha starts at 1, so [1, 0, 0] is opaque red.
  float f[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, f, 3, 4, e, "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]")) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

// True with a null out means an explicit null in the data; a reference that cannot be resolved
// returns false instead.
bool ReadObjectRef(const Json& j, GameObject*& out, FieldReadContext& ctx, std::string& e) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_object() || !j.contains("ref") || !(j["ref"].is_string() || j["ref"].is_number_integer())) {
    e = "expected {\"ref\": \"<id>\"} or null";
    return false;
  }
  // Integer ids become decimal text, so {"ref": 7} and {"ref": "7"} name the same object.
  const std::string id = j["ref"].is_string() ? j["ref"].get<std::string>() : std::to_string(j["ref"].get<long long>());
  out = ctx.resolve ? ctx.resolve(id) : nullptr;
  if (!out) {
    e = "reference to a missing id \"" + id + "\"";
    return false;
  }
  return true;
}

Json WriteObjectRef(const GameObject* o) { return o ? Json(o->name()) : Json(); }

// Fields without a key in j keep their current value. Reading stops at the first error, and keys
// read before it have already changed the owner.
bool ReadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& j, FieldReadContext& ctx,
                std::string& error, const std::string& prefix, const std::vector<std::string>& skipKeys) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(skipKeys.begin(), skipKeys.end(), it.key()) != skipKeys.end()) continue;
    // Later registrations are the subclass's own and win over a base's field of the same name.
    auto f = std::find_if(fields.rbegin(), fields.rend(), [&](const FieldInfo& fi) { return fi.name == it.key() && fi.read; });
    if (f == fields.rend()) {
      error = prefix + it.key() + ": unknown field";
      return false;
    }
    std::string e;
    if (!f->read(owner, it.value(), ctx, e)) {
      // A bad number inside a list of records comes out as "waves: [2]: delay: expected a number".
      error = prefix + it.key() + ": " + e;
      return false;
    }
  }
  return true;
}

}  // namespace orv
