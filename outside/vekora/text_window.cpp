/*
 * Shows a read-only text in a window until the user closes it.
 */
#include "outside/vekora/text_window.h"

#include "platform/ui/window_manager.h"

namespace vekora {
namespace {

class TextWindow : public kerv::ui::WindowManager {
 public:
  TextWindow(std::string title, std::string text)
      : WindowManager(window_), window_(std::move(title)), text_(std::move(text)) {
    window_.text("?Texto", text_).setReadOnly();
    window_.button("?Close", "Cerrar");
  }
  kerv::ui::Level Init() override {
    WindowManager::Init();
    // Ties the button to a request, so closing needs no TakeAccepted here.
    AddItem("?Close", kerv::ui::RequestCancelled);
    return kerv::ui::Level::Benign;
  }

 private:
  kerv::ui::Window window_;
  std::string text_;
};

}  // namespace

void showText(std::string title, std::string text) {
  // The temporary window lives to the end of this statement, so it outlasts Run.
  TextWindow(std::move(title), std::move(text)).Run();
}

}  // namespace vekora
