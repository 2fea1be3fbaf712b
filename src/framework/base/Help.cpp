/*
 * Finds the page and anchor for a context number and has the shell layer open them.
 * ShowHelpContext asks HelpUrlForContext for the address, which looks up the topic and lets
 * PageUrl join it to the directory that HelpDirectory picks. The compiled-in pages are copied to
 * the cache only when neither the environment variable nor an installed directory answers first.
 * The menu commands and the fixed topics all end in ShowHelpContext.
 */
#include "framework/base/Help.h"

#include "platform/shell/Shell.h"
#include "util/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <array>
#include <optional>

namespace {

// The two offsets keep dialog and popup numbers apart even for equal help ids: Dlg(13876) is
// 131072 + 13876 = 144948, while Popup(13952) is 327680 + 13952 = 341632. The four general topics
// below stay under both ranges.
constexpr unsigned Dlg(unsigned helpId) { return kHelpContextDialogs + helpId; }
constexpr unsigned Popup(unsigned helpId) { return kHelpContextPopups + helpId; }

constexpr unsigned kIndex = 0, kHelpOnHelp = 1, kKeyboard = 2, kSearch = 3;

// The help map. Dialog help ids are the dialogs' template ids unless a
// caller gives its own (file and font dialogs opened for one purpose).
constexpr std::array kHelpTopics{
    HelpTopic{kIndex, "index.html", "contents"},
    HelpTopic{kHelpOnHelp, "helponhelp.html", "using-help"},
    HelpTopic{kKeyboard, "keys.html", "keys"},
    HelpTopic{kSearch, "search.html", "search"},

    // The main window's own windows.
    HelpTopic{Popup(13952), "windows.html", "floating-calendar"},

    // The framework's standard dialogs.
    HelpTopic{Dlg(14067), "dialogs.html", "please-wait"},
    HelpTopic{Dlg(14098), "dialogs.html", "customize-toolbar"},
    HelpTopic{Dlg(13875), "dialogs.html", "go-to-date"},
    HelpTopic{Dlg(13872), "dialogs.html", "go-to-date-today"},
    HelpTopic{Dlg(13878), "dialogs.html", "open-file"},
    HelpTopic{Dlg(13879), "dialogs.html", "save-file"},
    HelpTopic{Dlg(10404), "dialogs.html", "browse-program"},
    HelpTopic{Dlg(13880), "dialogs.html", "font"},
    HelpTopic{Dlg(14074), "dialogs.html", "spelling"},
    HelpTopic{Dlg(14144), "dialogs.html", "run"},
    HelpTopic{Dlg(13870), "dialogs.html", "password"},
    HelpTopic{Dlg(14073), "dialogs.html", "login"},
    HelpTopic{Dlg(13876), "dialogs.html", "about"},
    HelpTopic{Dlg(14088), "dialogs.html", "open-view-options"},
    HelpTopic{Dlg(13877), "dialogs.html", "print-setup"},
    HelpTopic{Dlg(10458), "dialogs.html", "page-setup"},
    HelpTopic{Dlg(13873), "dialogs.html", "printing"},
    HelpTopic{Dlg(14140), "dialogs.html", "starting-program"},

    // Folders, user lists, duplicates, notes and preferences.
    HelpTopic{Dlg(10251), "folders.html", "manage-folders"},
    HelpTopic{Dlg(10252), "folders.html", "open-folder"},
    HelpTopic{Dlg(10477), "folders.html", "select-folder"},
    HelpTopic{Dlg(10253), "folders.html", "folder-name"},
    HelpTopic{Dlg(10254), "folders.html", "folder-name"},
    HelpTopic{Dlg(10405), "folders.html", "folder-file"},
    HelpTopic{Dlg(10476), "folders.html", "delete-folder"},
    HelpTopic{Dlg(10398), "folders.html", "pane-fonts"},
    HelpTopic{Dlg(10399), "folders.html", "pane-fonts"},
    HelpTopic{Dlg(10373), "folders.html", "manage-user-lists"},
    HelpTopic{Dlg(10374), "folders.html", "user-list-name"},
    HelpTopic{Dlg(10375), "folders.html", "user-list-name"},
    HelpTopic{Dlg(10390), "folders.html", "user-list-item"},
    HelpTopic{Dlg(10391), "folders.html", "user-list-item"},
    HelpTopic{Dlg(10463), "folders.html", "show-duplicates"},
    HelpTopic{Dlg(10465), "folders.html", "duplicates-warning"},
    HelpTopic{Dlg(10317), "folders.html", "notes-editor"},
    HelpTopic{Dlg(10318), "folders.html", "notes-find"},
    HelpTopic{Dlg(10319), "folders.html", "notes-replace"},
    HelpTopic{Dlg(10400), "folders.html", "notes-save-as"},
    HelpTopic{Dlg(10401), "folders.html", "notes-insert-file"},
    HelpTopic{Dlg(10402), "folders.html", "notes-append-file"},
    HelpTopic{Dlg(10403), "folders.html", "notes-font"},
    HelpTopic{Dlg(10370), "folders.html", "preferences"},

    // The record browser.
    HelpTopic{Dlg(13025), "records.html", "print"},
    HelpTopic{Dlg(12976), "records.html", "show-links"},
    HelpTopic{Dlg(12977), "records.html", "show-history"},
    HelpTopic{Dlg(13016), "records.html", "delete-link"},
    HelpTopic{Dlg(13018), "records.html", "delete-history-item"},
    HelpTopic{Dlg(13004), "records.html", "copy-links"},
    HelpTopic{Dlg(12807), "records.html", "insert-column"},
    HelpTopic{Dlg(12808), "records.html", "format-column"},
    HelpTopic{Dlg(12814), "records.html", "format-columns"},
    HelpTopic{Dlg(12809), "records.html", "select-layout"},
    HelpTopic{Dlg(12812), "records.html", "edit-layout"},
    HelpTopic{Dlg(12941), "records.html", "layout-fonts"},
    HelpTopic{Dlg(12942), "records.html", "layout-fonts"},
    HelpTopic{Dlg(12801), "records.html", "select-sort"},
    HelpTopic{Dlg(12802), "records.html", "add-sort"},
    HelpTopic{Dlg(12805), "records.html", "find-key"},
    HelpTopic{Dlg(12806), "records.html", "find-tag"},
    HelpTopic{Dlg(12987), "records.html", "find"},
    HelpTopic{Dlg(12969), "records.html", "global-update"},
    HelpTopic{Dlg(13026), "records.html", "select-filter"},
    HelpTopic{Dlg(13027), "records.html", "define-filter"},
    HelpTopic{Dlg(12804), "records.html", "export"},
    HelpTopic{Dlg(12956), "records.html", "import"},
    HelpTopic{Dlg(12955), "records.html", "map-import-fields"},
    HelpTopic{Dlg(12957), "records.html", "save-import-filter"},
    HelpTopic{Dlg(12920), "records.html", "print-report"},
    HelpTopic{Dlg(12943), "records.html", "modify-report"},
    HelpTopic{Dlg(12940), "records.html", "select-report-field"},
    HelpTopic{Dlg(13007), "records.html", "table-viewer"},
};

// No context number is mapped twice.
constexpr bool UniqueContexts()
{
    // Compares each pair once, as j starts behind i; it runs while compiling, so it costs nothing
    // at run time.
    for (std::size_t i = 0; i < kHelpTopics.size(); ++i)
        for (std::size_t j = i + 1; j < kHelpTopics.size(); ++j)
            if (kHelpTopics[i].contextId == kHelpTopics[j].contextId)
                return false;
    return true;
}
// A repeated number stops the build. Without this, FindTopic would return the first entry and the
// second could never be reached.
static_assert(UniqueContexts());

const HelpTopic* FindTopic(unsigned contextId)
{
    for (const HelpTopic& topic : kHelpTopics) {
        if (topic.contextId == contextId)
            return &topic;
    }
    return nullptr;
}

constexpr unsigned kNoBrowserTextId = 14161;

bool SameContents(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // The sizes are compared first, so a page of another length is rejected without being read. A
    // missing file has size 0 and then fails to open, so it counts as different even from an empty
    // page.
    return file.size() == data.size() && file.open(QIODevice::ReadOnly) && file.readAll() == data;
}

} // namespace

bool CopyHelpPages(const QString& dir)
{
    if (!QDir().mkpath(dir))
        return false;
    // Without the subdirectories flag, only files directly in the resource directory are visited,
    // so pages have to lie flat there.
    QDirIterator it(HelpResourceDirectory(), QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray data = in.readAll();
        const QString target = QDir(dir).filePath(it.fileName());
        // A page that is already up to date is not rewritten, so a later run normally only reads
        // the cache.
        if (SameContents(target, data))
            continue;
        // QSaveFile writes to a temporary file and replaces the target at commit(). When a write
        // fails, the early return drops the temporary file and the older page stays whole; pages
        // copied before it remain.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit())
            return false;
    }
    return true;
}

namespace {

QString CachedPagesDirectory()
{
    // Made once a run; an empty result is remembered too, so that a failed
    // copy is not tried on every help request.
    static const QString dir = [] {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (cache.isEmpty())
            return QString();
        const QString help = QDir(cache).filePath(QStringLiteral("help"));
        // The directory counts only when every page was copied; after a failure it may hold some
        // pages but is not used in this run.
        return CopyHelpPages(help) ? help : QString();
    }();
    return dir;
}

QUrl PageUrl(const char* page, const char* anchor)
{
    const QString dir = HelpDirectory();
    // The empty QUrl is invalid, which is how ShowHelpContext learns that there is no directory to
    // open from.
    if (dir.isEmpty())
        return {};
    // The anchor is set apart from the path because fromLocalFile takes its whole argument as a
    // file name, '#' included. The contents topic thus becomes the file URL of index.html with the
    // fragment "contents".
    QUrl url = QUrl::fromLocalFile(QDir(dir).filePath(QString::fromLatin1(page)));
    if (*anchor)
        url.setFragment(QString::fromLatin1(anchor));
    return url;
}

} // namespace

std::span<const HelpTopic> HelpTopics() { return kHelpTopics; }

bool HasHelpTopic(unsigned contextId) { return FindTopic(contextId) != nullptr; }

QString HelpResourceDirectory() { return QStringLiteral(":/help"); }

QString HelpDirectory()
{
    // A directory given here is taken as it is, with no test that it exists or holds the pages.
    const QString dir = qEnvironmentVariable("TESSARY_HELP_DIR");
    if (!dir.isEmpty())
        return dir;
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
    // The presence of index.html alone decides that the pages are installed; the other pages are
    // not looked for.
    if (QFileInfo::exists(QDir(installed).filePath(QStringLiteral("index.html"))))
        return installed;
    return CachedPagesDirectory();
}

QUrl HelpUrlForContext(unsigned contextId)
{
    const HelpTopic* topic = FindTopic(contextId);
    // The map has to keep its kIndex entry: the pointer is used below without another test.
    if (!topic)
        topic = FindTopic(kIndex);   // a topic the pages do not describe yet
    return PageUrl(topic->page, topic->anchor);
}

bool ShowHelpContext(unsigned contextId)
{
    const QUrl url = HelpUrlForContext(contextId);
    // Without a directory the answer is false and no box is shown.
    if (!url.isValid())
        return false;
    // Only the two answers about a missing program or opener lead to the warning; a page that was
    // not found returns false without a message from here.
    switch (TheShell().OpenDocument(url)) {
    case OpenResult::Opened: return true;
    case OpenResult::NotFound: return false;
    case OpenResult::NoProgram:
    case OpenResult::NoOpener: break;
    }
    // Without a word the user would be left pressing F1 again and again.
    WarningBox(kNoBrowserTextId);
    return false;
}

bool ShowHelpIndex() { return ShowHelpContext(kIndex); }
bool ShowHelpOnHelp() { return ShowHelpContext(kHelpOnHelp); }
bool ShowHelpKeyboard() { return ShowHelpContext(kKeyboard); }
bool ShowHelpSearch() { return ShowHelpContext(kSearch); }

bool HandleHelpCommand(unsigned commandId)
{
    // True means that the id is a help command, not that the page was shown: the results of the
    // calls are dropped, so a failed page is still a handled command.
    switch (commandId) {
    case 13911: ShowHelpIndex(); return true;
    case 13912: ShowHelpKeyboard(); return true;
    case 13914: ShowHelpOnHelp(); return true;
    case 13915: ShowHelpSearch(); return true;
    default: return false;
    }
}
