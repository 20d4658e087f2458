#pragma once
// A report's layout: bands of controls on a page, breaks on values, running totals.
// Positions are thousandths of an inch; a control's position is relative to its band.
// The engine (engine.h) prints the bands into pages.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/report/page.h"

namespace kerv::report {

// A value a control shows: nothing, a number (amounts, dates, times: the picture says which)
// or a text.
using Value = std::variant<std::monostate, double, std::string>;
// Reads a value when a band prints (a procedure's variable, a record buffer's field).
using Binding = std::function<Value()>;

// In a fixed text, replaced by the page's number when the page is printed.
inline constexpr std::string_view kPageToken = "{page}";
// In a fixed text, replaced by the number of pages of the report when it closes.
inline constexpr std::string_view kPagesToken = "{pages}";

enum class ControlKind { Text, String, Total, Box, Line, Image };
enum class TotalKind { Sum, Count, Average };
enum class TotalScope { Report, Page, Group };

// A running total over the detail bands printed.
struct Total {
  TotalKind kind = TotalKind::Sum;
  TotalScope scope = TotalScope::Report;
  std::string group;  // Group scope: the break whose group it covers (reset at the break)
  Binding value;      // what is added; unset: the value of the control named `of`
  std::string of;
  std::vector<std::string> tally;  // detail bands that add to it; empty: every detail band
};

struct Control {
  ControlKind kind = ControlKind::Text;
  std::string name;  // how the procedure addresses it (values, logo image, lookups)
  int x = 0, y = 0, width = 0, height = 0;  // a line runs from (x, y) to (x + width, y + height)
  std::string text;                         // Text: the fixed text; Image: the image file (PNG)
  std::string picture;                      // String and Total
  Binding value;  // String: the bound value (a value set by name takes precedence)
  Total total;    // Total
  Align align = Align::Left;
  std::optional<Font> font;  // unset: the band's font, else the report's
  int thickness = 10;        // boxes and lines
  std::uint32_t color = 0x000000;
  bool filled = false;
  std::uint32_t fill = 0xFFFFFF;
};

// Builders of the usual controls.
Control fixedText(int x, int y, int width, int height, std::string text, Align align = Align::Left);
Control valueString(std::string name, int x, int y, int width, int height, std::string picture,
                    Binding value = {}, Align align = Align::Left);
Control totalString(std::string name, int x, int y, int width, int height, std::string picture,
                    Total total, Align align = Align::Right);
Control box(int x, int y, int width, int height, int thickness = 10);
Control line(int x, int y, int width, int height, int thickness = 10);
Control image(std::string name, int x, int y, int width, int height, std::string path = {});

struct Band {
  std::string name;
  int height = 0;
  std::vector<Control> controls;
  std::optional<Font> font;  // unset: the report's

  Control& add(Control control);
  bool empty() const { return height == 0 && controls.empty(); }
};

// A group over the detail bands: when `key` changes between two prints of its detail
// bands, the footer of the old group prints, then the header of the new one.
struct Break {
  std::string name;
  Binding key;
  Band header;
  Band footer;
  std::vector<std::string> details;  // detail bands inside the group; empty: every detail band
};

enum class Orientation { Portrait, Landscape };

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};
struct Point {
  int x = 0, y = 0;
};

struct Report {
  Font font;  // the default font of every control
  Orientation orientation = Orientation::Portrait;
  int paperWidth = 8500;  // portrait
  int paperHeight = 11000;
  int marginLeft = 500, marginTop = 500, marginRight = 500, marginBottom = 500;
  // Where the page header and footer print; unset: at the top margin, and on the bottom
  // margin.
  std::optional<Point> headerAt, footerAt;
  // Where detail bands flow; unset: between the page header and the page footer.
  std::optional<Rect> body;

  Band pageHeader;
  Band pageFooter;
  std::vector<Band> details;
  std::vector<Break> breaks;  // outermost first
  Band closing;               // printed once when the report closes

  int pageWidth() const;
  int pageHeight() const;
  void setLandscape(bool landscape);
  Point headerOrigin() const;
  Point footerOrigin() const;
  Rect bodyArea() const;

  // Gives every control of the report, and the report itself, this font.
  void applyFont(const Font& font);

  Band& addDetail(std::string name, int height);
  Break& addBreak(std::string name, Binding key);
  Band* findDetail(std::string_view name);
  const Band* findDetail(std::string_view name) const;
  // The first control of that name in any band, or null.
  Control* findControl(std::string_view name);
};

}  // namespace kerv::report
