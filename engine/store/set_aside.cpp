/*
 * Copies a save and its write-ahead log under a new time-stamped name, forces the copies to disk,
 * and lists them again later. CopyAside copies the log, then the main file, then syncs the folder;
 * SetAsideCopies looks for main files only, so a log left by an interrupted copy is not listed.
 */
#include "engine/store/set_aside.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInfix = ".corrupt-";

std::string UtcStamp() {
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return fmt::format("{:%Y%m%dT%H%M%SZ}", now);
}

bool Sync(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    // fsync needs no write access, so a read-only descriptor serves for files and folders alike.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool CopyDurably(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    // With no options set, an existing target is an error and is not overwritten.
    fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) {
        error = fmt::format("copying {}: {}", from, ec.message());
        return false;
    }
    if (!SyncFile(to)) {
        error = fmt::format("making {} durable", to);
        return false;
    }
    return true;
}

}  // namespace

bool SyncFile(const std::string& file) {
    return Sync(file, O_RDONLY);
}

bool SyncFolderOf(const std::string& file) {
    // A bare file name has an empty parent, which stands for the current folder.
    fs::path folder = fs::path(file).parent_path();
    return Sync(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY);
}

std::optional<std::string> CopyAside(const std::string& save, std::string& error) {
    // A second copy within the same second gets "-1", then "-2". A log alone also takes a name, or
    // SQLite could pair it with the new main file.
    const std::string base = save + kInfix + UtcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = fmt::format("{}-{}", base, n);
    // The WAL first: a copy whose main file is there is a whole one.
    if (fs::exists(save + "-wal", ec) && !CopyDurably(save + "-wal", target + "-wal", error))
        return std::nullopt;
    if (!CopyDurably(save, target, error) || !SyncFolderOf(target)) {
        // CopyDurably fills `error` itself, so an empty one means the folder sync failed.
        if (error.empty()) error = "making the copy's folder durable";
        return std::nullopt;
    }
    return target;
}

std::vector<std::string> SetAsideCopies(const std::string& save) {
    std::vector<std::string> out;
    const fs::path p(save);
    const std::string prefix = p.filename().string() + kInfix;
    std::error_code ec;
    for (const auto& e :
         fs::directory_iterator(p.parent_path().empty() ? "." : p.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(e.path().string());
    }
    // A file whose time cannot be read gets the earliest time and sorts last.
    auto written = [](const std::string& f) {
        std::error_code e;
        return fs::last_write_time(f, e);
    };
    std::sort(out.begin(), out.end(),
              [&](const std::string& a, const std::string& b) { return written(a) > written(b); });
    return out;
}

}  // namespace engine
