#pragma once
// Rows of the ALERTS table also arrive by import, from other installations
// and files nobody vetted, so a program named in a row is started only when
// this installation's own dialogs wrote it. The dialogs seal the action: a
// keyed hash of the action and its text, with a key kept in the Private
// directory (readable by its user only), stored in _User Name. A row whose
// seal does not match is shown to the user with its command instead of run.
class AlertsRec;

class ReminderActionSeal {
public:
    // Seals the row's action in its buffer; false when the key cannot be
    // made or the field refuses it.
    [[nodiscard]] static bool Seal(AlertsRec& row);
    // Whether the row's action carries this installation's seal.
    static bool IsSealed(const AlertsRec& row);
};
