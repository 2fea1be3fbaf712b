#pragma once
// Rows of a grid dragged to another window: the private messages that carry
// them (as WinMessageEvents) and the block the messages point to.
#include <QPoint>
#include <QPointer>

#include <cstdint>

class GridBase;

enum GridRowMessage : unsigned {
    kMsgRowsDragOver = 0x326F,   // may the rows be dropped here? non-zero accepts
    kMsgRowsDropped = 0x3270,    // the rows were dropped here
    kMsgDragCursorOne = 0x36C4,  // the cursor id for dragging one row (0: the standard one)
    kMsgDragCursorMany = 0x36C5, // ... several rows
    // The rows are about to be dragged out: the owner may add data that other
    // programs take (pointer: the drag's QMimeData); non-zero when it did.
    kMsgRowsOutbound = 0x366B,
};

struct RowDropBlock {
    QPointer<GridBase> source;   // the grid the rows come from
    QPoint globalPos;            // where the mouse is
    std::int32_t rowCount = 0;   // the selected rows of the source
};
