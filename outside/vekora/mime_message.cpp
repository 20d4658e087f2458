#include "outside/vekora/mime_message.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/types/textfuncs.h"

namespace vekora {
namespace {

constexpr const char* kCrlf = "\r\n";

bool plainAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80 || c < 0x20) return false;
  }
  return true;
}

std::string headerText(std::string_view s) {
  return plainAscii(s) ? std::string(s) : "=?UTF-8?B?" + base64(s) + "?=";
}

std::string joined(const std::vector<std::string>& addresses) {
  std::string list;
  for (const std::string& a : addresses) list += (list.empty() ? "" : ", ") + a;
  return list;
}

std::string contentType(const std::filesystem::path& file) {
  const std::string ext = kerv::lower(file.extension().string());
  if (ext == ".wmf") return "image/wmf";
  if (ext == ".pdf") return "application/pdf";
  if (ext == ".png") return "image/png";
  if (ext == ".txt" || ext == ".wsy" || ext == ".syt") return "text/plain";
  return "application/octet-stream";
}

std::string wrapped(const std::string& encoded) {
  std::string lines;
  for (std::size_t at = 0; at < encoded.size(); at += 76) lines += encoded.substr(at, 76) + kCrlf;
  return lines;
}

std::string dateHeader() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &utc);
  return text;
}

}  // namespace

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
  }
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned v =
        static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
  }
  return out;
}

MimeText mimeText(const MailMessage& message, const std::string& boundary) {
  std::ostringstream m;
  m << "From: " << message.from << kCrlf;
  if (!message.to.empty()) m << "To: " << joined(message.to) << kCrlf;
  if (!message.cc.empty()) m << "Cc: " << joined(message.cc) << kCrlf;
  m << "Subject: " << headerText(message.subject) << kCrlf;
  m << "Date: " << dateHeader() << kCrlf;
  m << "MIME-Version: 1.0" << kCrlf;
  m << "Content-Type: multipart/mixed; boundary=\"" << boundary << "\"" << kCrlf << kCrlf;
  m << "--" << boundary << kCrlf;
  m << "Content-Type: text/plain; charset=UTF-8" << kCrlf;
  m << "Content-Transfer-Encoding: base64" << kCrlf << kCrlf;
  m << wrapped(base64(message.body));
  for (const std::string& file : message.attachments) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, file};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path path(file);
    const std::string name = headerText(path.filename().string());
    m << "--" << boundary << kCrlf;
    m << "Content-Type: " << contentType(path) << "; name=\"" << name << "\"" << kCrlf;
    m << "Content-Transfer-Encoding: base64" << kCrlf;
    m << "Content-Disposition: attachment; filename=\"" << name << "\"" << kCrlf << kCrlf;
    m << wrapped(base64(bytes));
  }
  m << "--" << boundary << "--" << kCrlf;
  return {m.str(), {}};
}

}  // namespace vekora
