#pragma once
// The spelling library as the program sees it: a main dictionary, the test
// of one word, suggestions for an unknown word, and words added for the run.
// HunspellEngine is the implementation; tests run it on a small fixture
// dictionary.
#include <QString>
#include <QStringList>

class SpellEngine {
public:
    virtual ~SpellEngine() = default;
    // Loads the dictionary pair <base>.aff and <base>.dic; false when
    // either is missing or unreadable.
    virtual bool Load(const QString& basePath) = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsCorrect(const QString& word) = 0;
    virtual QStringList Suggest(const QString& word) = 0;
    // Accepts the word from now on (not written anywhere).
    virtual void AddWord(const QString& word) = 0;
};
