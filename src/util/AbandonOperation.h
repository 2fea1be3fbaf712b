#pragma once
// The abandon-the-operation report: the one exception that crosses layers.
// ReportError throws it after the user has seen the error box; the event
// dispatch, start-up, shut-down and a few long operations catch it.
#include <exception>

class AbandonOperation : public std::exception {
public:
    const char* what() const noexcept override { return "operation abandoned"; }
};
