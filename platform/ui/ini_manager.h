#pragma once
// Settings kept in an INI file ("Kerv.INI" unless told otherwise): one section per procedure
// key, with the saved place of its window, and any other value a caller puts there.
//
//   [Kerv:WinContCIG]
//   X=10
//   Y=20
//   Width=640
//   Height=480
//
// Every call reads the file afresh and every change rewrites it whole (data::writeWholeFile),
// so several threads and programs can share it; a change that cannot be written leaves the
// file as it was and says why.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/data/whole_file.h"

namespace kerv::ui {

class Window;

class IniManager {
 public:
  // Where the file lives.
  enum Location : int {
    AsGiven = 0,       // the file name as given (relative names: the working folder)
    UserSettings = 1,  // in the user's settings folder ($XDG_CONFIG_HOME/kerv or ~/.config/kerv)
  };
  // What Fetch restores of a window.
  enum Restore : int {
    PlaceAndSize = 0,
    PlaceOnly = 1,
  };

  explicit IniManager(std::filesystem::path file = "Kerv.INI", int location = AsGiven,
                      int restore = PlaceAndSize);
  void Init(std::filesystem::path file, int location = AsGiven, int restore = PlaceAndSize);
  std::filesystem::path path() const;

  // The window's saved place under the section; a section without one leaves the window as
  // it is.
  void Fetch(std::string_view section, Window& window);
  // Stores the window's place under the section.
  data::WholeFileResult Update(std::string_view section, const Window& window);

  // Plain values: the text stored, or the default when there is none.
  std::string Fetch(std::string_view section, std::string_view key,
                    std::string_view defaultValue = "");
  data::WholeFileResult Update(std::string_view section, std::string_view key,
                               std::string_view value);

 private:
  mutable std::mutex mutex_;
  std::filesystem::path path_;
  int restore_ = PlaceAndSize;
};

}  // namespace kerv::ui
