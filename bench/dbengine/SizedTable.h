#pragma once
// Copies of a benchmark table at other sizes, for figures that must not grow
// with the table: a copy of a base table of B records cut to fewer records,
// or grown by copies of its records whose unique id moves up past the base's
// largest per copy (the keys repeat, so the key order interleaves the
// copies). Written on the file through the engine's own SQLite connection
// (its case-folding collation is in the indexes), the indexes dropped while
// the rows go in and built again after, the count the engine keeps set to
// the rows there are. Each size is made once per run, on its first use.
#include "platform/dbengine/DbSqlite.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace sized_table {

inline void Exec(DbConnection& conn, const std::string& sql)
{
    if (conn.Exec(sql.c_str()) != SQLITE_OK) {
        qWarning("sized table: %s", sqlite3_errmsg(conn.get()));
        std::abort();
    }
}

inline std::vector<QStringList> Query(DbConnection& conn, const std::string& sql, int columns)
{
    DbStatement stmt;
    if (conn.Prepare(sql, stmt) != SQLITE_OK)
        std::abort();
    std::vector<QStringList> rows;
    while (stmt.Step() == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << stmt.ColumnText(i);
        rows.push_back(row);
    }
    return rows;
}

// The table at path holds rows records, made from base unless made already
// in this run (a copy of it when it holds as many). uidField is the unique-id field's number.
inline void Make(const QString& base, const QString& path, std::int64_t rows, int uidField)
{
    if (QFile::exists(path))
        return;
    const QString work = path + QStringLiteral(".part");
    QFile::remove(work);
    if (!QFile::copy(base, work))
        std::abort();
    {
        DbConnection conn;
        if (conn.Open(work, false, false, nullptr) != SQLITE_OK)
            std::abort();
        Exec(conn, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -400000;");
        const std::int64_t baseRows = Query(conn, "SELECT count(*) FROM records", 1).at(0).at(0).toLongLong();
        if (rows < baseRows) {
            Exec(conn, "DELETE FROM records WHERE rowid > " + std::to_string(rows));
        } else {
            QStringList columns;
            QStringList selected;
            const QString uid = QStringLiteral("f%1").arg(uidField);
            for (const QStringList& c : Query(conn, "SELECT name FROM pragma_table_info('records')", 1)) {
                columns << c[0];
                selected << (c[0] == uid ? QStringLiteral("b.%1 + k.i * (SELECT max(%1) + 1 FROM src.records)").arg(c[0])
                                         : QStringLiteral("b.") + c[0]);
            }
            const std::vector<QStringList> indexes =
                Query(conn, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", 2);
            Exec(conn, "ATTACH '" + base.toStdString() + "' AS src; BEGIN");
            for (const QStringList& index : indexes)
                Exec(conn, "DROP INDEX " + index[0].toStdString());
            const std::int64_t added = rows - baseRows;
            Exec(conn, QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                                      "INSERT INTO main.records(%2) SELECT %3 FROM k, src.records AS b LIMIT %4")
                           .arg((added + baseRows - 1) / baseRows)
                           .arg(columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")))
                           .arg(added)
                           .toStdString());
            for (const QStringList& index : indexes)
                Exec(conn, index[1].toStdString());
            Exec(conn, "COMMIT; DETACH src");
        }
        Exec(conn, "UPDATE catalog_info SET value = (SELECT count(*) FROM records) WHERE key = 'record_count'");
    }
    if (!QFile::rename(work, path))
        std::abort();
}

}  // namespace sized_table
