#pragma once
// Help topics are HTML pages in the help directory, shown in the desktop's
// browser. A context number finds its page and anchor in the help map.
#include <QString>
#include <QUrl>
#include <functional>

// The help directory: $TESSARY_HELP_DIR, else "help" beside the program.
QString HelpDirectory();
// The page of a context number ("index.html" and no anchor when it is not mapped).
QUrl HelpUrlForContext(unsigned contextId);

bool ShowHelpContext(unsigned contextId);
bool ShowHelpIndex();       // F1
bool ShowHelpOnHelp();
bool ShowHelpKeyboard();
bool ShowHelpSearch();

// The help commands of the menus (F1 13911, 13912, 13914, 13915); false for other ids.
bool HandleHelpCommand(unsigned commandId);

// The opener of help pages (the desktop's browser); tests replace it.
using HelpOpener = std::function<bool(const QUrl&)>;
void SetHelpOpener(HelpOpener opener);
