/*
 * Builds one directory entry of each kind in a temporary folder, then runs IsOrdinaryFile over a
 * table of paths and expected answers. The entries must exist before the table is checked, or a
 * refusal would only show that the path is missing.
 */
#include "file_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace tabulox {
namespace {

TEST(IsOrdinaryFile, TakesPlainFilesAndLinksToThemOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const auto touch = [&](const char* name) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    touch("hardinfo");
    touch(".hardinfo");
    // Makes both levels folders, so the inner one shares its name with an accepted file and must
    // be refused for its kind.
    QDir().mkpath(path("folder/hardinfo"));
    ASSERT_TRUE(QFile::link(path("hardinfo"), path("link")));
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling")));
    ASSERT_TRUE(QFile::link(path("folder"), path("link-to-folder")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    const int unixSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(unixSocket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path("socket"));
    // Strictly less, so that one zeroed byte remains after the copy to end the path: the copy
    // itself brings no terminator.
    ASSERT_LT(static_cast<std::size_t>(socketPath.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
    // Binding is what creates the socket's entry in the folder; nothing needs to listen on it.
    ASSERT_EQ(::bind(unixSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    const struct {
        QString Path;
        bool Ordinary;
    } cases[] = {
        {path("hardinfo"), true},
        {path("link"), true},
        {path(".hardinfo"), false},
        {path("folder/hardinfo"), false},
        {path("folder"), false},
        {path("link-to-folder"), false},
        {path("dangling"), false},
        {path("missing"), false},
        {path("fifo"), false},
        {path("socket"), false},
        {QStringLiteral("/dev/null"), false},
        {QString(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOrdinaryFile(c.Path), c.Ordinary) << c.Path.toStdString();
    ::close(unixSocket);
}

}  // namespace
}  // namespace tabulox
