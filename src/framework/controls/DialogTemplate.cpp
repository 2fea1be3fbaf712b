/*
 * Turns a table of control descriptions into Qt widgets laid out in the dialog's grid.
 * BuildDialogControls walks the rows in order, and the order matters: radio buttons join the group
 * of the row before, and a label becomes the buddy of a later control. Signals are connected to
 * RouteControlNotify as each widget is made, so wrappers attached afterwards are found when a
 * notification arrives. The two Wire functions also serve lists and combos made without a
 * template.
 */
#include "framework/controls/DialogTemplate.h"

#include "framework/base/DispatchGuard.h"
#include "framework/base/ControlId.h"
#include "framework/controls/ControlWrapper.h"
#include "framework/base/NotifyCodes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

QWidget* MakeButtonLike(QWidget* dialog, const CtrlSpec& spec, QButtonGroup*& group)
{
    const QString caption = QString::fromUtf8(spec.caption);
    QAbstractButton* button = nullptr;
    switch (spec.kind) {
    case CtrlKind::Button:
    case CtrlKind::DefButton: {
        auto* push = new QPushButton(caption, dialog);
        push->setDefault(spec.kind == CtrlKind::DefButton);
        push->setAutoDefault(false);   // Enter presses the dialog's default, as it always has
        button = push;
        break;
    }
    case CtrlKind::CheckBox: {
        auto* check = new QCheckBox(caption, dialog);
        check->setTristate(spec.style & kCtlTriState);
        button = check;
        break;
    }
    default: {
        auto* radio = new QRadioButton(caption, dialog);
        radio->setAutoExclusive(false);   // the group below makes them exclusive
        // The caller's pointer is carried from row to row, so a radio button without kCtlGroup
        // joins the group of the one before it. The dialog owns the group objects.
        if (!group || (spec.style & kCtlGroup))
            group = new QButtonGroup(dialog);
        group->addButton(radio);
        button = radio;
        break;
    }
    }
    QObject::connect(button, &QAbstractButton::clicked, button,
                     GuardedSlot([button] { RouteControlNotify(button, kNotifyClicked); }));
    return button;
}

QWidget* MakeList(QWidget* dialog, const CtrlSpec& spec)
{
    auto* list = new QListWidget(dialog);
    list->setProperty("sorted", bool(spec.style & kCtlSort));   // kept in order by the wrapper, without case
    // With both selection bits set, kCtlMultiSel wins.
    if (spec.style & kCtlMultiSel)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else if (spec.style & kCtlExtendedSel)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    WireListNotifications(list);
    return list;
}

QWidget* MakeCombo(QWidget* dialog, const CtrlSpec& spec)
{
    auto* combo = new QComboBox(dialog);
    combo->setEditable(spec.kind == CtrlKind::Combo);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setDuplicatesEnabled(true);
    if (spec.style & kCtlSort)
        combo->setProperty("sorted", true);
    // Setting no limit as 32767 matters to ComboBox::AttachCombo, which takes that value as "none
    // given" and puts its own there.
    if (QLineEdit* edit = combo->lineEdit())
        edit->setMaxLength(spec.limit ? spec.limit : 32767);
    WireComboNotifications(combo);
    return combo;
}

QWidget* MakeControl(QWidget* dialog, const CtrlSpec& spec, QButtonGroup*& group)
{
    const QString caption = QString::fromUtf8(spec.caption);
    switch (spec.kind) {
    case CtrlKind::Label:
        return new QLabel(caption, dialog);
    case CtrlKind::Frame: {
        auto* frame = new QFrame(dialog);
        frame->setFrameShape(QFrame::NoFrame);
        return frame;
    }
    case CtrlKind::Edit: {
        auto* edit = new QLineEdit(caption, dialog);
        edit->setMaxLength(spec.limit ? spec.limit : 32767);
        if (spec.style & kCtlPassword)
            edit->setEchoMode(QLineEdit::Password);
        edit->setReadOnly(spec.style & kCtlReadOnly);
        // textChanged also fires when code sets the text, so the dialog is told of that too. The
        // caption is passed to the constructor before the connection exists and sends nothing.
        QObject::connect(edit, &QLineEdit::textChanged, edit, GuardedSlot([edit] { RouteControlNotify(edit, kNotifyEditChange); }));
        return edit;
    }
    case CtrlKind::MultiEdit: {
        auto* edit = new QPlainTextEdit(caption, dialog);
        edit->setReadOnly(spec.style & kCtlReadOnly);
        edit->setTabChangesFocus(true);
        edit->setProperty("wantReturn", bool(spec.style & kCtlWantReturn));
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                         GuardedSlot([edit] { RouteControlNotify(edit, kNotifyEditChange); }));
        return edit;
    }
    case CtrlKind::GroupBox:
        return new QGroupBox(caption, dialog);
    case CtrlKind::Combo:
    case CtrlKind::DropList:
        return MakeCombo(dialog, spec);
    case CtrlKind::List:
        return MakeList(dialog, spec);
    default:
        return MakeButtonLike(dialog, spec, group);
    }
}

} // namespace

void WireListNotifications(QListWidget* list)
{
    // Every click reports a selection change, also a click on the item already
    // selected: the list's wrapper turns that into its reselect notice.
    auto changed = std::make_shared<bool>(false);
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, GuardedSlot([list, changed] {
        *changed = true;
        RouteControlNotify(list, kNotifySelChange);
    }));
    QObject::connect(list, &QListWidget::itemClicked, list, GuardedSlot([list, changed] {
        // Selecting another item fires itemSelectionChanged first, which reports and sets the
        // flag, so the click that follows stays silent and clears it. A click on the item already
        // selected finds the flag unset and reports by itself. One user action thus gives one
        // notification.
        if (!*changed)
            RouteControlNotify(list, kNotifySelChange);
        *changed = false;
    }));
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     GuardedSlot([list] { RouteControlNotify(list, kNotifyDblClk); }));
}

void WireComboNotifications(QComboBox* combo)
{
    // Looked up once, so the combo must be made editable before this call. textEdited fires for
    // the user's typing but not for setText, so the wrapper's completion does not trigger itself.
    if (QLineEdit* edit = combo->lineEdit()) {
        combo->setCompleter(nullptr);   // completion is the wrapper's own
        QObject::connect(edit, &QLineEdit::textEdited, combo,
                         GuardedSlot([combo] { RouteControlNotify(combo, kNotifyComboEditChange); }));
    }
    // activated fires also when the user picks the current item again, which the wrapper needs for
    // its reselect notice, and stays quiet when code changes the index.
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo,
                     GuardedSlot([combo] { RouteControlNotify(combo, kNotifySelChange); }));
}

QGridLayout* BuildDialogControls(QWidget* dialog, const DialogTemplate& tmpl)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    if (!grid)
        grid = new QGridLayout(dialog);
    if (tmpl.caption && *tmpl.caption)
        dialog->setWindowTitle(QString::fromUtf8(tmpl.caption));

    QButtonGroup* group = nullptr;
    QLabel* pendingLabel = nullptr;   // a label waiting for the control it names
    for (const CtrlSpec& spec : tmpl.controls) {
        QWidget* control = MakeControl(dialog, spec, group);
        // Any other control ends the radio group. In the order radio, radio, label, radio, the
        // first two exclude each other and the last starts a group of its own, even without
        // kCtlGroup.
        if (spec.kind != CtrlKind::Radio)
            group = nullptr;
        SetControlId(control, spec.id);
        if (spec.style & kCtlDisabled)
            control->setEnabled(false);
        if (spec.style & kCtlNoTabStop)
            control->setFocusPolicy(Qt::ClickFocus);
        grid->addWidget(control, spec.row, spec.col, spec.rowSpan, spec.colSpan);
        // An explicit hide lasts when the dialog is shown later; a child that was never hidden
        // would appear with it.
        if (spec.style & kCtlHidden)
            control->hide();

        // Frames and group boxes do not take the focus by default, so a label waits past them. The
        // test stands before the label itself is stored, which keeps a label from being considered
        // as its own buddy.
        if (pendingLabel && control->focusPolicy() != Qt::NoFocus) {
            pendingLabel->setBuddy(control);
            pendingLabel = nullptr;
        }
        // Every label names the next control that takes the focus, also one
        // whose caption is set later (a stored caption such as "Fa&x:"), so
        // that its mnemonic is shown as one and moves the focus there.
        if (spec.kind == CtrlKind::Label)
            pendingLabel = static_cast<QLabel*>(control);
    }
    return grid;
}
