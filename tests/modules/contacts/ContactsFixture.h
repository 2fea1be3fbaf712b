#pragma once
// A temporary data directory with the shared tables' files, and helpers that
// store contacts the way the dialogs do.
#include "FoldersFixture.h"

#include "framework/mdi/DocTemplate.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"

#include <QString>

#include <cstdint>

struct ContactValues {
    const char* last = "";
    const char* first = "";
    const char* company = "";
    const char* workZip = "";
};

class ContactsFixture : public FoldersFixture {
protected:
    // The Phone Book's template as the application makes it (its title names
    // the module's section), without the main frame's menus.
    DocTemplate m_phoneBook{4609, QStringLiteral("Phone Book\ncontact"), {}, {}};

    // Inserts a contact with its names, company and work zip code (duplicate
    // test on); the insert's answer.
    static int AddContact(ContactVol& table, const ContactValues& v, bool bCheckDuplicates = true)
    {
        ContactRec rec(table);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QString::fromUtf8(v.last)), kDbOk);
        EXPECT_EQ(rec.SetString(FID_CONTACT_FIRST_NAME, QString::fromUtf8(v.first)), kDbOk);
        EXPECT_EQ(rec.SetString(FID_CONTACT_COMPANY, QString::fromUtf8(v.company)), kDbOk);
        EXPECT_EQ(rec.SetString(FID_CONTACT_WORK_ZIP, QString::fromUtf8(v.workZip)), kDbOk);
        return rec.Insert(bCheckDuplicates);
    }
    // Rows whose last name is the text.
    static int CountNamed(ContactVol& table, const QString& last)
    {
        int n = 0;
        Record& rec = table.GetRecord();
        for (DbResult r = table.First(); r == kDbOk; r = table.Next())
            if (rec.Read() == kDbOk && rec.GetString(FID_CONTACT_LAST_NAME) == last)
                ++n;
        return n;
    }
};
