#pragma once
// Mail of a report's pages.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/report/output_result.h"

namespace vekora {

struct MailOutcome {
  kerv::report::OutputResult result;
  std::string sentTo;      // the recipients, when sent over SMTP
  std::string outboxFile;  // the message file, when written to the outbox
};

// Mails the page files the page list file names (suite-style names are mapped to paths of
// this system; the list's first line, the report's layout template, names no page), as one
// message with the pages attached: over SMTP when the mail settings name a server, else as
// a message file (.eml) in the outbox folder, written whole under a temporary name first.
// `to` and `cc` are comma-separated addresses; without `to` the settings' recipient is used.
// The subject, when not given, is "Reporte " and the process's title, with the company after
// " - ".
// A mail that cannot be sent (no list, a missing page, no recipient for the server, a
// refused connection) is not sent and says why.
MailOutcome mailPageList(std::string_view company, std::string_view to, std::string_view cc,
                         std::string_view subject, std::string_view pageListFile,
                         std::string_view process, std::string_view body);

// The system library's mail operation: mailPageList with the arguments in the suite's order.
// When `tellUser` is not 0 the user is told where the mail went, or why it could not be sent.
// The first byte selects nothing.
void O_ENVIARMAIL(std::uint8_t, std::string_view company, std::string_view to, std::string_view cc,
                  std::string_view subject, std::string_view pageListFile, std::string_view process,
                  std::uint8_t tellUser, std::string_view body);

}  // namespace vekora
