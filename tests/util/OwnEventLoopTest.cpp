#include "util/OwnEventLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr char kNoGlib[] = "QT_NO_GLIB";

// Sets or clears the variable for a test and puts back what was there.
class NoGlibScope {
public:
    explicit NoGlibScope(const std::optional<QByteArray>& value)
        : m_wasSet(qEnvironmentVariableIsSet(kNoGlib)), m_was(qgetenv(kNoGlib))
    {
        if (value)
            qputenv(kNoGlib, *value);
        else
            qunsetenv(kNoGlib);
    }
    ~NoGlibScope()
    {
        if (m_wasSet)
            qputenv(kNoGlib, m_was);
        else
            qunsetenv(kNoGlib);
    }

private:
    bool m_wasSet;
    QByteArray m_was;
};

std::optional<QByteArray> NoGlibNow()
{
    if (!qEnvironmentVariableIsSet(kNoGlib))
        return std::nullopt;
    return qgetenv(kNoGlib);
}

}  // namespace

// The programs this one starts see the environment it was started with,
// whatever that held, once the choice is released (or its scope ends).
TEST(OwnEventLoopTest, ReleaseLeavesTheEnvironmentAsItWas)
{
    const std::optional<QByteArray> cases[] = {std::nullopt, QByteArray(), QByteArray("0"), QByteArray("1")};
    for (const auto& before : cases) {
        SCOPED_TRACE(before ? before->constData() : "(unset)");
        const NoGlibScope scope(before);
        {
            OwnEventLoop choice;
            EXPECT_EQ(NoGlibNow(), std::optional<QByteArray>("1"));
            choice.Release();
            EXPECT_EQ(NoGlibNow(), before);
            choice.Release();
            EXPECT_EQ(NoGlibNow(), before);
        }
        EXPECT_EQ(NoGlibNow(), before);
        {
            const OwnEventLoop unreleased;
        }
        EXPECT_EQ(NoGlibNow(), before);
    }
}

// Every test program's application is made as the program's is: on Qt's own
// loop, with the toolkit's own dialogs.
TEST(OwnEventLoopTest, TheApplicationRunsQtsOwnLoop)
{
    ASSERT_NE(QAbstractEventDispatcher::instance(), nullptr);
    EXPECT_FALSE(QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"));
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
}
