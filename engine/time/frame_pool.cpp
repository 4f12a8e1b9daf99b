#include "engine/time/frame_pool.h"

#include <array>
#include <new>

namespace engine {

// Under AddressSanitizer every frame goes to the heap, so that a frame used
// after its sequence ended is caught rather than hidden by reuse.
#if defined(__SANITIZE_ADDRESS__)
void* AllocateSequenceFrame(std::size_t size) {
    return ::operator new(size);
}
void FreeSequenceFrame(void* frame, std::size_t) noexcept {
    ::operator delete(frame);
}
#else

namespace {
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeFrame {
    FreeFrame* next;
};

// One engine thread runs sequences; the pool is per thread all the same, so
// that tests running engines on several threads stay safe.
thread_local std::array<FreeFrame*, kClasses> freeLists{};

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}
}  // namespace

void* AllocateSequenceFrame(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeFrame* f = freeLists[c]) {
        freeLists[c] = f->next;
        return f;
    }
    return ::operator new(c* kGrain);
}

void FreeSequenceFrame(void* frame, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = freeLists[c];
    freeLists[c] = f;
}

#endif

}  // namespace engine
