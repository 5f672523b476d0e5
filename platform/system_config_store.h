// The system configuration store: read-only keys with named, typed values, where an administrator
// tells the program where the machine's tools are (the About window's "System Info..." reads two
// such values). It is opened, queried and closed as a registry is, and never written.
//
// The store is one file in the registry's export format (see reg_file.h), "tabulox/system.reg",
// looked up in the system configuration folders. On Linux these are the folders of
// $XDG_CONFIG_DIRS, most important first, /etc/xdg when it is unset or empty; the first folder
// that holds the file is the store, even when its file cannot be read or lacks a key, so a file an
// administrator placed above another is never silently passed over. The file is read afresh each
// time a key is opened, so an edit counts at once.
#pragma once

#include "reg_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace tabulox {

enum class ConfigStatus {
    Success,
    NotFound,      // no store, no such key or no such value
    AccessDenied,  // the store is there but cannot be read
    MoreData,      // the value is larger than the buffer given
    BadStore,      // the store is not a well-formed file, or is too large to be one
};

// A key opened for reading: what the store held for it at the moment it was opened. Letting it go
// closes it.
class ConfigKey {
public:
    explicit ConfigKey(RegKey key) : key_(std::move(key)) {}

    // Copies the value's data into `buffer` and sets `type` and `filled`. Data larger than the
    // buffer is not copied: the result is MoreData and `filled` the size it would need.
    ConfigStatus QueryValue(std::string_view name, ValueType& type, std::span<std::uint8_t> buffer,
                            std::size_t& filled) const;

private:
    RegKey key_;
};

class SystemConfigStore {
public:
    static constexpr const char* kFileName = "tabulox/system.reg";
    // Far more than any real store; a larger file is refused rather than read into memory.
    static constexpr qsizetype kMaxFileBytes = 1 << 20;

    enum class ReadOutcome { Read, Missing, Unreadable, TooLarge };
    struct FileRead {
        ReadOutcome Outcome = ReadOutcome::Missing;
        QByteArray Bytes;
    };
    // Reads one candidate file: Missing sends the search on to the next folder.
    using FileReader = std::function<FileRead(const QString& path)>;

    // The store of this machine, or one in the given folders (a test's own, for instance).
    explicit SystemConfigStore(QStringList folders = SystemFolders(), FileReader reader = ReadFile);

    // Opens a key for reading only: the store offers no way to change anything, so a user without
    // the right to change system settings can read them all the same.
    ConfigStatus OpenKey(ConfigRoot root, std::string_view path, std::optional<ConfigKey>& key) const;

    // The system configuration folders, most important first.
    static QStringList SystemFolders();
    // Reads a file of at most kMaxFileBytes; a path that is there but is not a readable file
    // (a folder, or a link that leads nowhere) is Unreadable.
    static FileRead ReadFile(const QString& path);

    const QStringList& Folders() const { return folders_; }

private:
    QStringList folders_;
    FileReader reader_;
};

}  // namespace tabulox
