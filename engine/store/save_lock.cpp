#include "engine/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

SaveLock SaveLock::Take(const std::string& save, Outcome& outcome, std::string& why) {
    const std::string file = save + ".lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        outcome = Outcome::Failed;
        why = file + ": " + std::strerror(errno);
        return {};
    }
    // flock belongs to this open file, not to the process: a second store in
    // the same process is refused too, as a second copy of the game would be.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        outcome = error == EWOULDBLOCK ? Outcome::InUse : Outcome::Failed;
        why = file + ": " + std::strerror(error);
        return {};
    }
    outcome = Outcome::Held;
    return SaveLock(fd);
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
