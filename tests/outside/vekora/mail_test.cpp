// Mail of a report's pages: to the outbox, over SMTP, and the mails that cannot go.
#include "outside/vekora/mail.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "outside/vekora/mime_message.h"
#include "outside/vekora/procedure_titles.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

// Encodes each three bytes as four digits and puts in no line breaks, so the result can be
// searched for in a message only while it fits on one encoded line. The page texts used here are
// 10 bytes, or 16 digits.
std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to unsigned char keeps a byte above 0x7F from becoming negative where char is
    // signed, which would set the higher bits of v.
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    // A missing second or third byte becomes '='. The last group of "pagina dos" is the single
    // byte 's', 0x73: its top six bits are 28, 'c', the other two give 48, 'w', and the group ends
    // as "cw==".
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

// What Python's mail parser reads in a message file: one "name: value" line per header and
// per attachment, or the parser's complaint.
std::string parsedByPython(const fs::path& message) {
  // The script and its output go beside the message, inside the test's folder, so TearDown removes
  // them too.
  const fs::path script = message.parent_path() / "read_mail.py";
  const fs::path out = message.parent_path() / "read_mail.out";
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before Python runs it. Its decode('ascii') raises an error on any byte that is not ASCII,
  // which makes the command fail.
  std::ofstream(script) << R"(import email, email.policy, email.utils, sys
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)
for name in ('From', 'To', 'Subject', 'Message-ID'):
    print(name + ': ' + str(m[name]))
print('Date: ' + email.utils.parsedate_to_datetime(m['Date']).strftime('%Y'))
print('Defects: ' + str(len(m.defects) + sum(len(p.defects) for p in m.walk())))
raw = open(sys.argv[1], 'rb').read().decode('ascii')
print('Longest line: ' + str(max(len(l) for l in raw.split('\r\n'))))
print('Longest word: ' + str(max([len(w) for w in raw.split() if w.startswith('=?')] + [0])))
for part in m.iter_attachments():
    print('Attachment: ' + part.get_filename() + ' = ' + part.get_content().decode())
)";
  const std::string command =
      "python3 " + script.string() + " " + message.string() + " > " + out.string() + " 2>&1";
  // Errors go to the same file as the answers, so a Python traceback ends up in the text the
  // caller prints on failure.
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An SMTP server of one conversation that accepts whatever it is sent.
class FakeSmtpServer {
 public:
  // The port is left at 0, so the system picks a free one. The socket listens before the thread
  // starts, so a client may connect as soon as the constructor returns, even if accept has not
  // been reached.
  FakeSmtpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    // Reads back the port the system chose, which url() hands to the client.
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { converse(); });
  }
  ~FakeSmtpServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    // When no client ever came, the thread is still waiting in accept. The shutdown above makes
    // accept return with an error, and without it this join would not end.
    thread_.join();
  }
  std::string url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }
  // What the client said, commands and message, once the conversation is over.
  std::string transcript() {
    // Waits for the client to quit or hang up. After the join no thread writes transcript_, so it
    // can be read without a lock.
    thread_.join();
    // The destructor joins thread_ again, and joining a thread twice throws. This empty thread
    // gives it something to join.
    thread_ = std::thread([] {});
    return transcript_;
  }

 private:
  void converse() {
    const int c = ::accept(listener_, nullptr, nullptr);
    if (c < 0) return;
    // The '!' uses the result of write, which some compilers warn about even under a plain cast to
    // void.
    auto say = [c](const char* text) { (void)!::write(c, text, std::strlen(text)); };
    say("220 fake ESMTP\r\n");
    // A read may end in the middle of a line or bring several at once, so bytes gather here until
    // a full piece can be cut off.
    std::string pending;
    bool inData = false;
    char buffer[4096];
    for (ssize_t n; (n = ::read(c, buffer, sizeof buffer)) > 0;) {
      pending.append(buffer, static_cast<std::size_t>(n));
      // The terminator is chosen anew on each turn, because a piece may switch between commands,
      // which end at a line break, and the message, which ends at a lone dot on its line.
      for (std::size_t end;
           (end = pending.find(inData ? "\r\n.\r\n" : "\r\n")) != std::string::npos;) {
        const std::string piece = pending.substr(0, end);
        // The terminator goes too: "DATA\r\n" gives a piece of 4 characters and takes 6 from
        // pending.
        pending.erase(0, end + (inData ? 5 : 2));
        transcript_ += piece + "\n";
        if (inData) {
          inData = false;
          say("250 queued\r\n");
        } else if (piece.starts_with("EHLO")) {
          // A dash after the code says that more lines follow; the line with a space is the last
          // of the reply.
          say("250-fake\r\n250 OK\r\n");
        } else if (piece.starts_with("DATA")) {
          inData = true;
          say("354 go on\r\n");
        } else if (piece.starts_with("QUIT")) {
          say("221 bye\r\n");
          ::close(c);
          return;
        } else {
          // MAIL, RCPT and whatever else comes are accepted without being looked at.
          say("250 OK\r\n");
        }
      }
    }
    ::close(c);
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::string transcript_;
};

class MailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kerv-mail-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left. Some tests check that no
    // outbox exists, so a leftover would fail them.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "R");
    ::setenv("KERV_DRIVE_R", (folder_ / "R").c_str(), 1);
    ::setenv("KERV_MAIL_SETTINGS", settings().c_str(), 1);
    ::setenv("KERV_MAIL_OUTBOX", (folder_ / "outbox").c_str(), 1);
    // Takes away mail variables set in the environment of whoever runs the tests, so no mail goes
    // to a real server or address.
    for (const char* v : {"KERV_SMTP_URL", "KERV_SMTP_USER", "KERV_SMTP_PASSWORD", "KERV_MAIL_TO",
                          "KERV_MAIL_FROM"})
      ::unsetenv(v);
    std::ofstream(folder_ / "R" / "CIG001.wmf", std::ios::binary) << "pagina uno";
    std::ofstream(folder_ / "R" / "CIG002.wmf", std::ios::binary) << "pagina dos";
    // The list opens with the report's structure and then names one page file per line. Drive R:
    // is the test's R folder, through KERV_DRIVE_R.
    std::ofstream(folder_ / "R" / "CIG.wsy")
        << "#REPORT,AT(344,1854,7875,8708),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,281)\n"
        << "R:\\CIG001.wmf\nR:\\CIG002.wmf\n";
  }
  void TearDown() override {
    for (const char* v :
         {"KERV_DRIVE_R", "KERV_MAIL_SETTINGS", "KERV_MAIL_OUTBOX", "KERV_SMTP_URL"})
      ::unsetenv(v);
    fs::remove_all(folder_);
  }
  std::string settings() const { return (folder_ / "mail.conf").string(); }
  // The permissions replace the file's earlier ones, and they are set after the text is written
  // and the stream closed.
  void writeSettings(const std::string& text, fs::perms perms) const {
    std::ofstream(settings()) << text;
    fs::permissions(settings(), perms);
  }
  // With no recipient given, the address must come from the settings.
  static MailOutcome mail(std::string_view to = "") {
    return mailPageList("EMPRESA DEMO", to, "", "", "R:\\CIG.wsy", "Kerv:RptPreContableCIG", "");
  }

  fs::path folder_;
};

TEST_F(MailTest, WithoutAServerTheMessageGoesToTheOutboxWithThePagesAttached) {
  writeSettings("# buzón\nfrom = kerv@empresa.co\nto = contador@empresa.co\n",
                fs::perms::owner_read | fs::perms::owner_write);
  const MailOutcome sent = mail();
  ASSERT_TRUE(sent.result) << sent.result.message;
  ASSERT_TRUE(fs::exists(sent.outboxFile));
  EXPECT_EQ(fs::path(sent.outboxFile).extension(), ".eml");
  // Neither the group nor others may read the stored mail.
  EXPECT_EQ(
      fs::status(sent.outboxFile).permissions() & (fs::perms::group_all | fs::perms::others_all),
      fs::perms::none);
  std::ifstream in(sent.outboxFile);
  // The parentheses around the first iterator are needed: without them this line would declare a
  // function.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("From: kerv@empresa.co\r\n"), std::string::npos);
  EXPECT_NE(text.find("To: contador@empresa.co\r\n"), std::string::npos);
  // No title source is set here, so the subject shows the procedure's own name.
  EXPECT_NE(text.find("Subject: Reporte Kerv:RptPreContableCIG - EMPRESA DEMO\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("CIG002.wmf"), std::string::npos);
  EXPECT_NE(text.find(base64("pagina dos")), std::string::npos);
  // The structure at the head of the list is not a page and does not travel with the mail.
  EXPECT_EQ(text.find("#REPORT"), std::string::npos);
}

// The message as a mail reader takes it: headers a parser reads without defects, the subject
// with the procedure's title folded in encoded words, an English date whatever the locale,
// a Message-ID, and a file name that is not plain ASCII given back whole.
TEST_F(MailTest, AMailReaderReadsTheMessageWhole) {
  writeSettings("from = kerv@empresa.co\nto = contador@empresa.co\n",
                fs::perms::owner_read | fs::perms::owner_write);
  std::ofstream(folder_ / "R" / "Órdenes contabilizadas.wmf", std::ios::binary) << "página";
  // Replaces the list from SetUp, so this mail has the accented file as its one page.
  std::ofstream(folder_ / "R" / "CIG.wsy") << "#REPORT\nR:\\Órdenes contabilizadas.wmf\n";
  setProcedureTitleSource([](std::string_view key) {
    return key == "Kerv:RptPreContableCIG"
               ? std::string("Contabilización de Comprobantes de Órdenes de Pago y de Cobro")
               : std::string();
  });
  // Under this locale strftime would write Spanish day and month names, which a mail date may not
  // have.
  std::setlocale(LC_ALL, "es_CO.UTF-8");
  const MailOutcome sent = mailPageList("Compañía Andina de Comercialización S.A.S.", "", "", "",
                                        "R:\\CIG.wsy", "Kerv:RptPreContableCIG", "");
  std::setlocale(LC_ALL, "C");
  // The title source and the locale outlast the test, so both are put back before the first
  // ASSERT, which leaves the test when it fails.
  setProcedureTitleSource({});
  ASSERT_TRUE(sent.result) << sent.result.message;

  const std::string read = parsedByPython(sent.outboxFile);
  EXPECT_NE(read.find("Subject: Reporte Contabilización de Comprobantes de Órdenes de Pago y de "
                      "Cobro - Compañía Andina de Comercialización S.A.S.\n"),
            std::string::npos)
      << read;
  EXPECT_NE(read.find("From: kerv@empresa.co\nTo: contador@empresa.co\n"), std::string::npos)
      << read;
  // The addresses above print without angle brackets, so this ending can come only from the
  // Message-ID.
  EXPECT_NE(read.find("@empresa.co>\n"), std::string::npos) << "a Message-ID: " << read;
  EXPECT_NE(read.find("Date: 20"), std::string::npos) << read;
  EXPECT_NE(read.find("Defects: 0\n"), std::string::npos) << read;
  EXPECT_NE(read.find("Attachment: Órdenes contabilizadas.wmf = página\n"), std::string::npos)
      << read;
  const std::size_t longestLine = read.find("Longest line: ");
  // Without this check npos + 14 would wrap round to 13 and a number would be read from the wrong
  // place.
  ASSERT_NE(longestLine, std::string::npos) << read;
  // The label is 14 characters long, so the number starts right after it, and stoi stops at the
  // line's end. Mail lines should hold at most 78 characters, not counting the line break.
  EXPECT_LE(std::stoi(read.substr(longestLine + 14)), 78) << read;
  const std::size_t longestWord = read.find("Longest word: ");
  ASSERT_NE(longestWord, std::string::npos) << read;
  // The standard for encoded words limits each to 75 characters, so a long subject has to be split
  // into several.
  EXPECT_LE(std::stoi(read.substr(longestWord + 14)), 75) << read;
}

TEST_F(MailTest, OverSmtpTheServerReceivesTheMessage) {
  FakeSmtpServer server;
  ::setenv("KERV_SMTP_URL", server.url().c_str(), 1);
  // The addresses come in one string, and each must reach the server as a recipient of its own.
  const MailOutcome sent = mail("ana@empresa.co, luis@empresa.co");
  ASSERT_TRUE(sent.result) << sent.result.message;
  EXPECT_EQ(sent.sentTo, "ana@empresa.co, luis@empresa.co");
  const std::string said = server.transcript();
  EXPECT_NE(said.find("RCPT TO:<ana@empresa.co>"), std::string::npos);
  EXPECT_NE(said.find("RCPT TO:<luis@empresa.co>"), std::string::npos);
  EXPECT_NE(said.find(base64("pagina uno")), std::string::npos);
  // A mail that went to the server leaves no copy in the outbox.
  EXPECT_FALSE(fs::exists(folder_ / "outbox"));
}

TEST_F(MailTest, AMailThatCannotGoSaysWhy) {
  // The group may read this file, which holds a password, so the mail is refused. The message
  // names the permissions wanted and must not repeat the password.
  writeSettings("smtp_url = smtp://127.0.0.1:1\nsmtp_user = ana\nsmtp_password = s3creta\n",
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  MailOutcome refused = mail("ana@empresa.co");
  EXPECT_FALSE(refused.result);
  EXPECT_NE(refused.result.message.find("0600"), std::string::npos);
  EXPECT_EQ(refused.result.message.find("s3creta"), std::string::npos);

  writeSettings("smtp_url = smtp://127.0.0.1:1\n", fs::perms::owner_read | fs::perms::owner_write);
  // Neither the call nor the settings name a recipient.
  EXPECT_EQ(mail().result.message, "No se indicó a quién enviar el correo");
  // Nothing is expected to listen on port 1, so the connection fails.
  EXPECT_NE(mail("ana@empresa.co").result.message.find("No se pudo enviar el correo"),
            std::string::npos);

  // The server still cannot be reached, yet the page is what the message complains of: the pages
  // are read before the sending is tried.
  fs::remove(folder_ / "R" / "CIG002.wmf");
  EXPECT_NE(mail("ana@empresa.co").result.message.find("No se pudo leer la página"),
            std::string::npos);
  fs::remove(folder_ / "R" / "CIG.wsy");
  EXPECT_NE(mail("ana@empresa.co").result.message.find("No se pudo leer la lista de páginas"),
            std::string::npos);
  // A mail that fails is not put in the outbox instead.
  EXPECT_FALSE(fs::exists(folder_ / "outbox"));
}

}  // namespace
}  // namespace vekora
