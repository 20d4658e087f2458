/*
 * Measures a column that declares no width by formatting a sample value through its picture and
 * counting the characters that come out.
 */
#include "platform/ui/column.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/types/picture.h"

namespace kerv::ui {
namespace {

constexpr int kUnitsPerCharacter = 4;
constexpr double kWidestDate = 80351;  // 2020-12-25: day and month of two digits

bool textPicture(std::string_view picture) {
  const std::size_t letter = picture.starts_with('@') ? 1 : 0;
  return letter < picture.size() && (picture[letter] == 's' || picture[letter] == 'S');
}

bool datePicture(std::string_view picture) {
  const std::size_t letter = picture.starts_with('@') ? 1 : 0;
  return letter < picture.size() && (picture[letter] == 'd' || picture[letter] == 'D');
}

}  // namespace

int pictureWidth(std::string_view picture) {
  std::string shown;
  if (textPicture(picture)) {
    shown = format(std::string_view(), picture);
  } else {
    shown = format(datePicture(picture) ? kWidestDate : 0.0, picture);
  }
  // Counts UTF-8 characters, not bytes: continuation bytes (10xxxxxx) are passed over, so an
  // accented letter takes four units rather than eight. An empty result still counts as one
  // character.
  const auto characters = std::count_if(shown.begin(), shown.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  return std::max<int>(1, static_cast<int>(characters)) * kUnitsPerCharacter;
}

Column column(ColumnDeclaration declared) {
  Column c;
  c.title = std::move(declared.heading);
  c.picture = std::move(declared.picture);
  // A hidden column keeps the declared width, even 0; a shown one with 0 or less is measured. The
  // picture is read from c because declared.picture has been moved from.
  c.width = declared.width > 0 || declared.hidden ? declared.width : pictureWidth(c.picture);
  c.align = declared.align;
  c.hidden = declared.hidden;
  return c;
}

}  // namespace kerv::ui
