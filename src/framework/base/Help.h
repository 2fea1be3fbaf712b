#pragma once
// Help topics are HTML pages shown in the desktop's browser. The pages are
// compiled into the program (":/help") and opened from a directory on disk:
// $TESSARY_HELP_DIR, else "help" beside the program when it is installed
// there, else a copy in the user's cache directory made at the first use.
// A context number finds its page and anchor in the help map.
#include <QString>
#include <QUrl>

#include <span>

// Context numbers: a dialog's topic is kHelpContextDialogs + its help id, a
// caption window's kHelpContextPopups + its help id.
constexpr unsigned kHelpContextDialogs = 0x20000;
constexpr unsigned kHelpContextPopups = 0x50000;

struct HelpTopic {
    unsigned contextId;
    const char* page;     // file name in the help directory
    const char* anchor;   // id of the topic's heading in the page
};

// Every mapped topic, in no particular order.
std::span<const HelpTopic> HelpTopics();
bool HasHelpTopic(unsigned contextId);

// Where the pages are compiled in.
QString HelpResourceDirectory();
// Copies the compiled-in pages into dir, replacing copies that differ (a
// newer program never shows an older one's pages); false when one could not
// be written.
bool CopyHelpPages(const QString& dir);
// The directory the pages are opened from (see above); empty when no copy
// could be made.
QString HelpDirectory();
// The page of a context number (the contents page when it is not mapped).
QUrl HelpUrlForContext(unsigned contextId);

// Opens the page through the shell layer; when the desktop has no program
// for web pages the user is told so (14161). False when it was not shown.
bool ShowHelpContext(unsigned contextId);
bool ShowHelpIndex();       // F1
bool ShowHelpOnHelp();
bool ShowHelpKeyboard();
bool ShowHelpSearch();

// The help commands of the menus (F1 13911, 13912, 13914, 13915); false for other ids.
bool HandleHelpCommand(unsigned commandId);
