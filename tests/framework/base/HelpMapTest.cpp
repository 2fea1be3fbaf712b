// The help map against the pages: every mapped topic lands on an anchor that
// a compiled-in page has, every help id the dialogs use is mapped, the links
// between pages hold, and the pages reach the disk for the browser.
#include "framework/stddialogs/AboutDlg.h"
#include "framework/dialogs/BusyDlg.h"
#include "framework/bars/CustomizeToolbarDlg.h"
#include "framework/calendar/DatePickDlg.h"
#include "framework/calendar/FloatingCalendar.h"
#include "framework/stddialogs/FontDlg.h"
#include "framework/calendar/GoToDateDlg.h"
#include "framework/base/Help.h"
#include "framework/stddialogs/LoginDlg.h"
#include "framework/mdi/OpenViewOptionsDlg.h"
#include "framework/print/PageSetupDlg.h"
#include "framework/stddialogs/PasswordDlg.h"
#include "framework/print/PrintProgressDlg.h"
#include "framework/stddialogs/RunDlg.h"
#include "platform/shell/FakeShell.h"
#include "support/RecordingMessageBoxes.h"
#include "util/ResString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives an empty string when the page cannot be opened, just as for an empty page. A test that
// compares two pages has to check that one of them has text first, or two failed reads would count
// as equal.
QString ReadPage(const QString& dir, const QString& page)
{
    QFile file(QDir(dir).filePath(page));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The anchors of every compiled-in page, by file name.
QMap<QString, QSet<QString>> PageAnchors()
{
    QMap<QString, QSet<QString>> anchors;
    const QDir dir(HelpResourceDirectory());
    // The word boundary keeps out attributes whose names merely end in these letters, such as
    // width or grid. Capture 1 is the text between the quotes.
    static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""));
    for (const QString& page : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        // Indexing makes an entry even for a page without ids, so contains(page) in the tests asks
        // whether the page exists, not whether it has anchors.
        QSet<QString>& set = anchors[page];
        for (const auto& match : id.globalMatch(ReadPage(dir.path(), page)))
            set.insert(match.captured(1));
    }
    return anchors;
}

// Points the help code at a directory of the test's own for one scope. The destructor removes the
// variable instead of restoring an earlier value. The tests declare it after their QTemporaryDir,
// so the variable is gone before the directory is deleted, and an ASSERT that leaves the test
// early still cleans up.
class ScopedHelpDir {
public:
    explicit ScopedHelpDir(const QString& dir) { qputenv("TESSARY_HELP_DIR", dir.toLocal8Bit()); }
    ~ScopedHelpDir() { qunsetenv("TESSARY_HELP_DIR"); }
};

} // namespace

TEST(HelpMapTest, EveryTopicLandsOnAnAnchorOfAPage)
{
    const auto anchors = PageAnchors();
    // If the resource directory could not be listed, the map would be empty; this stops with one
    // clear failure instead of one for each topic.
    ASSERT_TRUE(anchors.contains(QStringLiteral("index.html")));
    for (const HelpTopic& topic : HelpTopics()) {
        const QString page = QString::fromLatin1(topic.page);
        // Names the topic in any failure below it, with the context id in hexadecimal.
        SCOPED_TRACE(QStringLiteral("context 0x%1 %2#%3").arg(topic.contextId, 0, 16).arg(page, topic.anchor).toStdString());
        ASSERT_TRUE(anchors.contains(page));
        EXPECT_TRUE(anchors[page].contains(QString::fromLatin1(topic.anchor)));
    }
}

TEST(HelpMapTest, EveryHelpIdOfTheDialogsIsMapped)
{
    // The framework's dialogs (help id = template id) and the help ids that
    // callers give their file and font dialogs.
    const unsigned dialogIds[] = {
        BusyDlg::kTemplateId, CustomizeToolbarDlg::kTemplateId, DatePickDlg::kTemplateId, GoToDateDlg::kTemplateId,
        FontDlg::kTemplateId, LoginDlg::kTemplateId, PasswordDlg::kTemplateId, AboutDlg::kTemplateId,
        OpenViewOptionsDlg::kTemplateId, PageSetupDlg::kTemplateId, PrintProgressDlg::kTemplateId,
        RunDlg::kTemplateId,
        13878, 13879, 13877, 14074, 14140,                          // open, save, print setup, spelling, program start
        10404, 10405, 10398, 10399, 10400, 10401, 10402, 10403, 12941, 12942,
        10251, 10252, 10253, 10254, 10476, 10477, 10373, 10374, 10375, 10390, 10391, 10463, 10465,
        10317, 10318, 10319, 10370,
        13025, 12976, 12977, 13016, 13018, 13004, 12807, 12808, 12814, 12809, 12812, 12801, 12802,
        12805, 12806, 12987, 12969, 13026, 13027, 12804, 12956, 12955, 12957, 12920, 12943, 12940, 13007,
    };
    // The list holds bare ids; the lookup needs them moved into the range of the dialogs. A
    // failure prints the bare id, which is the number to look for in the list above.
    for (const unsigned id : dialogIds)
        EXPECT_TRUE(HasHelpTopic(kHelpContextDialogs + id)) << id;
    // The floating calendar has its help id in the range of the popups, so a different base is
    // added.
    EXPECT_TRUE(HasHelpTopic(kHelpContextPopups + FloatingCalendar::kHelpId));
    // These four contexts are looked up as they stand, without a base.
    for (const unsigned id : {0u, 1u, 2u, 3u})
        EXPECT_TRUE(HasHelpTopic(id)) << id;
}

TEST(HelpMapTest, LinksBetweenPagesHold)
{
    const auto anchors = PageAnchors();
    // Capture 1 is the page before the #, capture 2 the optional anchor. For
    // href="dialogs.html#run" they are "dialogs.html" and "run"; for href="#run" the first is
    // empty and the link stays in its own page.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    for (auto it = anchors.cbegin(); it != anchors.cend(); ++it) {
        for (const auto& match : href.globalMatch(ReadPage(HelpResourceDirectory(), it.key()))) {
            const QString page = match.captured(1).isEmpty() ? it.key() : match.captured(1);
            SCOPED_TRACE((it.key() + QStringLiteral(" -> ") + match.captured(0)).toStdString());
            // Asks the directory and not the anchor map, because the map lists HTML pages alone
            // and a link may name another file, such as a stylesheet. A web address would fail
            // here, as it is looked up as a file name.
            EXPECT_TRUE(QFileInfo::exists(QDir(HelpResourceDirectory()).filePath(page)));
            if (!match.captured(2).isEmpty()) {
                // value() gives an empty set for a file that is not in the map, so an anchor on
                // such a file is reported as a failure.
                EXPECT_TRUE(anchors.value(page).contains(match.captured(2)));
            }
        }
    }
}

TEST(HelpMapTest, ContextsOpenTheirPagesAndUnknownOnesTheContents)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScopedHelpDir scoped(dir.path());
    FakeShell shell;
    // A reference, so the list read below holds what the three calls after it have opened, in
    // their order.
    const QList<QUrl>& opened = shell.opened;
    EXPECT_TRUE(ShowHelpContext(kHelpContextDialogs + RunDlg::kTemplateId));
    // An unmapped context still counts as shown: the call returns true and the contents page is
    // opened instead.
    EXPECT_TRUE(ShowHelpContext(kHelpContextDialogs + 4000));   // a dialog the pages do not describe
    EXPECT_TRUE(ShowHelpSearch());
    // Has to stop the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toLocalFile(), dir.filePath(QStringLiteral("dialogs.html")));
    EXPECT_EQ(opened[0].fragment(), QStringLiteral("run"));
    EXPECT_EQ(opened[1].toLocalFile(), dir.filePath(QStringLiteral("index.html")));
    EXPECT_EQ(opened[2].fragment(), QStringLiteral("search"));
}

TEST(HelpMapTest, WithoutAProgramForWebPagesHelpSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScopedHelpDir scoped(dir.path());
    // shown is the expected return value, told whether a message box must appear. In these cases
    // exactly one of the two is true.
    struct Case { OpenResult result; bool shown; bool told; };
    const Case cases[] = {
        {OpenResult::Opened, true, false},
        {OpenResult::NoProgram, false, true},   // the opener found no browser
        {OpenResult::NoOpener, false, true},    // no opener at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        // A new shell and a new recorder for each case, so the box count starts at zero and no
        // result carries over.
        FakeShell shell;
        shell.openResult = c.result;
        RecordingMessageBoxes boxes;
        EXPECT_EQ(ShowHelpContext(kHelpContextPopups + 13952), c.shown);   // the floating calendar's help
        ASSERT_EQ(boxes.boxes.size(), c.told ? 1 : 0);
        if (c.told) {
            // Both failures give the same text; the user is not told whether the browser or the
            // opener was missing.
            EXPECT_EQ(boxes.LastText(), LoadResString(14161));
        }
    }
}

TEST(HelpMapTest, TheCompiledInPagesAreCopiedForTheBrowser)
{
    // Without a help directory beside the program, the pages are opened
    // from a copy on disk that holds exactly the compiled-in text.
    const QString dir = HelpDirectory();
    ASSERT_FALSE(dir.isEmpty());
    const QUrl url = HelpUrlForContext(kHelpContextDialogs + PasswordDlg::kTemplateId);
    ASSERT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.fragment(), QStringLiteral("password"));
    // Reads beside the file the address names, not in dir, so the check covers the place the
    // browser is really sent to.
    const QString onDisk = ReadPage(QFileInfo(url.toLocalFile()).path(), QStringLiteral("dialogs.html"));
    // Without this, two failed reads would both be empty and the comparison below would pass.
    EXPECT_FALSE(onDisk.isEmpty());
    EXPECT_EQ(onDisk, ReadPage(HelpResourceDirectory(), QStringLiteral("dialogs.html")));
    // The stylesheet is no HTML page, so this shows that the copy takes in more than the pages.
    EXPECT_TRUE(QFileInfo::exists(QDir(dir).filePath(QStringLiteral("help.css"))));
}

TEST(HelpMapTest, AStaleCopyIsReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The inner block closes the file before the copy starts, so the old text is on the disk
        // and no handle is open when the page is replaced.
        QFile stale(dir.filePath(QStringLiteral("index.html")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("<html>an older program's contents</html>");
    }
    ASSERT_TRUE(CopyHelpPages(dir.path()));
    EXPECT_EQ(ReadPage(dir.path(), QStringLiteral("index.html")),
              ReadPage(HelpResourceDirectory(), QStringLiteral("index.html")));
    // Equal counts show that the stale page was overwritten in place, with no file missing and no
    // backup or temporary file left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), QDir(HelpResourceDirectory()).entryList(QDir::Files).size());
}
