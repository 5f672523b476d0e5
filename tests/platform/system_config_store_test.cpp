/*
 * Runs SystemConfigStore on real files in temporary folders: which folder's store is used, when it
 * is read, and which status comes back when it cannot serve. Folders lays out the files and
 * StoreWith makes their text; ReadValue then does a whole open and query, so a test compares one
 * status or text. The search ends at the first folder that holds a store, even an unusable one,
 * which tests show by placing a good store behind it. The environment is changed only for the
 * SystemFolders test, which puts it back.
 */
#include "system_config_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <optional>
#include <string>

namespace tabulox {
namespace {

// The path without its root. StoreWith writes the root's name in front and ReadValue passes the
// matching ConfigRoot, so the two have to agree.
constexpr const char* kKey = "SOFTWARE\\Tabulox\\Test";

// Configuration folders of the test's own, each with or without a store file.
class Folders {
public:
    Folders() { EXPECT_TRUE(root_.isValid()); }

    // Creates the folder as a side effect, so merely asking for a name gives an existing folder
    // without a store.
    QString Folder(const QString& name) {
        const QString path = root_.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    QString StoreFile(const QString& name) { return Folder(name) + QLatin1Char('/') + SystemConfigStore::kFileName; }
    // The ASSERT here leaves only Write, not the test that called it; the failure is still
    // recorded.
    void Write(const QString& name, const QByteArray& text) {
        const QString path = StoreFile(name);
        // Makes the parent of the file itself, so this also works if kFileName contains a folder.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed, and so flushed, when it goes out of scope; a store opened after
        // Write returns sees the whole text.
        file.write(text);
    }

private:
    // Deletes the folder and its contents when destroyed, so the paths handed out are good only
    // while this object lives.
    QTemporaryDir root_;
};

QByteArray StoreWith(const QByteArray& values) {
    return "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + QByteArray(kKey) + "]\n" + values;
}

// Opens kKey and reads one value's data as text, or gives the status of the step that failed.
struct Read {
    ConfigStatus Status;
    // On success the value's bytes, with any closing zero. After a failed query, the size that was
    // reported, in decimal; after a failed open, empty.
    std::string Text;
};
Read ReadValue(const SystemConfigStore& store, const char* name, std::size_t bufferSize = 1024) {
    std::optional<ConfigKey> key;
    if (const ConfigStatus opened = store.OpenKey(ConfigRoot::LocalMachine, kKey, key);
        opened != ConfigStatus::Success) {
        // A failed open must leave no key behind.
        EXPECT_FALSE(key.has_value());
        return {opened, {}};
    }
    std::vector<std::uint8_t> buffer(bufferSize);
    ValueType type = ValueType::None;
    std::size_t filled = 0;
    const ConfigStatus queried = key->QueryValue(name, type, buffer, filled);
    if (queried != ConfigStatus::Success) return {queried, std::to_string(filled)};
    // Takes just the filled part of the buffer. The closing zero stays in, which is why tests
    // expect std::string("old\0", 4) and not "old".
    return {queried, std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(filled))};
}

// Puts a variable back when the scope ends, also when an ASSERT leaves the test early.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name)
        : name_(name), saved_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {}
    ~EnvironmentVariable() {
        if (wasSet_) {
            qputenv(name_, saved_);
        } else {
            qunsetenv(name_);
        }
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as a literal does.
    const char* name_;
    QByteArray saved_;
    // Needed beside saved_, because qgetenv gives an empty array both for an unset variable and
    // for an empty one.
    bool wasSet_;
};

TEST(SystemConfigStore, FindsTheSystemFoldersAsTheBaseDirectoryRulesSay) {
    const EnvironmentVariable saved("XDG_CONFIG_DIRS");
    // In the third row the relative entry and the empty one between the colons are dropped and the
    // last slash is removed, leaving two folders. In the fourth nothing usable is left, so the
    // default applies as if the variable were unset.
    const struct {
        std::optional<QByteArray> Value;
        QStringList Expected;
    } cases[] = {
        {std::nullopt, {"/etc/xdg"}},
        {QByteArray(""), {"/etc/xdg"}},
        {QByteArray("/opt/site/xdg:relative/xdg::/etc/xdg/"), {"/opt/site/xdg", "/etc/xdg"}},
        {QByteArray("relative:also/relative"), {"/etc/xdg"}},
    };
    for (const auto& c : cases) {
        if (c.Value) {
            qputenv("XDG_CONFIG_DIRS", *c.Value);
        } else {
            qunsetenv("XDG_CONFIG_DIRS");
        }
        EXPECT_EQ(SystemConfigStore::SystemFolders(), c.Expected) << (c.Value ? c.Value->constData() : "(unset)");
    }
}

TEST(SystemConfigStore, TheFirstFolderThatHoldsAStoreIsTheStore) {
    Folders folders;
    folders.Write("second", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Elsewhere]\n");
    folders.Write("third", StoreWith("\"PATH\"=\"/from/third\"\n"));
    const QStringList searched = {folders.Folder("first"), folders.Folder("second"), folders.Folder("third")};

    // "second" holds a store without the key; the key in "third" must not shine through.
    EXPECT_EQ(ReadValue(SystemConfigStore(searched), "PATH").Status, ConfigStatus::NotFound);
    // Without "second" the search passes over "first", which has no store, and reaches "third".
    // The length 12 is the 11 characters of the path and the closing zero.
    EXPECT_EQ(ReadValue(SystemConfigStore({searched[0], searched[2]}), "PATH").Text, std::string("/from/third\0", 12));
    EXPECT_EQ(ReadValue(SystemConfigStore({searched[0]}), "PATH").Status, ConfigStatus::NotFound);
}

TEST(SystemConfigStore, ReadsTheFileAfreshAtEveryOpen) {
    Folders folders;
    // Made before any file exists, so both values below can only come from reading at the time of
    // the open.
    const SystemConfigStore store({folders.Folder("etc")});
    folders.Write("etc", StoreWith("\"PATH\"=\"old\"\n"));
    EXPECT_EQ(ReadValue(store, "PATH").Text, std::string("old\0", 4));
    folders.Write("etc", StoreWith("\"PATH\"=\"new\"\n"));
    EXPECT_EQ(ReadValue(store, "PATH").Text, std::string("new\0", 4));
}

TEST(SystemConfigStore, AStoreThatCannotBeReadOrIsNotWellFormedHoldsNothing) {
    Folders folders;
    folders.Write("good", StoreWith("\"PATH\"=\"/bin/true\"\n"));
    folders.Write("malformed", StoreWith("\"PATH\"=\"/bin/true\n"));
    // A comment line is valid at any length, so the size is the sole reason to refuse this file:
    // the x's alone reach the limit and the rest goes beyond it.
    folders.Write("huge", StoreWith("; " + QByteArray(SystemConfigStore::kMaxFileBytes, 'x') + "\n"));
    QDir().mkpath(folders.StoreFile("folder"));  // a folder where the file should be
    // A link to nothing: the name is there, so this folder holds the store, one that cannot be read.
    QDir().mkpath(QFileInfo(folders.StoreFile("dangling")).absolutePath());
    // The folder "gone" is created by this very call, but nothing is ever written in it, so the
    // link's target does not exist.
    ASSERT_TRUE(QFile::link(folders.Folder("gone") + QStringLiteral("/system.reg"), folders.StoreFile("dangling")));
    const QString good = folders.Folder("good");

    // The file is there, but this user may not read it.
    const SystemConfigStore denied({folders.Folder("denied"), good}, [&](const QString& path) {
        // Reports the file as unreadable whoever runs the test, root included; other paths go to
        // the real reader.
        if (path.startsWith(folders.Folder("denied")))
            return SystemConfigStore::FileRead{SystemConfigStore::ReadOutcome::Unreadable, {}};
        return SystemConfigStore::ReadFile(path);
    });
    EXPECT_EQ(ReadValue(denied, "PATH").Status, ConfigStatus::AccessDenied);

    // Text that was read but refused is BadStore; a name that is there but cannot be read as a
    // file is AccessDenied.
    const struct {
        const char* Folder;
        ConfigStatus Expected;
    } cases[] = {
        {"malformed", ConfigStatus::BadStore},
        {"huge", ConfigStatus::BadStore},
        {"folder", ConfigStatus::AccessDenied},
        {"dangling", ConfigStatus::AccessDenied},
    };
    for (const auto& c : cases) {
        // Each stands before a good store, which must not be reached.
        EXPECT_EQ(ReadValue(SystemConfigStore({folders.Folder(c.Folder), good}), "PATH").Status, c.Expected)
            << c.Folder;
    }
    // Shows that the good store does open by itself, so the failures above come from the folder
    // placed before it.
    EXPECT_EQ(ReadValue(SystemConfigStore({good}), "PATH").Status, ConfigStatus::Success);
}

TEST(SystemConfigStore, AFileWithoutReadPermissionIsAccessDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from reading";
    Folders folders;
    folders.Write("etc", StoreWith("\"PATH\"=\"/bin/true\"\n"));
    // Leaves the owner write permission only. The cleanup still works, since deleting a file
    // depends on its folder's permissions.
    ASSERT_TRUE(QFile::setPermissions(folders.StoreFile("etc"), QFileDevice::WriteOwner));
    EXPECT_EQ(ReadValue(SystemConfigStore({folders.Folder("etc")}), "PATH").Status, ConfigStatus::AccessDenied);
}

TEST(SystemConfigStore, AValueLargerThanTheBufferIsNotCopied) {
    Folders folders;
    // Written as hex, so no closing zero is added and the sizes are exactly 4 and 3 bytes.
    folders.Write("etc", StoreWith("\"Four\"=hex:61,62,63,64\n\"Three\"=hex:61,62,63\n"));
    const SystemConfigStore store({folders.Folder("etc")});

    // A buffer of exactly the value's size is enough; one byte less is not.
    EXPECT_EQ(ReadValue(store, "Four", 4).Text, "abcd");
    // MoreData tells the size the value needs.
    const Read tooLarge = ReadValue(store, "Four", 3);
    EXPECT_EQ(tooLarge.Status, ConfigStatus::MoreData);
    EXPECT_EQ(tooLarge.Text, "4");
    EXPECT_EQ(ReadValue(store, "Three", 3).Text, "abc");
    EXPECT_EQ(ReadValue(store, "Missing").Status, ConfigStatus::NotFound);
}

}  // namespace
}  // namespace tabulox
