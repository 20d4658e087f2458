#pragma once
// The sign-in of the desktop: the database (an SQLite file or a PostgreSQL URL), the user and
// his password. The dialog closes accepted only when the user signed in; a refused sign-in
// says why and lets the user try again.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kerv::host::desktop {

class SignInDialog : public QDialog {
  Q_OBJECT
 public:
  // The database field proposes `database`, shown without its password.
  explicit SignInDialog(std::string database, QWidget* parent = nullptr);

  // The database of the last attempt (the URL in full).
  const std::string& database() const { return attempted_; }

 private:
  void attemptSignIn();
  std::string chosenDatabase() const;
  void refuse(const QString& message);

  std::string proposed_;
  std::string attempted_;
  QLineEdit* database_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* signIn_ = nullptr;
};

}  // namespace kerv::host::desktop
