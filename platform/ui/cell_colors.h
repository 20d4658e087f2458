#pragma once
// The four colours of a list cell, as the platform gives them: colour values 0x00BBGGRR (red
// is 0xFF, yellow 0xFFFF), kNoColor for the list's own colour.
#include <cstdint>

namespace kerv::ui {

inline constexpr std::int32_t kNoColor = -1;

struct CellColors {
  std::int32_t text = kNoColor;
  std::int32_t background = kNoColor;
  std::int32_t selectedText = kNoColor;
  std::int32_t selectedBackground = kNoColor;
  friend bool operator==(const CellColors&, const CellColors&) = default;
};

}  // namespace kerv::ui
