#pragma once
// One spelling check as the Spelling dialog drives it: where the check
// stands in the source's text, the unknown word, its suggestions, and the
// commands Ignore, Ignore All, Change, Change All, Add and Reset. It has no
// window of its own, so the dialog and the tests drive it alike.
//
// Moving on replays the run's history: an ignored word is passed, a word
// changed with Change All is replaced by the text the user typed, without
// stopping. At the end of the text the session shows "The spelling check
// is complete." and reports Complete.
#include <QString>
#include <QStringList>

class SpellService;
class SpellSource;

class SpellSession {
public:
    enum class Outcome { Found, Complete };

    SpellSession(SpellSource& source, SpellService& service, QString firstBlock);

    // Finds the first unknown word of the text.
    Outcome Start();
    QString UnknownWord() const { return m_word; }
    QStringList Suggestions() const { return m_suggestions; }
    // What "Change To" shows first: the first suggestion, else the word.
    QString InitialChangeTo() const;
    // A change was made: Cancel now reads "Close".
    bool HasChanged() const { return m_changed; }

    Outcome Ignore();
    Outcome IgnoreAll();
    Outcome Change(const QString& changeTo);
    Outcome ChangeAll(const QString& changeTo);
    Outcome Add();
    // Asks whether to forget the ignored and changed words; true when it did.
    bool Reset();

    // The texts of the Change and Change All buttons for a "Change To" text.
    static QString ChangeButtonText(const QString& changeTo);
    static QString ChangeAllButtonText(const QString& changeTo);
    static bool CanAdd(const QString& changeTo) { return !changeTo.isEmpty(); }
    bool CanReset() const;

private:
    Outcome FindUnknownWord();
    void Select(const QString& word);
    void ReplaceWord(const QString& text);

    SpellSource& m_source;
    SpellService& m_service;
    QString m_block;
    qsizetype m_position = 0;
    QString m_word;
    QStringList m_suggestions;
    bool m_changed = false;
    bool m_selectedOnce = false;
};
