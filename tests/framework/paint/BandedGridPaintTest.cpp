// A grid (its column header, cells, row header and both scroll bars) painted
// through the banded style lands on the pixels of the style it wraps, at
// device pixel ratios 1 and 2, the first time and again from the pictures
// the style keeps of its bars and header sections.
#include "framework/paint/BandedPaintStyle.h"
#include "platform/grid/GridControl.h"
#include "support/GuiDriver.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace {

class TextGrid final : public GridControl {
public:
    int OnFillRows(int first, int count) override
    {
        for (int r = first; r < first + count; ++r)
            for (int c = 0; c < GetColumnCount(); ++c)
                SetCellText(c, r, c % 3 == 2 ? QStringLiteral("a text longer than its column, row %1").arg(r)
                                             : QStringLiteral("r%1c%2").arg(r).arg(c));
        return count;
    }
};

QImage PaintGrid(qreal ratio)
{
    TextGrid grid;
    grid.SetColumnCount(9);
    GridCellType edit;
    edit.kind = GridCellKind::Edit;
    for (int c = 0; c < 9; ++c) {
        grid.SetColumnCellType(c, edit);
        grid.SetHeaderText(c, QStringLiteral("Title %1").arg(c));
        grid.SetColumnWidth(c, 12);
    }
    grid.SetRowCount(100000);
    grid.resize(700, 420);
    ShowActive(&grid);
    grid.SetActiveCell(1, 2);
    QImage image((QSizeF(grid.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(200, 210, 220));
    grid.render(&image);
    return image;
}

TEST(BandedGridPaintTest, AGridIsPaintedAsTheStyleItWrapsPaintsIt)
{
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "at ratio " << ratio);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage expected = PaintGrid(ratio);
        auto* banded = new BandedPaintStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setStyle(banded);
        const QImage first = PaintGrid(ratio);
        EXPECT_GT(banded->SectionPictureCount(), 0);
        EXPECT_GT(banded->ScrollBarPictureCount(), 0);
        const QImage again = PaintGrid(ratio);
        EXPECT_TRUE(first == expected);
        EXPECT_TRUE(again == expected);
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

}  // namespace
