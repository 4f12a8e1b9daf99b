#pragma once
// Background work: a Task is a piece of pure work (it reads what it was given
// and touches nothing the main thread uses) and, once done, its result.
// `Tasks` starts them, in one of two modes with the same results:
//   - Threads: each task runs on a thread of its own from the moment it starts
//     (the desktop);
//   - Deferred: a task runs on the thread that first asks for it, when it is
//     polled with `Ready()` (a frame loop polling it does the work on a later
//     frame) or waited for with `Get()` (the browser, which has no threads to
//     spare for the engine's work).
// Copies of a task share it; one thread asks a task for its result.
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

enum class TaskMode { Threads, Deferred };

// Threads, except in the browser.
constexpr TaskMode DefaultTaskMode() {
#ifdef __EMSCRIPTEN__
    return TaskMode::Deferred;
#else
    return TaskMode::Threads;
#endif
}

template <class T>
class Task {
  public:
    Task() = default;

    bool Valid() const { return state_ != nullptr; }

    // Done, without waiting on another thread: a deferred task does its work now.
    bool Ready() const {
        State& s = *state_;
        if (s.Settled()) return true;
        if (s.work) return s.RunWork(), true;
        if (s.future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        s.Settle();
        return true;
    }

    // The result, waiting for it (a deferred task does its work now); what the
    // work threw is thrown again, to every caller.
    const T& Get() const {
        State& s = *state_;
        if (!s.Settled()) {
            if (s.work)
                s.RunWork();
            else
                s.Settle();
        }
        if (s.error) std::rethrow_exception(s.error);
        return *s.value;
    }

    // Waits for the work to end, whatever it gave.
    void Wait() const {
        if (!state_) return;
        if (state_->work) return;  // deferred work never started is dropped unrun
        if (!state_->Settled()) state_->future.wait();
    }

    // A task already done (a result known without work).
    static Task Done(T value) {
        Task t;
        t.state_ = std::make_shared<State>();
        t.state_->value = std::move(value);
        return t;
    }

  private:
    friend class Tasks;
    struct State {
        std::future<T> future;    // a thread's task
        std::function<T()> work;  // a deferred task not yet run
        std::optional<T> value;
        std::exception_ptr error;
        bool Settled() const { return value || error; }
        void Settle() {
            try {
                value.emplace(future.get());
            } catch (...) {
                error = std::current_exception();
            }
        }
        void RunWork() {
            auto w = std::exchange(work, nullptr);
            try {
                value.emplace(w());
            } catch (...) {
                error = std::current_exception();
            }
        }
    };
    std::shared_ptr<State> state_;
};

class Tasks {
  public:
    Tasks() = default;
    explicit Tasks(TaskMode mode) : mode_(mode) {}

    TaskMode mode() const { return mode_; }

    template <class F, class T = std::invoke_result_t<F>>
    Task<T> Start(F work) const {
        Task<T> t;
        t.state_ = std::make_shared<typename Task<T>::State>();
        if (mode_ == TaskMode::Threads)
            t.state_->future = std::async(std::launch::async, std::move(work));
        else
            t.state_->work = std::move(work);
        return t;
    }

  private:
    TaskMode mode_ = DefaultTaskMode();
};

}  // namespace engine
