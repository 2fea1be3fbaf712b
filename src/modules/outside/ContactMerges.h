#pragma once
// Contacts merged into letters and faxes through the outside programs, and
// one document faxed to many contacts.
//
// The program merges by itself: each contact's letter is the merge document
// (RTF) with that contact's merge-field values. A mail merge writes the
// merge data file CONTACT.TXT (RFC 4180 with a header row, UTF-8) for the
// user's own word processor, makes one merged document of all letters (each
// on a page of its own) and hands it to the outside word processor: printed
// on the application's printer when the program prints unattended, else
// opened. A fax merge makes a PDF of each contact's letter and hands it with
// the contact's fax number to the fax manager; a broadcast fax hands one
// document's PDF to the fax manager for every contact. Each contact that got
// a letter or a fax gets a history entry naming its own document.
#include "modules/outside/OutsidePrograms.h"

#include <QString>

class QWidget;
class TableGrid;
class Volume;

// CONTACT.TXT in the data directory.
QString GetMergeDataFileName();
// The rows of the scope, every displayable field, with a header row of the
// fields' names; false when it could not be written.
[[nodiscard]] bool WriteMergeDataFile(TableGrid& grid, int scope);

// The merge through an outside word processor (bFax: through the fax manager).
bool RunWordProcessorMerge(QWidget* parent, TableGrid& grid, Volume& contacts, const WPInfo& wordProcessor, bool bFax,
                           bool bAskForFax, const QString& document, int scope);
// False when no fax manager is configured, the document cannot be made a
// PDF, or a history entry failed; contacts without a fax number are
// counted and told when the user was not asked.
bool BroadcastFaxDocument(QWidget* parent, TableGrid& grid, Volume& contacts, int scope, const QString& document,
                          bool bAskForFax);
// The document as a PDF in dir: a PDF as it is, RTF laid out by the
// program's own printing, anything else converted by LibreOffice; empty
// (after a message) when it cannot be made.
QString DocumentAsPdf(QWidget* parent, const QString& document, const QString& dir);
