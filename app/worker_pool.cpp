/*
 * Forks one process per piece and gathers each result through a pipe. Every pass of the main loop
 * fills the free slots, drains the pipes and reaps at most one finished worker. The map from
 * process id to Worker ties an exit status back to its piece and the bytes read so far. If no
 * worker runs and none can be started, the remaining pieces run in this process.
 */
#include "app/worker_pool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace app {

namespace {

struct Worker {
    size_t piece = 0;
    int fd = -1;
    std::string bytes;
};

// A write may take only part of the bytes: if 4096 of 10000 go out, the next one starts at offset
// 4096. On failure the worker exits with 3, which leaves its piece without a result.
void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(3);
        done += static_cast<size_t>(n);
    }
}

// Forks a worker for the piece; its result comes back through a pipe.
bool Start(size_t piece, const std::function<std::string(size_t)>& work,
           std::map<pid_t, Worker>& running) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        int code = 0;
        try {
            WriteAll(fds[1], work(piece));
        } catch (...) {
            code = 2;
        }
        close(fds[1]);
        _exit(code);  // no exit handlers: they belong to the parent
    }
    // The parent must drop its copy of the write end, or reading this pipe would never reach its
    // end.
    close(fds[1]);
    running[pid] = Worker{piece, fds[0], {}};
    return true;
}

// Reads what the running workers have written so far, so no pipe fills up.
void Drain(std::map<pid_t, Worker>& running) {
    std::vector<pollfd> polls;
    for (auto& [pid, w] : running) polls.push_back({w.fd, POLLIN, 0});
    // Waits at most 50 ms, so the caller's loop neither spins while workers are silent nor stops
    // checking for exits.
    if (poll(polls.data(), polls.size(), 50) <= 0) return;
    size_t i = 0;
    for (auto& [pid, w] : running) {
        if (polls[i++].revents == 0) continue;
        char buffer[4096];
        const ssize_t n = read(w.fd, buffer, sizeof buffer);
        if (n > 0) w.bytes.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

std::vector<std::optional<std::string>> RunInWorkers(
    size_t count, int jobs, const std::function<std::string(size_t)>& work) {
    std::vector<std::optional<std::string>> results(count);
    if (jobs <= 1) {
        for (size_t i = 0; i < count; ++i) try {
                results[i] = work(i);
            } catch (...) {
            }
        return results;
    }
    std::map<pid_t, Worker> running;
    size_t next = 0;
    while (next < count || !running.empty()) {
        while (next < count && running.size() < static_cast<size_t>(jobs)) {
            // next stays put when a start fails, so the same piece is tried again on the next
            // pass.
            if (!Start(next, work, running)) break;
            ++next;
        }
        if (running.empty()) {  // no process can be forked: play the rest here
            for (; next < count; ++next) try {
                    results[next] = work(next);
                } catch (...) {
                }
            break;
        }
        Drain(running);
        int status = 0;
        const pid_t done = waitpid(-1, &status, WNOHANG);
        if (done <= 0) continue;
        auto it = running.find(done);
        if (it == running.end()) continue;
        Worker& w = it->second;
        char buffer[4096];
        // A worker can exit with bytes still in its pipe, so the rest is read before the result is
        // taken.
        for (ssize_t n; (n = read(w.fd, buffer, sizeof buffer)) > 0;)
            w.bytes.append(buffer, static_cast<size_t>(n));
        close(w.fd);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) results[w.piece] = std::move(w.bytes);
        running.erase(it);
    }
    return results;
}

}  // namespace app
