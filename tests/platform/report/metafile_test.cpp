/*
 * Checks the bytes of a Windows metafile made from a report page, first field by field and then
 * through a separate reader program. One sample page, which draws its own logo file, feeds the
 * header and reader tests, while the text test builds a page with a single item. The reader test
 * needs wmf2svg on the PATH and leaves its files in the temporary folder.
 */
#include "platform/report/metafile.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/report/windows1252.h"

namespace kerv::report {
namespace {

namespace fs = std::filesystem;

// A file name of this test process's own in the temporary folder.
fs::path scratch(const std::string& name) {
  return fs::path(testing::TempDir()) / ("kerv-report-" + std::to_string(::getpid()) + "-" + name);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Low byte first: the bytes D7 CD read as 0xCDD7. The casts stop bytes from 0x80 up from turning
// negative, and at + 1 must lie inside the string.
unsigned word(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

fs::path writeLogo() {
  const fs::path path = scratch("logo.png");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5, 3);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, 0.5);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  return path;
}

// Converts the metafile with libwmf's wmf2svg, an independent reader; returns the SVG, or
// fails the test when the reader rejects the file.
std::string readBack(const fs::path& wmf) {
  const fs::path svg = fs::path(wmf).replace_extension(".svg");
  const std::string command = "wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code, so it is taken apart here. A failed
  // expectation does not stop the function, and a missing SVG then reads as an empty string.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return readFile(svg);
}

Page reportPage() {
  Page page;
  const Font garamond{"Garamond", 12, 0x000080, kBold};
  page.items.push_back(TextItem{344, 300, 4000, 250, "Empresa de prueba", garamond, Align::Left});
  page.items.push_back(TextItem{5000, 300, 3000, 250, "Página 1 de 3", {}, Align::Right});
  page.items.push_back(TextItem{
      344, 800, 4000, 200, "Ubicación", {"Arial", 8, 0, kItalic | kUnderline}, Align::Center});
  page.items.push_back(TextItem{344,
                                1100,
                                4000,
                                200,
                                "Total Debitos :",
                                {"Courier New", 9, 0xFF0000, kRegular},
                                Align::Left});
  page.items.push_back(LineItem{344, 1500, 8219, 1500, 10, 0});
  page.items.push_back(BoxItem{344, 1600, 3000, 500, 10, 0, true, 0xEEEEEE});
  page.items.push_back(BoxItem{4000, 1600, 3000, 500, 0, 0, true, 0xDDDDDD});
  // The item holds a file name, so the logo must be on disk before the page is converted.
  page.items.push_back(ImageItem{7000, 200, 1000, 600, writeLogo().string()});
  return page;
}

TEST(Metafile, HeadersDescribeTheFile) {
  const std::string wmf = metafileBytes(reportPage());
  ASSERT_GT(wmf.size(), 40u);
  EXPECT_EQ(word(wmf, 0), 0xCDD7u);
  EXPECT_EQ(word(wmf, 2), 0x9AC6u);
  EXPECT_EQ(word(wmf, 10), 8500u);   // bounding box right
  EXPECT_EQ(word(wmf, 12), 11000u);  // bounding box bottom
  EXPECT_EQ(word(wmf, 14), 1000u);   // units per inch
  // The checksum is the XOR of the ten words before it, at bytes 0 to 18.
  unsigned checksum = 0;
  for (std::size_t at = 0; at < 20; at += 2) checksum ^= word(wmf, at);
  EXPECT_EQ(word(wmf, 20), checksum);
  // This 32-bit size counts words and leaves out the 22 bytes of the placeable header in front.
  const std::size_t words = word(wmf, 28) | word(wmf, 30) << 16;
  EXPECT_EQ(22 + 2 * words, wmf.size());
  EXPECT_EQ(wmf.substr(wmf.size() - 6), std::string("\3\0\0\0\0\0", 6));  // the EOF record
}

TEST(Metafile, AnIndependentReaderShowsThePagesTexts) {
  const fs::path file = scratch("pagina.wmf");
  ASSERT_TRUE(writeMetafile(reportPage(), file.string()));
  const std::string svg = readBack(file);
  // The accented letters are left out of the searched pieces, so the check does not depend on how
  // the SVG writes them.
  for (const char* text : {"Empresa de prueba", "Total Debitos :", "gina 1 de 3", "Ubicaci"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  EXPECT_NE(svg.find("<image"), std::string::npos);

  // A page without items must still give a file the reader accepts; its SVG is not looked at.
  const fs::path empty = scratch("vacia.wmf");
  ASSERT_TRUE(writeMetafile(Page{}, empty.string()));
  readBack(empty);
}

TEST(Metafile, TextsAreWindows1252) {
  EXPECT_EQ(toWindows1252("Página Ubicación €"), "P\xE1gina Ubicaci\xF3n \x80");
  // The literal is split because \xFFb would be read as one hexadecimal escape.
  EXPECT_EQ(toWindows1252("a\xFF"
                          "b"),
            "a?b");  // an invalid byte
  const std::string wmf =
      metafileBytes(Page{8500, 11000, {TextItem{0, 0, 100, 100, "Año", {}, Align::Left}}});
  EXPECT_NE(wmf.find("A\xF1o"), std::string::npos);
}

}  // namespace
}  // namespace kerv::report
