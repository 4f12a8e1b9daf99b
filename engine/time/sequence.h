#pragma once
// Timed sequences on C++20 coroutines. A sequence runs its first part inside
// the call that makes it, up to its first wait; then it is handed to a host
// component (Component::StartSequence), whose scene resumes it once per frame
// after the Updates:
//
//     Sequence PlayerScript::Jump() {
//         if (!canJump) co_return;
//         ...
//         co_await WaitSeconds(0.1f);
//         canJump = true;
//     }
//     host.StartSequence(player.Jump());
//
// When the coroutine is a member of a component, that component is the object
// the sequence acts on: once it is destroyed the sequence ends where it waits.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/time/coroutine.h"
#include "engine/time/frame_pool.h"

namespace engine {

class Component;

enum class WaitKind { None, Seconds, Frame, Until };

class Sequence {
  public:
    struct promise_type {
        promise_type() = default;
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) {
            if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<Self>>) {
                actor = WeakOf(self);
                hasActor = true;
            }
        }
        static void* operator new(std::size_t size) { return AllocateSequenceFrame(size); }
        static void operator delete(void* p, std::size_t size) noexcept {
            FreeSequenceFrame(p, size);
        }

        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }

        std::weak_ptr<Component> actor;
        bool hasActor = false;
        WaitKind wait = WaitKind::None;
        float seconds = 0;    // a wait of game seconds, made absolute when hosted or resumed
        double until = 0;     // game time at which a seconds wait is over
        long long frame = 0;  // frame in which a one-frame wait began
        bool timed = false;   // `until`/`frame` already made absolute
        std::function<bool()> condition;

      private:
        static std::weak_ptr<Component> WeakOf(const Component& c);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }

    bool done() const { return !h_ || h_.done(); }
    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

// Waits `seconds` of game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = WaitKind::Seconds;
        p.seconds = seconds;
        p.timed = false;
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitKind::Frame;
        h.promise().timed = false;
    }
    void await_resume() const noexcept {}
};

// Waits until the condition holds; it is tested now and then once per frame.
// The condition must capture only what copies trivially (this, plain
// pointers, numbers): GCC 12 frees an owning capture twice (a shared_ptr, a
// string) when the sequence is ended at this wait.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h) {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
