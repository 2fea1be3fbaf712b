#pragma once
// Command tables: a window's commands as constexpr rows of {id, run,
// enabled}, read by one dispatcher, so that the command, its handler and the
// rule of its menu item stand on one line and a test can walk the rows.
//
//   constexpr CommandRow<BrowseView> kRows[] = {
//       {.id = 13904, .run = [](BrowseView& v) { v.OnEdit(); }, .enabled = OneRowAtMost},
//       {.id = 12842, .run = ToggleBar, .checked = IsBarVisible},
//       {.id = 4800, .enabled = Never},   // shown, disabled until its module exists
//   };
//   bool OnCommand(const CommandRecord& c) override { return RunCommand(kRows, *this, c.id) || Base::OnCommand(c); }
//   bool OnUpdateCommand(CommandUI& ui) override { return UpdateCommand(kRows, *this, ui) || Base::OnUpdateCommand(ui); }
//
// A row without run takes its command and does nothing (the command is
// "accepted"); a row without enabled is always enabled; checked and text are
// asked only where a row gives them. The enable rule is the menu item's: a
// key still runs its command (Next Tag beeps when there is no tag to go to),
// so a run checks what it needs itself. A module adds its commands as a table
// of its own, asked before the tables of the classes it derives from.
#include "framework/base/CommandTarget.h"

#include <QString>

#include <span>
#include <vector>

template <class Target>
struct CommandRow {
    unsigned id = 0;
    void (*run)(Target&) = nullptr;
    bool (*enabled)(Target&) = nullptr;
    bool (*checked)(Target&) = nullptr;
    // The menu text the command asks for; none, or an empty one, keeps the menu's.
    QString (*text)(Target&) = nullptr;
};

// The usual enable rules of rows.
template <class Target>
constexpr bool Never(Target&) { return false; }

template <class Target>
const CommandRow<Target>* FindCommandRow(std::span<const CommandRow<Target>> rows, unsigned id)
{
    for (const CommandRow<Target>& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// Runs the row of the id; false when the table has none.
template <class Target>
bool RunCommand(std::span<const CommandRow<Target>> rows, Target& target, unsigned id)
{
    const CommandRow<Target>* row = FindCommandRow(rows, id);
    if (!row)
        return false;
    if (row->run)
        row->run(target);
    return true;
}

// Sets the state of the row of ui's command; false when the table has none.
template <class Target>
bool UpdateCommand(std::span<const CommandRow<Target>> rows, Target& target, CommandUI& ui)
{
    const CommandRow<Target>* row = FindCommandRow(rows, ui.id);
    if (!row)
        return false;
    ui.Enable(!row->enabled || row->enabled(target));
    if (row->checked)
        ui.SetCheck(row->checked(target));
    if (row->text)
        if (const QString text = row->text(target); !text.isEmpty())
            ui.SetText(text);
    return true;
}

template <class Target>
void AppendCommandIds(std::span<const CommandRow<Target>> rows, std::vector<unsigned>& ids)
{
    for (const CommandRow<Target>& row : rows)
        ids.push_back(row.id);
}
