#pragma once
// Requests a caller hands to the procedure it calls, and the responses it gets back. The
// procedures keep them in their thread's request globals; the window manager takes them as
// values, so this layer needs none of those globals.
#include <cstdint>

namespace kerv::ui {

inline constexpr std::uint8_t NoRequest = 0;
inline constexpr std::uint8_t InsertRequest = 1;
inline constexpr std::uint8_t ChangeRequest = 2;
inline constexpr std::uint8_t DeleteRequest = 3;
inline constexpr std::uint8_t SelectRequest = 4;
inline constexpr std::uint8_t ViewOnlyRequest = 6;

inline constexpr std::uint8_t NoResponse = 0;
inline constexpr std::uint8_t RequestCompleted = 1;
inline constexpr std::uint8_t RequestCancelled = 2;

// Return levels of the window manager's operations.
enum class Level : int {
  Benign = 0,  // go on
  Fatal = 3,   // from Init: the window is not opened and the procedure ends
  Notify = 5,  // from an event handler: the event is consumed
};

}  // namespace kerv::ui
