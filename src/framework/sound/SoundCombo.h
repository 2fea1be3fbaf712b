#pragma once
// A combo of the sounds named in the private INI file's [Sounds] section.
#include "framework/controls/ComboBox.h"

class SoundCombo : public ComboBox {
public:
    void Attach(QWidget* dialog, unsigned id);
    // Adds every key of [Sounds] in the file's order ("Bell" when there is none).
    void Fill();
    // The sound file of an item: its key's value, "bell.wav" when it has none.
    QString GetSoundFile(int index = -1) const;
};
