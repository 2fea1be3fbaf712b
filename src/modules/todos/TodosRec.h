#pragma once
// A to-do: a record buffer on a to-do table, with the texts and descriptor
// through which the rest of the program names it, and the [To-Do List]
// default captions of the ten user fields.
#include "db/Record.h"

class LinkInfo;
class TodosVol;

class TodosRec : public Record {
public:
    static constexpr int USER_LABELS_COUNT = 10;
    static constexpr std::int16_t kRecordType = 1;

    TodosRec() = default;
    explicit TodosRec(Volume& volume);

    // The Description with every character below 32 as a blank; "None" when empty; at most 512.
    QString GetDescription() const;
    // The table, record type 1, the uid, the description and the Due Date.
    LinkInfo GetLinkInfo() const;

    // The built-in caption of label n (0-9), "UserCheckbox 1" .. "UserList 6:".
    static QString GetDefaultUserLabel(int nIndex);
    // [To-Do List] under the caption without "&" and ":", else the built-in one.
    static QString GetUserLabel(int nIndex);
    static bool SetUserLabel(int nIndex, const QString& text);
};

QString BuildTodoDescription(const Record& record);
LinkInfo BuildTodoLinkInfo(const Record& record);
