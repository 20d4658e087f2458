/*
 * Replays a page's items on a cairo context in list order, so a later item covers an earlier one.
 * drawPage() picks the draw() overload for the item's type and brackets it with save and restore,
 * which keeps fonts, colours and line widths from reaching the next item. Page coordinates go to
 * cairo as they are.
 */
#include "platform/report/cairo_page.h"

#include <algorithm>
#include <memory>

#include "platform/report/fonts.h"

namespace kerv::report {
namespace {

constexpr double kThousandthsPerPixelAt96Dpi = 1000.0 / 96.0;

void setColor(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// Places text by its advance width: with a width of 1000 and an advance of 400, right alignment
// starts at x + 600 and centring at x + 300. item.y is the top of the line, so the ascent is added
// to reach the baseline.
void draw(cairo_t* cr, const TextItem& item) {
  selectFont(cr, item.font);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  cairo_text_extents_t text;
  cairo_text_extents(cr, item.text.c_str(), &text);
  double left = item.x;
  if (item.align == Align::Right) left = item.x + item.width - text.x_advance;
  if (item.align == Align::Center) left = item.x + (item.width - text.x_advance) / 2;
  const double baseline = item.y + font.ascent;
  setColor(cr, item.font.color);
  cairo_move_to(cr, left, baseline);
  cairo_show_text(cr, item.text.c_str());
  const double stroke = std::max(1.0, item.font.points * 1000.0 / 72.0 / 16.0);
  auto rule = [&](double y) {
    cairo_rectangle(cr, left, y, text.x_advance, stroke);
    cairo_fill(cr);
  };
  if (item.font.style & kUnderline) rule(baseline + font.descent / 3);
  if (item.font.style & kStrikeOut) rule(baseline - font.ascent / 3);
}

void draw(cairo_t* cr, const LineItem& item) {
  setColor(cr, item.color);
  cairo_set_line_width(cr, std::max(1, item.thickness));
  cairo_move_to(cr, item.x1, item.y1);
  cairo_line_to(cr, item.x2, item.y2);
  cairo_stroke(cr);
}

void draw(cairo_t* cr, const BoxItem& item) {
  cairo_rectangle(cr, item.x, item.y, item.width, item.height);
  if (item.filled) {
    setColor(cr, item.fill);
    cairo_fill_preserve(cr);
  }
  if (item.thickness > 0) {
    setColor(cr, item.color);
    cairo_set_line_width(cr, item.thickness);
    cairo_stroke(cr);
  }
  // cairo_restore() does not bring back the path, so a rectangle that was not stroked would join
  // the next item's path.
  cairo_new_path(cr);
}

void draw(cairo_t* cr, const ImageItem& item) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
      cairo_image_surface_create_from_png(item.path.c_str()), cairo_surface_destroy);
  // A missing or unreadable PNG shows in the surface's status, not as a null pointer; such an
  // image is left out.
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return;
  const int pixelsWide = cairo_image_surface_get_width(image.get());
  const int pixelsHigh = cairo_image_surface_get_height(image.get());
  if (pixelsWide == 0 || pixelsHigh == 0) return;
  // Without a size of its own, an image 192 pixels wide becomes 2000 units wide.
  const double width = item.width > 0 ? item.width : pixelsWide * kThousandthsPerPixelAt96Dpi;
  const double height = item.height > 0 ? item.height : pixelsHigh * kThousandthsPerPixelAt96Dpi;
  cairo_save(cr);
  cairo_translate(cr, item.x, item.y);
  cairo_scale(cr, width / pixelsWide, height / pixelsHigh);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

void drawPage(cairo_t* cr, const Page& page) {
  for (const Item& item : page.items) {
    cairo_save(cr);
    std::visit([cr](const auto& it) { draw(cr, it); }, item);
    cairo_restore(cr);
  }
}

}  // namespace kerv::report
