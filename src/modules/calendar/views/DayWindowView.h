#pragma once
// The window a calendar opens in while the Calendar window with its tabs
// and kinds does not exist: the Day view of the document's calendar on the
// shared calendar date, re-read whenever activities change anywhere. Its
// Calendar menu goes to yesterday, today, tomorrow, the previous and the
// next day, accepts or cancels the in-place edit and refreshes the window.
#include "framework/base/CommandTarget.h"

#include <QWidget>

#include <memory>

class AgendaDoc;
class CalendarWnd;
class Date;
class Document;

class DayWindowView : public QWidget, public CommandTarget {
public:
    static constexpr unsigned kMenuId = 14612;

    explicit DayWindowView(AgendaDoc& doc, QWidget* parent = nullptr);
    ~DayWindowView() override;

    // False when the Day view cannot be built (no table).
    bool Create();
    CalendarWnd* SubView() const { return m_subView.get(); }
    // The table read again and the day with it.
    void Refresh();
    void GoToDate(const Date& date);

    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    AgendaDoc& m_doc;
    std::unique_ptr<CalendarWnd> m_subView;
};

// The view factory of the Calendar document template.
QWidget* MakeDayWindowView(Document* document, QWidget* parent);
// Its menu, registered with the module (before any window is made).
void RegisterDayWindowMenu();
