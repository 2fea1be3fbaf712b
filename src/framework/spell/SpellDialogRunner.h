#pragma once
// Shows the Spelling dialog for a session that has found its first unknown
// word (Seam<SpellDialogRunner>); the default is the built-in dialog, tests
// register their own.
#include "util/Seam.h"

class SpellSession;

class SpellDialogRunner {
public:
    virtual ~SpellDialogRunner() = default;
    // Answers whether the dialog ended with OK.
    virtual bool RunSpellDialog(SpellSession& session) = 0;
};

template <> SpellDialogRunner& Seam<SpellDialogRunner>::Default();
