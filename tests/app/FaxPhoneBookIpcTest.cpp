// Fax software reading the phone book through the program's service: two
// clients at once, each with a session of its own, in the running program.
#include "TempHome.h"
#include "app/MainApp.h"
#include "platform/ipc/IpcClient.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t kText = 1;

TEST(FaxPhoneBookIpc, TwoClientsSearchThePhoneBookEachOnItsOwnSession)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    MainApp app;
    home.Install();
    ASSERT_TRUE(app.InitInstance());
    IpcClient first;
    IpcClient second;
    ASSERT_EQ(first.Connect(QStringLiteral("Tessary"), QStringLiteral("SYSTEM"), 5000), IpcResult::Ok);
    ASSERT_EQ(second.Connect(QStringLiteral("Tessary"), QStringLiteral("SYSTEM"), 5000), IpcResult::Ok);
    EXPECT_EQ(first.Poke(QStringLiteral("StartSearch"), kText, QByteArray("P\r\n"), 5000), IpcResult::Ok);
    EXPECT_EQ(second.Poke(QStringLiteral("StartSearch"), kText, QByteArray("X"), 5000), IpcResult::Refused);
    EXPECT_EQ(second.Poke(QStringLiteral("startsearch"), kText, QByteArray("P"), 5000), IpcResult::Ok);
    QByteArray data;
    ASSERT_EQ(first.Request(kText, QStringLiteral("Total"), 5000, &data), IpcResult::Ok);
    bool bNumber = false;
    (void)data.trimmed().toInt(&bNumber);
    EXPECT_TRUE(bNumber) << data.toStdString();
    // The second client's end of its session leaves the first one's open.
    ASSERT_EQ(second.Request(kText, QStringLiteral("PhoneBookAvailable"), 5000, &data), IpcResult::Ok);
    EXPECT_TRUE(data.startsWith("Ready"));
    EXPECT_EQ(first.Request(kText, QStringLiteral("Index"), 5000, &data), IpcResult::Ok);
    EXPECT_EQ(first.Request(kText, QStringLiteral("NoSuchItem"), 5000, &data), IpcResult::Refused);
    first.Terminate();
    second.Terminate();
    app.ExitInstance();
}

}  // namespace
