#pragma once
// What the report bridge asks of the report engine, in the engine's own
// steps: start the designer on a report (new when the path is empty), begin
// a run of a report to the printer or the screen, take one record whose
// field entries the bridge has just filled, end the run. Each step but the
// last answers 0 on success, else the engine's code. The engine calls back
// through the Host: to pick a field, to bind a stored field by its name,
// and to say that its session is over.
//
// The default engine is the program's own designer and renderer; tests
// register another.
#include "util/Seam.h"

#include <QString>

#include <cstdint>
#include <vector>

class ReportEngine {
public:
    enum ValueType : int { kInteger = 1, kDecimal = 2, kText = 3, kLogical = 4, kDate = 5 };
    enum Destination : char { kPrinter = 'P', kScreen = 'S' };

    // One field of a report: the table's field it names and, during a run,
    // the record's value (a date as year * 10000 + month * 100 + day).
    struct FieldEntry {
        int kind = 0;  // 0: a field of a table, the only kind the program serves
        QString name;  // "<table part>-><field part>"
        std::uint16_t recordType = 0;
        std::uint16_t field = 0;
        int valueType = kText;
        int length = 0;
        int decimals = 0;
        QString text;  // the formatted text of every kind (for showing)
        std::int32_t integer = 0;
        double decimal = 0;
        bool blank = true;
    };

    class Host {
    public:
        virtual ~Host() = default;
        // flag > 0: a field to sort (group) on. True when one was chosen.
        [[nodiscard]] virtual bool PickField(FieldEntry& entry, int flag) = 0;
        // True when the entry's name was bound to a field (entry described).
        [[nodiscard]] virtual bool BindField(FieldEntry& entry, int id) = 0;
        virtual void SessionEnded() = 0;
    };

    virtual ~ReportEngine() = default;
    virtual int StartDesigner(const QString& designPath, Host& host) = 0;
    virtual int BeginRun(const QString& printPath, Destination destination, Host& host) = 0;
    // The run's field entries, filled by the bridge before each TakeRecord.
    virtual std::vector<FieldEntry>& Fields() = 0;
    virtual int TakeRecord() = 0;
    virtual void EndRun() = 0;
    // Whether a designer or a run of the engine is still open.
    virtual bool IsSessionActive() const = 0;
    // Asked before the program quits: false keeps it running.
    [[nodiscard]] virtual bool QueryEndSession() = 0;
};

template <> ReportEngine& Seam<ReportEngine>::Default();
