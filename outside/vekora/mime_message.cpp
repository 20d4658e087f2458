/*
 * Builds the whole text of a mail in memory with GMime: headers, a text part and the files as
 * base64 attachments. mimeText fills in the headers, hangs the parts under one multipart object
 * and has written() turn the tree into a string. GMime objects are reference counted and a
 * container takes its own reference to what is added, so Owned can drop the local one at the end
 * of its scope. A file that cannot be read ends the build, and its path is returned in place of
 * the text.
 */
#include "outside/vekora/mime_message.h"

#include <gmime/gmime.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/types/textfuncs.h"

namespace vekora {
namespace {

// Drops a GObject reference when it goes out of scope.
template <class T>
struct Owned {
  explicit Owned(T* object) : get(object) {}
  ~Owned() {
    if (get) g_object_unref(get);
  }
  // Two copies would drop the same reference twice, so copying is ruled out.
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  T* get;
};

// GMime must be initialized before its other functions are used; call_once keeps this to a single
// time even when several threads build mails.
void startGmime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

// The extension is compared in lower case, so "P1.WMF" is image/wmf. Unknown extensions get the
// generic binary type. The pointers refer to string literals and stay valid after the return.
std::pair<const char*, const char*> contentType(const std::filesystem::path& file) {
  const std::string ext = kerv::lower(file.extension().string());
  if (ext == ".wmf") return {"image", "wmf"};
  if (ext == ".pdf") return {"application", "pdf"};
  if (ext == ".png") return {"image", "png"};
  if (ext == ".txt" || ext == ".wsy" || ext == ".syt") return {"text", "plain"};
  return {"application", "octet-stream"};
}

void addAddresses(GMimeMessage* message, GMimeAddressType type,
                  const std::vector<std::string>& addresses) {
  // This list belongs to the message and must not be released here, unlike the parsed one below.
  InternetAddressList* list = g_mime_message_get_addresses(message, type);
  for (const std::string& a : addresses) {
    InternetAddressList* parsed = internet_address_list_parse(nullptr, a.c_str());
    // Text that does not parse as an address is left out of the header without an error.
    if (!parsed) continue;
    internet_address_list_append(list, parsed);
    g_object_unref(parsed);
  }
}

// The domain of the sender's address, for the Message-ID.
std::string senderDomain(const std::string& from) {
  const std::size_t at = from.rfind('@');
  std::string domain = at == std::string::npos ? "" : from.substr(at + 1);
  // A sender written with a display name ends in "@host>", so the closing bracket is cut off to
  // leave "host".
  if (const std::size_t close = domain.find('>'); close != std::string::npos) domain.erase(close);
  return domain.empty() ? "kerv.localhost" : domain;
}

GMimeObject* textPart(const std::string& body) {
  GMimeTextPart* part = g_mime_text_part_new_with_subtype("plain");
  g_mime_text_part_set_text(part, body.c_str());
  // Base64 keeps accents and long lines of the body within what mail transport accepts.
  g_mime_part_set_content_encoding(GMIME_PART(part), GMIME_CONTENT_ENCODING_BASE64);
  return GMIME_OBJECT(part);
}

// The file as an attachment; null when it cannot be read.
GMimeObject* filePart(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::filesystem::path path(file);
  const auto [type, subtype] = contentType(path);
  GMimePart* part = g_mime_part_new_with_type(type, subtype);
  // Only the last part of the path is given, so the recipient sees the file name without its
  // folders.
  g_mime_part_set_filename(part, path.filename().string().c_str());
  g_mime_object_set_disposition(GMIME_OBJECT(part), GMIME_DISPOSITION_ATTACHMENT);
  // The stream takes a copy of the bytes, so the part stays valid after `bytes` is gone.
  Owned<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
  // DEFAULT says that the bytes in the stream are not encoded yet; the base64 set on the part
  // below is applied when the message is written.
  Owned<GMimeDataWrapper> content(
      g_mime_data_wrapper_new_with_stream(stream.get, GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(part, content.get);
  g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
  return GMIME_OBJECT(part);
}

std::string written(GMimeMessage* message) {
  GMimeFormatOptions* options = g_mime_format_options_new();
  // Mail uses CRLF line ends, both over SMTP and in message files.
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  g_mime_format_options_set_param_encoding_method(options, GMIME_PARAM_ENCODING_METHOD_RFC2231);
  Owned<GMimeStream> out(g_mime_stream_mem_new());
  g_mime_object_write_to_stream(GMIME_OBJECT(message), options, out.get);
  g_mime_format_options_free(options);
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get));
  // The byte array belongs to the stream, so its contents are copied before `out` is released. The
  // length is passed because the array has no terminating zero.
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

}  // namespace

MimeText mimeText(const MailMessage& message) {
  startGmime();
  Owned<GMimeMessage> mail(g_mime_message_new(TRUE));
  addAddresses(mail.get, GMIME_ADDRESS_TYPE_FROM, {message.from});
  addAddresses(mail.get, GMIME_ADDRESS_TYPE_TO, message.to);
  addAddresses(mail.get, GMIME_ADDRESS_TYPE_CC, message.cc);
  g_mime_message_set_subject(mail.get, message.subject.c_str(), "utf-8");
  GDateTime* now = g_date_time_new_now_utc();
  g_mime_message_set_date(mail.get, now);
  g_date_time_unref(now);
  // The generated identifier is a new string that the message copies, so it is freed here.
  char* id = g_mime_utils_generate_message_id(senderDomain(message.from).c_str());
  g_mime_message_set_message_id(mail.get, id);
  g_free(id);

  Owned<GMimeMultipart> parts(g_mime_multipart_new_with_subtype("mixed"));
  Owned<GMimeObject> text(textPart(message.body));
  g_mime_multipart_add(parts.get, text.get);
  for (const std::string& file : message.attachments) {
    Owned<GMimeObject> attached(filePart(file));
    // Returning from inside the loop is enough to clean up: the Owned objects release the
    // unfinished message and its parts.
    if (!attached.get) return {{}, file};
    g_mime_multipart_add(parts.get, attached.get);
  }
  g_mime_message_set_mime_part(mail.get, GMIME_OBJECT(parts.get));
  return {written(mail.get), {}};
}

}  // namespace vekora
