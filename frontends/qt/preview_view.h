#pragma once
// A report preview: one page at a time, rendered when it is shown at the zoom's resolution
// (the page is fetched from the question only when it is turned to), with page navigation,
// zoom in and out, fit to the page or its width, Print and Close. Print and Close answer the
// question; the view then tells its owner it is done.
#include <QWidget>
#include <memory>

#include "platform/report/page.h"
#include "platform/ui/front_end.h"

class QLabel;
class QScrollArea;
class QSpinBox;
class QTimer;
class QAction;

namespace kerv::qt {

class PreviewView : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewView(std::shared_ptr<ui::PreviewQuestion> question, QWidget* parent = nullptr);

  const std::shared_ptr<ui::PreviewQuestion>& question() const { return question_; }
  int pageCount() const { return pageCount_; }
  int currentPage() const { return current_; }  // 0-based; -1 with no pages
  int renderCount() const { return renders_; }  // pages rendered so far (zoom re-renders count)
  double zoom() const { return zoom_; }         // 1.0 is the page at the screen's 96 dpi
  QImage shownImage() const;

  void showPage(int index);
  void zoomIn();
  void zoomOut();
  void fitPage();
  void fitWidth();
  // Answers the question (Print or Close) and says done.
  void finish(ui::PreviewAnswer answer);

 signals:
  void done();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class Fit { None, Page, Width };
  void setZoom(double zoom, Fit fit);
  void render();
  void refit();
  void updateControls();

  std::shared_ptr<ui::PreviewQuestion> question_;
  int pageCount_ = 0;
  int current_ = -1;
  report::Page page_;
  double zoom_ = 1.0;
  Fit fit_ = Fit::Width;
  int renders_ = 0;
  QScrollArea* scroll_ = nullptr;
  QLabel* image_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* ofPages_ = nullptr;
  QLabel* zoomText_ = nullptr;
  QAction* first_ = nullptr;
  QAction* previous_ = nullptr;
  QAction* next_ = nullptr;
  QAction* last_ = nullptr;
  QAction* print_ = nullptr;
  QTimer* refitTimer_ = nullptr;
};

}  // namespace kerv::qt
