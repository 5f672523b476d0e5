// Settings an administrator or a distribution makes for every user of the machine: one plain file,
// "tabulox/tabulox.conf", in the system configuration folders. The program never writes it.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tabulox {

class SystemSettings {
public:
    static constexpr const char* kFileName = "tabulox/tabulox.conf";

    // The settings of this machine, or of the given folders (a test's own, for instance).
    explicit SystemSettings(QStringList folders = SystemFolders());

    // The value of `key` as a list of texts, from the most important folder whose file sets it
    // to something not empty; nothing when no file does. An edit counts at the next call. A value
    // is a list when it holds commas: "a, b" is two texts, "\"a, b\"" one.
    std::optional<QStringList> Value(const QString& key) const;

    // The system configuration folders, most important first.
    static QStringList SystemFolders();

    const QStringList& Folders() const { return folders_; }

private:
    QStringList folders_;
};

}  // namespace tabulox
