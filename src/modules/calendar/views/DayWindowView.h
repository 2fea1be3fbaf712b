#pragma once
// The window a calendar opens in while the Calendar window with its tabs
// and kinds does not exist: the Day view of the document's calendar on the
// shared calendar date, re-read whenever activities change anywhere.
#include <QWidget>

#include <memory>

class AgendaDoc;
class CalendarWnd;
class Document;

class DayWindowView : public QWidget {
public:
    explicit DayWindowView(AgendaDoc& doc, QWidget* parent = nullptr);
    ~DayWindowView() override;

    // False when the Day view cannot be built (no table).
    bool Create();
    CalendarWnd* SubView() const { return m_subView.get(); }
    // The table read again and the day with it.
    void Refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    AgendaDoc& m_doc;
    std::unique_ptr<CalendarWnd> m_subView;
};

// The view factory of the Calendar document template.
QWidget* MakeDayWindowView(Document* document, QWidget* parent);
