/*
 * Writes a page as a Windows metafile: a placeable header, the standard header and a list of
 * drawing records. MetafileBuilder appends records in drawing order, remembers the selected pen,
 * brush, font, text colour and alignment, and writes a change only when an item needs one. The
 * headers hold sizes and counts known only at the end, so finish() builds them last and puts them
 * in front of the records. It appends the end record too, so it is called once, after the last
 * item.
 */
#include "platform/report/metafile.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/report/windows1252.h"

namespace kerv::report {
namespace {

// Record functions and constants of the metafile format.
enum Function : std::uint16_t {
  kEof = 0x0000,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetTextAlign = 0x012E,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kRectangle = 0x041B,
  kExtTextOut = 0x0A32,
  kStretchDib = 0x0F43,
};
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
// Equal to the page's own unit, so coordinates are written without conversion.
constexpr std::uint16_t kUnitsPerInch = 1000;
constexpr std::uint16_t kAnisotropic = 8;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kAlignLeft = 0, kAlignRight = 2, kAlignCenter = 6;  // with TA_TOP
constexpr std::uint16_t kPenSolid = 0, kPenNull = 5;
constexpr std::uint16_t kBrushSolid = 0, kBrushNull = 1;
constexpr std::uint32_t kSourceCopy = 0x00CC0020;
constexpr std::size_t kFaceNameSize = 32;

// Collects values with the low byte first, as the format requires: u16(0x1234) appends 34 and then
// 12.
class Bytes {
 public:
  void u8(unsigned value) { data_ += static_cast<char>(value & 0xFF); }
  void u16(unsigned value) {
    u8(value);
    u8(value >> 8);
  }
  // Coordinates beyond 16 bits stop at the limit instead of wrapping to the other side: 40000
  // becomes 32767.
  void i16(long value) { u16(static_cast<std::uint16_t>(std::clamp<long>(value, -32768, 32767))); }
  void u32(std::uint32_t value) {
    u16(value & 0xFFFF);
    u16(value >> 16);
  }
  void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
  void raw(std::string_view bytes) { data_ += bytes; }
  const std::string& data() const { return data_; }

 private:
  std::string data_;
};

// Swaps red and blue, because the format keeps red in the lowest byte: 0xFF8000 becomes 0x0080FF.
std::uint32_t colorRef(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

using PenKey = std::tuple<std::uint16_t, int, std::uint32_t>;
using BrushKey = std::tuple<std::uint16_t, std::uint32_t>;

class MetafileBuilder {
 public:
  MetafileBuilder(int width, int height) : width_(width), height_(height) {
    record(kSetMapMode, [](Bytes& b) { b.u16(kAnisotropic); });
    record(kSetWindowOrg, [](Bytes& b) {
      b.i16(0);
      b.i16(0);
    });
    // Metafile parameters run in the reverse order of the drawing call's arguments, so height
    // comes before width here and y before x in the records below.
    record(kSetWindowExt, [&](Bytes& b) {
      b.i16(height_);
      b.i16(width_);
    });
    record(kSetBkMode, [](Bytes& b) { b.u16(kTransparent); });
    // An invisible rectangle over the whole page, so that readers that take the extent from
    // what is drawn see the page, also an empty one.
    add(BoxItem{0, 0, width_, height_, 0, 0, false, 0});
  }

  void add(const TextItem& item) {
    const std::string text = toWindows1252(item.text);
    if (text.empty()) return;
    selectFont(item.font);
    if (textColor_ != item.font.color) {
      textColor_ = item.font.color;
      record(kSetTextColor, [&](Bytes& b) { b.u32(colorRef(item.font.color)); });
    }
    // The reader aligns the text with its own font metrics, so only the anchor is written. For x =
    // 1000 and width = 500 it is 1500 for right alignment and 1250 for centred.
    std::uint16_t align = kAlignLeft;
    int x = item.x;
    if (item.align == Align::Right) align = kAlignRight, x = item.x + item.width;
    if (item.align == Align::Center) align = kAlignCenter, x = item.x + item.width / 2;
    if (textAlign_ != align) {
      textAlign_ = align;
      record(kSetTextAlign, [&](Bytes& b) { b.u16(align); });
    }
    record(kExtTextOut, [&](Bytes& b) {
      b.i16(item.y);
      b.i16(x);
      b.i16(static_cast<long>(text.size()));
      b.u16(0);
      b.raw(text);
      // Records are counted in 16-bit words, so an odd text needs a filler byte; the length
      // written above leaves it out.
      if (text.size() % 2) b.u8(0);
    });
  }

  void add(const LineItem& item) {
    // A thickness of zero or less is drawn as one unit, whereas a box of that thickness gets no
    // border.
    selectPen({kPenSolid, std::max(1, item.thickness), item.color});
    record(kMoveTo, [&](Bytes& b) {
      b.i16(item.y1);
      b.i16(item.x1);
    });
    record(kLineTo, [&](Bytes& b) {
      b.i16(item.y2);
      b.i16(item.x2);
    });
  }

  void add(const BoxItem& item) {
    selectPen(item.thickness > 0 ? PenKey{kPenSolid, item.thickness, item.color}
                                 : PenKey{kPenNull, 0, 0});
    selectBrush(item.filled ? BrushKey{kBrushSolid, item.fill} : BrushKey{kBrushNull, 0});
    // The corners go bottom, right, top, left.
    record(kRectangle, [&](Bytes& b) {
      b.i16(item.y + item.height);
      b.i16(item.x + item.width);
      b.i16(item.y);
      b.i16(item.x);
    });
  }

  void add(const ImageItem& item) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(item.path.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return;
    const int w = cairo_image_surface_get_width(image.get());
    const int h = cairo_image_surface_get_height(image.get());
    if (w == 0 || h == 0) return;
    // Without a size of its own, the image counts as 96 pixels per inch: 48 pixels become 500
    // units.
    const int destWidth =
        item.width > 0 ? item.width : static_cast<int>(std::lround(w * 1000.0 / 96));
    const int destHeight =
        item.height > 0 ? item.height : static_cast<int>(std::lround(h * 1000.0 / 96));
    record(kStretchDib, [&](Bytes& b) {
      b.u32(kSourceCopy);
      b.u16(0);  // colours are RGB values
      b.i16(h);
      b.i16(w);
      b.i16(0);
      b.i16(0);
      b.i16(destHeight);
      b.i16(destWidth);
      b.i16(item.y);
      b.i16(item.x);
      appendDib(b, image.get(), w, h);
    });
  }

  std::string finish() {
    // The end record has to be written before the sizes are taken, since it counts towards the
    // total.
    record(kEof, [](Bytes&) {});
    Bytes file;
    file.u32(kPlaceableKey);
    file.u16(0);
    file.i16(0);
    file.i16(0);
    file.i16(width_);
    file.i16(height_);
    file.u16(kUnitsPerInch);
    file.u32(0);
    // The checksum is the exclusive or of the ten 16-bit words written so far, so it must be
    // computed before anything else is appended.
    std::uint16_t checksum = 0;
    const std::string& placeable = file.data();
    for (std::size_t i = 0; i < placeable.size(); i += 2)
      checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(placeable[i]) |
                                             static_cast<unsigned char>(placeable[i + 1]) << 8);
    file.u16(checksum);
    constexpr std::uint16_t kHeaderWords = 9;
    file.u16(1);  // a metafile in a file
    file.u16(kHeaderWords);
    file.u16(0x0300);
    // The total is in words and covers the standard header and the records, but not the placeable
    // header in front of them.
    file.u32(static_cast<std::uint32_t>(kHeaderWords + records_.data().size() / 2));
    // The table's largest size, not the number of objects created, because slots are used again.
    file.u16(static_cast<std::uint16_t>(slots_.size()));
    file.u32(maxRecordWords_);
    file.u16(0);
    file.raw(records_.data());
    return file.data();
  }

 private:
  template <class Params>
  void record(std::uint16_t function, Params params) {
    // The parameters go to a separate buffer first, because the record's size stands before them.
    // Two words for the size and one for the function are added: a text colour of 4 bytes makes a
    // record of 5 words. The parameters must fill whole words.
    Bytes body;
    params(body);
    const auto words = static_cast<std::uint32_t>(3 + body.data().size() / 2);
    maxRecordWords_ = std::max(maxRecordWords_, words);
    records_.u32(words);
    records_.u16(function);
    records_.raw(body.data());
  }

  // Objects take the lowest free slot of the object table, as readers expect.
  std::uint16_t create(std::uint16_t function, const std::function<void(Bytes&)>& params) {
    // A metafile does not store the slot number; the reader works it out by the same rule. slots_
    // must therefore follow each create and delete record exactly, or later selections would pick
    // the wrong object.
    record(function, params);
    auto free = std::find(slots_.begin(), slots_.end(), false);
    if (free == slots_.end()) free = slots_.insert(slots_.end(), false);
    *free = true;
    return static_cast<std::uint16_t>(free - slots_.begin());
  }

  void release(std::uint16_t slot) {
    record(kDeleteObject, [&](Bytes& b) { b.u16(slot); });
    slots_[slot] = false;
  }

  // The new object is selected before the old one is deleted, because an object still in use must
  // not be deleted. For a moment both exist, so the new one takes another slot: if the first font
  // has slot 2, the second gets 3 and the third gets 2 again.
  void select(std::optional<std::uint16_t>& current, std::uint16_t created) {
    record(kSelectObject, [&](Bytes& b) { b.u16(created); });
    if (current) release(*current);
    current = created;
  }

  void selectFont(const Font& font) {
    // Colour is left out of the comparison because it has a record of its own; a change of colour
    // alone creates no new font.
    if (font_ && fontKey_.face == font.face && fontKey_.points == font.points &&
        fontKey_.style == font.style)
      return;
    fontKey_ = font;
    // The name field has a fixed size of 32 bytes and must end in a null byte, so at most 31 bytes
    // of the name are kept and the rest is filled with nulls.
    std::string face = toWindows1252(font.face).substr(0, kFaceNameSize - 1);
    face.resize(kFaceNameSize, '\0');
    select(font_, create(kCreateFontIndirect, [&](Bytes& b) {
             // A negative height asks for the character size without the internal leading, which
             // is what points measure: 12 points give -167.
             b.i16(-std::lround(font.points * kUnitsPerInch / 72.0));
             b.i16(0);  // width: the face's own
             b.i16(0);
             b.i16(0);
             b.i16(font.style & kBold ? 700 : 400);
             b.u8(font.style & kItalic ? 1 : 0);
             b.u8(font.style & kUnderline ? 1 : 0);
             b.u8(font.style & kStrikeOut ? 1 : 0);
             b.u8(0);  // ANSI character set
             b.u8(0);
             b.u8(0);
             b.u8(0);
             b.u8(0);
             b.raw(face);
           }));
  }

  void selectPen(const PenKey& key) {
    // The key counts only once a pen has been created, so the first call goes on to create one
    // even if the keys happen to be equal.
    if (pen_ && penKey_ == key) return;
    penKey_ = key;
    select(pen_, create(kCreatePenIndirect, [&](Bytes& b) {
             b.u16(std::get<0>(key));
             b.i16(std::get<1>(key));
             b.i16(0);
             b.u32(colorRef(std::get<2>(key)));
           }));
  }

  void selectBrush(const BrushKey& key) {
    if (brush_ && brushKey_ == key) return;
    brushKey_ = key;
    select(brush_, create(kCreateBrushIndirect, [&](Bytes& b) {
             b.u16(std::get<0>(key));
             b.u32(colorRef(std::get<1>(key)));
             b.u16(0);
           }));
  }

  // A bottom-up 24-bit device-independent bitmap of the image composed over white.
  static void appendDib(Bytes& b, cairo_surface_t* image, int w, int h) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const cairo_format_t format = cairo_image_surface_get_format(image);
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored as
    // 16.
    const int rowBytes = (w * 3 + 3) & ~3;
    b.u32(40);
    b.i32(w);
    b.i32(h);
    b.u16(1);
    b.u16(24);
    b.u32(0);
    b.u32(static_cast<std::uint32_t>(rowBytes * h));
    b.u32(0);
    b.u32(0);
    b.u32(0);
    b.u32(0);
    // The positive height above declares a bottom-up bitmap, so the last row is written first.
    for (int y = h - 1; y >= 0; --y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < w; ++x) {
        // In the RGB24 format the top byte is undefined, so it is set to full opacity here.
        const std::uint32_t argb = format == CAIRO_FORMAT_RGB24 ? row[x] | 0xFF000000 : row[x];
        const unsigned alpha = argb >> 24;
        // Cairo's colours are already multiplied by alpha, so composing over white only adds the
        // uncovered part: a channel of 64 at alpha 128 gives 64 + 127 = 191. The bytes then go out
        // as blue, green, red.
        auto channel = [&](int shift) { return ((argb >> shift) & 0xFF) + (255 - alpha); };
        b.u8(channel(0));
        b.u8(channel(8));
        b.u8(channel(16));
      }
      for (int pad = w * 3; pad < rowBytes; ++pad) b.u8(0);
    }
  }

  int width_, height_;
  Bytes records_;
  std::uint32_t maxRecordWords_ = 0;
  std::vector<bool> slots_;
  std::optional<std::uint16_t> font_, pen_, brush_;
  Font fontKey_;
  PenKey penKey_;
  BrushKey brushKey_;
  // Empty until first set, so the first text writes its colour and alignment whatever they are.
  std::optional<std::uint32_t> textColor_;
  std::optional<std::uint16_t> textAlign_;
};

}  // namespace

// The item's type selects the add() overload, and the items keep their order, so later ones cover
// earlier ones.
std::string metafileBytes(const Page& page) {
  MetafileBuilder builder(page.width, page.height);
  for (const Item& item : page.items) std::visit([&](const auto& it) { builder.add(it); }, item);
  return builder.finish();
}

OutputResult writeMetafile(const Page& page, const std::string& path) {
  // The bytes are complete before the file is opened, because opening it discards its old content.
  const std::string bytes = metafileBytes(page);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also catches an error that appears only then,
  // such as a full disk. A failed open is caught by the same check.
  out.close();
  if (!out) return OutputResult::failure("No se pudo escribir el archivo " + path);
  return {};
}

}  // namespace kerv::report
