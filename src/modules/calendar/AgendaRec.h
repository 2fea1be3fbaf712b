#pragma once
// An activity: a record buffer on an AgendaVol (or any AGENDA table) with the
// texts and descriptor through which the rest of the program names it.
#include "db/Record.h"

class AgendaVol;
class LinkInfo;

class AgendaRec : public Record {
public:
    AgendaRec() = default;
    explicit AgendaRec(AgendaVol& volume);
    explicit AgendaRec(Volume& volume);

    // The Description with every character below 32 as a blank; "None" when empty.
    QString GetDescription() const;
    // The table, view type 3, the uid, the description, Start Date and Start Time.
    LinkInfo GetLinkInfo() const;
};

// The same from an AGENDA record of any volume.
QString BuildActivityDescription(const Record& record);
LinkInfo BuildActivityLinkInfo(const Record& record);
