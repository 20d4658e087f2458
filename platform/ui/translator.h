#pragma once
// Translates the texts of windows as they open. Without entries every text passes through.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kerv::ui {

class Window;

class Translator {
 public:
  void add(std::string_view text, std::string_view translation);
  std::string translate(std::string_view text) const;
  // The window's title and the texts and prompts of its controls.
  void translate(Window& window) const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::string> table_;
};

}  // namespace kerv::ui
