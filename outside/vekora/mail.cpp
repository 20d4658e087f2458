/*
 * Turns a page list file into one mail message and delivers it over SMTP or as a file in the
 * outbox. mailPageList works in a fixed order: settings, page list, message fields, MIME text,
 * delivery. The first step that fails puts its reason in the outcome and ends the run.
 * O_ENVIARMAIL runs it and turns the outcome into a message for the user, telling the two
 * deliveries apart by whether sentTo is filled.
 */
#include "outside/vekora/mail.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "outside/vekora/mail_settings.h"
#include "outside/vekora/mime_message.h"
#include "outside/vekora/procedure_titles.h"
#include "outside/vekora/smtp.h"
#include "platform/data/whole_file.h"
#include "platform/types/local_path.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;
using kerv::report::OutputResult;

constexpr const char* kCaption = "Correo";

// Splits at commas and semicolons and drops pieces that are blank, so "a; ,b" gives "a" and "b".
std::vector<std::string> addresses(std::string_view list) {
  std::vector<std::string> found;
  while (!list.empty()) {
    const std::size_t comma = list.find_first_of(",;");
    std::string one = kerv::clip(kerv::left(list.substr(0, comma)));
    if (!one.empty()) found.push_back(std::move(one));
    // The last piece has no separator after it. Without this break, npos + 1 would wrap to 0,
    // nothing would be removed from the list and the loop would not end.
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return found;
}

// The page files the list names, as paths of this system; nullopt when the list is unreadable.
std::optional<std::vector<std::string>> pagesOfList(const std::string& listFile) {
  // An unreadable list gives nullopt and a readable one without pages gives an empty vector;
  // mailPageList reports the two with different messages.
  std::ifstream in(listFile);
  if (!in) return std::nullopt;
  std::vector<std::string> pages;
  std::string line;
  while (std::getline(in, line)) {
    // getline leaves the carriage return of a CRLF line, which would otherwise become part of the
    // file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string name = kerv::clip(line);
    if (name.empty() || name.front() == '#') continue;
    pages.push_back(kerv::localPath(name));
  }
  return pages;
}

// Replaces every byte that is not a letter or digit with '_', so a slash in the process name
// cannot change the folder of the outbox file. The length stays the same.
std::string fileSafe(std::string_view text) {
  std::string safe;
  for (char c : text) safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return safe;
}

// The time goes only to the second, so the process id separates programs running at once and the
// atomic counter separates messages of the same process within one second.
std::string uniqueTag() {
  static std::atomic<unsigned> counter{0};
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string(stamp) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Writes the message to the outbox whole (data::writeWholeFile); private to the user, as mail
// is.
OutputResult writeOutbox(const std::string& folder, std::string_view process,
                         const std::string& text, std::string& written) {
  // With an error code the call reports a failure instead of throwing, so it can be returned as a
  // result. A folder that already exists is no error.
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder))
    return OutputResult::failure("No se pudo crear la bandeja de salida " + folder);
  const std::string name = folder + "/" + uniqueTag() + "-" + fileSafe(process) + ".eml";
  if (!kerv::data::writeWholeFile(name, text, 0600).ok())
    return OutputResult::failure("No se pudo escribir el correo en " + folder);
  // Set only after the write succeeded, so the caller's outboxFile stays empty on failure.
  written = name;
  return {};
}

}  // namespace

MailOutcome mailPageList(std::string_view company, std::string_view to, std::string_view cc,
                         std::string_view subject, std::string_view pageListFile,
                         std::string_view process, std::string_view body) {
  MailOutcome outcome;
  const LoadedMailSettings loaded = loadMailSettings();
  if (!loaded.problem.empty()) {
    outcome.result = OutputResult::failure(loaded.problem);
    return outcome;
  }
  const MailSettings& settings = loaded.settings;
  const std::string listFile = kerv::localPath(kerv::clip(pageListFile));
  const auto pages = pagesOfList(listFile);
  if (!pages) {
    outcome.result = OutputResult::failure("No se pudo leer la lista de páginas " + listFile);
    return outcome;
  }
  if (pages->empty()) {
    outcome.result =
        OutputResult::failure("La lista de páginas " + listFile + " no nombra páginas");
    return outcome;
  }

  MailMessage message;
  // Only a blank `to` brings in the settings' recipient. A `to` holding nothing but separators is
  // not blank and leaves message.to empty.
  message.to = addresses(kerv::clip(to).empty() ? std::string_view(settings.to) : to);
  message.cc = addresses(cc);
  message.from = settings.from.empty() ? "kerv@localhost" : settings.from;
  const std::string clippedCompany = kerv::clip(company);
  message.subject = kerv::clip(subject);
  // With the title "Ventas" and the company "Norte" the subject becomes "Reporte Ventas - Norte";
  // a blank company leaves out the dash too.
  if (message.subject.empty()) {
    message.subject = "Reporte " + procedureTitle(kerv::clip(process));
    if (!clippedCompany.empty()) message.subject += " - " + clippedCompany;
  }
  // A blank body is replaced by the subject, given or built above, so the subject has to be
  // settled first.
  message.body = kerv::clip(body).empty() ? message.subject : std::string(body);
  message.attachments = *pages;

  // Built before the delivery is chosen, so an unreadable page stops the outbox file as well as
  // the SMTP mail.
  const MimeText mime = mimeText(message);
  if (!mime.error.empty()) {
    outcome.result = OutputResult::failure("No se pudo leer la página " + mime.error);
    return outcome;
  }
  // The outbox branch returns before the recipient check below, so a message without recipients
  // can still be filed there.
  if (settings.smtpUrl.empty()) {
    outcome.result = writeOutbox(settings.outbox, process, mime.text, outcome.outboxFile);
    return outcome;
  }
  // The server needs one list of everyone who gets the mail, so To and Cc are joined. An address
  // in both lists stays in twice.
  std::vector<std::string> recipients = message.to;
  recipients.insert(recipients.end(), message.cc.begin(), message.cc.end());
  if (recipients.empty()) {
    outcome.result = OutputResult::failure("No se indicó a quién enviar el correo");
    return outcome;
  }
  outcome.result = sendSmtp(settings, recipients, mime.text);
  if (outcome.result) {
    for (const std::string& r : recipients)
      outcome.sentTo += (outcome.sentTo.empty() ? "" : ", ") + r;
  }
  return outcome;
}

void O_ENVIARMAIL(std::uint8_t, std::string_view company, std::string_view to, std::string_view cc,
                  std::string_view subject, std::string_view pageListFile, std::string_view process,
                  std::uint8_t tellUser, std::string_view body) {
  const MailOutcome outcome = mailPageList(company, to, cc, subject, pageListFile, process, body);
  // The mail has already been tried by now; tellUser decides only whether the outcome is shown.
  if (!tellUser) return;
  if (!outcome.result) {
    kerv::ui::message(outcome.result.message, kCaption, kerv::ui::Warning);
  } else if (!outcome.sentTo.empty()) {
    kerv::ui::message("Se envió el correo a " + outcome.sentTo, kCaption,
                      kerv::ui::Icon::Information);
  } else {
    kerv::ui::message("El correo quedó en la bandeja de salida: " + outcome.outboxFile, kCaption,
                      kerv::ui::Icon::Information);
  }
}

}  // namespace vekora
