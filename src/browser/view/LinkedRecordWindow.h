#pragma once
// The linked record shown in its module's browse window: the template's
// window over the record's table when one is open, else a new window of the
// template; there the record becomes the active, selected row. Uid 0 adds a
// new record there through the module's record dialog, linked to the
// descriptor (any window of the template serves when no table is named).
#include <QString>

#include <cstdint>

class BrowseView;
class DocTemplate;
class LinkInfo;
class QWidget;

// The browse view a window holds: the window itself, or the first inside it
// (a folder browser holds it in its panes); none without one.
BrowseView* FindBrowseView(QWidget* window);

// False when no window shows the table or, after "Record not found.", when
// the table has no record of the uid; for a new record, whether one was added.
[[nodiscard]] bool ShowLinkedRecord(DocTemplate& tmpl, const QString& tablePath, std::int32_t uid, const LinkInfo* link = nullptr);
