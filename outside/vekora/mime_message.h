#pragma once
// A mail as an Internet message (MIME, built with GMime): a Message-ID, a Date in the form
// RFC 5322 gives (English names, whatever the locale), the subject in encoded words folded
// to the line limit, a text part and the files attached in base64 under their names (RFC
// 2231 parameters for names that are not plain ASCII).
#include <string>
#include <vector>

namespace vekora {

struct MailMessage {
  std::string from;
  std::vector<std::string> to, cc;
  std::string subject;                   // UTF-8
  std::string body;                      // UTF-8 text
  std::vector<std::string> attachments;  // files, attached under their own names
};

struct MimeText {
  std::string text;   // the message, lines ended by CRLF; empty when a file could not be read
  std::string error;  // the file that could not be read
};

// The message with the files read now.
MimeText mimeText(const MailMessage& message);

}  // namespace vekora
