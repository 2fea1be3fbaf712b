// The Contact dialog over a contact table: a contact entered on the dialog
// and its five pages is stored with every page's fields, a stored one shows
// its values, new contacts take the Phone Book defaults, the duplicate
// question, the refusals (a birthday or a call back without a day), Duplicate,
// the phones shared between pages, the folder's captions, and the Dial
// buttons kept disabled.
#include "ContactsFixture.h"

#include "browser/links/LinksVol.h"
#include "db/Blob.h"
#include "framework/userlists/UserListStore.h"
#include "db/DuplicateQuestion.h"
#include "platform/dbengine/DbSession.h"
#include "modules/contacts/AddContactDlg.h"
#include "modules/reminders/ReminderDialogRunner.h"
#include "modules/contacts/ContactCustomDlg.h"
#include "modules/contacts/ContactHomeDlg.h"
#include "modules/contacts/ContactLabelsDlg.h"
#include "modules/contacts/ContactPhonesDlg.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/PhoneNumberSetupDlg.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "support/FakeClock.h"
#include "support/GuiDriver.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

namespace {

using Dlg = AddContactDlg;

// Gives null when the id is missing or belongs to another kind of control. The tests use the
// result at once, so pass an id that is known to be a combo box.
QComboBox* ComboOf(Dialog* dlg, unsigned id) { return qobject_cast<QComboBox*>(dlg->Item(id)); }
QCheckBox* BoxOf(Dialog* dlg, unsigned id) { return qobject_cast<QCheckBox*>(dlg->Item(id)); }
// Tries the kinds of control in turn, so one call serves edits, combos, captions and buttons. An
// unknown id returns a text naming it, which makes the comparison fail with the id in the message
// instead of crashing on a null pointer.
QString TextOf(Dialog* dlg, unsigned id)
{
    QWidget* item = dlg->Item(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(item))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(item))
        return label->text();
    if (auto* box = qobject_cast<QAbstractButton*>(item))
        return box->text();
    return QStringLiteral("<no control %1>").arg(id);
}
// Sets the text from code and does not send keys, so checks made on single key strokes are passed
// by. For a combo it is the edit part that changes; no list entry has to match. A wrong id is a
// non-fatal failure and the test goes on.
void SetText(Dialog* dlg, unsigned id, const QString& text)
{
    QWidget* item = dlg->Item(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(item))
        combo->setEditText(text);
    else
        ADD_FAILURE() << "no edit " << id;
}

// One control of the dialog (page -1) or of a page, its field and a value.
struct FieldCase {
    int page;
    // An id has a meaning only together with its page: 1135 is a street on both the Work and the
    // Personal page, but each goes to a field of its own.
    unsigned id;
    std::uint16_t field;
    // Null for the check boxes, which are simply ticked.
    const char* value;
};

// Every text field the dialog and its pages show.
constexpr FieldCase kTextFields[] = {
    {-1, Dlg::kIdLastName, FID_CONTACT_LAST_NAME, "Lovelace"},
    {-1, Dlg::kIdFirstName, FID_CONTACT_FIRST_NAME, "Ada"},
    {-1, Dlg::kIdTitle, FID_CONTACT_TITLE, "Countess"},
    {-1, Dlg::kIdCompany, FID_CONTACT_COMPANY, "Analytical Engines"},
    {Dlg::WORK_TAB, 1135, FID_CONTACT_WORK_STREET1, "12 St James's Square"},
    {Dlg::WORK_TAB, 1136, FID_CONTACT_WORK_STREET2, "Floor 2"},
    {Dlg::WORK_TAB, 1137, FID_CONTACT_WORK_CITY, "London"},
    {Dlg::WORK_TAB, 1138, FID_CONTACT_WORK_STATE, "Middlesex"},
    {Dlg::WORK_TAB, 1139, FID_CONTACT_WORK_ZIP, "SW1Y 4JH"},
    {Dlg::WORK_TAB, 1140, FID_CONTACT_WORK_COUNTRY, "England"},
    {Dlg::WORK_TAB, 1133, FID_CONTACT_WORK_PHONE, "020 7946 0001"},
    {Dlg::WORK_TAB, 1134, FID_CONTACT_WORK_EXTENSION, "42"},
    {Dlg::WORK_TAB, 1128, FID_CONTACT_POSITION, "Analyst"},
    {Dlg::WORK_TAB, 1131, FID_CONTACT_DEPARTMENT, "Mathematics"},
    {Dlg::WORK_TAB, 1129, FID_CONTACT_CATEGORY, "Pioneer"},
    {Dlg::WORK_TAB, 1130, FID_CONTACT_ASSISTANT, "Mary"},
    {Dlg::WORK_TAB, 1161, FID_CONTACT_MAIL_ADDRESS, "ada@example.org"},
    {Dlg::PERSONAL_TAB, 1135, FID_CONTACT_PERSONAL_STREET1, "Ockham Park"},
    {Dlg::PERSONAL_TAB, 1136, FID_CONTACT_PERSONAL_STREET2, "Ripley Lane"},
    {Dlg::PERSONAL_TAB, 1137, FID_CONTACT_PERSONAL_CITY, "Ockham"},
    {Dlg::PERSONAL_TAB, 1138, FID_CONTACT_PERSONAL_STATE, "Surrey"},
    {Dlg::PERSONAL_TAB, 1139, FID_CONTACT_PERSONAL_ZIP, "GU23 6NP"},
    {Dlg::PERSONAL_TAB, 1140, FID_CONTACT_PERSONAL_COUNTRY, "Britain"},
    {Dlg::PERSONAL_TAB, 1133, FID_CONTACT_PERSONAL_PHONE, "01483 000002"},
    {Dlg::PERSONAL_TAB, 1163, FID_CONTACT_SPOUSE, "William"},
    {Dlg::PHONES_TAB, 1253, FID_CONTACT_PHONE3, "555-0103"},
    {Dlg::PHONES_TAB, 1254, FID_CONTACT_PHONE4, "555-0104"},
    {Dlg::PHONES_TAB, 1255, FID_CONTACT_PHONE5, "555-0105"},
    {Dlg::PHONES_TAB, 1256, FID_CONTACT_PHONE6, "555-0106"},
    {Dlg::CUSTOM_TAB, 2974, FID_CONTACT_USER_LIST1, "List one"},
    {Dlg::CUSTOM_TAB, 2979, FID_CONTACT_USER_LIST6, "List six"},
    {Dlg::CUSTOM_TAB, 2984, FID_CONTACT_USER_TEXT1, "Text one"},
    {Dlg::CUSTOM_TAB, 2985, FID_CONTACT_USER_TEXT2, "Text two"},
};

// The check boxes: the custom ones and the speed-dial ones of two phones.
constexpr FieldCase kBoxFields[] = {
    {Dlg::CUSTOM_TAB, 1950, FID_CONTACT_USER_CHECKBOX1, nullptr},
    {Dlg::CUSTOM_TAB, 1954, static_cast<std::uint16_t>(FID_CONTACT_USER_CHECKBOX1 + 4), nullptr},
    {Dlg::PHONES_TAB, 1239, FID_CONTACT_SPEED_DIAL1, nullptr},
    {Dlg::PHONES_TAB, 1243, static_cast<std::uint16_t>(FID_CONTACT_SPEED_DIAL1 + 4), nullptr},
};

// The user lists in memory, by name.
class MemoryUserLists final : public UserListStore {
public:
    std::optional<QString> GetUserListText(const QString& name) override
    {
        // A list that was never written is nullopt, which is not the same as a list that is there
        // but empty.
        return lists.contains(name) ? std::optional<QString>(lists.value(name)) : std::nullopt;
    }
    bool SetUserListText(const QString& name, const QString& text) override
    {
        // Replaces the whole text of the list, so a caller that adds an entry has to pass the old
        // ones along with it.
        lists.insert(name, text);
        return true;
    }
    QMap<QString, QString> lists;
};

// Works the modal dialog of the class once its run has started, then ends it.
template <class D>
void WhenShown(std::function<void(D&)> work)
{
    // Call this before the click that opens the dialog: that click does not return until the
    // dialog is closed, and the zero timer fires inside the dialog's own event loop. The work must
    // end the dialog itself, for example with OnOK. It is captured by value because this function
    // has returned by the time it runs.
    QTimer::singleShot(0, [work] {
        auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        Watchdog(dlg);
        work(*dlg);
    });
}

// The null day is also what is stored for a contact without a birthday or call back, so tests can
// use it both to write and to compare.
Date NoDate() { return Date(Date::kNullDayNumber); }
// What a date combo shows for no date.
QString NoDateText() { return NoDate().FormatShort(); }

// Puts a real contact table under the dialog, with a fixed clock and the user lists held in
// memory. A test drives the dialog through its controls and OnOK, then reads the table to see what
// was stored.
class AddContactDlgTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        m_table.SetName(GetContactTableName(), FID_CONTACT_UID, FID_CONTACT_NOTES);
        ASSERT_TRUE(m_table.Open());
        // A static call, so it resets something the dialogs have in common and not one dialog's
        // own state. It is repeated for each test to keep them independent of their order.
        DbDialog::ForgetConfirmDlgCancel();
    }
    void TearDown() override
    {
        // The table and the shared links are closed ahead of the base class, so no file is still
        // open when the fixture clears up.
        EXPECT_EQ(m_table.Close(), kDbOk);
        LinksVol::CloseShared();   // the links of the reminders live in this test's directory
        ContactsFixture::TearDown();
    }
    // Page -1 is the dialog itself. For other values this is more than a lookup: it leaves the
    // current page, with the checks and the storing that go with it, so the order of the calls in
    // a test matters.
    static Dialog* Where(Dlg& dlg, int page)
    {
        if (page < 0)
            return &dlg;
        // Through the tab strip, as a click: the page left stores what it shows.
        EXPECT_TRUE(dlg.GetTabControl().SetCurSel(page));
        // Asked for after the switch, because a page is made when it is first chosen.
        return dlg.GetPage(page);
    }
    // Positions the table on the contact with the last name and reads it into rec.
    bool Find(const QString& last, ContactRec& rec)
    {
        // Stops at the first match and leaves the table on that row. The tests that call
        // DeleteRecord straight after Find depend on it.
        for (DbResult r = m_table.First(); r == kDbOk; r = m_table.Next())
            if (rec.Read() == kDbOk && rec.GetString(FID_CONTACT_LAST_NAME) == last)
                return true;
        return false;
    }
    // A stored contact with a value in every field of the table above.
    std::int32_t StoreFullContact()
    {
        ContactRec rec(m_table);
        rec.Clear();
        for (const FieldCase& c : kTextFields)
            EXPECT_EQ(rec.SetString(c.field, QString::fromUtf8(c.value)), kDbOk);
        for (const FieldCase& c : kBoxFields)
            EXPECT_EQ(rec.SetShort(c.field, 1), kDbOk);
        EXPECT_EQ(rec.SetDate(FID_CONTACT_BIRTHDAY, Date(12, 10, 1985)), kDbOk);
        // With no call-back date the dialog must open with the box clear and its date disabled,
        // which the test of the stored contact checks.
        EXPECT_EQ(rec.SetDate(FID_CONTACT_CALL_BACK_DATE, NoDate()), kDbOk);
        EXPECT_EQ(rec.SetDate(FID_CONTACT_USER_DATE1, Date(7, 4, 2026)), kDbOk);
        EXPECT_EQ(rec.SetLong(FID_CONTACT_USER_NUMBER, -1815), kDbOk);
        EXPECT_EQ(rec.SetDouble(FID_CONTACT_USER_CURRENCY, 1843.25), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        // Read after the insert, when the row has its uid.
        return rec.GetUid();
    }

    // The tests' dates are chosen around this day: a call back on 6/3/2026 is still to come, a
    // birthday on 3/2 has gone by for this year, and the call-back box offers 5/20/2026.
    FakeClock m_clock{QDateTime(QDate(2026, 5, 20), QTime(9, 0))};
    MemoryUserLists m_lists;
    // Declared after m_lists, whose reference it holds: members are destroyed in reverse order, so
    // the scope ends while the lists still exist.
    SeamScope<UserListStore> m_listsScope{m_lists};
    ContactVol m_table;
};

}  // namespace

// The pages are filled one after another and OK is pressed from the last of them, so the values of
// pages no longer shown must have been kept when they were left.
TEST_F(AddContactDlgTest, AContactEnteredOnTheFivePagesIsStoredWithEveryPagesFields)
{
    // True opens the dialog for a new contact; with false it shows the one the table stands on.
    Dlg dlg(m_table, true, nullptr);
    dlg.Create();
    for (const FieldCase& c : kTextFields)
        SetText(Where(dlg, c.page), c.id, QString::fromUtf8(c.value));
    for (const FieldCase& c : kBoxFields)
        BoxOf(Where(dlg, c.page), c.id)->setChecked(true);
    Dialog* personal = Where(dlg, Dlg::PERSONAL_TAB);
    // The date control has id 2980 on the Personal page, where it is the birthday, and on the
    // Custom page, where it is the first user date.
    SetText(personal, 2980, Date(12, 10, 1985).FormatShort());
    Dialog* custom = Where(dlg, Dlg::CUSTOM_TAB);
    SetText(custom, 2980, Date(7, 4, 2026).FormatShort());
    SetText(custom, 2982, QStringLiteral("-1815"));
    SetText(custom, 2983, QStringLiteral("1843.25"));
    Dialog* notes = Where(dlg, Dlg::NOTES_TAB);
    auto* notesEdit = qobject_cast<QPlainTextEdit*>(notes->Item(13021));
    ASSERT_NE(notesEdit, nullptr);
    notesEdit->setPlainText(QStringLiteral("Wrote the first program."));
    // setPlainText leaves the document marked as unmodified, while typing would have marked it, so
    // the mark is set by hand to stand for a user's edit.
    notesEdit->document()->setModified(true);
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted) << m_boxes.LastText().toStdString();

    ContactRec rec(m_table);
    ASSERT_TRUE(Find(QStringLiteral("Lovelace"), rec));
    for (const FieldCase& c : kTextFields)
        EXPECT_EQ(rec.GetString(c.field), QString::fromUtf8(c.value)) << "field " << c.field;
    for (const FieldCase& c : kBoxFields)
        EXPECT_NE(rec.GetShort(c.field), 0) << "field " << c.field;
    // The ticked boxes are the first and the fifth. The second of both groups is checked too, to
    // catch a value stored one field off.
    EXPECT_EQ(rec.GetShort(FID_CONTACT_USER_CHECKBOX1 + 1), 0);
    EXPECT_FALSE(rec.IsSpeedDial(1));
    EXPECT_EQ(rec.GetDate(FID_CONTACT_BIRTHDAY), Date(12, 10, 1985));
    EXPECT_EQ(rec.GetDate(FID_CONTACT_USER_DATE1), Date(7, 4, 2026));
    EXPECT_EQ(rec.GetLong(FID_CONTACT_USER_NUMBER), -1815);
    EXPECT_DOUBLE_EQ(rec.GetDouble(FID_CONTACT_USER_CURRENCY), 1843.25);
    EXPECT_EQ(rec.GetText(FID_CONTACT_NOTES), "Wrote the first program.");
    dlg.close();
}

// The dialog is in a block of its own because the lists are written when it is destroyed; read
// earlier they would not have the new entries yet.
TEST_F(AddContactDlgTest, TypedEntriesAreLearntIntoTheirLists)
{
    {
        Dlg dlg(m_table, true, nullptr);
        dlg.Create();
        for (const FieldCase& c : kTextFields)
            SetText(Where(dlg, c.page), c.id, QString::fromUtf8(c.value));
        dlg.OnOK();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    // The newest entry comes first and each entry is followed by a tab. City, state and country
    // have one list for both address pages: London is taken from Work, then Ockham from Personal,
    // giving Ockham, London. The lists without underscores in their names are named by the caption
    // of the control, ampersand included.
    const std::pair<const char*, const char*> learnt[] = {
        {"__Contact Title__", "Countess"}, {"__City__", "Ockham\tLondon"}, {"__State__", "Surrey\tMiddlesex"},
        {"__Country__", "Britain\tEngland"}, {"Pos&ition:", "Analyst"}, {"Depart&ment:", "Mathematics"},
        {"Cate&gory:", "Pioneer"}, {"UserList 1:", "List one"}, {"UserList 6:", "List six"},
    };
    for (const auto& [list, items] : learnt)
        EXPECT_EQ(m_lists.lists.value(QString::fromUtf8(list)), QString::fromUtf8(items) + u'\t') << list;
}

// The table is put on the row first, since the dialog gets no uid. Ids and values come from the
// same table of cases as the entry test, so a field wired to the wrong control fails in one of the
// two directions.
TEST_F(AddContactDlgTest, AStoredContactShowsItsValuesOnEveryPage)
{
    const std::int32_t uid = StoreFullContact();
    ASSERT_EQ(m_table.FindUid(uid), 0);
    Dlg dlg(m_table, false, nullptr);
    dlg.Create();
    for (const FieldCase& c : kTextFields)
        EXPECT_EQ(TextOf(Where(dlg, c.page), c.id), QString::fromUtf8(c.value)) << "control " << c.id;
    for (const FieldCase& c : kBoxFields)
        EXPECT_TRUE(BoxOf(Where(dlg, c.page), c.id)->isChecked()) << "control " << c.id;
    EXPECT_EQ(TextOf(Where(dlg, Dlg::PERSONAL_TAB), 2980), Date(12, 10, 1985).FormatShort());
    EXPECT_EQ(TextOf(Where(dlg, Dlg::CUSTOM_TAB), 2980), Date(7, 4, 2026).FormatShort());
    EXPECT_EQ(TextOf(Where(dlg, Dlg::CUSTOM_TAB), 2982), "-1815");
    EXPECT_FALSE(BoxOf(&dlg, Dlg::kIdCallBack)->isChecked());
    EXPECT_FALSE(dlg.Item(Dlg::kIdCallBackDate)->isEnabled());

    // OK without a change leaves the stored contact as it was.
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // The loops above have been on the pages, and leaving a page stores what it shows. That alone
    // must not count as a change.
    EXPECT_FALSE(dlg.IsChanged());
}

// The defaults are written before the dialog is made, which reads them for a new contact. City,
// state and zip code go to both addresses, the title to the dialog and the category to the Work
// page. No country is given, so it stays empty.
TEST_F(AddContactDlgTest, ANewContactShowsThePhoneBookDefaults)
{
    const std::pair<const char*, const char*> defaults[] = {
        {"DefaultCity", "Springfield"}, {"DefaultState", "IL"}, {"DefaultZipCode", "62701"},
        {"DefaultTitle", "Dr."},        {"DefaultCateg", "Client"},
    };
    for (const auto& [key, value] : defaults)
        ASSERT_TRUE(WriteIniString(QStringLiteral("Phone Book"), QString::fromLatin1(key), QString::fromLatin1(value)));
    Dlg dlg(m_table, true, nullptr);
    dlg.Create();
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdTitle), "Dr.");
    for (int page : {Dlg::WORK_TAB, Dlg::PERSONAL_TAB}) {
        Dialog* where = Where(dlg, page);
        EXPECT_EQ(TextOf(where, 1137), "Springfield") << page;
        EXPECT_EQ(TextOf(where, 1138), "IL") << page;
        EXPECT_EQ(TextOf(where, 1139), "62701") << page;
        EXPECT_EQ(TextOf(where, 1140), QString()) << page;
    }
    EXPECT_EQ(TextOf(Where(dlg, Dlg::WORK_TAB), 1129), "Client");
}

// The first phone is control 1251 on Phones and 1133 on Work; the second is 1252 on Phones and
// 1133 on Personal. Each Where call changes the page, so the value is handed from the page left to
// the page shown.
TEST_F(AddContactDlgTest, ThePhonesSharedBetweenPagesStayEqual)
{
    Dlg dlg(m_table, true, nullptr);
    dlg.Create();
    SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Shared"));
    SetText(Where(dlg, Dlg::PHONES_TAB), 1251, QStringLiteral("555-1000"));
    SetText(Where(dlg, Dlg::PHONES_TAB), 1134, QStringLiteral("77"));
    SetText(Where(dlg, Dlg::PHONES_TAB), 1252, QStringLiteral("555-2000"));
    EXPECT_EQ(TextOf(Where(dlg, Dlg::WORK_TAB), 1133), "555-1000");
    EXPECT_EQ(TextOf(Where(dlg, Dlg::WORK_TAB), 1134), "77");
    EXPECT_EQ(TextOf(Where(dlg, Dlg::PERSONAL_TAB), 1133), "555-2000");
    SetText(Where(dlg, Dlg::PERSONAL_TAB), 1133, QStringLiteral("555-3000"));
    EXPECT_EQ(TextOf(Where(dlg, Dlg::PHONES_TAB), 1252), "555-3000");
    // Saved while the Work page is shown: the Phones page's copy does not undo it.
    SetText(Where(dlg, Dlg::WORK_TAB), 1133, QStringLiteral("555-4000"));
    dlg.OnOK();
    ContactRec rec(m_table);
    ASSERT_TRUE(Find(QStringLiteral("Shared"), rec));
    EXPECT_EQ(rec.GetPhone(0), "555-4000");
    EXPECT_EQ(rec.GetPhone(1), "555-3000");
    // With the second argument true the extension is joined on after an x; it was typed on the
    // Phones page and kept through the later page changes.
    EXPECT_EQ(rec.GetPhone(0, true), "555-4000 x77");
}

// The cases build on each other: one Smith is stored to begin with, the reply 0 leaves it at one,
// the reply 1 adds a second and the last contact, with another zip code, makes three. Changing
// their order changes the counts.
TEST_F(AddContactDlgTest, ADuplicateContactIsAskedAbout)
{
    SetCheckDuplicates(1);
    ASSERT_EQ(AddContact(m_table, {"Smith", "Ann", "Acme", "12345"}), 0);
    class Answer final : public DuplicateQuestion {
    public:
        explicit Answer(int reply) : m_reply(reply) {}
        // Stands in for the question box: it notes the first name of the record in doubt and
        // returns the set reply, 0 to give up storing and 1 to store all the same.
        int CheckDuplicateRecord(Volume&, Record& record) override
        {
            asked.append(record.GetString(FID_CONTACT_FIRST_NAME));
            return m_reply;
        }
        QStringList asked;

    private:
        int m_reply;
    };
    struct Case {
        int reply;
        int stored;   // Smiths afterwards
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}}) {
        Answer answer(c.reply);
        SeamScope<DuplicateQuestion> scope(answer);
        Dlg dlg(m_table, true, nullptr);
        dlg.Create();
        SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Smith"));
        SetText(&dlg, Dlg::kIdFirstName, QStringLiteral("Ann"));
        SetText(&dlg, Dlg::kIdCompany, QStringLiteral("Acme"));
        SetText(Where(dlg, Dlg::WORK_TAB), 1139, QStringLiteral("12345"));
        dlg.OnOK();
        // Exactly one question for one press of OK.
        EXPECT_EQ(answer.asked, QStringList{"Ann"}) << c.reply;
        EXPECT_EQ(CountNamed(m_table, QStringLiteral("Smith")), c.stored) << c.reply;
    }
    // A different zip code is no duplicate: nobody is asked.
    Answer never(0);
    SeamScope<DuplicateQuestion> scope(never);
    Dlg dlg(m_table, true, nullptr);
    dlg.Create();
    SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Smith"));
    SetText(&dlg, Dlg::kIdFirstName, QStringLiteral("Ann"));
    SetText(&dlg, Dlg::kIdCompany, QStringLiteral("Acme"));
    SetText(Where(dlg, Dlg::WORK_TAB), 1139, QStringLiteral("99999"));
    dlg.OnOK();
    EXPECT_TRUE(never.asked.isEmpty());
    EXPECT_EQ(CountNamed(m_table, QStringLiteral("Smith")), 3);
}

// An empty date lets the user leave the page and is refused at OK, unlike a text that is no date,
// which already holds its page. The refusal keeps the dialog open, and the same dialog is then
// corrected and accepted.
TEST_F(AddContactDlgTest, ABirthdayOrACallBackWithoutADayIsRefused)
{
    struct Case {
        const char* name;
        int page;            // where the box is, -1 the dialog
        unsigned box;
        unsigned dateId;
        unsigned messageId;
    };
    const Case cases[] = {
        {"birthday", Dlg::PERSONAL_TAB, 1165, 2980, 5153},
        {"call back", -1, Dlg::kIdCallBack, Dlg::kIdCallBackDate, Dlg::kCallBackDateFirstId},
    };
    for (const Case& c : cases) {
        m_boxes.boxes.clear();
        Dlg dlg(m_table, true, nullptr);
        dlg.Create();
        SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Refused"));
        Dialog* where = Where(dlg, c.page);
        // A real click and not setChecked, which would not send the clicked signal.
        qobject_cast<QAbstractButton*>(where->Item(c.box))->click();
        SetText(where, c.dateId, QString());
        // Moves away from the Personal page, so that finding it in front after OK shows the dialog
        // went back to it.
        Where(dlg, Dlg::PHONES_TAB);
        dlg.OnOK();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << c.name;
        if (c.page >= 0) {   // the page of the refused field comes to the front
            EXPECT_EQ(dlg.GetCurPageIndex(), c.page) << c.name;
        }
        EXPECT_EQ(CountBoxes(LoadResString(c.messageId)), 1) << c.name;
        EXPECT_EQ(CountNamed(m_table, QStringLiteral("Refused")), 0) << c.name;

        // With a day the same contact is stored.
        SetText(where, c.dateId, Date(6, 1, 2026).FormatShort());
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.name;
        ContactRec rec(m_table);
        ASSERT_TRUE(Find(QStringLiteral("Refused"), rec)) << c.name;
        const std::uint16_t field = c.page < 0 ? FID_CONTACT_CALL_BACK_DATE : FID_CONTACT_BIRTHDAY;
        EXPECT_EQ(rec.GetDate(field), Date(6, 1, 2026)) << c.name;
        // Removes the row that Find stopped at, so the next case again starts with no contact of
        // this name.
        ASSERT_EQ(m_table.DeleteRecord(), kDbOk);
    }
}

// 3000000000 does not fit a signed 32-bit number, whose top is 2147483647, but the other two
// would. All three are refused, so the bound is 999,999,999 and not merely what the field can
// hold. The value one inside the lower end, -999999999, goes through.
TEST_F(AddContactDlgTest, ANumberOutOfItsRangeIsRefusedWithNothingStored)
{
    // The edit's class bounds leave the digits to bound it: ten of them, up to 999,999,999.
    for (const char* text : {"3000000000", "1000000000", "-1000000000"}) {
        Dlg dlg(m_table, true, nullptr);
        dlg.Create();
        SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Counted"));
        SetText(Where(dlg, Dlg::CUSTOM_TAB), ContactCustomDlg::kIdNumber, QString::fromLatin1(text));
        dlg.OnOK();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << text;
        EXPECT_EQ(CountNamed(m_table, QStringLiteral("Counted")), 0) << text;
        SetText(Where(dlg, Dlg::CUSTOM_TAB), ContactCustomDlg::kIdNumber, QStringLiteral("-999999999"));
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << text;
        ContactRec rec(m_table);
        ASSERT_TRUE(Find(QStringLiteral("Counted"), rec));
        EXPECT_EQ(rec.GetLong(FID_CONTACT_USER_NUMBER), -999999999);
        ASSERT_EQ(m_table.DeleteRecord(), kDbOk);
    }
}

// Ticking the box enables the date and fills in the clock's day; clearing it takes the day out
// again, so a date from a box that was ticked and cleared is not stored.
TEST_F(AddContactDlgTest, TheCallBackBoxOffersTodayAndAClearedBoxStoresNoDate)
{
    Dlg dlg(m_table, true, nullptr);
    dlg.Create();
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdCallBackDate), NoDateText());
    EXPECT_FALSE(dlg.Item(Dlg::kIdCallBackDate)->isEnabled());
    BoxOf(&dlg, Dlg::kIdCallBack)->click();
    EXPECT_TRUE(dlg.Item(Dlg::kIdCallBackDate)->isEnabled());
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdCallBackDate), Date(5, 20, 2026).FormatShort());
    BoxOf(&dlg, Dlg::kIdCallBack)->click();
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdCallBackDate), NoDateText());
    SetText(&dlg, Dlg::kIdLastName, QStringLiteral("NoCall"));
    dlg.OnOK();
    ContactRec rec(m_table);
    ASSERT_TRUE(Find(QStringLiteral("NoCall"), rec));
    EXPECT_TRUE(rec.GetDate(FID_CONTACT_CALL_BACK_DATE).IsNull());
}

// The copy starts from a contact with its fields filled, so an empty field afterwards was cleared
// by Duplicate. The birthday, spouse and speed-dial marks go; the names, the work address and the
// phone numbers stay.
TEST_F(AddContactDlgTest, DuplicateKeepsNamesAndAddressesButClearsThePersonalDatesAndSpeedDial)
{
    const std::int32_t uid = StoreFullContact();
    ASSERT_EQ(m_table.FindUid(uid), 0);
    Dlg dlg(m_table, false, nullptr);
    dlg.Create();
    // Visits the pages so that they exist before the command. Duplicate then has to change what
    // they already show, and not just the values a later page would be filled from.
    for (int page = 0; page < 5; ++page)
        Where(dlg, page);
    dlg.OnCommand(CommandRecord{.id = DbDialog::kIdDuplicate});
    ASSERT_EQ(dlg.GetState(), DbDialog::kStateDuplicate);
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdLastName), "Lovelace");
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdCompany), "Analytical Engines");
    EXPECT_EQ(TextOf(Where(dlg, Dlg::WORK_TAB), 1135), "12 St James's Square");
    EXPECT_EQ(TextOf(Where(dlg, Dlg::PERSONAL_TAB), 1163), QString());
    EXPECT_EQ(TextOf(Where(dlg, Dlg::PERSONAL_TAB), 2980), NoDateText());
    EXPECT_FALSE(BoxOf(Where(dlg, Dlg::PHONES_TAB), 1239)->isChecked());
    EXPECT_EQ(TextOf(Where(dlg, Dlg::PHONES_TAB), 1253), "555-0103");
    // Gives the copy a first name of its own, since both rows keep the last name and the search
    // below needs to tell them apart.
    SetText(&dlg, Dlg::kIdFirstName, QStringLiteral("Byron"));
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted) << m_boxes.LastText().toStdString();

    ContactRec copy(m_table);
    bool bFound = false;
    // Next runs once more after the match, before the loop ends, so the table no longer stands on
    // the copy. The checks below use what was read into the record.
    for (DbResult r = m_table.First(); r == kDbOk && !bFound; r = m_table.Next())
        bFound = copy.Read() == kDbOk && copy.GetString(FID_CONTACT_FIRST_NAME) == "Byron";
    ASSERT_TRUE(bFound);
    EXPECT_NE(copy.GetUid(), uid);
    EXPECT_EQ(copy.GetString(FID_CONTACT_WORK_CITY), "London");
    EXPECT_EQ(copy.GetString(FID_CONTACT_SPOUSE), QString());
    EXPECT_TRUE(copy.GetDate(FID_CONTACT_BIRTHDAY).IsNull());
    for (int n = 0; n < PHONE_SETUP_COUNT; ++n)
        EXPECT_FALSE(copy.IsSpeedDial(n)) << n;
    // Both fields hold the uid of a reminder row when one exists, as the call-back and birthday
    // tests show. At 0 the copy points to no reminder.
    EXPECT_EQ(copy.GetLong(FID_CONTACT_DISPLAY_BIRTHDAY), 0);
    EXPECT_EQ(copy.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED), 0);
}

// A caption's control id is 1950 plus its label number: label 6 is control 1956, 18 is 1968 and 23
// is 1973. The caption is also the name of the list its entries are learnt into, so renaming a
// caption changes the list in use.
TEST_F(AddContactDlgTest, TheFoldersCaptionsNameTheFieldsAndTheirLists)
{
    const std::int32_t folderUid = AddFolder(QStringLiteral("Clients"));
    ContactVol folder;
    ASSERT_TRUE(folder.OpenFolder(folderUid, ContactVol::kViewType));
    folder.bUseDefaultLabels = false;
    const std::pair<int, const char*> labels[] = {
        {0, "&VIP"}, {6, "Region:"}, {17, "Motto:"}, {18, "Pro&vince:"}, {22, "Emplo&yer:"}, {23, "Divi&sion:"},
    };
    for (const auto& [n, text] : labels)
        folder.SetUserLabel(n, QString::fromUtf8(text));
    // The labels are set directly on the volume, so the change is marked by hand before the save.
    folder.bSettingsChanged = true;
    ASSERT_TRUE(folder.SaveFolderSettings());

    {
    Dlg dlg(folder, true, nullptr);
    dlg.Create();
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdCompanyCaption), "Emplo&yer:");
    EXPECT_EQ(TextOf(Where(dlg, Dlg::WORK_TAB), 1973), "Divi&sion:");
    EXPECT_EQ(TextOf(Where(dlg, Dlg::WORK_TAB), 1968), "Pro&vince:");
    EXPECT_EQ(TextOf(Where(dlg, Dlg::PERSONAL_TAB), 1968), "Pro&vince:");
    Dialog* custom = Where(dlg, Dlg::CUSTOM_TAB);
    EXPECT_EQ(TextOf(custom, 1950), "&VIP");
    // Label 1 was given no text, and falls back to its default even though the folder uses its own
    // labels.
    EXPECT_EQ(TextOf(custom, 1951), "UserCheckbox 2");
    EXPECT_EQ(TextOf(custom, 1956), "Region:");
    EXPECT_EQ(TextOf(custom, 1967), "Motto:");
    // A typed entry goes into the list the caption names.
    SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Listed"));
    SetText(custom, 2974, QStringLiteral("North"));
    SetText(Where(dlg, Dlg::WORK_TAB), 1131, QStringLiteral("Sales"));
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }   // the lists are written when the dialog goes
    EXPECT_EQ(m_lists.lists.value("Region:"), "North\t");
    EXPECT_EQ(m_lists.lists.value("Divi&sion:"), "Sales\t");
    // The department went into the list named by the folder's caption, and no list appeared under
    // the default one.
    EXPECT_FALSE(m_lists.lists.contains("Depart&ment:"));
    Dlg again(folder, true, nullptr);
    again.Create();
    // findText returns -1 when there is no such entry. A second dialog on the folder must offer
    // what the first one learnt.
    EXPECT_GE(ComboOf(Where(again, Dlg::CUSTOM_TAB), 2974)->findText("North"), 0);
    again.OnCancel();
    EXPECT_EQ(folder.Close(), kDbOk);
}

// The buttons must be there as well as disabled, so each is checked for null before its state is
// read. On the Phones page they are six ids in a row, one for each phone.
TEST_F(AddContactDlgTest, EveryDialButtonKeepsItsPlaceDisabled)
{
    Dlg dlg(m_table, true, nullptr);
    dlg.Create();
    ASSERT_NE(dlg.Item(Dlg::kIdDial), nullptr);
    EXPECT_FALSE(dlg.Item(Dlg::kIdDial)->isEnabled());
    Dialog* phones = Where(dlg, Dlg::PHONES_TAB);
    for (unsigned id = ContactPhonesDlg::kIdFirstDial; id < ContactPhonesDlg::kIdFirstDial + 6; ++id) {
        ASSERT_NE(phones->Item(id), nullptr) << id;
        EXPECT_FALSE(phones->Item(id)->isEnabled()) << id;
    }
    EXPECT_EQ(dlg.GetPhonesPage(), phones);
    EXPECT_TRUE(IsContactDlgOpen());
}

// The page constants are positions in this order, and tests that step through the pages by number
// depend on it. The fourth argument picks the page shown at the start.
TEST_F(AddContactDlgTest, ThePagesAreTabbedInTheirOrderAndACallerChoosesTheFirstShown)
{
    Dlg dlg(m_table, true, nullptr, Dlg::PHONES_TAB);
    dlg.Create();
    const char* tabs[] = {"&Work", "Per&sonal", "&Phones", "&Custom", "&Notes"};
    ASSERT_EQ(dlg.GetTabControl().GetTabCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dlg.GetTabControl().GetTab(i).text, QString::fromUtf8(tabs[i])) << i;
    EXPECT_EQ(dlg.GetCurPageIndex(), Dlg::PHONES_TAB);
    EXPECT_TRUE(dlg.GetPage(Dlg::PHONES_TAB)->IsActive());

    // The setup dialog has Custom as page 0 and Work/Personal as page 1. The custom field setup
    // test addresses its pages by these numbers.
    ContactLabelsDlg setup(m_table);
    setup.Create();
    EXPECT_EQ(setup.GetTabControl().GetTab(0).text, "&Custom");
    EXPECT_EQ(setup.GetTabControl().GetTab(1).text, "&Work/Personal");
}

// The dialog is really shown here, because visibility and laid-out sizes mean little before that.
// After a change the waiting events are handled first, so that the layout has settled when it is
// measured.
TEST_F(AddContactDlgTest, TheDialogKeepsOneSizeWhicheverPageShows)
{
    Dlg dlg(m_table, true, nullptr);
    dlg.Create();
    dlg.show();
    QApplication::processEvents();
    // Each page is made when first chosen; from then on the size stays.
    for (int page = 0; page < dlg.GetPageCount(); ++page)
        ASSERT_TRUE(dlg.SelectPage(page));
    QApplication::processEvents();
    // Taken after one round through the pages, when all of them exist; the second round is
    // compared with it.
    const QSize first = dlg.size();
    for (int page = 0; page < dlg.GetPageCount(); ++page) {
        ASSERT_TRUE(dlg.SelectPage(page));
        QApplication::processEvents();
        EXPECT_EQ(dlg.size(), first) << page;
        // Only the page chosen shows, and its controls fit in it.
        for (int other = 0; other < dlg.GetPageCount(); ++other)
            EXPECT_EQ(dlg.GetPage(other)->isVisible(), other == page) << page << " " << other;
        const QWidget* shown = dlg.GetPage(page);
        // A size hint taller than the page would mean that controls are squeezed or cut off.
        EXPECT_LE(shown->sizeHint().height(), shown->height()) << page;
    }
}

// The flag goes up in the constructor, before Create, and down in the destructor, so it also
// covers a dialog that was made but not yet shown.
TEST_F(AddContactDlgTest, TheOpenFlagCoversTheDialogsLife)
{
    EXPECT_FALSE(IsContactDlgOpen());
    {
        Dlg dlg(m_table, true, nullptr);
        EXPECT_TRUE(IsContactDlgOpen());
    }
    EXPECT_FALSE(IsContactDlgOpen());
}

TEST_F(AddContactDlgTest, ACheckedCallBackIsScheduledShownAgainAndDeletedWhenCleared)
{
    std::int32_t contactUid = 0;
    // Kept outside the block, because the second half looks for this same row after the box was
    // cleared.
    std::int32_t reminderUid = 0;
    {
        Dlg dlg(m_table, true, nullptr);
        dlg.Create();
        SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Caller"));
        BoxOf(&dlg, Dlg::kIdCallBack)->click();
        SetText(&dlg, Dlg::kIdCallBackDate, Date(6, 3, 2026).FormatShort());
        dlg.OnOK();
        ASSERT_EQ(dlg.result(), QDialog::Accepted) << m_boxes.LastText().toStdString();
        EXPECT_TRUE(dlg.IsCallBackChanged());
        ContactRec rec(m_table);
        ASSERT_TRUE(Find(QStringLiteral("Caller"), rec));
        contactUid = rec.GetUid();
        // Not a yes or no: the field holds the uid of the reminder row, and 0 when there is none.
        reminderUid = rec.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED);
        ASSERT_NE(reminderUid, 0);
        EXPECT_EQ(rec.GetDate(FID_CONTACT_CALL_BACK_DATE), Date(6, 3, 2026));
    }
    {
        AlertsVol alerts;
        ASSERT_TRUE(alerts.Open());
        // 0 means found. The table is opened separately here, so the row is seen as stored and not
        // through the dialog.
        ASSERT_EQ(alerts.FindUid(reminderUid), 0);
        AlertsRec row(alerts);
        ASSERT_EQ(row.Read(), kDbOk);
        EXPECT_EQ(row.GetDate(AlertsVol::kNotifyDate), Date(6, 3, 2026));
        EXPECT_EQ(alerts.Close(), kDbOk);
    }
    // Puts the table back on the contact for the dialog that is to edit it.
    ASSERT_EQ(m_table.FindUid(contactUid), 0);
    Dlg dlg(m_table, false, nullptr);
    dlg.Create();
    EXPECT_TRUE(BoxOf(&dlg, Dlg::kIdCallBack)->isChecked());
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdCallBackDate), Date(6, 3, 2026).FormatShort());
    BoxOf(&dlg, Dlg::kIdCallBack)->click();
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    ContactRec rec(m_table);
    ASSERT_TRUE(Find(QStringLiteral("Caller"), rec));
    EXPECT_EQ(rec.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED), 0);
    AlertsVol alerts;
    ASSERT_TRUE(alerts.Open());
    // Clearing the box has to do two things: set the contact's field to 0 and delete the row. If
    // the row stayed, the reminder would live on with no contact leading to it.
    EXPECT_NE(alerts.FindUid(reminderUid), 0);
    EXPECT_EQ(alerts.Close(), kDbOk);
}

// A birthday or call-back date typed as something that is no date is refused
// with its page in front, and nothing is stored; it never becomes today.
TEST_F(AddContactDlgTest, ADateThatIsNoDateIsRefusedAndNothingIsStored)
{
    // 2/31/1980 has the form of a date but no such day exists. The call-back case does not tick
    // the box, so its date is refused for its text alone.
    const struct {
        const char* typed;
        int page;   // -1 the dialog
        unsigned dateId;
    } cases[] = {
        {"hello", Dlg::PERSONAL_TAB, ContactHomeDlg::kIdBirthday},
        {"2/31/1980", Dlg::PERSONAL_TAB, ContactHomeDlg::kIdBirthday},
        {"1/1/1", Dlg::PERSONAL_TAB, ContactHomeDlg::kIdBirthday},
        {"hello", -1, Dlg::kIdCallBackDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_boxes.boxes.clear();
        Dlg dlg(m_table, true, nullptr);
        dlg.Create();
        SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Undated"));
        SetText(Where(dlg, c.page), c.dateId, QString::fromUtf8(c.typed));
        // Its page is not left; a field of the dialog itself does not hold the pages.
        EXPECT_EQ(dlg.GetTabControl().SetCurSel(Dlg::PHONES_TAB), c.page < 0);
        EXPECT_EQ(m_boxes.boxes.size(), c.page < 0 ? 0 : 1);
        dlg.OnOK();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        if (c.page >= 0) {
            EXPECT_EQ(dlg.GetCurPageIndex(), c.page);
        }
        // On the Personal page the text is reported twice, on the try to leave the page and again
        // at OK. On the dialog itself the page change goes through without a box, and OK gives the
        // only one.
        ASSERT_EQ(m_boxes.boxes.size(), c.page < 0 ? 1 : 2);
        EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("\"%1\" is not a date.").arg(QString::fromUtf8(c.typed))))
            << m_boxes.LastText().toStdString();
        EXPECT_EQ(CountNamed(m_table, QStringLiteral("Undated")), 0);
    }
}

// The first row of the series falls on the next birthday and not on the date of birth: 3/2/1990
// becomes 3/2/2026, which is before the clock's 5/20/2026, so it goes on to 3/2/2027.
TEST_F(AddContactDlgTest, DisplayOnCalendarMakesTheBirthdaySeries)
{
    Dlg dlg(m_table, true, nullptr);
    dlg.Create();
    SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Born"));
    Dialog* personal = Where(dlg, Dlg::PERSONAL_TAB);
    SetText(personal, ContactHomeDlg::kIdBirthday, Date(3, 2, 1990).FormatShort());
    BoxOf(personal, ContactHomeDlg::kIdDisplayOnCalendar)->click();
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted) << m_boxes.LastText().toStdString();
    ContactRec rec(m_table);
    ASSERT_TRUE(Find(QStringLiteral("Born"), rec));
    // The field behind the box holds the uid of the reminder row, which is how the contact finds
    // its series again.
    const std::int32_t series = rec.GetLong(FID_CONTACT_DISPLAY_BIRTHDAY);
    ASSERT_NE(series, 0);
    AlertsVol alerts;
    ASSERT_TRUE(alerts.Open());
    ASSERT_EQ(alerts.FindUid(series), 0);
    AlertsRec row(alerts);
    ASSERT_EQ(row.Read(), kDbOk);
    EXPECT_EQ(row.GetDate(AlertsVol::kNotifyDate), Date(3, 2, 2027));   // this year's has passed
    EXPECT_EQ(alerts.Close(), kDbOk);
}

// Captions changed here belong to the contact being edited. They are stored with it at OK, while
// the default captions stay as they were.
TEST_F(AddContactDlgTest, PhoneNumberSetupFromThePhonesPageShowsAndStoresTheContactsCaptions)
{
    Dlg dlg(m_table, true, nullptr);
    dlg.Create();
    SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Captioned"));
    Dialog* phones = Where(dlg, Dlg::PHONES_TAB);
    EXPECT_EQ(TextOf(phones, ContactPhonesDlg::kIdFirstCaption), "Fa&x:");
    // Set up ahead of the click below, which blocks until this work has closed the setup dialog.
    WhenShown<PhoneNumberSetupDlg>([](PhoneNumberSetupDlg& setup) {
        // Turns the default captions off, since the ones typed next are the contact's own.
        BoxOf(&setup, PhoneNumberSetupDlg::kIdUseDefault)->click();
        SetText(&setup, PhoneNumberSetupDlg::kIdFirstCaption, QStringLiteral("Mo&bile:"));
        QComboBox* format = ComboOf(&setup, PhoneNumberSetupDlg::kIdFirstFormat + 2);
        // Picks the format by its data value and not by its place in the list. It is the third
        // phone's combo, so the stored result is read as GetPhoneSetup(2).
        format->setCurrentIndex(format->findData(4));
        setup.OnOK();
    });
    qobject_cast<QAbstractButton*>(phones->Item(ContactPhonesDlg::kIdSetup))->click();
    EXPECT_EQ(TextOf(phones, ContactPhonesDlg::kIdFirstCaption), "Mo&bile:");
    // The second caption was not edited and keeps its default text, even though the contact now
    // has captions of its own.
    EXPECT_EQ(TextOf(phones, ContactPhonesDlg::kIdFirstCaption + 1), "Pa&ger:");
    EXPECT_TRUE(dlg.GetPhonesPage()->AreCaptionsChanged());
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);

    ContactRec rec(m_table);
    ASSERT_TRUE(Find(QStringLiteral("Captioned"), rec));
    EXPECT_TRUE(rec.UsesCustomLabels());
    EXPECT_EQ(rec.GetPhoneLabel(0), "Mo&bile:");
    EXPECT_EQ(rec.GetPhoneSetup(2), 4);
    EXPECT_EQ(GetDefaultPhoneLabel(0), "Fa&x:");
}

// The new captions must reach controls already on screen: those of the Custom page in front, the
// company caption of the dialog and the Work page made earlier. Entries typed afterwards go into
// the lists with the new names.
TEST_F(AddContactDlgTest, CustomFieldSetupFromTheCustomPageRenamesTheCaptionsAndTheirLists)
{
    const std::int32_t folderUid = AddFolder(QStringLiteral("Clients"));
    ContactVol folder;
    ASSERT_TRUE(folder.OpenFolder(folderUid, ContactVol::kViewType));
    {
        Dlg dlg(folder, true, nullptr);
        dlg.Create();
        // Makes the Work page before the captions change, so that the test covers renaming an
        // existing page.
        Where(dlg, Dlg::WORK_TAB);
        Dialog* custom = Where(dlg, Dlg::CUSTOM_TAB);
        EXPECT_EQ(TextOf(custom, 1956), "UserList 1:");
        WhenShown<ContactLabelsDlg>([](ContactLabelsDlg& setup) {
            BoxOf(&setup, ContactLabelsDlg::kIdUseDefault)->click();
            // In the setup dialog 2974 is the edit for the caption of the first user list; on the
            // contact's Custom page the same id is the list itself.
            SetText(setup.GetPage(0), 2974, QStringLiteral("Area:"));
            // The second page has to be chosen before its controls are used. There the ids follow
            // the label numbers: 1972 is label 22, the company, and 1971 is label 21, the
            // position.
            setup.GetTabControl().SetCurSel(1);
            SetText(setup.GetPage(1), 1972, QStringLiteral("Fir&m:"));
            SetText(setup.GetPage(1), 1971, QStringLiteral("Role:"));
            setup.OnOK();
        });
        qobject_cast<QAbstractButton*>(custom->Item(ContactCustomDlg::kIdSetup))->click();
        EXPECT_EQ(TextOf(custom, 1956), "Area:");
        EXPECT_EQ(TextOf(&dlg, Dlg::kIdCompanyCaption), "Fir&m:");
        EXPECT_EQ(TextOf(Where(dlg, Dlg::WORK_TAB), 1971), "Role:");
        SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Relisted"));
        SetText(Where(dlg, Dlg::CUSTOM_TAB), 2974, QStringLiteral("North"));
        SetText(Where(dlg, Dlg::WORK_TAB), 1128, QStringLiteral("Chief"));
        dlg.OnOK();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(m_lists.lists.value("Area:"), "North\t");
    EXPECT_EQ(m_lists.lists.value("Role:"), "Chief\t");
    // Kept in the folder and not in the contact, so another contact dialog on this folder finds
    // the same captions.
    EXPECT_EQ(folder.GetUserLabel(22), "Fir&m:");
    EXPECT_EQ(folder.Close(), kDbOk);
}

namespace {

// The Reminder dialog as the calendar would run it: the uids it was asked for.
class RecordingReminderDialog final : public ReminderDialogRunner {
public:
    // Opens nothing, so no modal loop holds up the test, and answers true as a dialog that ran
    // would.
    bool Run(QWidget*, std::int32_t uid) override
    {
        uids.push_back(uid);
        return true;
    }
    std::vector<std::int32_t> uids;
};

}  // namespace

// A reminder row exists only once the contact is stored, so the command has to save first, read
// the new uid and then run the dialog with it. The button follows the call-back box, as without a
// call back there is nothing to open.
TEST_F(AddContactDlgTest, ReminderOpensTheCallBacksReminderAfterSavingANewCallBack)
{
    RecordingReminderDialog reminders;
    SeamScope<ReminderDialogRunner> scope(reminders);
    Dlg dlg(m_table, true, nullptr);
    dlg.Create();
    SetText(&dlg, Dlg::kIdLastName, QStringLiteral("Caller"));
    EXPECT_FALSE(dlg.Item(Dlg::kIdReminder)->isEnabled());
    BoxOf(&dlg, Dlg::kIdCallBack)->click();
    EXPECT_TRUE(dlg.Item(Dlg::kIdReminder)->isEnabled());
    SetText(&dlg, Dlg::kIdCallBackDate, Date(6, 3, 2026).FormatShort());
    dlg.OnCommand(CommandRecord{.id = Dlg::kIdReminder});
    // The contact was stored with its call back first, so the row exists.
    ContactRec rec(m_table);
    ASSERT_TRUE(Find(QStringLiteral("Caller"), rec));
    const std::int32_t row = rec.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED);
    ASSERT_NE(row, 0);
    EXPECT_EQ(reminders.uids, std::vector<std::int32_t>{row});
    // Again: nothing to store, the same row.
    dlg.OnCommand(CommandRecord{.id = Dlg::kIdReminder});
    EXPECT_EQ(reminders.uids, (std::vector<std::int32_t>{row, row}));
    dlg.close();
}
