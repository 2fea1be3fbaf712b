/*
 * Turns help context numbers into URLs of local HTML pages and hands them to an opener, by default
 * the desktop's. The menu commands and the ShowHelp functions all end in ShowHelpContext, which
 * gets the URL from HelpUrlForContext and calls gOpener.
 */
#include "framework/Help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>

#include <array>

namespace {

// Context numbers of the help topics and the pages that hold them. Dialog
// topics are 0x20000 + the dialog's template id.
struct HelpTopic {
    unsigned contextId;
    const char* page;
    const char* anchor;
};

constexpr std::array kHelpTopics{
    HelpTopic{0x0000, "index.html", ""},
    HelpTopic{0x0001, "helponhelp.html", ""},
    HelpTopic{0x0002, "keys.html", "keys"},
    HelpTopic{0x0003, "search.html", ""},
    HelpTopic{0x20000 + 14067, "dialogs.html", "please-wait"},
};

constexpr unsigned kIndex = 0, kHelpOnHelp = 1, kKeyboard = 2, kSearch = 3;

HelpOpener gOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

QUrl PageUrl(const char* page, const QString& anchor)
{
    QUrl url = QUrl::fromLocalFile(QDir(HelpDirectory()).filePath(QString::fromLatin1(page)));
    // Setting an empty, non-null fragment would still add a "#" to the URL.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

} // namespace

QString HelpDirectory()
{
    const QString dir = qEnvironmentVariable("TESSARY_HELP_DIR");
    if (!dir.isEmpty())
        return dir;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
}

QUrl HelpUrlForContext(unsigned contextId)
{
    // The table is searched first so that a listed dialog keeps its own anchor: 0x20000 + 14067
    // gives "please-wait", while the unlisted 0x20000 + 500 gives "dialog-500".
    for (const HelpTopic& topic : kHelpTopics) {
        if (topic.contextId == contextId)
            return PageUrl(topic.page, QString::fromLatin1(topic.anchor));
    }
    // Unmapped dialog topics land on the dialogs page at the template's anchor.
    if (contextId > 0x20000)
        return PageUrl("dialogs.html", QStringLiteral("dialog-%1").arg(contextId - 0x20000));
    return PageUrl("index.html", QString());
}

bool ShowHelpContext(unsigned contextId) { return gOpener(HelpUrlForContext(contextId)); }
bool ShowHelpIndex() { return ShowHelpContext(kIndex); }
bool ShowHelpOnHelp() { return ShowHelpContext(kHelpOnHelp); }
bool ShowHelpKeyboard() { return ShowHelpContext(kKeyboard); }
bool ShowHelpSearch() { return ShowHelpContext(kSearch); }

bool HandleHelpCommand(unsigned commandId)
{
    // The result tells whether the id was a help command, not whether the page opened.
    switch (commandId) {
    case 13911: ShowHelpIndex(); return true;
    case 13912: ShowHelpKeyboard(); return true;
    case 13914: ShowHelpOnHelp(); return true;
    case 13915: ShowHelpSearch(); return true;
    default: return false;
    }
}

void SetHelpOpener(HelpOpener opener)
{
    // gOpener is called without a check, so it must never be empty; an empty opener brings back
    // the default.
    gOpener = opener ? std::move(opener) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}
