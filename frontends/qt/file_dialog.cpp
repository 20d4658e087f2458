/*
 * Builds a dialog ready to show and ties its signals to the question; showing it is left to the
 * caller. The handlers share ownership of the question, so it lives at least as long as the
 * dialog, which deletes itself on closing.
 */
#include "frontends/qt/file_dialog.h"

#include <QStringList>

namespace kerv::qt {

QString filterOf(const std::pair<std::string, std::string>& filter) {
  QStringList patterns;
  for (QString p : QString::fromStdString(filter.second).split(';', Qt::SkipEmptyParts)) {
    p = p.trimmed();
    patterns << (p == "*.*" ? QString("*") : p);
  }
  // An empty list, or one of semicolons only, filters nothing out.
  if (patterns.isEmpty()) patterns << "*";
  return QString::fromStdString(filter.first) + " (" + patterns.join(' ') + ")";
}

QFileDialog* makeFileDialog(std::shared_ptr<ui::FileQuestion> question, QWidget* parent) {
  const ui::FileDialog& d = question->dialog();
  auto* dialog = new QFileDialog(parent, QString::fromStdString(d.title));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName("fileDialog");
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  const bool save = d.mode == ui::FileDialog::Mode::Save;
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters;
  for (const auto& f : d.filters) filters << filterOf(f);
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  if (!d.path.empty()) dialog->selectFile(QString::fromStdString(d.path));
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                   [question](const QString& path) { question->answer(path.toStdString()); });
  // Qt emits this after a choice too, following fileSelected, so the path is answered first and
  // nullopt second: the question has to keep its first answer.
  QObject::connect(dialog, &QFileDialog::finished, dialog,
                   [question] { question->answer(std::nullopt); });
  return dialog;
}

}  // namespace kerv::qt
