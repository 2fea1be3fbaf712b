/*
 * Sets and clears the captured flag, asserting a parent first, so SetParent must come before
 * capture.
 */
#include "framework/paint/WinRect.h"

#include "util/ErrorReport.h"

#include <QWidget>

void WinRect::SetCapture()
{
    TS_ASSERT(MakeErrorCode(kLibFramework, 40, 60), m_parent);
    m_captured = true;
}

void WinRect::ReleaseCapture()
{
    TS_ASSERT(MakeErrorCode(kLibFramework, 40, 67), m_parent);
    m_captured = false;
}
