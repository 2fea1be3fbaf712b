#pragma once
// A contact's address block as plain text for letters: the full name, the
// position (when asked for in [Phone Book]), the company, the work address
// and, when the caller and the settings ask for it, a salutation. Every line
// ends with CR LF; an empty field writes nothing, not even its line end. The
// personal address is never part of the block.
#include <QString>

class Record;

// Appends the block of the contact record (of any CONTACT table) to text.
void AppendContactText(QString& text, const Record& contact, bool bSalutation);
