#include "module_file.h"

#include "platform_log.h"
#include "regular_file.h"

#include <QFile>
#include <QLibrary>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include <elf.h>

namespace tabulox {

namespace {

constexpr bool k64Bits = sizeof(void*) == 8;
using FileHeader = std::conditional_t<k64Bits, Elf64_Ehdr, Elf32_Ehdr>;
using ProgramHeader = std::conditional_t<k64Bits, Elf64_Phdr, Elf32_Phdr>;
constexpr unsigned char kOurClass = k64Bits ? ELFCLASS64 : ELFCLASS32;

// Whether all of [offset, offset + size) could be read.
bool ReadWhole(const RegularFile& file, void* into, std::size_t size, std::uint64_t offset) {
    return file.ReadAt(into, size, offset) == size;
}

// Whether the file holds all that loading it maps: its headers and every loaded segment. A module
// cut short (an interrupted copy or install, a full disk) would be mapped past the file's end, and
// the first touch of the missing part would end the program with SIGBUS, inside the loader.
bool IsWhole(const RegularFile& file) {
    const std::uint64_t size = file.Bytes();
    FileHeader header{};
    if (!ReadWhole(file, &header, sizeof header, 0)) return false;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kOurClass) return false;
    if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phoff > size) return false;
    if (header.e_phnum > (size - header.e_phoff) / sizeof(ProgramHeader)) return false;

    std::vector<ProgramHeader> segments(header.e_phnum);
    if (!ReadWhole(file, segments.data(), segments.size() * sizeof(ProgramHeader), header.e_phoff)) return false;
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
    // Opened so that nothing in its place holds the calling thread (the window's, for the print
    // module).
    const RegularFile file = RegularFile::Open(QFile::encodeName(path_).toStdString());
    if (!file) {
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
