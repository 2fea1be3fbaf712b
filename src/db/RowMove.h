#pragma once
// Moving records from one table to another so that a move either completes or
// leaves the records in the source alone, even when the program is killed
// part way:
//
//   1. the copies are written into the target in one transaction;
//   2. before that transaction commits, a journal in the data directory names
//      both tables and every (source id, copy id) pair, phase "copied";
//   3. the copies commit (whatever else goes along with them, the links, is
//      written now);
//   4. the journal turns to phase "deleting";
//   5. the sources are deleted in one transaction, and the journal goes.
//
// A journal left behind by a program that died is found by the next open of
// either table (Volume::Open asks RecoverFor): phase "copied" is undone (the
// copies that committed are deleted with their links), phase "deleting" is
// completed (the sources still there are deleted with their links). Each
// journal has a lock file beside it, held by the moving program for as long
// as the move runs, so that a move in progress is never taken for a dead one.
#include "util/Seam.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class Record;
class Volume;

class RowMove {
public:
    // The moments of a move, for the tests that stop a program there.
    enum class Step {
        kCopiesWritten,      // the copies are in the target's open transaction
        kJournalled,         // the journal names them; they are not committed
        kCopiesCommitted,    // the copies are committed; the sources are all there
        kDeleting,           // the journal says deleting; nothing deleted yet
        kDeletesWritten,     // the deletes are in the source's open transaction
        kDeletesCommitted,   // the sources are gone; the journal is still there
    };

    RowMove(Volume& source, Volume& target);
    // A move not finished is undone: the copies rolled back or deleted.
    ~RowMove();
    RowMove(const RowMove&) = delete;
    RowMove& operator=(const RowMove&) = delete;

    // Takes the journal's lock and opens the target's transaction. False, after
    // a message, when either cannot be had.
    bool Begin();
    // Copies the record (of the source) into the target as Volume::CopyRecord
    // does and answers as it answers; a copy made is remembered for the move.
    int Copy(Record& record);
    // Journals the copies and commits them. False after a message; the
    // copies are then gone.
    bool CommitCopies();
    // Deletes the sources of the committed copies in one transaction and ends
    // the move. False after a message; the copies are then gone again.
    bool DeleteSources();
    // Forgets the copies (rolled back, or deleted when committed) and ends the move.
    void Undo();

    // The pairs of the move so far: (source id, copy id).
    const std::vector<std::pair<std::int32_t, std::int32_t>>& Pairs() const { return m_pairs; }

    // Completes or undoes every journalled move of a program that is gone in
    // which the table (a canonical path) took part.
    static void RecoverFor(const QString& tablePath);

private:
    bool WriteJournal(const char* phase);
    void EndJournal();

    Volume& m_source;
    Volume& m_target;
    QString m_journalPath;
    int m_lockFd = -1;
    bool m_bInTransaction = false;   // the target's transaction is open
    bool m_bCommitted = false;       // the copies are committed
    std::vector<std::pair<std::int32_t, std::int32_t>> m_pairs;
};

// Told of each step of a move; the default does nothing.
class RowMoveSteps {
public:
    virtual ~RowMoveSteps() = default;
    virtual void Reached(RowMove::Step step) = 0;
};

template <> RowMoveSteps& Seam<RowMoveSteps>::Default();
