/*
 * Serves a table view from a list's shared row snapshot: columns and icons arrive together and
 * reset the model, rows are swapped by pointer, and a cell is looked up in the shared rows when
 * the view asks for it. Lookups are checked against the row count and against the row's own cells,
 * so a row shorter than the columns shows blanks. The delegate reads two extra roles through the
 * same lookup and writes them into the palette before a selected cell is painted.
 */
#include "frontends/qt/rows_model.h"

#include <QColor>
#include <QPalette>
#include <QStyle>

#include "frontends/qt/icons.h"

namespace kerv::qt {
namespace {

Qt::Alignment alignmentOf(ui::Align align) {
  switch (align) {
    case ui::Align::Center:
      return Qt::AlignCenter;
    case ui::Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case ui::Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// A colour value 0x00BBGGRR as a QColor; none for the list's own colour.
QVariant colorOf(std::int32_t value) {
  // A negative value gives an invalid QVariant, which leaves the view's own colour in place. The
  // low byte is red: 0x000000FF becomes (255, 0, 0).
  if (value < 0) return {};
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace

void RowsModel::setColumns(const std::vector<ui::Column>& columns,
                           const std::vector<std::string>& icons) {
  // A reset makes the attached views drop their current cell and selection, so this suits new
  // columns, not mere row changes.
  beginResetModel();
  columns_ = columns;
  icons_.clear();
  for (const std::string& name : icons) icons_.push_back(iconFor(name));
  endResetModel();
}

void RowsModel::setRows(std::shared_ptr<const ui::RowList> rows) {
  // The same pointer means no change and no signal; changed rows must come as a new list object.
  if (rows == rows_) return;
  const int before = rowCount();
  const int after = rows ? static_cast<int>(rows->size()) : 0;
  // Qt wants the swap between the begin and end calls. Going from 5 rows to 8 announces rows 5 to
  // 7 as inserted, then rows 0 to 4 as changed.
  if (after > before) {
    beginInsertRows({}, before, after - 1);
    rows_ = std::move(rows);
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows({}, after, before - 1);
    rows_ = std::move(rows);
    endRemoveRows();
  } else {
    rows_ = std::move(rows);
  }
  const int common = std::min(before, after);
  if (common > 0 && columnCount() > 0) {
    emit dataChanged(index(0, 0), index(common - 1, columnCount() - 1));
  }
}

int RowsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !rows_) return 0;
  return static_cast<int>(rows_->size());
}

int RowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

const ui::Cell* RowsModel::cell(const QModelIndex& index) const {
  if (!index.isValid() || !rows_ || index.row() >= static_cast<int>(rows_->size())) return nullptr;
  const ui::Row& row = (*rows_)[static_cast<size_t>(index.row())];
  if (index.column() >= static_cast<int>(row.cells.size())) return nullptr;
  return &row.cells[static_cast<size_t>(index.column())];
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
  const ui::Cell* c = cell(index);
  if (!c) return {};
  const ui::Column& col = column(index.column());
  switch (role) {
    case Qt::DisplayRole:
      // A number beside its icon (the mark's 0 or 1) says what the icon shows: the icon alone.
      if (col.icon && c->icon > 0 && col.picture.starts_with("@n")) return {};
      return QString::fromStdString(c->text);
    case Qt::ToolTipRole:
      return QString::fromStdString(c->text);
    case Qt::DecorationRole:
      // Icon numbers count from 1; 0 or a number beyond the icons gives no picture.
      if (col.icon && c->icon > 0 && c->icon <= static_cast<int>(icons_.size())) {
        return icons_[static_cast<size_t>(c->icon - 1)];
      }
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(alignmentOf(col.align));
    case Qt::ForegroundRole:
      return colorOf(c->colors.text);
    case Qt::BackgroundRole:
      return colorOf(c->colors.background);
    case kSelectedTextRole:
      return colorOf(c->colors.selectedText);
    case kSelectedBackgroundRole:
      return colorOf(c->colors.selectedBackground);
    default:
      return {};
  }
}

void CellColorsDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (!(option->state & QStyle::State_Selected)) return;
  const QVariant text = index.data(RowsModel::kSelectedTextRole);
  const QVariant background = index.data(RowsModel::kSelectedBackgroundRole);
  // Both groups are set so that the colours stay when the list loses the focus.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    if (text.isValid())
      option->palette.setColor(group, QPalette::HighlightedText, text.value<QColor>());
    if (background.isValid())
      option->palette.setColor(group, QPalette::Highlight, background.value<QColor>());
  }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The range test comes first because column() throws on an index outside the columns.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(column(section).title);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(column(section).align));
  return {};
}

}  // namespace kerv::qt
