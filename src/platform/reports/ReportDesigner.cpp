/*
 * Shows a report definition as a form and writes it back to a file. Column and grouping changes go
 * into m_definition at once, while the description, title, page texts and count box are collected
 * only in Save(). After a change to the columns, RefreshColumnList() rebuilds the list and
 * ShowColumn() fills the editors for the selected row, whose edits return through StoreColumn().
 * m_showing keeps the two directions apart: while the code itself fills widgets, their signals
 * must not be stored as edits.
 */
#include "platform/reports/ReportDesigner.h"

#include "util/MessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The program's convention for a control's id.
template <class W>
W* Tagged(W* widget, unsigned id)
{
    // The object name made from the id is what Find() searches for, so both must build it alike
    // and an id may be used once in a window.
    widget->setProperty("ctrlId", id);
    widget->setObjectName(QStringLiteral("ctrl_%1").arg(id));
    return widget;
}

// Gives null when no child has this id and type. The callers here use the result unchecked, so
// Build() must have made the control first.
template <class W>
W* Find(const QWidget* window, unsigned id)
{
    return window->findChild<W*>(QStringLiteral("ctrl_%1").arg(id));
}

// In the order of ReportDefinition::Align: the box's index is cast to the enum and back.
constexpr const char* kAlignNames[] = {"Left", "Center", "Right"};

}  // namespace

// The file is not read here. Until Load() succeeds, the form shows the initial m_definition beside
// the file name taken from the path.
ReportDesigner::ReportDesigner(const QString& path, QString reportsDir, Callbacks callbacks)
    : m_path(path), m_reportsDir(std::move(reportsDir)), m_callbacks(std::move(callbacks))
{
    setWindowTitle(QStringLiteral("Report Designer"));
    Build();
    ShowDefinition();
}

ReportDesigner::~ReportDesigner() = default;

// The tagged controls get this window as parent when they are made, so Find() reaches them before
// the layouts are installed. The signals are connected last, so that setting ranges and adding
// items stores nothing.
void ReportDesigner::Build()
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File &Name:"), Tagged(new QLineEdit(this), kIdFileName));
    auto* description = Tagged(new QLineEdit(this), kIdDescription);
    description->setMaxLength(ReportDefinition::kMaxDescriptionBytes);
    form->addRow(QStringLiteral("&Description:"), description);
    form->addRow(QStringLiteral("&Title:"), Tagged(new QLineEdit(this), kIdTitle));
    form->addRow(QStringLiteral("Page &Header:"), Tagged(new QLineEdit(this), kIdPageHeader));
    form->addRow(QStringLiteral("Page &Footer:"), Tagged(new QLineEdit(this), kIdPageFooter));

    m_columns = Tagged(new QListWidget(this), kIdColumns);
    auto* add = Tagged(new QPushButton(QStringLiteral("&Add Field..."), this), kIdAddField);
    auto* remove = Tagged(new QPushButton(QStringLiteral("&Remove Field"), this), kIdRemoveField);
    auto* columnForm = new QFormLayout;
    columnForm->addRow(QStringLiteral("&Caption:"), Tagged(new QLineEdit(this), kIdCaption));
    auto* width = Tagged(new QSpinBox(this), kIdWidth);
    width->setRange(5, 400);
    width->setSuffix(QStringLiteral(" mm"));
    columnForm->addRow(QStringLiteral("&Width:"), width);
    auto* align = Tagged(new QComboBox(this), kIdAlign);
    for (const char* name : kAlignNames)
        align->addItem(QLatin1String(name));
    columnForm->addRow(QStringLiteral("A&lignment:"), align);
    columnForm->addRow(QString(), Tagged(new QCheckBox(QStringLiteral("&Sum in totals"), this), kIdSum));
    auto* columnButtons = new QVBoxLayout;
    columnButtons->addWidget(add);
    columnButtons->addWidget(remove);
    columnButtons->addLayout(columnForm);
    columnButtons->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(m_columns);
    columns->addLayout(columnButtons);

    auto* group = new QHBoxLayout;
    group->addWidget(new QLabel(QStringLiteral("Group by:"), this));
    group->addWidget(Tagged(new QLabel(this), kIdGroupField), 1);
    auto* groupBy = Tagged(new QPushButton(QStringLiteral("&Group By..."), this), kIdGroupBy);
    auto* noGroup = Tagged(new QPushButton(QStringLiteral("&No Grouping"), this), kIdNoGroup);
    group->addWidget(groupBy);
    group->addWidget(noGroup);
    auto* counts = Tagged(new QCheckBox(QStringLiteral("C&ount records"), this), kIdCounts);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = Tagged(new QPushButton(QStringLiteral("&Save"), this), kIdSave);
    auto* close = Tagged(new QPushButton(QStringLiteral("&Close"), this), kIdClose);
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(columns, 1);
    top->addLayout(group);
    top->addWidget(counts);
    top->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, [this] { AddField(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveField(); });
    connect(groupBy, &QPushButton::clicked, this, [this] { GroupBy(false); });
    connect(noGroup, &QPushButton::clicked, this, [this] { GroupBy(true); });
    connect(save, &QPushButton::clicked, this, [this] { (void)Save(); });
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    connect(m_columns, &QListWidget::currentRowChanged, this, [this] { ShowColumn(); });
    // All four editors share one slot that stores the column as a whole. Unlike textEdited, the
    // signals of the width, alignment and sum controls also come when code sets a value, which is
    // why StoreColumn() checks m_showing.
    const auto store = [this] { StoreColumn(); };
    connect(Find<QLineEdit>(this, kIdCaption), &QLineEdit::textEdited, this, store);
    connect(width, &QSpinBox::valueChanged, this, store);
    connect(align, &QComboBox::currentIndexChanged, this, store);
    connect(Find<QCheckBox>(this, kIdSum), &QCheckBox::toggled, this, store);
}

// False for an empty path or any result but Ok; the definition and the form then stay as they
// were.
bool ReportDesigner::Load()
{
    if (m_path.isEmpty())
        return false;
    ReportDefinition definition;
    if (ReportDefinition::Read(m_path, definition) != ReportDefinition::ReadResult::Ok)
        return false;
    m_definition = std::move(definition);
    // Fields the program no longer has are kept but marked.
    m_unbound.clear();
    // Without a bind callback nothing is marked. The mark lives only in m_unbound and the list's
    // text, so saving writes the field name unchanged.
    for (const ReportDefinition::Column& column : m_definition.columns)
        if (m_callbacks.bind && !m_callbacks.bind(column.field))
            m_unbound.push_back(column.field);
    if (!m_definition.groupField.isEmpty() && m_callbacks.bind && !m_callbacks.bind(m_definition.groupField))
        m_unbound.push_back(m_definition.groupField);
    ShowDefinition();
    return true;
}

QString ReportDesigner::ColumnText(const ReportDefinition::Column& column) const
{
    const bool unbound = std::find(m_unbound.begin(), m_unbound.end(), column.field) != m_unbound.end();
    return column.field + (unbound ? QStringLiteral("  (not found)") : QString());
}

void ReportDesigner::ShowDefinition()
{
    m_showing = true;
    Find<QLineEdit>(this, kIdFileName)->setText(m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName());
    Find<QLineEdit>(this, kIdDescription)->setText(m_definition.description);
    Find<QLineEdit>(this, kIdTitle)->setText(m_definition.title);
    Find<QLineEdit>(this, kIdPageHeader)->setText(m_definition.pageHeader);
    Find<QLineEdit>(this, kIdPageFooter)->setText(m_definition.pageFooter);
    Find<QLabel>(this, kIdGroupField)->setText(m_definition.groupField);
    Find<QCheckBox>(this, kIdCounts)->setChecked(m_definition.counts);
    // Cleared before the list is rebuilt, since m_showing is a plain flag and ShowColumn() does
    // nothing while it is set.
    m_showing = false;
    RefreshColumnList();
}

void ReportDesigner::RefreshColumnList()
{
    m_showing = true;
    // Taken before clear(), which loses the selection.
    const int row = m_columns->currentRow();
    m_columns->clear();
    for (const ReportDefinition::Column& column : m_definition.columns)
        m_columns->addItem(ColumnText(column));
    m_showing = false;
    // Keeps the row where it can. With the last of three columns removed, row 2 becomes min(2, 1)
    // = 1; with no columns left it becomes -1, which selects nothing.
    m_columns->setCurrentRow(std::min(row < 0 ? 0 : row, m_columns->count() - 1));
    // Needed besides the signal: when the row stays -1 no change is reported, and the editors
    // would stay enabled for a column that is gone.
    ShowColumn();
}

void ReportDesigner::ShowColumn()
{
    if (m_showing)
        return;
    const int row = m_columns->currentRow();
    const bool has = row >= 0 && row < static_cast<int>(m_definition.columns.size());
    // The editors and the remove button work only with a column selected.
    for (unsigned id : {kIdCaption, kIdWidth, kIdAlign, kIdSum, kIdRemoveField})
        Find<QWidget>(this, id)->setEnabled(has);
    if (!has)
        return;
    const ReportDefinition::Column& column = m_definition.columns[static_cast<std::size_t>(row)];
    // Without the flag, setting the width would run StoreColumn() while the alignment and sum
    // boxes still show the previous column, and their old values would overwrite this one's.
    m_showing = true;
    Find<QLineEdit>(this, kIdCaption)->setText(column.caption);
    Find<QSpinBox>(this, kIdWidth)->setValue(column.widthMm);
    Find<QComboBox>(this, kIdAlign)->setCurrentIndex(static_cast<int>(column.align));
    Find<QCheckBox>(this, kIdSum)->setChecked(column.sum);
    m_showing = false;
}

void ReportDesigner::StoreColumn()
{
    const int row = m_columns->currentRow();
    if (m_showing || row < 0 || row >= static_cast<int>(m_definition.columns.size()))
        return;
    ReportDefinition::Column& column = m_definition.columns[static_cast<std::size_t>(row)];
    column.caption = Find<QLineEdit>(this, kIdCaption)->text();
    column.widthMm = Find<QSpinBox>(this, kIdWidth)->value();
    // An empty selection has index -1, which is stored as Left.
    column.align = static_cast<ReportDefinition::Align>(std::clamp(Find<QComboBox>(this, kIdAlign)->currentIndex(), 0, 2));
    column.sum = Find<QCheckBox>(this, kIdSum)->isChecked();
}

void ReportDesigner::AddField()
{
    if (!m_callbacks.pick)
        return;
    // The argument tells the picker what the field is for: false for a column, true for grouping.
    // No result means that nothing was chosen, and the definition stays as it is.
    const std::optional<PickedField> picked = m_callbacks.pick(false);
    if (!picked)
        return;
    ReportDefinition::Column column;
    column.field = picked->name;
    column.caption = picked->caption;
    column.widthMm = picked->widthMm;
    column.align = picked->align;
    // After the selected column, else at the end.
    const int row = m_columns->currentRow();
    // With row 1 selected, the new column goes in at index 2.
    const auto at = row < 0 ? m_definition.columns.end() : m_definition.columns.begin() + row + 1;
    const auto inserted = m_definition.columns.insert(at, column);
    RefreshColumnList();
    // The refresh selects the old row again, so the new column is selected afterwards. The
    // iterator is still valid because the refresh does not alter the vector.
    m_columns->setCurrentRow(static_cast<int>(inserted - m_definition.columns.begin()));
}

void ReportDesigner::RemoveField()
{
    const int row = m_columns->currentRow();
    if (row < 0 || row >= static_cast<int>(m_definition.columns.size()))
        return;
    m_definition.columns.erase(m_definition.columns.begin() + row);
    // The list still has its old rows at this point, so the refresh finds the removed row's number
    // and selects the column that moved up into it.
    RefreshColumnList();
}

// With bNone the grouping is cleared without asking; otherwise a cancelled pick keeps the present
// field.
void ReportDesigner::GroupBy(bool bNone)
{
    if (bNone) {
        m_definition.groupField.clear();
    } else {
        if (!m_callbacks.pick)
            return;
        const std::optional<PickedField> picked = m_callbacks.pick(true);
        if (!picked)
            return;
        m_definition.groupField = picked->name;
    }
    Find<QLabel>(this, kIdGroupField)->setText(m_definition.groupField);
}

bool ReportDesigner::Save()
{
    QString name = Find<QLineEdit>(this, kIdFileName)->text().trimmed();
    if (name.isEmpty()) {
        ErrorBox("Give the report a file name.");
        return false;
    }
    // "sales" becomes "sales.fp", while a name that has a suffix already is left alone.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".fp");
    // A relative name is placed in the reports directory; an absolute one is used as it stands.
    const QString path = QDir(m_reportsDir).absoluteFilePath(name);
    // The form's texts are taken over before the write, so they stay in m_definition even when it
    // fails.
    m_definition.description = Find<QLineEdit>(this, kIdDescription)->text();
    m_definition.title = Find<QLineEdit>(this, kIdTitle)->text();
    m_definition.pageHeader = Find<QLineEdit>(this, kIdPageHeader)->text();
    m_definition.pageFooter = Find<QLineEdit>(this, kIdPageFooter)->text();
    m_definition.counts = Find<QCheckBox>(this, kIdCounts)->isChecked();
    if (!m_definition.Write(path)) {
        ErrorBox("The report could not be written to \"%s\".", path.toUtf8().constData());
        return false;
    }
    // Only a successful write changes the path, so after a failure the designer still belongs to
    // its former file.
    m_path = path;
    return true;
}

void ReportDesigner::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The flag is set before the callback runs, so a further close event, even one raised during
    // the callback, does not report the closing twice.
    if (!std::exchange(m_closedSent, true) && m_callbacks.closed)
        m_callbacks.closed();
}
