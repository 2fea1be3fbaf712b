/*
 * Collects the address blocks of a grid's rows into one string and puts it on the clipboard. The
 * text is complete before the clipboard is touched, so a missing clipboard costs only the message.
 */
#include "modules/contacts/ContactClipboard.h"

#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "framework/base/WaitCursor.h"
#include "framework/dialogs/MsgBox.h"
#include "modules/contacts/ContactAddressText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

constexpr unsigned kIdsClipboardOpenError = 12885;   // "Error opening clipboard."

}  // namespace

QString ContactBlocksText(TableGrid& grid, Volume& contacts, int scope, bool bSalutation)
{
    QString text;
    RowCursor rows(grid, scope, false);
    if (!rows.IsStarted())
        return text;
    // The record is read from the volume without a row number, so this relies on the cursor having
    // moved the volume to each row; a negative row ends the loop.
    for (std::int32_t row = rows.CurrentRow(); row >= 0; row = rows.Next())
        AppendContactText(text, contacts.GetRecord(), bSalutation);
    return text;
}

bool CopyContactsToClipboard(QWidget* parent, TableGrid& grid, Volume& contacts, int scope, bool bSalutation)
{
    WaitCursor wait;
    const QString text = ContactBlocksText(grid, contacts, scope, bSalutation);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        (void)WndMsgBox(parent, MB_OK | MB_ICONEXCLAMATION, 0, kIdsClipboardOpenError);
        return false;
    }
    clipboard->setText(text);
    return true;
}
