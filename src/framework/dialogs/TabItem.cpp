/*
 * Reads the mnemonic out of a label, upper-cased, so that "Cu&t" answers to both "t" and "T".
 */
#include "framework/dialogs/TabItem.h"

QChar GetMnemonic(const QString& text)
{
    const qsizetype at = text.indexOf(u'&');
    if (at < 0 || at + 1 >= text.size())
        return QChar();
    return text.at(at + 1).toUpper();
}

bool HasMnemonic(const QString& text, QChar c)
{
    const QChar mnemonic = GetMnemonic(text);
    return !mnemonic.isNull() && mnemonic == c.toUpper();
}
