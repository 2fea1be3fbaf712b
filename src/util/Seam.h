#pragma once
// The one shape of every replaceable service and hook of the program: an
// interface, a Set that registers an implementation and answers the previous
// one, and a scope that registers an implementation for its lifetime.
//
//   class Clock { public: virtual ~Clock() = default; virtual ... = 0; };
//   template <> Clock& Seam<Clock>::Default();      // defined beside the interface
//
//   Seam<Clock>::Get().Today();                     // the registered one, else the default
//   SeamScope<Clock> scope(fakeClock);              // tests: restored however the test ends
//
// Implementations are never owned by the seam: whoever registers one keeps it
// alive while it is registered. The default is always there, so a program
// that registered nothing (a test, a command-line tool) still works.
#include <utility>

template <class Interface>
class Seam {
public:
    static Interface& Get() { return s_current ? *s_current : Default(); }

    // Registers impl (nullptr restores the default); answers the previous
    // registration, nullptr when it was the default.
    static Interface* Set(Interface* impl) { return std::exchange(s_current, impl); }

    // Whether an implementation other than the default is registered.
    static bool IsSet() { return s_current != nullptr; }

    static Interface& Default();

private:
    static inline Interface* s_current = nullptr;
};

template <class Interface>
class SeamScope {
public:
    explicit SeamScope(Interface& impl) : m_previous(Seam<Interface>::Set(&impl)) {}
    ~SeamScope() { Seam<Interface>::Set(m_previous); }

    SeamScope(const SeamScope&) = delete;
    SeamScope& operator=(const SeamScope&) = delete;

private:
    Interface* m_previous;
};
