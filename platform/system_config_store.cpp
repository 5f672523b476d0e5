/*
 * Searches the folders in order, parses the first file that is not missing, and copies the
 * requested key out into a ConfigKey. That copy answers value queries on its own, without going
 * back to the file. Nothing parsed is kept between opens; the store holds just its folders and its
 * reader.
 */
#include "system_config_store.h"

#include "platform_log.h"

#include <algorithm>
#include <string>

namespace tabulox {

ConfigStatus ConfigKey::QueryValue(std::string_view name, ValueType& type, std::span<std::uint8_t> buffer,
                                   std::size_t& filled) const {
    const RegValue* value = key_.FindValue(name);
    if (value == nullptr) return ConfigStatus::NotFound;
    type = value->Type;
    // Set before the size check, so a caller given MoreData can size its next buffer: "/usr" is
    // stored as 5 bytes, so a 4-byte buffer yields MoreData with filled 5.
    filled = value->Data.size();
    if (value->Data.size() > buffer.size()) return ConfigStatus::MoreData;
    std::copy(value->Data.begin(), value->Data.end(), buffer.begin());
    return ConfigStatus::Success;
}

SystemConfigStore::SystemConfigStore(QStringList folders, FileReader reader)
    : folders_(std::move(folders)), reader_(std::move(reader)) {}

ConfigStatus SystemConfigStore::OpenKey(ConfigRoot root, std::string_view path, std::optional<ConfigKey>& key) const {
    // Cleared first, so every failing return leaves the caller without a key, even if one was
    // passed in.
    key.reset();
    for (const QString& folder : folders_) {
        const QString file = folder + QLatin1Char('/') + QLatin1String(kFileName);
        // With no reader set, the default FileRead counts as Missing, so the search ends in
        // NotFound.
        const FileRead read = reader_ ? reader_(file) : FileRead{};
        switch (read.Outcome) {
            case ReadOutcome::Missing: continue;
            case ReadOutcome::Unreadable:
                qCWarning(lcPlatform) << "The system configuration" << file << "cannot be read";
                return ConfigStatus::AccessDenied;
            case ReadOutcome::TooLarge:
                qCWarning(lcPlatform) << "The system configuration" << file << "is larger than" << kMaxFileBytes
                                      << "bytes";
                return ConfigStatus::BadStore;
            case ReadOutcome::Read: break;
        }
        const RegParseResult parsed =
            ParseRegFile(std::string_view(read.Bytes.constData(), static_cast<std::size_t>(read.Bytes.size())));
        if (!parsed.File) {
            qCWarning(lcPlatform).nospace() << "The system configuration " << file << " is not well formed, line "
                                            << parsed.ErrorLine << ": " << parsed.Error.c_str();
            return ConfigStatus::BadStore;
        }
        const RegKey* found = parsed.File->FindKey(root, path);
        if (found == nullptr) return ConfigStatus::NotFound;
        // Must be a copy: found points into parsed, which dies on return.
        key.emplace(*found);
        return ConfigStatus::Success;
    }
    return ConfigStatus::NotFound;
}

}  // namespace tabulox
