#pragma once
// A mail as an Internet message (MIME): a text part and the files attached, each in base64.
#include <optional>
#include <string>
#include <vector>

namespace vekora {

struct MailMessage {
  std::string from;
  std::vector<std::string> to, cc;
  std::string subject;                   // UTF-8; encoded in the header when it is not plain ASCII
  std::string body;                      // UTF-8 text
  std::vector<std::string> attachments;  // files, attached under their own names
};

struct MimeText {
  std::string text;   // the message, lines ended by CRLF; empty when a file could not be read
  std::string error;  // the file that could not be read
};

// The message with the files read now. `boundary` separates the parts (it must not occur in
// the text part; base64 never contains it).
MimeText mimeText(const MailMessage& message, const std::string& boundary);

std::string base64(std::string_view bytes);

}  // namespace vekora
