#pragma once
// Printing a browse window's grid: the Print dialog and the print job
// ("Printing Browser", on the application's printer or in a PDF file), the
// print preview of the same pages, and the page set-up of their margins.
#include <QString>

class GridBase;
class QWidget;

class GridPrint {
public:
    // The Print dialog, starting with All unless more than one cell is
    // selected; on Print, the range chosen. False when nothing was printed.
    [[nodiscard]] static bool PrintGrid(GridBase& grid, QWidget* owner, const QString& pdfPath = QString());
    // Prints the rows (every row, or the selection's block) with the stored
    // options and margins; the title heads every page (empty: none). False
    // when the job did not start or was cancelled.
    [[nodiscard]] static bool PrintGridRange(const QString& title, bool bAllRows, GridBase& grid, QWidget* owner,
                               const QString& pdfPath = QString());
    // The same pages in the print preview, from where they may be printed.
    static void PreviewGrid(const QString& title, GridBase& grid, QWidget* owner);
    // The margins of the grid's pages ([Browser]); true when changed.
    [[nodiscard]] static bool PageSetup(QWidget* owner);
    // The print title while a grid prints; empty otherwise.
    static QString CurrentTitle();
};
