#pragma once
// The run of a benchmark program in a throw-away home: settings and the
// data directory in a temporary folder, never the user's; the offscreen
// platform unless QT_QPA_PLATFORM names another; the table engine open on the
// home's data directory for the run, and the layouts, the shared links and
// the engine closed after it.
#include <functional>

// Runs the program's benchmarks. setUp makes their tables in the open home;
// when it answers false, or the home cannot be opened, the program ends
// with 1 and runs none.
int RunBenchmarksInTempHome(int argc, char** argv, const std::function<bool()>& setUp);
