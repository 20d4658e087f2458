#pragma once
// Where the system library's mail goes: an SMTP server when one is configured, else an outbox
// folder of message files.
//
// The settings come from the user's settings file, one "name = value" per line ('#' starts a
// comment): KERV_MAIL_SETTINGS names it, else $XDG_CONFIG_HOME/kerv/mail.conf
// (~/.config/kerv/mail.conf). Environment variables take precedence over the file:
//   smtp_url       KERV_SMTP_URL       smtp://host:587 or smtps://host:465; empty: the outbox
//   smtp_user      KERV_SMTP_USER
//   smtp_password  KERV_SMTP_PASSWORD
//   from           KERV_MAIL_FROM      the sender's address
//   to             KERV_MAIL_TO        the recipient when the caller gives none
//   outbox         KERV_MAIL_OUTBOX    default $XDG_DATA_HOME/kerv/outbox (~/.local/share/...)
// A password is taken from the file only when no one but its owner may read the file (0600);
// it is never written anywhere, logged or shown.
#include <string>

namespace vekora {

struct MailSettings {
  std::string smtpUrl, user, password, from, to, outbox;
};

struct LoadedMailSettings {
  MailSettings settings;
  std::string problem;  // why the settings cannot be used as they are; empty when they can
};

LoadedMailSettings loadMailSettings();

}  // namespace vekora
