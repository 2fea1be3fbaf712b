/*
 * Checks toolbar layouts from the bytes on disk up to the dialog that edits them. The layout file
 * tests write and read raw files, with small builders making damaged ones. The bar tests then
 * build a bar either from such a file in the state directory or, when there is none, from a
 * command table. The customize tests start from that table-built bar, drive the dialog by sending
 * it commands directly, and look at its lists, the saved file and the reloaded bar. Each fixture
 * has its own temporary home, and message boxes are recorded so that their text can be compared.
 */
#include "TempHome.h"
#include "app/MainApp.h"
#include "framework/base/ControlId.h"
#include "framework/bars/CustomizeToolbarDlg.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/Document.h"
#include "framework/bars/StatusButton.h"
#include "framework/bars/StatusButtonBmp.h"
#include "framework/bars/SuperBar.h"
#include "framework/bars/ToolTipWnd.h"
#include "framework/bars/ToolbarLayoutFile.h"
#include "framework/base/WinMessageEvent.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Directories.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("Tessary for Windows");

QByteArray Header(const char* app, qint16 count)
{
    // Everything but the application name and the count stays zero. A file with this header is
    // still expected to load, so the reader must not insist on the company name, the version or
    // the -1 that the writer puts in.
    QByteArray header(kLayoutHeaderSize, '\0');
    // qstrncpy copies at most 31 characters and ends them with a NUL, so a long name cannot run
    // into the field at offset 64.
    qstrncpy(header.data() + 32, app, 32);
    qToLittleEndian<qint16>(count, header.data() + 130);
    return header;
}

QByteArray Record(quint16 id, qint16 separators)
{
    QByteArray record(kLayoutRecordSize, '\0');
    qToLittleEndian<quint16>(id, record.data());
    qToLittleEndian<qint16>(separators, record.data() + 2);
    return record;
}

// A failed ASSERT here returns from this helper only; the calling test carries on. The file is
// flushed and closed when the local QFile goes out of scope, so callers can read it at once.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class LayoutFileTest : public ::testing::Test {
protected:
    TempHome home;
    // Initialized from home, so it has to be declared after it.
    QString path = home.Path() + QStringLiteral("/MAIN.TBR");
};

TEST_F(LayoutFileTest, SeparatorsComeBackInFrontOfTheirButtons)
{
    ToolbarLayout out;
    out.appName = kTitle;
    out.description = QStringLiteral(" No Window Open");
    out.buttons = {{800, 0}, {700, 2}, {743, 1}};
    ASSERT_TRUE(WriteToolbarLayout(path, out));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A 192-byte header and three 64-byte records make 384 bytes. Separators take no records of
    // their own; they are a count inside the record of the button they precede.
    EXPECT_EQ(bytes.size(), 192 + 3 * 64);
    // Building a QByteArray from a plain pointer stops at the first NUL, so this compares the text
    // of a fixed-width field without its padding.
    EXPECT_EQ(QByteArray(bytes.constData()), QByteArray("Velmora Computing, Inc."));
    EXPECT_EQ(QByteArray(bytes.constData() + 32), QByteArray("Tessary for Windows"));
    EXPECT_EQ(QByteArray(bytes.constData() + 64), QByteArray("2.0"));
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 128), -1);

    ToolbarLayout in;
    in.appName = QStringLiteral("TESSARY");   // the first word, in any case
    ASSERT_EQ(ReadToolbarLayout(path, in), LayoutReadResult::Ok);
    EXPECT_EQ(in.buttons, out.buttons);
    EXPECT_EQ(in.description, out.description);
}

TEST_F(LayoutFileTest, HostileFilesAreRefusedWhole)
{
    struct Case { const char* what; QByteArray bytes; };
    // Each case spoils one thing. With the limit case, 1000 full records follow the header and
    // their bytes of 1 give id 257 and 257 separators, so neither a short file, an id of 0 nor a
    // negative number is there to explain the refusal. The cut record leaves 266 bytes where 320
    // are needed.
    const Case cases[] = {
        {"short header", Header("Tessary", 0).left(100)},
        {"another application", Header("Spreadsheet for Windows", 1) + Record(800, 0)},
        {"negative count", Header("Tessary", -1) + Record(800, 0)},
        {"count beyond the file", Header("Tessary", 3) + Record(800, 0) + Record(700, 0)},
        {"count beyond the limit", Header("Tessary", 1000) + QByteArray(1000 * 64, '\1')},
        {"record cut short", Header("Tessary", 2) + Record(800, 0) + Record(700, 0).left(10)},
        {"button id 0", Header("Tessary", 1) + Record(0, 0)},
        {"negative separators", Header("Tessary", 1) + Record(800, -5)},
    };
    for (const Case& c : cases) {
        WriteFile(path, c.bytes);
        ToolbarLayout in;
        in.appName = kTitle;
        EXPECT_EQ(ReadToolbarLayout(path, in), LayoutReadResult::Invalid) << c.what;
    }
    ToolbarLayout missing;
    missing.appName = kTitle;
    // Nothing was written under this name. A file that cannot be opened has its own result, apart
    // from one with bad content.
    EXPECT_EQ(ReadToolbarLayout(path + QStringLiteral("x"), missing), LayoutReadResult::OpenFailed);
}

// A row starts with its command id and ends with the button id and the number of separators in
// front. The row with command 0 yields no button, so five rows make four.
constexpr BarCmd kTable[] = {
    {4781, kBarPushBmp, "", "", 0, 800, 0},
    {0, kBarPushBmp, "", "", 0, 801, 0},   // ignored
    {13903, kBarPushBmp, "", "", 0, 700, 1},
    {13907, kBarStickyBmp, "", "", 0, 718, 2},
    {4888, kBarLatchBmp, "", "", 0, 813, 0},
};

class BarTest : public ::testing::Test {
protected:
    TempHome home;
    FakeProfile profile;
    MainApp app;
    RecordingMessageBoxes boxes;
    QWidget frame;
    // Declared last, so it is destroyed before the frame it is created on.
    SuperBar bar;
};

TEST_F(BarTest, ALayoutFileReplacesTheTableAndAHostileOneIsRefused)
{
    const QString path = GetStateDir() + QStringLiteral("MAIN.TBR");
    // Button 702 is not in kTable, and 718 has 3 separators here against 2 in the table, so the
    // checks below can tell which source built the bar.
    WriteFile(path, Header("Tessary", 3) + Record(702, 0) + Record(9999, 0) + Record(718, 3));
    ASSERT_TRUE(bar.CreateFromFile(&frame, SuperBar::kStyleToolBar, kTable, 0, QStringLiteral("MAIN")));
    EXPECT_EQ(bar.GetLayoutFile(), path);   // the path keeps its case
    // The unknown button 9999 is left out, not turned into another command.
    ASSERT_EQ(bar.GetObjCount(), 2u);
    EXPECT_EQ(bar.GetObj(0)->GetCommandId(), 13905u);
    EXPECT_EQ(bar.GetObj(1)->GetCommandId(), 13907u);
    EXPECT_EQ(bar.GetObj(1)->GetSeparators(), 3);
    EXPECT_EQ(static_cast<StatusButton*>(bar.GetObj(1))->GetStyle(), StatusButton::kSticky);

    const QString bad = GetStateDir() + QStringLiteral("contact.TBR");
    // The header announces five records but only one follows.
    WriteFile(bad, Header("Tessary", 5) + Record(800, 0));
    EXPECT_FALSE(bar.SetLayoutFile(bad));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("\"%1\" is not a valid toolbar file.").arg(bad));
    EXPECT_EQ(bar.GetObjCount(), 2u);   // the bar keeps its buttons
}

// The Window and View commands lie past 32767: Tile Windows keeps its id.
TEST_F(BarTest, ACommandIdPast32767KeepsItsValue)
{
    WriteFile(GetStateDir() + QStringLiteral("MAIN.TBR"), Header("Tessary", 1) + Record(721, 0));
    ASSERT_TRUE(bar.CreateFromFile(&frame, SuperBar::kStyleToolBar, kTable, 0, QStringLiteral("MAIN")));
    ASSERT_EQ(bar.GetObjCount(), 1u);
    // 57651 does not fit a signed 16-bit number; passing through one would turn it into -7885.
    EXPECT_EQ(bar.GetObj(0)->GetCommandId(), 57651u);
}

TEST_F(BarTest, TheTableBuildsTheBarWhenThereIsNoLayout)
{
    ASSERT_TRUE(bar.CreateFromFile(&frame, SuperBar::kStyleToolBar, kTable, 0, QStringLiteral("MAIN")));
    ASSERT_EQ(bar.GetObjCount(), 4u);
    // FindObj takes a command id and returns a position. 13907 is in the fourth row but sits at
    // position 2, because the ignored row leaves no hole.
    EXPECT_EQ(bar.FindObj(13907), 2u);
    EXPECT_EQ(bar.FindObj(1), SuperBar::kNoObj);
    // QRect::right() is the last column inside the button, so a difference of 6 leaves five free
    // columns.
    EXPECT_EQ(bar.GetObj(1)->GetRect().left(), bar.GetObj(0)->GetRect().right() + 6);   // one gap, shared border
    EXPECT_TRUE(boxes.boxes.isEmpty());

    constexpr BarCmd kEmpty[] = {{0, kBarPushText}, {0, kBarTextSunken}};
    // Building again replaces the four buttons instead of adding to them. With both rows ignored
    // the bar is empty, yet keeps a height of 6.
    bar.BuildFromCmdTable(kEmpty);
    EXPECT_EQ(bar.GetObjCount(), 0u);
    EXPECT_EQ(bar.BarHeight(), 6);
}

TEST_F(BarTest, CheckStatesAndTexts)
{
    bar.Create(&frame, 0);
    constexpr BarCmd kButtons[] = {{100, kBarStickyText, "Sticky"}, {101, kBarTextSunken, "Pane"}};
    bar.BuildFromCmdTable(kButtons);
    auto* button = static_cast<StatusButton*>(bar.GetObj(0));
    button->SetCheck(1, false);
    button->SetCheck(2, false);
    EXPECT_EQ(button->GetCheck(), 1);   // both down: not stored
    button->SetCheck(0, false);
    EXPECT_EQ(button->GetCheck(), 0);
    SuperBar toolBar;
    toolBar.Create(&frame, SuperBar::kStyleToolBar);
    toolBar.BuildFromCmdTable(kButtons);
    EXPECT_GT(bar.GetObj(0)->GetRect().top(), toolBar.GetObj(0)->GetRect().top());   // not a tool bar: lower

    bar.SetObjText(1, QString(150, QLatin1Char('x')), true);
    // The 150 characters are cut to 99.
    EXPECT_EQ(bar.GetObj(1)->GetText().size(), 99);
}

TEST(ToolTipTest, ATipPastTheScreenEdgeMovesLeftOrAboveTheBar)
{
    const QRect screen(0, 0, 1000, 700);
    const QRect bar(0, 100, 1000, 30);
    // The bar covers rows 100 to 129, and the tip starts 2 pixels below its edge: 100 + 30 + 2 =
    // 132.
    EXPECT_EQ(ToolTipWnd::PlaceTip(QSize(80, 20), 300, bar, screen), QPoint(300, 132));
    // 960 + 80 would reach 1040, so the tip moves left to 1000 - 80 = 920.
    EXPECT_EQ(ToolTipWnd::PlaceTip(QSize(80, 20), 960, bar, screen), QPoint(920, 132));
    const QRect low(0, 670, 1000, 25);
    // Below the bar the tip would end at 695 + 2 + 20 = 717, past 700. It goes above instead: 670
    // - 2 - 20 = 648.
    EXPECT_EQ(ToolTipWnd::PlaceTip(QSize(80, 20), 10, low, screen), QPoint(10, 648));
}

class CustomizeTest : public BarTest {
protected:
    // Being in the derived class, the dialog is destroyed before the bar it points to.
    std::unique_ptr<CustomizeToolbarDlg> dlg;
    void SetUp() override
    {
        // No layout file exists yet, so the bar comes from kTable. It must be filled before the
        // dialog is made, whose layout list mirrors it.
        bar.CreateFromFile(&frame, SuperBar::kStyleToolBar, kTable, 0, QStringLiteral("MAIN"));
        dlg = std::make_unique<CustomizeToolbarDlg>(&bar, MainApp::ToolbarButtons(), -1, false);
        dlg->Create();
    }
    QListWidget* Available() { return FindControlAs<QListWidget>(dlg.get(), CustomizeToolbarDlg::kIdAvailable); }
    void Command(unsigned id, unsigned code = 0) { dlg->OnCommand(CommandRecord{id, code, nullptr}); }
};

TEST_F(CustomizeTest, TheLayoutListMirrorsTheBarAndInsertsKeepButtonsUnique)
{
    // Each 0 is one separator, listed before its button: one ahead of 700, two ahead of 718.
    EXPECT_EQ(dlg->LayoutItems(), (std::vector<int>{800, 0, 700, 0, 0, 718, 813}));
    EXPECT_EQ(Available()->count(), 59);   // "Separator" and the 58 buttons

    Available()->setCurrentRow(1);   // the Phone Book button, already in the layout
    Command(CustomizeToolbarDlg::kIdInsert);
    EXPECT_EQ(dlg->LayoutItems().size(), 7u);
    EXPECT_FALSE(dlg->IsModified());
    EXPECT_EQ(Available()->currentRow(), 2);   // the selection still moves on

    Available()->setCurrentRow(0);
    Command(CustomizeToolbarDlg::kIdInsert);
    Available()->setCurrentRow(0);
    Command(CustomizeToolbarDlg::kIdInsert);   // separators may repeat
    Available()->setCurrentRow(3);             // the Calendar button
    Command(CustomizeToolbarDlg::kIdInsert);
    // The refused duplicate left 7 entries; two separators and one new button make 10.
    EXPECT_EQ(dlg->LayoutItems().size(), 10u);
    EXPECT_TRUE(dlg->IsModified());
}

TEST_F(CustomizeTest, TheListsHaveRoomForADozenCommandsAndAWholeBar)
{
    auto* layout = FindControlAs<QListWidget>(dlg.get(), CustomizeToolbarDlg::kIdLayout);
    dlg->show();
    EXPECT_GE(Available()->height(), 12 * Available()->sizeHintForRow(0));
    const int wholeBar = 32 * layout->gridSize().width();
    const int screen = dlg->screen()->availableGeometry().width() * 9 / 10;
    // The smaller value counts, so a narrow screen does not fail the test: at 800 pixels, 720 are
    // enough.
    EXPECT_GE(layout->width(), std::min(wholeBar, screen));
    dlg->hide();
}

TEST_F(CustomizeTest, DraggingOntoAFullLayoutIsRefusedButInsertStillAdds)
{
    auto* layout = FindControlAs<QListWidget>(dlg.get(), CustomizeToolbarDlg::kIdLayout);
    while (layout->count() < 100) {
        Available()->setCurrentRow(0);   // separators may repeat
        Command(CustomizeToolbarDlg::kIdInsert);
    }
    Available()->setCurrentRow(0);
    // The last argument names the list the drag started from. The query only answers 0 for no or 1
    // for yes; the drop message further down makes the change.
    EXPECT_EQ(SendWinMessage(dlg.get(), kMsgDragQueryDrop, CustomizeToolbarDlg::kIdAvailable), 0);
    Command(CustomizeToolbarDlg::kIdInsert);
    EXPECT_EQ(layout->count(), 101);
    // A layout item dragged off the layout is removed.
    EXPECT_EQ(SendWinMessage(dlg.get(), kMsgDragQueryDrop, CustomizeToolbarDlg::kIdLayout), 1);
    SendWinMessage(dlg.get(), kMsgDragDrop, CustomizeToolbarDlg::kIdLayout);
    EXPECT_EQ(layout->count(), 100);
}

TEST_F(CustomizeTest, AFailedSaveOnAViewChangeStaysOnTheOldView)
{
    DocTemplate book(4609, QStringLiteral("Phone Book\ncontact"), nullptr, nullptr);
    // Registered before the dialog is created, so that its view list has a second entry to switch
    // to.
    DocTemplate::AddTemplate(&book);
    CustomizeToolbarDlg views(&bar, MainApp::ToolbarButtons(), -1, false);
    views.Create();
    auto* combo = FindControlAs<QComboBox>(&views, CustomizeToolbarDlg::kIdView);
    ASSERT_EQ(combo->count(), 2);
    ASSERT_TRUE(QDir().mkpath(GetStateDir() + QStringLiteral("MAIN.TBR")));   // a directory: no file can be written
    // An unsaved change is needed, since it is what makes the switch of view try to save first.
    views.OnCommand(CommandRecord{CustomizeToolbarDlg::kIdMoveRight, 0, nullptr});
    const std::vector<int> before = views.LayoutItems();
    combo->setCurrentIndex(1);
    views.OnCommand(CommandRecord{CustomizeToolbarDlg::kIdView, 1, combo});
    EXPECT_EQ(combo->currentIndex(), 0);   // still the main layout's view
    EXPECT_EQ(views.LayoutItems(), before);
    EXPECT_TRUE(views.IsModified());
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("Unable to open file \"")));
    // The template is a local object, so it has to leave the shared list before it goes out of
    // scope.
    DocTemplate::RemoveTemplate(&book);
}

TEST_F(CustomizeTest, OKWritesTheLayoutAndTheBarReloadsIt)
{
    Command(CustomizeToolbarDlg::kIdMoveRight);   // the first button one place right
    Command(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    ToolbarLayout in;
    in.appName = kTitle;
    ASSERT_EQ(ReadToolbarLayout(GetStateDir() + QStringLiteral("MAIN.TBR"), in), LayoutReadResult::Ok);
    ASSERT_EQ(in.buttons.size(), 4u);
    // Moving 800 right swaps it with the separator after it: 800, 0, 700 becomes 0, 800, 700.
    EXPECT_EQ(in.buttons[0], (ToolbarLayoutButton{800, 1}));   // the separator now stands in front
    EXPECT_EQ(bar.GetObj(0)->GetSeparators(), 1);
}

TEST_F(CustomizeTest, OnlySeparatorsAreRefusedAndTheOldFileStays)
{
    const QString path = GetStateDir() + QStringLiteral("MAIN.TBR");
    ToolbarLayout old;
    old.appName = kTitle;
    old.buttons = {{731, 0}};
    ASSERT_TRUE(WriteToolbarLayout(path, old));
    auto* layout = FindControlAs<QListWidget>(dlg.get(), CustomizeToolbarDlg::kIdLayout);
    // Runs from the end so that a removal does not shift rows still to be visited. Entries with
    // value 0 are separators and stay.
    for (int row = layout->count() - 1; row >= 0; --row) {
        if (layout->item(row)->data(Qt::UserRole).toInt() != 0) {
            layout->setCurrentRow(row);
            Command(CustomizeToolbarDlg::kIdRemove);
        }
    }
    EXPECT_EQ(dlg->LayoutItems(), (std::vector<int>{0, 0, 0}));
    Command(IDOK);
    // The refused OK must not end the dialog as accepted, and the file read below must still hold
    // button 731 alone.
    EXPECT_NE(dlg->result(), IDOK);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("No button selected."));
    ToolbarLayout in;
    in.appName = kTitle;
    ASSERT_EQ(ReadToolbarLayout(path, in), LayoutReadResult::Ok);
    EXPECT_EQ(in.buttons, old.buttons);
}

} // namespace
