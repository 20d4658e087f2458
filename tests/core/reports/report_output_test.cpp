// The output routines every report shares: destinations, page export, text line, look.
#include "core/report_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "outside/zunel/globals.h"
#include "platform/report/metafile.h"

namespace kerv::core {
namespace {

namespace fs = std::filesystem;

// "Disco" must match in its exact letter case, while the other names match in any case. Trailing
// blanks are ignored but inner ones count, so "METAFILE " is found and "Meta File" is not. An
// unknown or empty name falls back to the screen.
TEST(Destination, NamesAndTheirLetterCase) {
  const std::pair<const char*, Destination> cases[] = {
      {"Disco", Destination::Disco},       {"Disco    ", Destination::Disco},
      {"disco", Destination::Screen},      {"DISCO", Destination::Screen},
      {"Archivo", Destination::Archivo},   {"aRCHIVO", Destination::Archivo},
      {"MetaFile", Destination::MetaFile}, {"METAFILE ", Destination::MetaFile},
      {"email", Destination::Email},       {"EMail", Destination::Email},
      {"Pantalla", Destination::Screen},   {"", Destination::Screen},
      {"Meta File", Destination::Screen},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(destinationOf(name), expected) << name;
}

// The first four numbers fill the report area and the fifth becomes the detail height; the paper
// size does not come from the arguments.
TEST(LayoutTemplate, WritesTheAreaAndTheDetailHeight) {
  EXPECT_EQ(layoutTemplate(344, 1854, 7875, 8708, 281),
            "#REPORT,AT(344,1854,7875,8708),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,281)");
}

// Stacks the texts 200 apart, the first at y 200 and the second at 400. Items keep the order of
// the texts, so items[1] is the second text given.
report::Page pageWith(std::vector<std::string> texts) {
  report::Page page;
  int y = 0;
  for (std::string& t : texts) {
    report::TextItem item;
    item.y = y += 200;
    item.width = 3000;
    item.height = 200;
    item.text = std::move(t);
    page.items.emplace_back(std::move(item));
  }
  return page;
}

// A missing file gives no lines rather than an error.
std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Read in binary so that the comparison with the metafile sees the bytes unchanged; a missing file
// gives an empty string.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kTemplate = layoutTemplate(344, 1906, 7875, 8656, 146);

// The stem written the suite's way, on a drive that stands for the test's folder.
class PageExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // and anything left under that name is removed first.
    folder_ = fs::temp_directory_path() / ("kerv-pages-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    // The outbox must exist before outboxFiles() counts it, since directory_iterator throws on a
    // missing folder.
    fs::create_directories(folder_ / "outbox");
    ::setenv("KERV_DRIVE_R", folder_.c_str(), 1);
    ::setenv("KERV_MAIL_SETTINGS", (folder_ / "no-settings").c_str(), 1);
    ::setenv("KERV_MAIL_OUTBOX", (folder_ / "outbox").c_str(), 1);
    ::unsetenv("KERV_SMTP_URL");
    run_.layoutTemplate = kTemplate;
    // The R: drive stands for folder_ through KERV_DRIVE_R, so this stem leads to the Salida
    // folder where out() looks.
    run_.stem = "R:\\Salida\\CIG";
    fs::create_directories(folder_ / "Salida");
    // The mail test expects this name in the subject.
    VEK::PROCESO = "Kerv:RptPrueba";
  }
  void TearDown() override {
    ::unsetenv("KERV_DRIVE_R");
    ::unsetenv("KERV_MAIL_SETTINGS");
    ::unsetenv("KERV_MAIL_OUTBOX");
    fs::remove_all(folder_);
  }
  // Three pages, the second with nothing but blanks.
  static report::PageList threePages() {
    return report::PageList({pageWith({"Uno", "Pagina xxxxx de xxxxx"}), pageWith({"   "}),
                             pageWith({"Tres", "Pagina xxxxx de xxxxx"})});
  }
  fs::path out(const char* name) const { return folder_ / "Salida" / name; }
  std::size_t outboxFiles() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder_ / "outbox"), fs::directory_iterator()));
  }

  fs::path folder_;
  ReportRun run_;
};

TEST_F(PageExportTest, AnEmptyPageIsSkippedAndTheNumberingClosesUp) {
  run_.destination = Destination::MetaFile;
  report::PageList pages = threePages();
  EXPECT_EQ(ExportReportPages(run_, pages), 2);

  // The expected bytes are made after the export, which numbers the pages in place, so a match
  // shows that the files hold the numbered text.
  EXPECT_EQ(bytesOf(out("CIG001.wmf")), report::metafileBytes(pages.pages()[0]));
  // The third page is stored under number 002 because the blank second page uses up no file
  // number.
  EXPECT_EQ(bytesOf(out("CIG002.wmf")), report::metafileBytes(pages.pages()[2]));
  EXPECT_FALSE(fs::exists(out("CIG003.wmf")));
  EXPECT_EQ(linesOf(out("CIG.wsy")), (std::vector<std::string>{kTemplate, "R:\\Salida\\CIG001.wmf",
                                                               "R:\\Salida\\CIG002.wmf"}));
  // Every preview page is numbered over all pages, the empty one too.
  EXPECT_EQ(std::get<report::TextItem>(pages.pages()[2].items[1]).text, "Pagina 3 de 3");
  EXPECT_EQ(outboxFiles(), 0u);
}

TEST_F(PageExportTest, EmailMailsTheStoredPagesAndNothingWhenNoPageIsKept) {
  run_.destination = Destination::Email;
  // Two kinds of empty page: one with only a blank text and one without items.
  report::PageList empty({pageWith({" "}), pageWith({})});
  EXPECT_EQ(ExportReportPages(run_, empty), 0);
  EXPECT_FALSE(fs::exists(out("CIG.wsy")));
  EXPECT_EQ(outboxFiles(), 0u);

  report::PageList pages = threePages();
  EXPECT_EQ(ExportReportPages(run_, pages), 2);
  // An ASSERT, because the next line dereferences the first outbox entry, which does not exist in
  // an empty folder.
  ASSERT_EQ(outboxFiles(), 1u);
  const std::string mail = bytesOf(fs::directory_iterator(folder_ / "outbox")->path());
  EXPECT_NE(mail.find("Subject: Reporte Kerv:RptPrueba"), std::string::npos);
  EXPECT_NE(mail.find("CIG001.wmf"), std::string::npos);
  EXPECT_NE(mail.find("CIG002.wmf"), std::string::npos);
  EXPECT_EQ(mail.find("CIG003.wmf"), std::string::npos);
}

TEST_F(PageExportTest, TheOlderFormStoresMetaFilePagesOnlyWithoutNumberingOrMail) {
  run_.pageExport = PageExport::MetaFileOnly;
  run_.destination = Destination::Email;
  report::PageList pages = threePages();
  // With the older form Email stores nothing and returns 0. The same page list can then serve the
  // second export, its placeholders still untouched.
  EXPECT_EQ(ExportReportPages(run_, pages), 0);
  EXPECT_EQ(outboxFiles(), 0u);
  EXPECT_FALSE(fs::exists(out("CIG001.wmf")));

  run_.destination = Destination::MetaFile;
  EXPECT_EQ(ExportReportPages(run_, pages), 2);
  EXPECT_EQ(std::get<report::TextItem>(pages.pages()[0].items[1]).text, "Pagina xxxxx de xxxxx");
  // The template line and two page names: the blank page is skipped in this form too.
  EXPECT_EQ(linesOf(out("CIG.wsy")).size(), 3u);
}

TEST_F(PageExportTest, TheTextFileIsMadeAnewAndTakesOneLinePerRecordStep) {
  run_.destination = Destination::Archivo;
  { std::ofstream(out("CIG.syt")) << "de una corrida anterior\n"; }
  CreateReportTextFile(run_);
  // Each field is followed by a comma, so the empty first one gives the leading comma. The account
  // loses its trailing blanks, -1234.5 is zero-filled to 15 characters with the sign in front, and
  // makeDate(3, 9, 2024) is written 09.03.2024, its first two arguments swapped.
  WriteReportTextLine(run_,
                      {"", "11050501  ", amountField(-1234.5), dateField(makeDate(3, 9, 2024))});
  CloseReportTextFile(run_);
  EXPECT_EQ(linesOf(out("CIG.syt")),
            std::vector<std::string>{",11050501,-00000001234.50,09.03.2024,"});

  // With another destination the write does nothing, so the file keeps its single line.
  run_.destination = Destination::Screen;
  WriteReportTextLine(run_, {"no"});
  EXPECT_EQ(linesOf(out("CIG.syt")).size(), 1u);
}

TEST(ApplyReportSettings, FontOrientationAndALogoThatExists) {
  report::Report r;
  r.pageHeader.add(report::image(std::string(kLogoControl), 0, 0, 500, 500));
  r.pageHeader.add(report::fixedText(0, 0, 100, 100, "x"));
  // The path does not exist, so the logo control must end with an empty text.
  VEK::LOGO = "/no/such/logo.png";
  VEK::SLCFONT = 1;
  VEK::TYPEFACE = "Courier New";
  VEK::FONTSIZE = 8;
  VEK::FONTCOLOR = 0x0000FF;  // red, written blue-green-red
  // The two values share no bits, so both survive in the sum, 4796, and come out as bold and
  // italic.
  VEK::FONTSTYLE = 700 | 0x1000;
  VEK::LANDSCAPE = 1;
  ApplyReportSettings(r);
  EXPECT_EQ(r.findControl(kLogoControl)->text, "");
  const report::Font& font = *r.pageHeader.controls[1].font;
  EXPECT_EQ(font.face, "Courier New");
  EXPECT_EQ(font.points, 8);
  EXPECT_EQ(font.color, 0xFF0000u);
  EXPECT_EQ(font.style, report::kBold | report::kItalic);
  EXPECT_EQ(r.orientation, report::Orientation::Landscape);
  // These globals outlive the test, so the font choice, orientation and logo are turned off again
  // for whatever runs next in the process.
  VEK::SLCFONT = 0;
  VEK::LANDSCAPE = 0;
  VEK::LOGO = "";
}

}  // namespace
}  // namespace kerv::core
