// Errors as values for the audio module: a value, or the message of what went wrong (file and field).
// Same shape as the engine's general Result, so the two can be merged into one type later.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orv {

template <class T>
class [[nodiscard]] AudioResult {
 public:
  static AudioResult Ok(T value) { return AudioResult(std::move(value)); }
  static AudioResult Fail(std::string error) { return AudioResult(std::nullopt, std::move(error)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Only valid when ok().
  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // Empty when ok().
  const std::string& error() const { return error_; }

 private:
  explicit AudioResult(T v) : value_(std::move(v)) {}
  AudioResult(std::nullopt_t, std::string e) : error_(std::move(e)) {}
  std::optional<T> value_;
  std::string error_;
};

}  // namespace orv
