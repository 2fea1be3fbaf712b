// Bringing a program's windows to the front by its file name: this
// program's own windows everywhere, another process's windows on X11.
#include "framework/comms/ModuleWindows.h"
#include "platform/ipc/IpcTestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define TESSARY_TEST_XCB 1
#endif

#include <gtest/gtest.h>

namespace {

constexpr const char* kChildVariable = "TESSARY_TEST_MODULE_CHILD";

// This test program's name as another directory and another case spell it.
QString OwnNameElsewhere()
{
    return QStringLiteral("/elsewhere/") + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper();
}

} // namespace

TEST(ModuleWindows, FileNamesCompareWithoutCase)
{
    EXPECT_TRUE(IsProgramFileName(QStringLiteral("/usr/bin/calc.exe"), QStringLiteral("CALC.EXE")));
    EXPECT_FALSE(IsProgramFileName(QStringLiteral("/usr/bin/calc"), QStringLiteral("CALC.EXE")));
    EXPECT_FALSE(IsProgramFileName(QStringLiteral("/usr/bin/calc"), QString()));
    EXPECT_FALSE(IsProgramFileName(QString(), QStringLiteral("calc")));
}

TEST(ModuleWindows, OwnVisibleTopLevelWindowsComeToTheFront)
{
    QWidget shown;
    shown.show();
    QWidget minimised;
    minimised.showMinimized();
    QWidget hidden;
    QWidget child(&shown);   // no top-level window: never shown on its own
    child.setWindowFlag(Qt::Window);

    ActivateModuleWindows(QStringLiteral("/elsewhere/some-other-program"));
    EXPECT_TRUE(minimised.isMinimized());   // another program's name leaves them alone

    ActivateModuleWindows(OwnNameElsewhere());
    EXPECT_FALSE(minimised.isMinimized());
    EXPECT_TRUE(minimised.isMaximized());   // an iconic window comes back maximised
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_FALSE(child.isVisible());
}

#if defined(TESSARY_TEST_XCB)
namespace {

// Plays the window manager on its own connection: lists the windows it
// "manages" and receives the activation requests sent to the root window.
class FakeWindowManager {
public:
    FakeWindowManager() : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_active = Atom("_NET_ACTIVE_WINDOW");
        m_list = Atom("_NET_CLIENT_LIST");
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t* error = xcb_request_check(
            m_c, xcb_change_window_attributes_checked(m_c, m_root, XCB_CW_EVENT_MASK, &mask));
        m_bOwner = !error;   // fails while a real window manager runs
        std::free(error);
    }
    ~FakeWindowManager()
    {
        if (m_bOwner)
            xcb_delete_property(m_c, m_root, m_list);
        xcb_disconnect(m_c);
    }

    bool IsOwner() const { return m_bOwner; }

    xcb_window_t CreateWindowWithoutPid()
    {
        xcb_window_t window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        return window;
    }

    void SetClientList(const std::vector<xcb_window_t>& windows)
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, m_list, XCB_ATOM_WINDOW, 32,
                            std::uint32_t(windows.size()), windows.data());
        xcb_aux_sync();
    }

    // The windows of the pager-sourced activation requests received until quiet.
    std::vector<xcb_window_t> ActivationRequests(int ms)
    {
        std::vector<xcb_window_t> windows;
        SpinUntil([&] {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
                if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                    auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                    if (message->type == m_active && message->data.data32[0] == 2)
                        windows.push_back(message->window);
                }
                std::free(event);
            }
            return false;
        }, ms);
        return windows;
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    xcb_connection_t* m_c;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_active = XCB_ATOM_NONE;
    xcb_atom_t m_list = XCB_ATOM_NONE;
    bool m_bOwner = false;
};

} // namespace

// On X11 only (run the tests under xvfb-run with QT_QPA_PLATFORM=xcb): the
// window of another process of this program is asked to the front through
// the window manager; this program's own and a window of unknown process are not.
TEST(ModuleWindows, OtherProcessWindowsAreActivatedThroughTheWindowManager)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs X11";
    QWidget own;
    own.show();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ModuleWindowsChild.Show")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    ASSERT_TRUE(SpinUntil([&] { out += child.readAllStandardOutput(); return out.contains("WINDOW "); }, 20000));
    const qsizetype at = out.indexOf("WINDOW ") + 7;
    const auto childWindow = xcb_window_t(out.mid(at, out.indexOf('\n', at) - at).trimmed().toULongLong());
    ASSERT_NE(childWindow, xcb_window_t(0));

    {
        FakeWindowManager wm;
        if (!wm.IsOwner()) {
            child.write("quit\n");
            child.waitForFinished(10000);
            GTEST_SKIP() << "a window manager is running";
        }
        const xcb_window_t unknown = wm.CreateWindowWithoutPid();
        wm.SetClientList({xcb_window_t(own.winId()), unknown, childWindow});

        ActivateModuleWindows(QStringLiteral("/elsewhere/some-other-program"));
        EXPECT_TRUE(wm.ActivationRequests(300).empty());

        ActivateModuleWindows(OwnNameElsewhere());
        EXPECT_EQ(wm.ActivationRequests(1000), std::vector<xcb_window_t>{childWindow});
    }
    child.write("quit\n");
    EXPECT_TRUE(child.waitForFinished(10000));
}

TEST(ModuleWindowsChild, Show)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "runs only as the child of OtherProcessWindowsAreActivatedThroughTheWindowManager";
    QWidget window;
    window.resize(200, 100);
    window.show();
    SpinUntil([&] { return window.isVisible(); }, 2000);
    std::printf("WINDOW %llu\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    char line[16];
    (void)!std::fgets(line, sizeof line, stdin);   // until the parent is done
}
#endif
