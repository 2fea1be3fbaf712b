#pragma once
// The turns of the program's event loop, as the settings files count them.
//
// A turn is what the loop does between two waits: one user action, one timer,
// one message of another program. While an IniReadTurns lives, the reads of
// one file in one turn share one look at the file on disk (one stat) instead
// of one each: a view that opens reads some hundred settings in a turn. What
// this process writes is seen at once, by the same turn's next read; what
// another program writes is seen from the next turn on, which is where this
// program looks for it (every action of the user and every message from
// another program begins a turn). Without one, every read looks at the file.
#include <cstdint>

class IniReadTurns {
public:
    // Counts the turns of the event loop of the thread it is made on until
    // the last IniReadTurns ends; a thread without an event dispatcher has no
    // turns to count.
    IniReadTurns();
    ~IniReadTurns();
    IniReadTurns(const IniReadTurns&) = delete;
    IniReadTurns& operator=(const IniReadTurns&) = delete;

    // The turn now; 0 while no IniReadTurns lives.
    static std::uint64_t Current();
    // Begins the next turn (the event loop's dispatcher does it on each wake
    // and before each wait).
    static void Next();
};
