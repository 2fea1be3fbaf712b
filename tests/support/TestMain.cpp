// The main of every test program: one QApplication on the platform the
// environment names (offscreen under ctest) and the program's own event
// loop, then GoogleTest.
#include "util/OwnEventLoop.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TESSARY_TEST_DATA"))
        qputenv("TESSARY_TEST_DATA", TESSARY_TEST_DATA_DIR);
    // Nothing a test program caches may land in the user's own cache.
    QTemporaryDir cache;
    if (cache.isValid())
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    OwnEventLoop ownLoop;
    QApplication app(argc, argv);
    ownLoop.Release();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
