#pragma once
// A list control's rows as a Qt table model. It reads the snapshot's shared rows in place
// (no copy per row), so lists of thousands of rows cost only the rows on screen.
#include <QAbstractTableModel>
#include <QIcon>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

#include "platform/ui/snapshot.h"

namespace kerv::qt {

class RowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The colours of a selected cell (QColor), beside Qt's foreground and background roles.
  static constexpr int kSelectedTextRole = Qt::UserRole + 1;
  static constexpr int kSelectedBackgroundRole = Qt::UserRole + 2;

  using QAbstractTableModel::QAbstractTableModel;

  void setColumns(const std::vector<ui::Column>& columns, const std::vector<std::string>& icons);
  // Takes the rows of a newer snapshot, telling the views only what changed.
  void setRows(std::shared_ptr<const ui::RowList> rows);
  const ui::Column& column(int index) const { return columns_.at(static_cast<size_t>(index)); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const ui::Cell* cell(const QModelIndex& index) const;

  std::vector<ui::Column> columns_;
  std::vector<QIcon> icons_;
  std::shared_ptr<const ui::RowList> rows_;
};

// Paints a selected cell in its own selected colours, where the model gives them.
class CellColorsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace kerv::qt
