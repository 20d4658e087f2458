#pragma once
// A file question as a Qt file dialog (open or save, with the question's filters). Choosing
// a file answers it with the path; cancelling answers no file.
#include <QFileDialog>
#include <memory>

#include "platform/ui/front_end.h"

namespace kerv::qt {

// "Texto" and "*.txt;*.csv" become "Texto (*.txt *.csv)"; "*.*" matches every file.
QString filterOf(const std::pair<std::string, std::string>& filter);

QFileDialog* makeFileDialog(std::shared_ptr<ui::FileQuestion> question, QWidget* parent);

}  // namespace kerv::qt
