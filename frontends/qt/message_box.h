#pragma once
// A message question as a Qt message box: the text's "|" breaks lines, the caption, the icon,
// the buttons the message offers (named for the button they answer: "OK", "Yes", ...) and its
// default. A button answers the question; the box is not modal, so the other procedures'
// windows stay usable while this one's waits.
#include <QMessageBox>
#include <memory>

#include "platform/ui/front_end.h"

namespace kerv::qt {

QMessageBox* makeMessageBox(std::shared_ptr<ui::MessageQuestion> question, QWidget* parent);

}  // namespace kerv::qt
