// The answer of a render loader: a value, or an error text that names the file and the field.
// Loaders never throw; callers test `ok()` and show `error` as it stands.
#pragma once

#include <string>
#include <utility>

namespace orv {

template <class T>
struct LoadResult {
  T value{};
  std::string error;  // empty when the load succeeded

  bool ok() const { return error.empty(); }
  static LoadResult Ok(T v) { return LoadResult{std::move(v), {}}; }
  static LoadResult Fail(std::string message) { return LoadResult{T{}, std::move(message)}; }
};

}  // namespace orv
