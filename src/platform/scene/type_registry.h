// Maps component type names to a factory, their scene-set fields and their public operations, so that
// scene files, buttons, animation events and scenarios can build and drive components by name.
// Each subsystem registers its types explicitly in one Register…(TypeRegistry&) function.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_codec.h"

namespace orv {

// The argument of an operation called by name: nothing, text, int, float or bool.
using OperationArg = std::variant<std::monostate, std::string, int, float, bool>;

struct OperationInfo {
  std::string name;
  enum class Param { None, Text, Int, Float, Bool } param = Param::None;
  std::function<void(Component&, const OperationArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> factory;  // empty for abstract bases
  std::function<bool(const Component&)> isA;             // the component is this type or a subclass
  std::vector<FieldInfo> fields;                          // scene-set, read and written
  std::vector<FieldInfo> state;                           // public state, written by dump only
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(const std::string& n) const;
  const OperationInfo* FindOperation(const std::string& n) const;
};

class TypeRegistry;

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  // Takes on the fields, state and operations already registered for a base type.
  template <class B>
  TypeBuilder& Base();

  template <class V>
  TypeBuilder& Field(std::string name, V T::*member) {
    info_.fields.push_back(MakeField<V>(std::move(name), member));
    return *this;
  }
  // A value the component computes, shown by dump and checked by scenarios, never set from data.
  template <class V>
  TypeBuilder& State(std::string name, V T::*member) {
    info_.state.push_back(MakeField<V>(std::move(name), member));
    return *this;
  }
  template <class Getter>
  TypeBuilder& StateFn(std::string name, Getter getter) {
    FieldInfo f;
    f.name = std::move(name);
    f.write = [getter](const void* owner) { return Json(getter(*Self(owner))); };
    info_.state.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& Operation(std::string name, void (T::*fn)()) {
    return Add(std::move(name), OperationInfo::Param::None,
               [fn](Component& c, const OperationArg&) { (static_cast<T&>(c).*fn)(); });
  }
  TypeBuilder& Operation(std::string name, void (T::*fn)(std::string)) {
    return Add(std::move(name), OperationInfo::Param::Text, [fn](Component& c, const OperationArg& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string());
    });
  }
  TypeBuilder& Operation(std::string name, void (T::*fn)(const std::string&)) {
    return Add(std::move(name), OperationInfo::Param::Text, [fn](Component& c, const OperationArg& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string());
    });
  }
  TypeBuilder& Operation(std::string name, void (T::*fn)(int)) {
    return Add(std::move(name), OperationInfo::Param::Int, [fn](Component& c, const OperationArg& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
    });
  }
  TypeBuilder& Operation(std::string name, void (T::*fn)(float)) {
    return Add(std::move(name), OperationInfo::Param::Float, [fn](Component& c, const OperationArg& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
    });
  }
  TypeBuilder& Operation(std::string name, void (T::*fn)(bool)) {
    return Add(std::move(name), OperationInfo::Param::Bool, [fn](Component& c, const OperationArg& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<bool>(a) ? std::get<bool>(a) : false);
    });
  }

 private:
  // Fields of components are reached through a Component pointer, so the cast is the checked one.
  static T* Self(void* owner) { return static_cast<T*>(static_cast<Component*>(owner)); }
  static const T* Self(const void* owner) { return static_cast<const T*>(static_cast<const Component*>(owner)); }
  template <class V>
  static FieldInfo MakeField(std::string name, V T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* owner, const Json& j, FieldReadContext& ctx, std::string& err) {
      return FieldCodec<V>::Read(j, Self(owner)->*member, ctx, err);
    };
    f.write = [member](const void* owner) { return FieldCodec<V>::Write(Self(owner)->*member); };
    return f;
  }
  TypeBuilder& Add(std::string name, OperationInfo::Param p, std::function<void(Component&, const OperationArg&)> f) {
    info_.operations.push_back({std::move(name), p, std::move(f)});
    return *this;
  }
  TypeRegistry& registry_;
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  // Registers a concrete component type (made by scene files and AddComponent by name).
  template <class T>
  TypeBuilder<T> Register(const std::string& name) {
    TypeInfo& info = Add<T>(name);
    if constexpr (!std::is_abstract_v<T>) info.factory = [] { return std::make_unique<T>(); };
    return TypeBuilder<T>(*this, info);
  }

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The most derived registered type of a component.
  const TypeInfo* TypeOf(const Component& c) const;
  std::vector<std::string> Names() const;

  // Converts a JSON value (from a scenario, or a button's data) to an operation's argument.
  static bool ToArgument(const OperationInfo& op, const Json& value, OperationArg& out, std::string& error);

 private:
  template <class T>
  friend class TypeBuilder;
  template <class T>
  TypeInfo& Add(const std::string& name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    info->isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeInfo& ref = *info;
    byName_[name] = info.get();
    byType_[info->type] = info.get();
    types_.push_back(std::move(info));
    return ref;
  }
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  if (const TypeInfo* base = registry_.Find(std::type_index(typeid(B)))) {
    info_.fields.insert(info_.fields.end(), base->fields.begin(), base->fields.end());
    info_.state.insert(info_.state.end(), base->state.begin(), base->state.end());
    info_.operations.insert(info_.operations.end(), base->operations.begin(), base->operations.end());
  }
  return *this;
}

}  // namespace orv
