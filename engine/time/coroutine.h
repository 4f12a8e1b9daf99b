#pragma once
// The coroutine types, from <coroutine>; a standard library that has them
// only as <experimental/coroutine> (libc++ 13, the browser build's) serves
// them from there, where its compiler looks for them too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
