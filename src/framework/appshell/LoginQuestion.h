#pragma once
// The login the start-up asks for when a password is set
// (Seam<LoginQuestion>): the default runs the login dialog.
#include "util/Seam.h"

class LoginQuestion {
public:
    virtual ~LoginQuestion() = default;
    // True when the user gave the right password.
    virtual bool AskLogin() = 0;
};

template <> LoginQuestion& Seam<LoginQuestion>::Default();
