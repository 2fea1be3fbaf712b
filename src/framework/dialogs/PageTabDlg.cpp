#include "framework/dialogs/PageTabDlg.h"

#include <QGridLayout>

#include <QLayout>

PageTabDlg::PageTabDlg(const DialogTemplate& tmpl, unsigned captionId)
    : Dialog(nullptr, tmpl, true), m_captionId(captionId ? captionId : tmpl.id)
{
}

bool PageTabDlg::CreatePage(bool bShow)
{
    if (!m_pageArea)
        return false;
    // A page is one stop among its dialog's controls, without a caption of its own.
    setParent(m_pageArea, Qt::Widget);
    // Every page in the one cell of the page area: the pages take turns in
    // one place, the area as large as the largest.
    if (auto* grid = qobject_cast<QGridLayout*>(m_pageArea->layout()))
        grid->addWidget(this, 0, 0);
    else if (QLayout* layout = m_pageArea->layout())
        layout->addWidget(this);
    Create();
    if (bShow && !isVisible())
        show();
    return true;
}

bool PageTabDlg::ShowPage(bool bShow)
{
    const bool created = !IsActive();
    if (created && !CreatePage(bShow))
        return false;
    if (created)
        LoadPage(true);
    UpdatePage();
    return true;
}
