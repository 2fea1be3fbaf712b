#pragma once
// The spelling engine on Hunspell. Words cross to Hunspell in the
// dictionary's own encoding (its SET line); a word that encoding cannot
// hold is left alone rather than reported.
#include "platform/spell/SpellEngine.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <string>

class Hunspell;

class HunspellEngine final : public SpellEngine {
public:
    HunspellEngine();
    ~HunspellEngine() override;

    bool Load(const QString& basePath) override;
    bool IsLoaded() const override { return m_hunspell != nullptr; }
    bool IsCorrect(const QString& word) override;
    QStringList Suggest(const QString& word) override;
    void AddWord(const QString& word) override;

    // The system's dictionary directory (Debian's hunspell packages).
    static QString SystemDictionaryDir();

private:
    std::optional<std::string> Encode(const QString& word) const;
    QString Decode(const std::string& bytes) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QByteArray m_encoding;   // the converter name of the SET line
    bool m_utf8 = true;
};
