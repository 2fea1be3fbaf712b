// The private directory of the sockets and the decision on who may connect.
#include "IpcTestSupport.h"
#include "platform/ipc/IpcPaths.h"
#include "platform/ipc/IpcPeer.h"

#include <QDir>
#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Checks the two barriers between the service and other users: where its socket lies and whose
// connection is accepted. A service name is turned into a file name that stays inside the runtime
// directory, and that directory counts only if it is private to the user. The peer check then
// compares user ids taken from the connected socket itself.
TEST(IpcPaths, SocketNamesIgnoreCaseAndCannotLeaveTheDirectory)
{
    EXPECT_EQ(IpcSocketName(QStringLiteral("Tessary")), IpcSocketName(QStringLiteral("TESSARY")));
    EXPECT_EQ(IpcSocketName(QStringLiteral("Tessary")), QStringLiteral("tessary.sock"));
    EXPECT_EQ(IpcSocketName(QStringLiteral("../x y")), QStringLiteral("..%2Fx%20y.sock"));
    EXPECT_FALSE(IpcSocketName(QStringLiteral("a/b")).contains(u'/'));
    // A "%2E" is put before the two dots, and ".sock" brings the third, so the result is no longer
    // a step to the parent directory.
    EXPECT_EQ(IpcSocketName(QStringLiteral("..")), QStringLiteral("%2E...sock"));
}

TEST(IpcPaths, RuntimeDirectoryIsMadePrivate)
{
    ScopedRuntimeDir runtime;
    std::optional<QString> dir = IpcRuntimeDirectory();
    ASSERT_TRUE(dir);
    EXPECT_EQ(*dir, runtime.Path() + QStringLiteral("/tessary"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(*dir).constData(), &st), 0);
    // The mask removes the file type bits, leaving the permissions: full access for the owner,
    // none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(IpcPaths, OnlyAPrivateDirectoryOfOurOwnIsTrusted)
{
    QTemporaryDir temp;
    QString dir = temp.path() + QStringLiteral("/d");
    ASSERT_TRUE(QDir().mkdir(dir));
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    EXPECT_TRUE(IsPrivateDirectory(dir, ::getuid()));
    EXPECT_FALSE(IsPrivateDirectory(dir, ::getuid() + 1));   // another user's
    ::chmod(QFile::encodeName(dir).constData(), 0755);
    EXPECT_FALSE(IsPrivateDirectory(dir, ::getuid()));
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    QString link = temp.path() + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(dir, link));
    // The target is private again at this point, so being a link is the only ground for the
    // refusal.
    EXPECT_FALSE(IsPrivateDirectory(link, ::getuid()));
}

TEST(IpcPaths, AWideOpenRuntimeDirectoryFallsBackToTmp)
{
    ScopedRuntimeDir runtime;
    ::chmod(QFile::encodeName(runtime.Path()).constData(), 0755);
    std::optional<QString> dir = IpcRuntimeDirectory();
    ASSERT_TRUE(dir);
    // The user id in the name keeps the fallback directories of different users apart in the
    // shared /tmp.
    EXPECT_EQ(*dir, QStringLiteral("/tmp/tessary-%1").arg(::getuid()));
}

TEST(IpcPeer, OnlyTheSameUserMayConnect)
{
    EXPECT_TRUE(IsIpcPeerAllowed(uid_t(1000), uid_t(1000)));
    EXPECT_FALSE(IsIpcPeerAllowed(uid_t(1001), uid_t(1000)));
    EXPECT_FALSE(IsIpcPeerAllowed(uid_t(0), uid_t(1000)));   // not even root

    int pair[2];
    // Both ends belong to this process, so the peer's credentials must be our own user and process
    // ids.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    std::optional<IpcPeerCredentials> cred = GetIpcPeerCredentials(pair[0]);
    ASSERT_TRUE(cred);
    EXPECT_EQ(cred->uid, ::getuid());
    EXPECT_EQ(cred->pid, ::getpid());
    EXPECT_TRUE(IsIpcPeerAllowed(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    // No credentials can be read from an invalid descriptor, and that must count as a refusal.
    EXPECT_FALSE(IsIpcPeerAllowed(-1));
}
