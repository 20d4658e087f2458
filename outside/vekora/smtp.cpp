/*
 * Sends a finished message to its recipients through libcurl and reports the outcome as an
 * OutputResult. sendSmtp sets up one transfer, and libcurl then calls readMessage repeatedly to
 * fetch the text, with an Upload keeping the position between calls. The call blocks until the
 * transfer ends or times out.
 */
#include "outside/vekora/smtp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace vekora {
namespace {

struct Upload {
  const std::string* text;
  std::size_t sent = 0;
};

// Returns the bytes copied, and 0 once all is sent, which ends the upload: 20000 bytes through a
// 16384-byte buffer go as 16384, 3616 and 0.
std::size_t readMessage(char* buffer, std::size_t size, std::size_t count, void* data) {
  auto* upload = static_cast<Upload*>(data);
  const std::size_t n = std::min(size * count, upload->text->size() - upload->sent);
  std::memcpy(buffer, upload->text->data() + upload->sent, n);
  upload->sent += n;
  return n;
}

// An address that already begins with "<" is kept; an empty one gives "<>".
std::string bracketed(const std::string& address) {
  return !address.empty() && address.front() == '<' ? address : "<" + address + ">";
}

}  // namespace

kerv::report::OutputResult sendSmtp(const MailSettings& settings,
                                    const std::vector<std::string>& recipients,
                                    const std::string& message) {
  static std::once_flag initialised;
  // The global set-up must run once before any handle is made, even when several threads send.
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return kerv::report::OutputResult::failure("No se pudo iniciar el envío de correo");
  curl_slist* list = nullptr;
  for (const std::string& r : recipients) list = curl_slist_append(list, bracketed(r).c_str());
  // libcurl does not copy this list, so it has to live until the transfer is over.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(list, curl_slist_free_all);

  Upload upload{&message};
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, settings.smtpUrl.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  if (!settings.user.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, settings.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, settings.password.c_str());
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  } else {
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  }
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, bracketed(settings.from).c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
  curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
  curl_easy_setopt(c, CURLOPT_READDATA, &upload);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    // The buffer starts empty and stays so when libcurl has no detail to give; the code's general
    // text is used then.
    return kerv::report::OutputResult::failure(std::string("No se pudo enviar el correo: ") +
                                               (*error ? error : curl_easy_strerror(code)));
  }
  return {};
}

}  // namespace vekora
