/*
 * Builds a message box from a question and sends the user's choice back to it. One table gives
 * each button its label and role; the answer a button stands for travels on the button as a
 * property, which the click handler reads. The box also answers when it finishes, so that closing
 * it without a click still answers the question.
 */
#include "frontends/qt/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QStringList>

namespace kerv::qt {
namespace {

QMessageBox::Icon iconOf(ui::Icon icon) {
  switch (icon) {
    case ui::Icon::Information:
      return QMessageBox::Information;
    case ui::Icon::Question:
      return QMessageBox::Question;
    case ui::Icon::Exclamation:
      return QMessageBox::Warning;
    case ui::Icon::Hand:
      return QMessageBox::Critical;
    case ui::Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

constexpr const char* kAnswerProperty = "kervAnswer";

// One row per answer. The rows are walked in order and only those in the message's button mask
// become buttons.
struct ButtonLook {
  ui::Button button;
  const char* label;
  QMessageBox::ButtonRole role;
};

constexpr ButtonLook kButtons[] = {
    {ui::OK, "Aceptar", QMessageBox::AcceptRole},
    {ui::Yes, "Sí", QMessageBox::YesRole},
    {ui::No, "No", QMessageBox::NoRole},
    {ui::Cancel, "Cancelar", QMessageBox::RejectRole},
    {ui::Abort, "Abortar", QMessageBox::RejectRole},
    {ui::Retry, "Reintentar", QMessageBox::AcceptRole},
    {ui::Ignore, "Ignorar", QMessageBox::AcceptRole},
};

// In a halt message Abort and Ignore get labels that say what happens to the application; the
// answers behind them stay the same.
QString labelOf(const ButtonLook& look, bool halt) {
  if (halt && look.button == ui::Abort) return "Terminar la aplicación";
  if (halt && look.button == ui::Ignore) return "Continuar";
  return QString::fromUtf8(look.label);
}

// Escape answers Cancel, else No, else (the halt message) going on, else a lone button.
ui::Button escapeOf(const ui::Message& m) {
  if (m.buttons & ui::Cancel) return ui::Cancel;
  if (m.buttons & ui::No) return ui::No;
  if (m.halt) return ui::Ignore;
  // A lone button is recognised by the mask being exactly the default: OK alone with default OK
  // gives OK, while OK and Retry together give NoButton, which sets no escape button and leaves
  // the choice to Qt's own rules.
  return m.buttons == static_cast<ui::Buttons>(m.defaultButton) ? m.defaultButton : ui::NoButton;
}

}  // namespace

// The box is returned hidden and deletes itself when closed. Both handlers hold the question, so
// it lives at least as long as the box.
QMessageBox* makeMessageBox(std::shared_ptr<ui::MessageQuestion> question, QWidget* parent) {
  const ui::Message& m = question->message();
  auto* box = new QMessageBox(parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->setWindowTitle(m.caption.empty() ? QApplication::applicationDisplayName()
                                        : QString::fromStdString(m.caption));
  QStringList lines;
  for (const std::string& line : m.lines()) lines << QString::fromStdString(line);
  // Plain text keeps Qt from reading a "<" in the message as markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(lines.join('\n'));
  box->setIcon(iconOf(m.icon));
  const ui::Button escape = escapeOf(m);
  for (const ButtonLook& look : kButtons) {
    if ((m.buttons & look.button) == 0) continue;
    QPushButton* b = box->addButton(labelOf(look, m.halt), look.role);
    b->setObjectName(ui::buttonName(look.button));
    if (look.button == m.defaultButton) box->setDefaultButton(b);
    if (look.button == escape) box->setEscapeButton(b);
    b->setProperty(kAnswerProperty, static_cast<unsigned>(look.button));
  }
  // The box emits buttonClicked before it finishes, so the button pressed answers first.
  QObject::connect(box, &QMessageBox::buttonClicked, box, [question](QAbstractButton* b) {
    question->answer(static_cast<ui::Button>(b->property(kAnswerProperty).toUInt()));
  });
  // This runs after a click too, as a second answer; it is the first one only when the box closes
  // without a button being clicked.
  QObject::connect(box, &QMessageBox::finished, box,
                   [question] { question->answer(question->message().closingAnswer()); });
  return box;
}

}  // namespace kerv::qt
