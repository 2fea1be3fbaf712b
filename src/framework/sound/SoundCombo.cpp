/*
 * Lists the sound names of an INI section, then looks up the chosen name's value again whenever
 * its file is asked for.
 */
#include "framework/sound/SoundCombo.h"

#include "framework/base/IniKeyIter.h"
#include "util/Profile.h"

void SoundCombo::Attach(QWidget* dialog, unsigned id)
{
    ComboBox::Attach(dialog, id);
    Fill();
}

void SoundCombo::Fill()
{
    for (IniKeyIter keys(QStringLiteral("Sounds"), false); keys.IsValid(); keys.Next())
        AddItem(keys.GetKey(), 0, false);
    if (GetCount() == 0)
        AddItem(QStringLiteral("Bell"), 0, false);
    SetCurSel(0);
}

QString SoundCombo::GetSoundFile(int index) const
{
    const QString file = GetIniString(QStringLiteral("Sounds"), GetItemText(index), QString());
    return file.isEmpty() ? QStringLiteral("bell.wav") : file;
}
