#pragma once
// A printed page as a display list, in thousandths of an inch from the page's top left.
// The report engine produces pages; renderers (preview PNG, PDF, metafile) and the front
// ends' previews consume them.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kerv::report {

enum FontStyle : int { kRegular = 0, kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };
enum class Align { Left, Center, Right };

struct Font {
  std::string face = "Arial";
  double points = 10;
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  int style = kRegular;
};

struct TextItem {
  int x = 0, y = 0, width = 0, height = 0;
  std::string text;  // UTF-8
  Font font;
  Align align = Align::Left;
};

struct LineItem {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int thickness = 10;
  std::uint32_t color = 0x000000;
};

struct BoxItem {
  int x = 0, y = 0, width = 0, height = 0;
  int thickness = 10;
  std::uint32_t color = 0x000000;
  bool filled = false;
  std::uint32_t fill = 0xFFFFFF;
};

struct ImageItem {
  int x = 0, y = 0, width = 0, height = 0;
  std::string path;
};

using Item = std::variant<TextItem, LineItem, BoxItem, ImageItem>;

struct Page {
  int width = 8500;
  int height = 11000;
  std::vector<Item> items;
};

// True when the page shows nothing: no items, or only texts of blanks. Page files skip
// such pages.
bool isEmpty(const Page& page);

// The pages of a report as a preview reads them: counted up front, each page built or
// fetched when asked for, so a long report does not render every page at once.
class PageSource {
 public:
  virtual ~PageSource() = default;
  virtual int pageCount() = 0;
  virtual const Page& page(int index) = 0;  // 0-based
};

}  // namespace kerv::report
