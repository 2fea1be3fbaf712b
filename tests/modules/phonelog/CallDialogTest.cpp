// The Call dialog on a scripted modem: the dial and its verdict, the
// hang-up, OK, Cancel and closing the window while the modem still dials,
// incoming calls that never touch the modem, the call timer on a fake clock
// (a call of more than a day keeps its whole length) and the one modeless
// dialog at a time.
#include "DbFixture.h"

#include "framework/base/StatusText.h"
#include "framework/comms/DialSettings.h"
#include "modules/phonelog/AddPhoneLogDlg.h"
#include "modules/phonelog/CallBilling.h"
#include "modules/phonelog/CallDuration.h"
#include "modules/phonelog/PhoneCalls.h"
#include "modules/phonelog/PhoneLogBillingDlg.h"
#include "modules/phonelog/PhoneLogVol.h"
#include "platform/serial/FakeModem.h"
#include "support/FakeClock.h"
#include "support/IaxModem.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <functional>

namespace {

using Dlg = AddPhoneLogDlg;

class RecordingStatus final : public StatusTextSink {
public:
    RecordingStatus() : m_scope(*this) {}
    void SetStatusText(const QString& text, bool) override { texts.append(text); }
    QStringList texts;

private:
    SeamScope<StatusTextSink> m_scope;
};

bool WaitUntil(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void Click(Dialog* dlg, unsigned id)
{
    auto* button = qobject_cast<QPushButton*>(dlg->Item(id));
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
}

class CallDialogTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(fake.IsReady());
        SetDialComPort(1);
        SetComPortDevice(1, fake.SlavePath());
        SetCurAreaCode(QStringLiteral("200"));
        SetLocAreaCode(QStringLiteral("200"));
        // An open table is never empty: the blank record it starts with is no call.
        PhoneLogVol log;
        ASSERT_TRUE(log.Open());
        for (DbResult r = log.First(); r == kDbOk; r = log.Next())
            m_blankUids.insert(log.ReadCurrentUid());
    }
    void TearDown() override
    {
        ClosePhoneLogDlg(true, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbFixture::TearDown();
    }

    // The modem answers AT commands with OK, the dial with the given chunks.
    void Script(const QList<QByteArray>& dialReply)
    {
        fake.ClearReplies();
        fake.AddReply("ATDT", dialReply, 200);
        fake.AddReply("AT", {"\r\nOK\r\n"});
    }
    Dlg* Dial(const char* number = "555-1234")
    {
        EXPECT_EQ(StartPhoneCall(nullptr, QString::fromLatin1(number), 0, QStringLiteral("Doe"), QStringLiteral("Jane"),
                                 QString(), QStringLiteral("Acme"), nullptr, false), 1);
        return GetPhoneLogDlg();
    }
    bool Gone() const { return GetPhoneLogDlg() == nullptr; }
    // The calls stored, each as (last name, outcome).
    QList<QPair<QString, int>> StoredCalls()
    {
        QList<QPair<QString, int>> calls;
        PhoneLogVol log;
        if (!log.Open())
            return calls;
        Record& rec = log.GetRecord();
        for (DbResult r = log.First(); r == kDbOk; r = log.Next())
            if (rec.Read() == kDbOk && !m_blankUids.contains(rec.GetUid()))
                calls.append({rec.GetString(FID_PHONELOG_LAST_NAME), rec.GetShort(FID_PHONELOG_OUTCOME)});
        return calls;
    }
    bool HungUp() const { return fake.Received().contains("+++\rATH0\r"); }

    QSet<std::int32_t> m_blankUids;
    FakeClock clock;
    RecordingStatus status;
    FakeModem fake;
};

} // namespace

TEST_F(CallDialogTest, TheModemsVerdictSetsTheOutcomeAndOKStoresTheCallAndHangsUp)
{
    struct Case { QByteArray reply; int outcome; const char* words; };
    const Case cases[] = {
        {"\r\nBUSY\r\n", kOutcomeBusy, "BUSY"},
        {"\r\nNO ANSWER\r\n", kOutcomeNoAnswer, "NO ANSWER"},
        {"\r\nCONNECT\r\n", kOutcomeAnswered, "CONNECT"},
        {"\r\nNO DIALTONE\r\n", kOutcomeNoAnswer, "NO DIALTONE"},
    };
    int stored = 0;
    for (const Case& c : cases) {
        Script({"ATDT5551234\r", c.reply});
        const qsizetype before = fake.Received().size();
        Dlg* dlg = Dial();
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return dlg->GetLine().GetState() == CallLine::State::OnLine; })) << c.words;
        EXPECT_TRUE(fake.Received().mid(before).contains("ATDT5551234\r"));
        EXPECT_TRUE(dlg->Item(Dlg::kIdHangup)->isEnabled());
        EXPECT_TRUE(status.texts.contains(QString::fromLatin1(c.words)));
        auto* outcome = qobject_cast<QComboBox*>(dlg->Item(Dlg::kIdOutcome));
        EXPECT_EQ(outcome->currentData().toInt(), c.outcome) << c.words;
        Click(dlg, 1);
        EXPECT_TRUE(Gone());
        ASSERT_TRUE(WaitUntil([&] { return fake.Received().mid(before).contains("+++\rATH0\r"); })) << c.words;
        ++stored;
        ASSERT_EQ(StoredCalls().size(), stored);
        EXPECT_EQ(StoredCalls().last().second, c.outcome);
    }
    EXPECT_TRUE(m_boxes.boxes.isEmpty()) << m_boxes.LastText().toStdString();
}

TEST_F(CallDialogTest, OKCancelOrCloseWhileTheModemDialsEndTheDialSafely)
{
    enum class End { OK, Cancel, Close };
    for (End end : {End::OK, End::Cancel, End::Close}) {
        Script({});   // the line rings on: no verdict within the wait
        const qsizetype before = fake.Received().size();
        const int storedBefore = static_cast<int>(StoredCalls().size());
        QPointer<Dlg> dlg = Dial();
        ASSERT_TRUE(dlg);
        ASSERT_TRUE(WaitUntil([&] { return fake.Received().mid(before).contains("ATDT"); }));
        ASSERT_EQ(dlg->GetLine().GetState(), CallLine::State::Dialling);
        if (end == End::OK)
            Click(dlg, 1);
        else if (end == End::Cancel)
            Click(dlg, DbDialog::kIdClose);
        else
            dlg->close();
        EXPECT_TRUE(Gone());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dlg);   // deleted, while the modem was still waiting for the dial
        // The modem finishes the hang-up on its own, its own commands answered.
        ASSERT_TRUE(WaitUntil([&] { return fake.Received().mid(before).contains("+++\rATH0\r"); }));
        EXPECT_EQ(StoredCalls().size(), storedBefore + (end == End::OK ? 1 : 0));
    }
}

TEST_F(CallDialogTest, HangupEndsTheDialAndTheCallGoesOn)
{
    Script({});
    Dlg* dlg = Dial();
    ASSERT_TRUE(WaitUntil([&] { return dlg->GetLine().GetState() == CallLine::State::Dialling; }));
    Click(dlg, Dlg::kIdHangup);
    EXPECT_FALSE(dlg->Item(Dlg::kIdHangup)->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return dlg->GetLine().GetState() == CallLine::State::Idle; }));
    EXPECT_TRUE(HungUp());
    EXPECT_FALSE(dlg->GetLine().IsPortOpen());
    EXPECT_TRUE(dlg->IsTimerRunning());
    EXPECT_EQ(GetPhoneLogDlg(), dlg);
}

TEST_F(CallDialogTest, IncomingCallsAndNumbersWithoutDigitsNeverTouchTheModem)
{
    Script({"\r\nCONNECT\r\n"});
    ASSERT_EQ(AnswerCall(nullptr), 1);
    Dlg* dlg = GetPhoneLogDlg();
    auto* outcome = qobject_cast<QComboBox*>(dlg->Item(Dlg::kIdOutcome));
    EXPECT_EQ(outcome->currentData().toInt(), kOutcomeIncoming);
    EXPECT_EQ(dlg->GetLine().GetState(), CallLine::State::Idle);

    dlg = Dial("--");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetLine().GetState(), CallLine::State::Idle);
    EXPECT_TRUE(status.texts.contains(QStringLiteral("The number has nothing to dial.")));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_TRUE(fake.Received().isEmpty());
    // Starting the second call stored the first, as incoming (type 0).
    ASSERT_EQ(StoredCalls().size(), 1);
    EXPECT_EQ(StoredCalls()[0].second, kOutcomeIncoming);
}

TEST_F(CallDialogTest, TheTimerCountsByTheClockPastADayAndTypedDurationsCountOn)
{
    ASSERT_EQ(AnswerCall(nullptr), 1);
    Dlg* dlg = GetPhoneLogDlg();
    auto* duration = qobject_cast<QLineEdit*>(dlg->Item(Dlg::kIdDuration));
    EXPECT_EQ(duration->text(), QStringLiteral("00:00:00"));
    clock.Advance(61'000);
    dlg->OnTimer();
    EXPECT_EQ(duration->text(), QStringLiteral("00:01:01"));
    duration->setText(QStringLiteral("01:10:10"));   // typed by the user
    clock.Advance(2'000);
    dlg->OnTimer();
    EXPECT_EQ(duration->text(), QStringLiteral("01:10:12"));
    Click(dlg, Dlg::kIdStart);   // stop
    EXPECT_FALSE(dlg->IsTimerRunning());
    clock.Advance(60'000);
    dlg->OnTimer();
    EXPECT_EQ(duration->text(), QStringLiteral("01:10:12"));
    Click(dlg, Dlg::kIdStart);   // and on again
    clock.Advance(24LL * 3600 * 1000);
    dlg->OnTimer();
    EXPECT_EQ(duration->text(), QStringLiteral("25:10:12"));

    // The billing of a billable call follows the whole length.
    ASSERT_TRUE(dlg->SelectPage(Dlg::BILLING_TAB));
    PhoneLogBillingDlg* billing = dlg->GetBillingPage();
    ASSERT_NE(billing, nullptr);
    qobject_cast<QAbstractButton*>(billing->Item(PhoneLogBillingDlg::kIdBillable))->click();
    EXPECT_DOUBLE_EQ(billing->UpdateTotal(), 100.0 * (25 * 60 + 10) / 60);
    // A negative rate is refused: the call is not stored with a negative total.
    auto* rate = qobject_cast<QLineEdit*>(billing->Item(PhoneLogBillingDlg::kIdRate));
    const QString shown = rate->text();
    rate->setText(QStringLiteral("-5"));
    Click(dlg, 1);
    ASSERT_EQ(GetPhoneLogDlg(), dlg);   // still open
    rate->setText(shown);
    Click(dlg, 1);
    PhoneLogVol log;
    ASSERT_TRUE(log.Open());
    Record& rec = log.GetRecord();
    ASSERT_EQ(log.First(), kDbOk);
    ASSERT_EQ(rec.Read(), kDbOk);
    while (m_blankUids.contains(rec.GetUid())) {
        ASSERT_EQ(log.Next(), kDbOk);
        ASSERT_EQ(rec.Read(), kDbOk);
    }
    EXPECT_EQ(rec.GetTime(FID_PHONELOG_DURATION).GetSeconds(), 86399u);   // the most the field holds
    EXPECT_DOUBLE_EQ(rec.GetDouble(FID_PHONELOG_BILLING_TOTAL), 100.0 * (25 * 60 + 10) / 60);
}

TEST_F(CallDialogTest, ARealModemLogsItsVerdictAndACancelledDialLeavesItOnHook)
{
    if (!IaxModem::Installed())
        GTEST_SKIP() << "iaxmodem is not installed";
    IaxModem iax;
    ASSERT_TRUE(iax.Start()) << iax.Log().toStdString();
    SetComPortDevice(1, iax.Device());
    const auto answersOk = [&] { return AskRaw(iax.Device(), "AT").contains("\r\nOK\r\n"); };

    // Without an exchange the call is refused: NO DIALTONE, logged as not answered.
    Dlg* dlg = Dial();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dlg->GetLine().GetState() == CallLine::State::OnLine; }, 15000))
        << iax.Log().toStdString();
    EXPECT_TRUE(status.texts.contains(QStringLiteral("NO DIALTONE")));
    Click(dlg, 1);
    ASSERT_EQ(StoredCalls().size(), 1);
    EXPECT_EQ(StoredCalls()[0].second, kOutcomeNoAnswer);
    ASSERT_TRUE(WaitUntil(answersOk, 15000));

    // A dial cancelled half way: the modem is hung up and answers AT again.
    dlg = Dial();
    ASSERT_TRUE(WaitUntil([&] { return dlg->GetLine().GetState() == CallLine::State::Dialling; }));
    Click(dlg, DbDialog::kIdClose);
    EXPECT_TRUE(Gone());
    EXPECT_TRUE(WaitUntil(answersOk, 15000)) << iax.Log().toStdString();
    EXPECT_EQ(StoredCalls().size(), 1);
    EXPECT_TRUE(m_boxes.boxes.isEmpty()) << m_boxes.LastText().toStdString();
}

TEST(CallBilling, TotalsByRatePeriodAndMethod)
{
    struct Case { std::int64_t seconds; double rate; int period; bool exact; double total; };
    const Case cases[] = {
        {31 * 60 + 10, 60.0, 15, true, 124.0},    // 31 minutes
        {31 * 60 + 10, 60.0, 15, false, 180.0},   // rounded up to 45
        {59, 60.0, 15, true, 0.0},                // under a minute
        {59, 60.0, 15, false, 0.0},               // 0 is a multiple of every period
        {10 * 60, 2.5, 0, true, 25.0},            // period 0 bills per minute
        {10 * 60, -5.0, 1, true, 0.0},            // a negative rate bills nothing
        {10 * 60, 5.0, -3, true, 50.0},           // a negative period counts as one minute
        {25LL * 3600, 60.0, 60, true, 1500.0},    // more than a day
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(BillingTotal(c.seconds, {c.rate, c.period, c.exact}), c.total)
            << c.seconds << "s at " << c.rate << "/" << c.period;
}

TEST(CallDuration, FormatsAndReadsHoursPastADay)
{
    EXPECT_EQ(FormatCallDuration(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(FormatCallDuration(90061), QStringLiteral("25:01:01"));
    EXPECT_EQ(ParseCallDuration(QStringLiteral("25:01:01")), 90061);
    EXPECT_EQ(ParseCallDuration(QStringLiteral("1:30")), 5400);
    EXPECT_EQ(ParseCallDuration(QStringLiteral("45")), 45);
    for (const char* bad : {"", "1:60:00", "a:b", "1:2:3:4", "-1:00"})
        EXPECT_FALSE(ParseCallDuration(QString::fromLatin1(bad))) << bad;
}
