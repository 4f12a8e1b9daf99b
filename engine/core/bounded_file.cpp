/*
 * Reads a whole file into a string, checking what the path is before opening it and the size while
 * reading; a failure returns no partial bytes.
 */
#include "engine/core/bounded_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace engine {

std::optional<std::string> ReadBoundedFile(const std::string& path, size_t maxBytes,
                                           std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || status.type() == fs::file_type::not_found) {
        error = ec ? ec.message() : "no such file";
        return std::nullopt;
    }
    if (status.type() == fs::file_type::directory) {
        error = "it is a folder, not a file";
        return std::nullopt;
    }
    // Must come before fopen, since opening a pipe to read can block until a writer appears.
    if (status.type() != fs::file_type::regular) {
        error = "it is not a regular file";
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // Read in pieces up to the bound: the size on disk may change while it is read.
    std::string text;
    char buffer[65536];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, in.get())) {
        // Tested before appending, so the text never outgrows maxBytes; a file of exactly maxBytes
        // still passes.
        if (text.size() + n > maxBytes) {
            error = fmt::format("it is larger than the {} MB such a file may be",
                                maxBytes / (1024 * 1024));
            return std::nullopt;
        }
        text.append(buffer, n);
    }
    // fread returns 0 at the end of the file and on an error alike; without this a failed read
    // would pass as a shorter file.
    if (std::ferror(in.get())) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
