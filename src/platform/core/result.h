// Errors as values: a Result holds either a value or the message of what went wrong.
// Loaders, storage and the cipher answer these instead of throwing into game code.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orv {

template <class T>
class [[nodiscard]] Result {
 public:
  static Result Ok(T value) { return Result(std::move(value)); }
  static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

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
  explicit Result(T v) : value_(std::move(v)) {}
  Result(std::nullopt_t, std::string e) : error_(std::move(e)) {}
  std::optional<T> value_;
  std::string error_;
};

// A result with no value: success, or a failure with its message.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Fail(std::string error) { return Status(std::move(error)); }
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  Status() = default;
  explicit Status(std::string e) : error_(std::move(e)), failed_(true) {}
  std::string error_;
  bool failed_ = false;
};

}  // namespace orv
