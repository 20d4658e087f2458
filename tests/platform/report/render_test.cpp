/*
 * Renders small pages to PNG, raster and PDF and checks sizes and text placement in the results,
 * along with the font mapping and text widths that placement rests on. Page measures are
 * thousandths of an inch, so each expected size is a page side times the resolution, or times 72
 * points for PDF. The PNG and PDF files are read back as raw bytes, without a decoding library.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/report/fonts.h"
#include "platform/report/page_list.h"
#include "platform/report/pdf.h"
#include "platform/report/png.h"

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

// PNG stores its numbers high byte first. The width is at byte 16 and the height at byte 20, after
// the 8-byte signature and the length and type of the first chunk.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Leftmost and rightmost columns with a dark pixel in the rows [top, bottom).
std::pair<int, int> inkColumns(const Raster& r, int top, int bottom) {
  // These start values survive when no pixel is dark, so rows without ink give {width, -1}.
  int left = r.width, right = -1;
  for (int y = top; y < bottom; ++y) {
    // The stride counts bytes, so it is added before the cast to 32-bit pixels. One colour channel
    // is enough to find black text on a light ground.
    const auto* row = reinterpret_cast<const std::uint32_t*>(r.pixels.data() + y * r.stride);
    for (int x = 0; x < r.width; ++x)
      if ((row[x] & 0xFF) < 128) left = std::min(left, x), right = std::max(right, x);
  }
  return {left, right};
}

Page samplePage() {
  Page page;
  page.items.push_back(
      TextItem{1000, 1000, 3000, 200, "Total Debitos :", {"Arial", 12, 0, kBold}, Align::Right});
  page.items.push_back(LineItem{500, 2000, 8000, 2000, 20, 0});
  page.items.push_back(BoxItem{500, 2500, 2000, 1000, 10, 0, true, 0xCCCCCC});
  return page;
}

// The mapping also has to take a misspelled face, "Thaoma", and one with a trailing blank,
// "Garamond ".
TEST(Fonts, ReportTypefacesMapToMetricCompatibleFamilies) {
  const std::pair<const char*, const char*> cases[] = {
      {"Arial", "Liberation Sans"},         {"Tahoma", "Liberation Sans"},
      {"Thaoma", "Liberation Sans"},        {"Verdana", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
      {"Garamond ", "Liberation Serif"},    {"Courier New", "Liberation Mono"},
  };
  for (const auto& [face, family] : cases) EXPECT_EQ(installedFamily(face), family) << face;
}

TEST(Fonts, MeasuresWithTheMappedFont) {
  const Font mono{"Courier New", 10, 0, kRegular};
  const Font sans{"Arial", 10, 0, kRegular};
  // Courier New is 0.6 em wide per character: 4 characters of 10 points = 333 thousandths.
  EXPECT_NEAR(textWidth(mono, "iiii"), 4 * 0.6 * 10 * 1000 / 72, 1);
  EXPECT_DOUBLE_EQ(textWidth(mono, "iiii"), textWidth(mono, "MMMM"));
  EXPECT_LT(textWidth(sans, "iiii"), textWidth(sans, "MMMM"));
}

TEST(PngRenderer, RendersAPageOfTheRightSizeWithRightAlignedText) {
  const Page page = samplePage();
  const std::string png = renderPngBytes(page, 96);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(bigEndian32(png, 16), 816u);  // 8.5 in at 96 dpi
  EXPECT_EQ(bigEndian32(png, 20), 1056u);

  const Raster raster = renderRaster(page, 100);
  ASSERT_EQ(raster.width, 850);
  ASSERT_EQ(raster.height, 1100);
  // The text's box spans x 100..400 pixels and y 100..120: its ink ends at the right edge.
  const auto [left, right] = inkColumns(raster, 100, 120);
  EXPECT_GE(right, 395);
  EXPECT_LE(right, 400);
  // Left-aligned text would start near column 100, so ink that begins past 200 shows the text was
  // moved right.
  EXPECT_GT(left, 200);

  // Swapping the sides must swap the pixel sizes: 11 in at 96 dpi is 1056 and 8.5 in is 816.
  Page landscape = page;
  landscape.width = 11000;
  landscape.height = 8500;
  const fs::path file = scratch("landscape.png");
  ASSERT_TRUE(renderPng(landscape, 96, file.string()));
  const std::string written = readFile(file);
  EXPECT_EQ(bigEndian32(written, 16), 1056u);
  EXPECT_EQ(bigEndian32(written, 20), 816u);
}

TEST(PdfRenderer, WritesOnePdfPageOfTheRightSizePerPage) {
  Page landscape = samplePage();
  landscape.width = 11000;
  landscape.height = 8500;
  // The blank page in the middle must still come out as a page of its own.
  PageList pages({samplePage(), Page{}, landscape});
  const fs::path file = scratch("report.pdf");
  ASSERT_TRUE(renderPdf(pages, file.string()));
  const std::string pdf = readFile(file);
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  int pageObjects = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (pdf[at + 11] != 's') ++pageObjects;
  EXPECT_EQ(pageObjects, 3);
  // 8.5 in is 612 points and 11 in is 792.
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 792 612 ]"), std::string::npos);

  // A list without pages is refused.
  PageList none;
  EXPECT_FALSE(renderPdf(none, file.string()));
}

}  // namespace
}  // namespace kerv::report
