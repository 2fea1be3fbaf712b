#pragma once
// Style > Paragraph > Tabs...: the tab stops of the caret paragraph as a
// list, each with its position in inches and its alignment. Set adds a stop
// at the typed position (or changes the one there), Clear takes the chosen
// stop away, Clear All every stop; OK hands the stops back to the editor.
#include "framework/controls/ListBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"

#include <QList>
#include <QTextOption>

class TabsDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 10481,
        kIdPosition = 2400,
        kIdLeft = 2401,   // Left, Centered, Right, Decimal in this order
        kIdCentered = 2402,
        kIdRight = 2403,
        kIdDecimal = 2404,
        kIdStops = 2405,
        kIdSet = 2406,
        kIdClear = 2407,
        kIdClearAll = 2408,
    };
    // Positions a stop may take, in inches.
    static constexpr double kMaxInches = 22;

    TabsDlg(QWidget* parent, QList<QTextOption::Tab> stops);

    // The stops, by position; after OK the ones chosen.
    const QList<QTextOption::Tab>& Stops() const { return m_stops; }
    // A stop's line in the list: "1.50\"  Right".
    static QString StopText(const QTextOption::Tab& stop);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void Fill();
    void SetStop();

    QList<QTextOption::Tab> m_stops;
    ListBox m_list;
    RadioGroup m_alignment;
};
