#include "module_file.h"

#include "platform_log.h"

#include <QFile>
#include <QLibrary>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulox {

namespace {

constexpr bool k64Bits = sizeof(void*) == 8;
using FileHeader = std::conditional_t<k64Bits, Elf64_Ehdr, Elf32_Ehdr>;
using ProgramHeader = std::conditional_t<k64Bits, Elf64_Phdr, Elf32_Phdr>;
constexpr unsigned char kOurClass = k64Bits ? ELFCLASS64 : ELFCLASS32;

// The module's file, opened so that nothing in its place can hold the calling thread (the window's,
// for the print module): a FIFO opened for reading waits for a writer, and a device may never end.
// Kept only when it is a regular file.
class ModuleImage {
public:
    explicit ModuleImage(const QString& path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return;
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
            ::close(fd);
            return;
        }
        fd_ = fd;
        bytes_ = static_cast<std::uint64_t>(status.st_size);
    }
    ModuleImage(const ModuleImage&) = delete;
    ModuleImage& operator=(const ModuleImage&) = delete;
    ~ModuleImage() {
        if (fd_ >= 0) ::close(fd_);
    }

    bool IsRegular() const { return fd_ >= 0; }
    std::uint64_t Bytes() const { return bytes_; }
    // Whether all of [offset, offset + size) could be read.
    bool ReadAt(void* into, std::size_t size, std::uint64_t offset) const {
        std::size_t read = 0;
        while (read < size) {
            const ssize_t got =
                ::pread(fd_, static_cast<char*>(into) + read, size - read, static_cast<off_t>(offset + read));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            read += static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_ = -1;
    std::uint64_t bytes_ = 0;
};

// Whether the file holds all that loading it maps: its headers and every loaded segment. A module
// cut short (an interrupted copy or install, a full disk) would be mapped past the file's end, and
// the first touch of the missing part would end the program with SIGBUS, inside the loader.
bool IsWhole(const ModuleImage& file) {
    const std::uint64_t size = file.Bytes();
    FileHeader header{};
    if (!file.ReadAt(&header, sizeof header, 0)) return false;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kOurClass) return false;
    if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phoff > size) return false;
    if (header.e_phnum > (size - header.e_phoff) / sizeof(ProgramHeader)) return false;

    std::vector<ProgramHeader> segments(header.e_phnum);
    if (!file.ReadAt(segments.data(), segments.size() * sizeof(ProgramHeader), header.e_phoff)) return false;
    for (const ProgramHeader& segment : segments)
        if (segment.p_type == PT_LOAD && (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
            return false;
    return true;
}

}  // namespace

ModuleFile::ModuleFile(QString path) : path_(std::move(path)) {}

QFunctionPointer ModuleFile::Entry(const char* symbol) const {
    if (!QFile::exists(path_)) {
        qCDebug(lcPlatform) << "no module" << path_;
        return nullptr;
    }
    const ModuleImage file(path_);
    if (!file.IsRegular()) {
        qCWarning(lcPlatform) << path_ << "is no regular file: taken as missing";
        return nullptr;
    }
    if (!IsWhole(file)) {
        qCWarning(lcPlatform) << path_ << "is cut short or no library: taken as missing";
        return nullptr;
    }
    QLibrary library(path_);
    // Every symbol resolved now, so that a library it needs and lacks fails here, not at a call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    if (!library.load()) {
        qCWarning(lcPlatform) << "cannot load" << library.errorString();
        return nullptr;
    }
    const QFunctionPointer entry = library.resolve(symbol);
    if (entry == nullptr) qCWarning(lcPlatform) << path_ << "has no" << symbol;
    return entry;
}

}  // namespace tabulox
