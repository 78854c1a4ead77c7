// Result<T>: a value or an error message, how engine and game code report failures without exceptions.
// A plain value owned by whoever receives it; `Status` is the form with no value (success or a message).
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <variant>

namespace orv {

template <typename T>
class [[nodiscard]] Result {
 public:
  static Result Ok(T value) { return Result(std::in_place_index<0>, std::move(value)); }
  // `message` says what failed and where (file, object, field).
  static Result Fail(std::string message) { return Result(std::in_place_index<1>, std::move(message)); }

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Asking a failed result for its value is a programmer mistake: it stops the program at once
  // instead of handing out garbage. Check ok() first.
  const T& value() const& { return *CheckedValue(); }
  T& value() & { return *CheckedValue(); }
  T&& value() && { return std::move(*CheckedValue()); }
  T* operator->() { return CheckedValue(); }
  const T* operator->() const { return CheckedValue(); }
  // The message of a failure; empty for a success.
  const std::string& error() const {
    static const std::string none;
    return ok() ? none : std::get<1>(state_);
  }

 private:
  template <std::size_t I, typename U>
  Result(std::in_place_index_t<I> tag, U&& v) : state_(tag, std::forward<U>(v)) {}
  T* CheckedValue() const {
    if (!ok()) std::abort();
    return const_cast<T*>(&std::get<0>(state_));
  }

  std::variant<T, std::string> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  static Result Ok() { return Result(true, {}); }
  static Result Fail(std::string message) { return Result(false, std::move(message)); }

  bool ok() const { return isOk_; }
  explicit operator bool() const { return isOk_; }
  const std::string& error() const { return message_; }

 private:
  Result(bool isOk, std::string message) : isOk_(isOk), message_(std::move(message)) {}

  bool isOk_;
  std::string message_;
};

using Status = Result<void>;

}  // namespace orv
