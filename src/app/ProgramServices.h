#pragma once
// The program's shared cursors and sessions, owned by one object: the LAYOUT,
// FILTER and USERLIST volumes, the two LINKS cursors and the report bridge
// with its session. While the object lives every room's accessor
// (GetLayoutVol, GetFilterVol, GetUserListVol, LinksVol::GetHookLinksVol,
// ReportBridge::Get) answers its members; its end closes what they opened
// and ends a report session, so nothing of a run (or of a test that failed
// half way) stays open behind it. The program makes it before the shared
// start-up and destroys it after the shared shut-down.
#include "browser/find/FilterVol.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "browser/print/ReportBridge.h"
#include "folders/UserListVol.h"
#include "util/Seam.h"

class ProgramServices {
public:
    ProgramServices() = default;
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    LayoutVol& Layouts() { return m_layouts; }
    FilterVol& Filters() { return m_filters; }
    UserListVol& UserLists() { return m_userLists; }
    LinksCursors& Links() { return m_links; }
    ReportBridge& Reports() { return m_reports; }

private:
    // Members end in reverse order: each scope hands its accessor back to the
    // default before its member closes.
    LayoutVol m_layouts;
    FilterVol m_filters;
    UserListVol m_userLists;
    LinksCursors m_links;
    ReportBridge m_reports;
    SeamScope<LayoutVol> m_layoutsScope{m_layouts};
    SeamScope<FilterVol> m_filtersScope{m_filters};
    SeamScope<UserListVol> m_userListsScope{m_userLists};
    SeamScope<LinksCursors> m_linksScope{m_links};
    SeamScope<ReportBridge> m_reportsScope{m_reports};
};
