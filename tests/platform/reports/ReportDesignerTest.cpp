// The report designer without a table: fields come from the pick callback,
// stored names are checked through the bind callback, the column settings
// are edited through the controls' ids, and the report is written whole.
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportDesigner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Finds a control by its object name, "ctrl_" and the id, and checks that its ctrlId property
// carries the same number. EXPECT does not end the test, so the property is only read when a
// control was found.
template <class W>
W* Control(const QWidget& window, unsigned id)
{
    W* w = window.findChild<W*>(QStringLiteral("ctrl_%1").arg(id));
    EXPECT_NE(w, nullptr) << id;
    EXPECT_EQ(w ? w->property("ctrlId").toUInt() : 0u, id);
    return w;
}

// Stands in for the program around the designer. The callbacks hold a pointer to this object, so
// it must outlive the designer; the tests declare it first for that reason.
struct Designer {
    std::deque<std::optional<ReportDesigner::PickedField>> picks;
    // One entry for each call of pick, in order: false when a column is added, true when the group
    // field is chosen.
    std::vector<bool> sortAsked;
    QStringList known{"T->Name", "T->City", "T->Amount"};
    bool closed = false;
    ReportDesigner::Callbacks Callbacks()
    {
        ReportDesigner::Callbacks c;
        // Hands out the prepared answers one by one. With none left it returns nullopt, the same
        // as a cancelled choice.
        c.pick = [this](bool bSort) {
            sortAsked.push_back(bSort);
            std::optional<ReportDesigner::PickedField> next;
            if (!picks.empty()) {
                next = picks.front();
                picks.pop_front();
            }
            return next;
        };
        c.bind = [this](const QString& name) { return known.contains(name); };
        c.closed = [this] { closed = true; };
        return c;
    }
};

TEST(ReportDesigner, MakesAReportFromPickedFieldsAndWritesItWhole)
{
    QTemporaryDir dir;
    Designer host;
    ReportDesigner designer(QString(), dir.path(), host.Callbacks());
    // Both buttons draw from this one queue: three clicks on Add take Name, the cancel and Amount,
    // and Group by takes City.
    host.picks = {ReportDesigner::PickedField{"T->Name", "Name", 50, ReportDefinition::Align::Left},
                  std::nullopt,  // the user cancelled this one
                  ReportDesigner::PickedField{"T->Amount", "Amount", 25, ReportDefinition::Align::Right},
                  ReportDesigner::PickedField{"T->City", "City", 30, ReportDefinition::Align::Left}};
    for (int i = 0; i < 3; ++i)
        Control<QPushButton>(designer, ReportDesigner::kIdAddField)->click();
    Control<QPushButton>(designer, ReportDesigner::kIdGroupBy)->click();
    EXPECT_EQ(host.sortAsked, (std::vector<bool>{false, false, false, true}));
    // The cancelled choice was asked for but added no column, so three clicks give two.
    ASSERT_EQ(designer.Definition().columns.size(), 2u);

    // The selected column (the one added last) takes the edits.
    Control<QLineEdit>(designer, ReportDesigner::kIdCaption)->setText("Total");
    // In Qt setText does not emit textEdited, which is meant for typing by the user. The signal is
    // sent by hand so that the designer takes the caption as typed.
    Control<QLineEdit>(designer, ReportDesigner::kIdCaption)->textEdited("Total");
    Control<QSpinBox>(designer, ReportDesigner::kIdWidth)->setValue(40);
    Control<QCheckBox>(designer, ReportDesigner::kIdSum)->setChecked(true);
    Control<QCheckBox>(designer, ReportDesigner::kIdCounts)->setChecked(true);
    Control<QLineEdit>(designer, ReportDesigner::kIdDescription)->setText("Amounts by city");
    Control<QLineEdit>(designer, ReportDesigner::kIdTitle)->setText("Amounts");

    // No file name: nothing is written.
    EXPECT_FALSE(designer.Save());
    // The bare name is enough: the designer puts it in its directory and adds the ending, giving
    // amounts.fp.
    Control<QLineEdit>(designer, ReportDesigner::kIdFileName)->setText("amounts");
    Control<QPushButton>(designer, ReportDesigner::kIdSave)->click();
    const QString path = dir.filePath("amounts.fp");
    EXPECT_EQ(designer.Path(), path);

    // The checks use what is read from the disk, not the designer's own state. Column 1 shows both
    // sources: its width went from the picked 25 to 40, while its right alignment comes from the
    // pick unchanged.
    ReportDefinition read;
    ASSERT_EQ(ReportDefinition::Read(path, read), ReportDefinition::ReadResult::Ok);
    EXPECT_EQ(read.description, "Amounts by city");
    EXPECT_EQ(read.title, "Amounts");
    EXPECT_EQ(read.groupField, "T->City");
    EXPECT_TRUE(read.counts);
    ASSERT_EQ(read.columns.size(), 2u);
    EXPECT_EQ(read.columns[0].field, "T->Name");
    EXPECT_EQ(read.columns[1].field, "T->Amount");
    EXPECT_EQ(read.columns[1].caption, "Total");
    EXPECT_EQ(read.columns[1].widthMm, 40);
    EXPECT_EQ(read.columns[1].align, ReportDefinition::Align::Right);
    EXPECT_TRUE(read.columns[1].sum);

    designer.close();
    EXPECT_TRUE(host.closed);
}

TEST(ReportDesigner, MarksStoredFieldsTheProgramDoesNotKnow)
{
    QTemporaryDir dir;
    ReportDefinition definition;
    ReportDefinition::Column name;
    name.field = "T->Name";
    // Copies the first column and changes only the field, to a name that bind does not know.
    ReportDefinition::Column gone = name;
    gone.field = "T->Fax";
    definition.columns = {name, gone};
    definition.groupField = "T->Region";
    const QString path = dir.filePath("old.fp");
    ASSERT_TRUE(definition.Write(path));

    Designer host;
    ReportDesigner designer(path, dir.path(), host.Callbacks());
    ASSERT_TRUE(designer.Load());
    // The columns come first, then the group field, which is checked against bind as well.
    EXPECT_EQ(designer.UnboundFields(), (std::vector<QString>{"T->Fax", "T->Region"}));
    auto* list = Control<QListWidget>(designer, ReportDesigner::kIdColumns);
    // An unknown column stays in the list and is marked, so loading an old report does not drop
    // it.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "T->Name");
    EXPECT_TRUE(list->item(1)->text().endsWith("(not found)"));

    // A file that is not a report of ours does not load.
    ReportDesigner foreign(dir.filePath("missing.fp"), dir.path(), host.Callbacks());
    EXPECT_FALSE(foreign.Load());
}

}  // namespace
