#pragma once
// Coroutine frames of sequences come from here: freed frames are kept by size
// and handed out again, so the sequences a race starts every physics step
// cost no heap allocation once the race has warmed up.
#include <cstddef>

namespace engine {

void* AllocateSequenceFrame(std::size_t size);
void FreeSequenceFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine
