/*
 * Passes the spelling checker's requests on to one edit, which is held by reference and so must
 * outlive this object. The selection is noted at construction, before the check moves it.
 */
#include "framework/edits/EditSpellSource.h"

#include "framework/edits/ControlEdit.h"

EditSpellSource::EditSpellSource(ControlEdit& edit)
    : m_edit(edit), m_selStart(edit.GetSelStart()), m_selEnd(edit.GetSelEnd())
{
}

void EditSpellSource::ReplaceSel(const QString& text) { m_edit.ReplaceSel(text); }

void EditSpellSource::SelectWord(const QString& word, bool bForward, bool bMatchCase, bool bFromStart)
{
    m_edit.Find(word, bForward, bMatchCase, bFromStart);
}

QString EditSpellSource::GetText() { return m_edit.GetText(); }

void EditSpellSource::RestoreSel() { m_edit.SetSel(m_selStart, m_selStart); }
