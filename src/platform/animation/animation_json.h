// Private to the animation loaders: walks a JSON document while keeping the dotted place of each value
// ("states[2].clip.curves[0].keys[1].time"), so a bad value fails with its file and field.
#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace orv::animation_json {

// Thrown inside a loader only and turned into a Result at its top; it never leaves the module.
struct BadField {
  std::string field;
  std::string message;
};

class Node {
 public:
  Node(const nlohmann::json& value, std::string place) : value_(value), place_(std::move(place)) {}

  const nlohmann::json& json() const { return value_; }
  const std::string& place() const { return place_; }
  [[noreturn]] void Fail(const std::string& message) const { throw BadField{place_, message}; }

  void ExpectObject() const {
    if (!value_.is_object()) Fail("expected an object");
  }
  // Refuses keys outside the list, so a typo never passes silently.
  void OnlyKeys(std::initializer_list<const char*> keys) const {
    ExpectObject();
    for (auto it = value_.begin(); it != value_.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) Node(it.value(), Child(it.key())).Fail("unknown field");
    }
  }
  bool Has(const char* key) const { return value_.is_object() && value_.contains(key); }
  Node At(const char* key) const {
    if (!Has(key)) Node(value_, Child(key)).Fail("missing");
    return Node(value_.at(key), Child(key));
  }
  Node At(size_t index) const { return Node(value_.at(index), place_ + "[" + std::to_string(index) + "]"); }
  size_t ListSize() const {
    if (!value_.is_array()) Fail("expected a list");
    return value_.size();
  }

  double Number() const {
    if (!value_.is_number()) Fail("expected a number");
    return value_.get<double>();
  }
  double Number(const char* key, double fallback) const { return Has(key) ? At(key).Number() : fallback; }
  bool Bool() const {
    if (!value_.is_boolean()) Fail("expected true or false");
    return value_.get<bool>();
  }
  bool Bool(const char* key, bool fallback) const { return Has(key) ? At(key).Bool() : fallback; }
  std::string Text() const {
    if (!value_.is_string()) Fail("expected a text");
    return value_.get<std::string>();
  }
  std::string Text(const char* key) const { return At(key).Text(); }

 private:
  std::string Child(const std::string& key) const { return place_.empty() ? key : place_ + "." + key; }
  const nlohmann::json& value_;
  std::string place_;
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
