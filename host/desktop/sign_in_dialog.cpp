/*
 * Shows the sign-in form and keeps it open until a sign-in works or the user cancels. The
 * constructor builds the widgets and wires the sign-in button to attemptSignIn, which checks the
 * database file, opens the database and then signs in. Each check that fails ends in refuse, so
 * the form stays up for another attempt; accept() is reached after the last check. The full URL
 * and the text in the field are kept apart, because the field hides the password of the URL.
 */
#include "host/desktop/sign_in_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "host/desktop/host_settings.h"
#include "host/sign_in.h"
#include "platform/data/database.h"

namespace kerv::host::desktop {
namespace {

// Kerv's strings are UTF-8 bytes; toUtf8 also trims the ends, so a pasted name with stray spaces
// still matches.
QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }
std::string toUtf8(const QString& text) { return text.trimmed().toStdString(); }

// The file of an SQLite URL; empty for a PostgreSQL one.
std::filesystem::path sqliteFile(const std::string& url) {
  // An empty path tells attemptSignIn to skip its file check. "sqlite:kerv.db" and "kerv.db" both
  // give "kerv.db".
  if (data::isPostgresUrl(url)) return {};
  constexpr std::string_view prefix = "sqlite:";
  return url.starts_with(prefix) ? url.substr(prefix.size()) : url;
}

}  // namespace

SignInDialog::SignInDialog(std::string database, QWidget* parent)
    : QDialog(parent), proposed_(std::move(database)) {
  setObjectName("signIn");
  setWindowTitle("Ingreso");

  database_ = new QLineEdit(fromUtf8(shownDatabase(proposed_)));
  database_->setObjectName("database");
  database_->setMinimumWidth(360);
  database_->setToolTip("Archivo SQLite (kerv.db) o postgresql://usuario@servidor/base");
  user_ = new QLineEdit;
  user_->setObjectName("user");
  user_->setMaxLength(30);
  password_ = new QLineEdit;
  password_->setObjectName("password");
  password_->setEchoMode(QLineEdit::Password);
  message_ = new QLabel;
  message_->setObjectName("message");
  message_->setWordWrap(true);
  message_->setStyleSheet("color: #b00020;");
  message_->hide();

  auto* form = new QFormLayout;
  form->addRow("&Base de datos :", database_);
  form->addRow("&Usuario :", user_);
  form->addRow("&Contraseña :", password_);

  auto* buttons = new QDialogButtonBox;
  signIn_ = buttons->addButton("&Ingresar", QDialogButtonBox::AcceptRole);
  signIn_->setObjectName("signInButton");
  signIn_->setDefault(true);
  QPushButton* cancel = buttons->addButton("&Cancelar", QDialogButtonBox::RejectRole);
  cancel->setObjectName("cancelButton");
  // The click goes to attemptSignIn, not to accept(), so pressing the button cannot close the
  // dialog by itself.
  connect(signIn_, &QPushButton::clicked, this, &SignInDialog::attemptSignIn);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The widgets were made without a parent; this layout belongs to the dialog and hands them over
  // to it, so Qt deletes them with the dialog.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(message_);
  layout->addWidget(buttons);
  user_->setFocus();
}

std::string SignInDialog::chosenDatabase() const {
  const std::string typed = toUtf8(database_->text());
  // Unchanged text stands for the proposed URL with its password. Once edited, the text is taken
  // as typed, so a password needed in the URL must be typed too.
  return typed == shownDatabase(proposed_) ? proposed_ : typed;
}

void SignInDialog::attemptSignIn() {
  // Set before the checks, so database() also tells of a refused attempt.
  attempted_ = chosenDatabase();
  if (attempted_.empty()) return refuse("Indique la base de datos.");
  const std::filesystem::path file = sqliteFile(attempted_);
  // Checked before opening, since SQLite can create a missing file and a mistyped name would then
  // look like an empty database.
  if (!file.empty() && !std::filesystem::exists(file)) {
    return refuse(QString("No existe la base de datos %1. Créela con: kerv init-db --demo --db %1")
                      .arg(QString::fromStdString(file.string())));
  }
  data::openDatabase(attempted_);
  if (const data::Driver& db = data::connection(); !db.connected())
    return refuse("No se pudo abrir la base de datos: " + fromUtf8(db.lastMessage()));
  // The password skips toUtf8: spaces at its ends may be part of it.
  const SignInResult result = signIn(toUtf8(user_->text()), password_->text().toStdString());
  if (!result.ok) return refuse(fromUtf8(result.message));
  accept();
}

void SignInDialog::refuse(const QString& message) {
  message_->setText(message);
  message_->show();
  password_->clear();
  password_->setFocus();
}

}  // namespace kerv::host::desktop
