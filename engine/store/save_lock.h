#pragma once
// One running copy of the game per save: an exclusive lock on a file beside
// it (`<save>.lock`, never moved, so it outlives a save set aside and made
// anew). The operating system releases it when the process ends, however it
// ends, so a crash never leaves the save locked.
#include <string>

namespace engine {

class SaveLock {
  public:
    enum class Outcome { Held, InUse, Failed };
    // Tries once, without waiting; `why` says what went wrong otherwise.
    static SaveLock Take(const std::string& save, Outcome& outcome, std::string& why);
    SaveLock() = default;
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock();

  private:
    explicit SaveLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
