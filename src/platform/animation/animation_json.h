// Private to the animation loaders: walks a JSON document while keeping the dotted place of each value
// ("states[2].clip.curves[0].keys[1].time"), so a bad value fails with its file and field. Faults go to
// the loader's JsonFields (the first is kept); after one, every read answers a harmless default, and
// the loader checks ok() before it uses what it read.
#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/json_fields.h"

namespace orv::animation_json {

class Node {
 public:
  Node(const nlohmann::json& value, std::string place, JsonFields& fields)
      : value_(&value), place_(std::move(place)), fields_(&fields) {}

  const nlohmann::json& json() const { return *value_; }
  const std::string& place() const { return place_; }
  bool ok() const { return fields_->ok(); }
  void Fail(const std::string& message) const { fields_->Fail(place_, message); }

  bool ExpectObject() const {
    if (value_->is_object()) return true;
    Fail("expected an object");
    return false;
  }
  // Refuses keys outside the list, so a typo never passes silently.
  bool OnlyKeys(std::initializer_list<const char*> keys) const {
    if (!ExpectObject()) return false;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) {
        Node(it.value(), Child(it.key()), *fields_).Fail("unknown field");
        return false;
      }
    }
    return true;
  }
  bool Has(const char* key) const { return value_->is_object() && value_->contains(key); }
  // A missing key fails and answers a null node.
  Node At(const char* key) const {
    if (!Has(key)) {
      Node(Null(), Child(key), *fields_).Fail("missing");
      return Node(Null(), Child(key), *fields_);
    }
    return Node(value_->at(key), Child(key), *fields_);
  }
  Node At(size_t index) const {
    const std::string place = place_ + "[" + std::to_string(index) + "]";
    if (!value_->is_array() || index >= value_->size()) {
      Node(Null(), place, *fields_).Fail("missing");
      return Node(Null(), place, *fields_);
    }
    return Node((*value_)[index], place, *fields_);
  }
  // 0 for anything but a list (which fails).
  size_t ListSize() const {
    if (value_->is_array()) return value_->size();
    Fail("expected a list");
    return 0;
  }

  double Number() const {
    if (value_->is_number()) return value_->get<double>();
    Fail("expected a number");
    return 0;
  }
  double Number(const char* key, double fallback) const { return Has(key) ? At(key).Number() : fallback; }
  bool Bool() const {
    if (value_->is_boolean()) return value_->get<bool>();
    Fail("expected true or false");
    return false;
  }
  bool Bool(const char* key, bool fallback) const { return Has(key) ? At(key).Bool() : fallback; }
  std::string Text() const {
    if (value_->is_string()) return value_->get<std::string>();
    Fail("expected a text");
    return {};
  }
  std::string Text(const char* key) const { return At(key).Text(); }

 private:
  static const nlohmann::json& Null() {
    static const nlohmann::json null;
    return null;
  }
  std::string Child(const std::string& key) const { return place_.empty() ? key : place_ + "." + key; }
  const nlohmann::json* value_;
  std::string place_;
  JsonFields* fields_;
};

// "Animations/Hero" -> "Resources/Animations/Hero<extension>"; false for a path that could leave the
// Resources folder.
inline bool ResourceFileOf(const std::string& path, const char* extension, std::string& file) {
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/' || path.find('\\') != std::string::npos)
    return false;
  file = "Resources/" + path + extension;
  return true;
}

}  // namespace orv::animation_json
