#pragma once
// The shown workspace the window benchmarks open their windows in. The
// program opens a document window as a sub-window of its main frame's
// workspace, never as a top-level window of its own; a figure and its baseline
// both open theirs here, so that neither pays for a platform window the
// other does not make.
#include <cstdint>

class MdiSubWindow;
class MdiWorkspace;
class TableGrid;
class Volume;

// The workspace, made and shown at the first call, alive for the run, with
// the style that keeps the title bars' pictures in place.
MdiWorkspace& BenchWorkspace();

// Adds the sub-window to the workspace, activates it and shows it with the
// width given and the height that lets the grid inside it show `rows` rows.
// height is the caller's guess, kept across its iterations: corrected at the
// first opening, it is right at every later one.
void ShowInWorkspace(MdiSubWindow& window, TableGrid& grid, int width, int& height, int rows);

// The baseline of a list's open: the grid alone on the open table, with the
// table's default layout for the view type, in a plain sub-window of the
// workspace sized to `rows` rows, its first screen read; destroyed on return.
void OpenPlainGridInWorkspace(Volume& table, std::uint16_t viewType, int width, int& height, int rows);
