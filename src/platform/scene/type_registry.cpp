/*
 * Looks up registered component types by name or C++ type, finds their fields and operations, and
 * turns JSON values into operation arguments. Lookups return null when nothing matches, and the
 * pointers refer to entries the registry owns.
 */
#include "platform/scene/type_registry.h"

namespace orv {

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& n) const {
  // Later entries are the subclass's own: an override registered again wins.
  for (auto it = operations.rbegin(); it != operations.rend(); ++it)
    if (it->name == n) return &*it;
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// typeid on a reference gives the object's runtime type, so the match is exact: an unregistered
// subclass yields null, not its base.
const TypeInfo* TypeRegistry::TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [n, _] : byName_) out.push_back(n);
  return out;
}

// Returns false with a message in error when the value does not fit, leaving out untouched.
// Numbers and booleans are accepted as text, so 3 becomes "3".
bool TypeRegistry::ToArgument(const OperationInfo& op, const Json& v, OperationArg& out, std::string& error) {
  using P = OperationInfo::Param;
  switch (op.param) {
    case P::None:
      out = std::monostate{};
      return true;
    case P::Text:
      if (v.is_string()) { out = v.get<std::string>(); return true; }
      if (v.is_number() || v.is_boolean()) { out = v.dump(); return true; }
      break;
    case P::Int:
      if (v.is_number_integer()) { out = v.get<int>(); return true; }
      if (v.is_string()) {
        // The whole string must be used up: "12" passes, "12px" stops after two characters and is
        // refused. Exceptions for unreadable or out-of-range text end in the same error message.
        try { size_t used = 0; int i = std::stoi(v.get<std::string>(), &used); if (used == v.get<std::string>().size()) { out = i; return true; } } catch (...) {}
      }
      break;
    case P::Float:
      if (v.is_number()) { out = v.get<float>(); return true; }
      if (v.is_string()) {
        try { size_t used = 0; float f = std::stof(v.get<std::string>(), &used); if (used == v.get<std::string>().size()) { out = f; return true; } } catch (...) {}
      }
      break;
    case P::Bool:
      if (v.is_boolean()) { out = v.get<bool>(); return true; }
      if (v == "true" || v == "false") { out = v == "true"; return true; }
      break;
  }
  // Indexed by Param, so the order must match that enum.
  static const char* names[] = {"no argument", "a text", "an integer", "a number", "true or false"};
  error = op.name + " takes " + names[static_cast<int>(op.param)];
  return false;
}

}  // namespace orv
