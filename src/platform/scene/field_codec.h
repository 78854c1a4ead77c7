// How a field's value is read from scene data and written back out (for `dump` and for tests).
// Specialise FieldCodec<T> for a new kind of field; records (plain structs) describe their fields
// with a static `Describe(FieldSet<T>&)` and are read as JSON objects.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"

namespace orv {

class GameObject;
class Component;
using Json = nlohmann::json;

// What reading a field may need: the objects of the file being loaded and the assets.
struct FieldReadContext {
  AssetCache* assets = nullptr;
  // Resolves a file-local object id; null when no such object.
  std::function<GameObject*(const std::string& id)> resolve;
};

template <class T, class Enable = void>
struct FieldCodec;  // Read(const Json&, T&, FieldReadContext&, std::string& error) -> bool; Write(const T&) -> Json

// One field of a type: name, reader and writer. Type-erased over the owner (a component or a record).
struct FieldInfo {
  std::string name;
  std::function<bool(void* owner, const Json& value, FieldReadContext& ctx, std::string& error)> read;
  std::function<Json(const void* owner)> write;
};

template <class Owner>
class FieldSet {
 public:
  template <class V>
  FieldSet& Field(std::string name, V Owner::*member) {
    fields_.push_back(MakeField<V>(std::move(name), member));
    return *this;
  }
  std::vector<FieldInfo>& fields() { return fields_; }

  template <class V>
  static FieldInfo MakeField(std::string name, V Owner::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* owner, const Json& j, FieldReadContext& ctx, std::string& err) {
      return FieldCodec<V>::Read(j, static_cast<Owner*>(owner)->*member, ctx, err);
    };
    f.write = [member](const void* owner) { return FieldCodec<V>::Write(static_cast<const Owner*>(owner)->*member); };
    return f;
  }

 private:
  std::vector<FieldInfo> fields_;
};

// Reads every key of `j` into the matching field; an unknown key is an error naming it.
bool ReadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& j, FieldReadContext& ctx,
                std::string& error, const std::string& prefix, const std::vector<std::string>& skipKeys = {});

namespace detail {
template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::Describe(std::declval<FieldSet<T>&>()))>> : std::true_type {};
template <class T>
std::vector<FieldInfo>& RecordFields() {
  static std::vector<FieldInfo> fields = [] {
    FieldSet<T> set;
    T::Describe(set);
    return set.fields();
  }();
  return fields;
}
}  // namespace detail

template <>
struct FieldCodec<int> {
  static bool Read(const Json& j, int& v, FieldReadContext&, std::string& e);
  static Json Write(int v) { return v; }
};
template <>
struct FieldCodec<float> {
  static bool Read(const Json& j, float& v, FieldReadContext&, std::string& e);
  static Json Write(float v) { return v; }
};
template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& v, FieldReadContext&, std::string& e);
  static Json Write(bool v) { return v; }
};
template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& v, FieldReadContext&, std::string& e);
  static Json Write(const std::string& v) { return v; }
};
// Any JSON value, kept as it is (arguments of actions, free-form settings).
template <>
struct FieldCodec<Json> {
  static bool Read(const Json& j, Json& v, FieldReadContext&, std::string&) {
    v = j;
    return true;
  }
  static Json Write(const Json& v) { return v; }
};
template <>
struct FieldCodec<Vec2> {
  static bool Read(const Json& j, Vec2& v, FieldReadContext&, std::string& e);
  static Json Write(Vec2 v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
  static bool Read(const Json& j, Vec3& v, FieldReadContext&, std::string& e);
  static Json Write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Color> {
  static bool Read(const Json& j, Color& v, FieldReadContext&, std::string& e);
  static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// Object and component references: {"ref": "<id>"} or {"ref": "<id>", "component": "Type"}, or null.
bool ReadObjectRef(const Json& j, GameObject*& out, FieldReadContext& ctx, std::string& e);
Json WriteObjectRef(const GameObject* o);

template <>
struct FieldCodec<Ref<GameObject>> {
  static bool Read(const Json& j, Ref<GameObject>& v, FieldReadContext& ctx, std::string& e) {
    GameObject* o = nullptr;
    if (!ReadObjectRef(j, o, ctx, e)) return false;
    v.Reset(o);
    return true;
  }
  static Json Write(const Ref<GameObject>& v) { return WriteObjectRef(v.get()); }
};

inline const GameObject* OwnerOf(const Component* c) { return &c->gameObject(); }
template <class C>
C* FindComponentOn(GameObject* o) {
  return o->GetComponent<C>();
}

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool Read(const Json& j, Ref<C>& v, FieldReadContext& ctx, std::string& e) {
    GameObject* o = nullptr;
    if (!ReadObjectRef(j, o, ctx, e)) return false;
    if (!o) {
      v.Reset();
      return true;
    }
    C* c = FindComponentOn<C>(o);
    if (!c) {
      e = "the referenced object has no component of the expected type";
      return false;
    }
    v.Reset(c);
    return true;
  }
  static Json Write(const Ref<C>& v) { return WriteObjectRef(v ? OwnerOf(v.get()) : nullptr); }
};

template <class T>
struct FieldCodec<Asset<T>> {
  static bool Read(const Json& j, Asset<T>& v, FieldReadContext& ctx, std::string& e) {
    if (j.is_null()) {
      v = {};
      return true;
    }
    if (!j.is_string()) {
      e = "expected an asset path (text) or null";
      return false;
    }
    auto r = ctx.assets->LoadAsset<T>(j.get<std::string>());
    if (!r.ok()) {
      e = r.error();
      return false;
    }
    v = r.value();
    return true;
  }
  static Json Write(const Asset<T>& v) { return v.path.empty() ? Json() : Json(v.path); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& v, FieldReadContext& ctx, std::string& e) {
    if (!j.is_array()) {
      e = "expected a list";
      return false;
    }
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldCodec<T>::Read(j[i], out[i], ctx, e)) {
        e = "[" + std::to_string(i) + "]: " + e;
        return false;
      }
    }
    v = std::move(out);
    return true;
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& x : v) a.push_back(FieldCodec<T>::Write(x));
    return a;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<detail::IsRecord<T>::value>> {
  static bool Read(const Json& j, T& v, FieldReadContext& ctx, std::string& e) {
    if (!j.is_object()) {
      e = "expected an object";
      return false;
    }
    T out = v;
    if (!ReadFields(detail::RecordFields<T>(), &out, j, ctx, e, "")) return false;
    v = std::move(out);
    return true;
  }
  static Json Write(const T& v) {
    Json o = Json::object();
    for (auto& f : detail::RecordFields<T>()) o[f.name] = f.write(&v);
    return o;
  }
};

}  // namespace orv
