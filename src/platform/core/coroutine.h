// The coroutine library: <coroutine>, or on a standard library that still keeps it under
// <experimental/coroutine> (the web build's), the same names brought into std.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
// coroutine_traits stays where the library put it: the compiler looks for it in one namespace only.
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
