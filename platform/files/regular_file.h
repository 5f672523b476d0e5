#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tabulox {

// A file the program reads beside itself (a module; the tune, its font and rendering, the cheer),
// opened so that nothing in its place can hold the thread that reads it: a FIFO opened for reading
// waits for a writer, and a device may never end. It is opened without blocking, and kept only when it
// is a regular file; then it is read as any file is.
class RegularFile {
public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    RegularFile(RegularFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), bytes_(other.bytes_) {}
    RegularFile& operator=(RegularFile&& other) noexcept {
        std::swap(fd_, other.fd_);
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    ~RegularFile() {
        if (fd_ >= 0) ::close(fd_);
    }

    // Empty when path names no regular file that can be read.
    static RegularFile Open(const std::string& path) {
        RegularFile file;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return file;
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
            ::close(fd);
            return file;
        }
        file.fd_ = fd;
        file.bytes_ = static_cast<std::uint64_t>(status.st_size);
        return file;
    }

    explicit operator bool() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // Its size when it was opened.
    std::uint64_t Bytes() const { return bytes_; }
    // Hands the descriptor over: the caller closes it.
    int Release() { return std::exchange(fd_, -1); }

    // Up to wanted bytes from offset, fewer only at the file's end or on an error.
    std::size_t ReadAt(void* into, std::size_t wanted, std::uint64_t offset) const {
        std::size_t read = 0;
        while (read < wanted) {
            const ssize_t got =
                ::pread(fd_, static_cast<char*>(into) + read, wanted - read, static_cast<off_t>(offset + read));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            read += static_cast<std::size_t>(got);
        }
        return read;
    }

private:
    int fd_ = -1;
    std::uint64_t bytes_ = 0;
};

// The whole regular file at path, if it holds at most maxBytes; nothing otherwise.
inline std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
    const RegularFile file = RegularFile::Open(path);
    if (!file || file.Bytes() > maxBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Bytes()) + 1);
    const std::size_t read = file.ReadAt(bytes.data(), bytes.size(), 0);
    if (read > maxBytes) return std::nullopt;
    bytes.resize(read);
    return bytes;
}

}  // namespace tabulox
