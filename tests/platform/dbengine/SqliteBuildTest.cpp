// The engine links SQLite from the system's static library when there is
// one: it must be the very build the system's shared library is (version,
// source and compile-time options), so that the files it writes and the
// defaults it runs with are those of every other program on the machine.
#include <sqlite3.h>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Options(const char* (*optionAt)(int))
{
    std::vector<std::string> options;
    for (int i = 0; const char* option = optionAt(i); ++i)
        options.emplace_back(option);
    return options;
}

TEST(SqliteBuildTest, TheLinkedEngineIsTheSystemsBuild)
{
    void* shared = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!shared)
        GTEST_SKIP() << "no shared SQLite library to compare with";
    using Number = int (*)();
    using Text = const char* (*)();
    using OptionAt = const char* (*)(int);
    const auto number = reinterpret_cast<Number>(::dlsym(shared, "sqlite3_libversion_number"));
    const auto source = reinterpret_cast<Text>(::dlsym(shared, "sqlite3_sourceid"));
    const auto optionAt = reinterpret_cast<OptionAt>(::dlsym(shared, "sqlite3_compileoption_get"));
    ASSERT_NE(number, nullptr);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(optionAt, nullptr);
    EXPECT_EQ(sqlite3_libversion_number(), number());
    EXPECT_STREQ(sqlite3_sourceid(), source());
    EXPECT_EQ(Options(&sqlite3_compileoption_get), Options(optionAt));
    ::dlclose(shared);
}

}  // namespace
