/*
 * Edits and paints cells by the type of their column. An edit runs through createEditor, which
 * limits what can be typed, setEditorData, which fills the line edit, and setModelData, which
 * parses the text and writes it only if it differs. Numbers are formatted and parsed with the same
 * default locale, so that a decimal comma survives the way back. Picture columns are painted here,
 * other kinds by the base class.
 */
#include "platform/grid/GridCellDelegate.h"

#include "platform/grid/GridControl.h"
#include "platform/grid/GridModel.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>

GridCellDelegate::GridCellDelegate(GridControl& control) : QStyledItemDelegate(&control), m_control(control) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridCellType& type = m_control.GetColumnCellType(index.column());
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment(type.alignment);
    switch (type.kind) {
    case GridCellKind::Edit:
    case GridCellKind::DateTime:
        // Zero or less means no limit of the column's own, and the line edit keeps its default.
        if (type.maxLength > 0)
            edit->setMaxLength(type.maxLength);
        break;
    case GridCellKind::Number: {
        auto* validator = new QDoubleValidator(type.minimum, type.maximum, type.decimals, edit);
        // The validator's default notation would also accept exponents such as 1e5.
        validator->setNotation(QDoubleValidator::StandardNotation);
        edit->setValidator(validator);
        break;
    }
    case GridCellKind::Integer:
        edit->setValidator(new QIntValidator(static_cast<int>(type.minimum), static_cast<int>(type.maximum), edit));
        break;
    default: break;
    }
    m_editor = edit;
    return edit;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    const GridCellType& type = m_control.GetColumnCellType(index.column());
    const QVariant value = index.data(Qt::EditRole);
    // Tested before the number case, where an invalid value would convert to 0 and an empty cell
    // would open showing a zero.
    if (!value.isValid())
        edit->clear();
    else if (type.kind == GridCellKind::Number && value.typeId() != QMetaType::QString)
        edit->setText(QLocale().toString(value.toDouble(), 'f', type.decimals));
    else
        edit->setText(value.toString());
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    const GridCellType& type = m_control.GetColumnCellType(index.column());
    const QString text = edit->text().trimmed();
    // Stays invalid when a number does not parse, so an emptied number cell is written as no
    // value, not as 0.
    QVariant value;
    switch (type.kind) {
    case GridCellKind::Number: {
        bool ok = false;
        const double d = QLocale().toDouble(text, &ok);
        if (ok)
            value = d;
        break;
    }
    case GridCellKind::Integer: {
        bool ok = false;
        const int n = QLocale().toInt(text, &ok);
        if (ok)
            value = n;
        break;
    }
    // Text is taken untrimmed, so its leading and trailing blanks are kept; only numbers are
    // parsed from the trimmed copy.
    default: value = edit->text(); break;
    }
    // An unchanged cell is not an edit.
    if (value == index.data(Qt::EditRole))
        return;
    model->setData(index, value, Qt::EditRole);
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridCellType& type = m_control.GetColumnCellType(index.column());
    if (type.kind != GridCellKind::Picture) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // An empty index has no data, so the base class draws the cell's background and selection
    // without text under the picture.
    QStyledItemDelegate::paint(painter, option, QModelIndex());
    const QPixmap pixmap = m_control.PictureFor(index.data(GridModel::kPictureRole).toUInt());
    // Without a picture the cell keeps just that background.
    if (pixmap.isNull())
        return;
    const QRect cell = option.rect;
    QPoint at = cell.topLeft();
    // A picture of 16 in a cell of 20 moves down by 2. One as high as the cell or higher stays at
    // the top edge, since centring it would start it above the cell.
    if (cell.height() > pixmap.height())
        at.ry() += (cell.height() - pixmap.height()) / 2;
    // Only the horizontal part of the alignment counts here, and left is the case where nothing
    // moves.
    if (cell.width() > pixmap.width()) {
        if (type.alignment & Qt::AlignHCenter)
            at.rx() += (cell.width() - pixmap.width()) / 2;
        else if (type.alignment & Qt::AlignRight)
            at.rx() += cell.width() - pixmap.width();
    }
    painter->drawPixmap(at, pixmap);
}
