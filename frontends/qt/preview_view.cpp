/*
 * Shows a report's pages in a scroll area under a toolbar. The toolbar, the page box and the
 * public methods meet in showPage, setZoom and finish, while updateControls brings the buttons and
 * texts in line with current_, pageCount_ and zoom_. The fit mode decides whether the zoom follows
 * the size of the view: a zoom step by hand ends it, and resizes are gathered by a timer before
 * the page is fitted again. The question can be answered elsewhere at any time, so its pages are
 * fetched with that failure expected.
 */
#include "frontends/qt/preview_view.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/report/png.h"

namespace kerv::qt {
namespace {

constexpr double kScreenDpi = 96.0;
// Must stay in ascending order: zoomIn and zoomOut search it by halves, and its two ends are the
// limits setZoom keeps to.
constexpr std::array kZoomSteps = {0.25, 0.33, 0.5, 0.67, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

}  // namespace

PreviewView::PreviewView(std::shared_ptr<ui::PreviewQuestion> question, QWidget* parent)
    : QWidget(parent), question_(std::move(question)) {
  setObjectName("preview");
  setWindowTitle(QString::fromStdString(question_->title()));
  try {
    pageCount_ = question_->pageCount();
  } catch (const std::logic_error&) {
    pageCount_ = 0;  // answered already (the application is closing)
  }

  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->setIconSize(QSize(16, 16));
  // Adds one toolbar action. Its shortcut works only while the focus is inside this view, so two
  // open previews, or a preview and a window, do not compete for Home or Esc.
  auto add = [&](const char* name, const QString& text, QStyle::StandardPixmap icon,
                 const QKeySequence& keys, auto slot) {
    QAction* a = bar->addAction(style()->standardIcon(icon), text);
    a->setObjectName(name);
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  first_ = add("previewFirst", "", QStyle::SP_MediaSkipBackward, QKeySequence(Qt::Key_Home),
               [this] { showPage(0); });
  previous_ = add("previewPrevious", "", QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp),
                  [this] { showPage(current_ - 1); });
  pageBox_ = new QSpinBox(bar);
  pageBox_->setObjectName("previewPage");
  // The range is set before valueChanged is connected, so it cannot turn a page. The box counts
  // from 1 and showPage from 0.
  pageBox_->setRange(pageCount_ > 0 ? 1 : 0, std::max(pageCount_, 0));
  // Without keyboard tracking, typing 12 asks for page 12 once and not for page 1 on the way.
  pageBox_->setKeyboardTracking(false);
  bar->addWidget(pageBox_);
  ofPages_ = new QLabel(QString(" de %1 ").arg(pageCount_), bar);
  bar->addWidget(ofPages_);
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
  next_ = add("previewNext", "", QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown),
              [this] { showPage(current_ + 1); });
  last_ = add("previewLast", "", QStyle::SP_MediaSkipForward, QKeySequence(Qt::Key_End),
              [this] { showPage(pageCount_ - 1); });
  bar->addSeparator();
  add("previewZoomOut", "Alejar", QStyle::SP_ArrowDown, QKeySequence::ZoomOut,
      [this] { zoomOut(); });
  zoomText_ = new QLabel(bar);
  // Room for four digits keeps the buttons beside it from shifting as the percentage changes.
  zoomText_->setMinimumWidth(fontMetrics().horizontalAdvance("0000 %"));
  zoomText_->setAlignment(Qt::AlignCenter);
  bar->addWidget(zoomText_);
  add("previewZoomIn", "Acercar", QStyle::SP_ArrowUp, QKeySequence::ZoomIn, [this] { zoomIn(); });
  add("previewFitPage", "Página entera", QStyle::SP_TitleBarNormalButton, QKeySequence(),
      [this] { fitPage(); });
  add("previewFitWidth", "Ancho de página", QStyle::SP_TitleBarMaxButton, QKeySequence(),
      [this] { fitWidth(); });
  bar->addSeparator();
  print_ = add("previewPrint", "Imprimir", QStyle::SP_DialogSaveButton, QKeySequence::Print,
               [this] { finish(ui::PreviewAnswer::Print); });
  add("previewClose", "Cerrar", QStyle::SP_DialogCloseButton, QKeySequence(Qt::Key_Escape),
      [this] { finish(ui::PreviewAnswer::Close); });

  image_ = new QLabel(this);
  image_->setObjectName("previewImage");
  image_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(image_);
  // The label grows to fill the viewport when the page is smaller, which lets its alignment centre
  // the page.
  scroll_->setWidgetResizable(true);
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setAlignment(Qt::AlignCenter);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(scroll_, 1);

  refitTimer_ = new QTimer(this);
  // Each resize restarts this single shot, so dragging a border fits the page once, 120 ms after
  // the last change.
  refitTimer_->setSingleShot(true);
  refitTimer_->setInterval(120);
  connect(refitTimer_, &QTimer::timeout, this, [this] { refit(); });

  if (pageCount_ > 0) {
    showPage(0);
  } else {
    image_->setText("El reporte no tiene páginas");
    updateControls();
  }
}

QImage PreviewView::shownImage() const { return image_->pixmap().toImage(); }

// Out of range numbers are clamped, so the callers may pass current_ - 1 or current_ + 1 freely:
// on a report of 5 pages, 5 becomes 4 and -1 becomes 0.
void PreviewView::showPage(int index) {
  if (pageCount_ <= 0) return;
  index = std::clamp(index, 0, pageCount_ - 1);
  if (index == current_) return;
  try {
    // current_ changes only after the fetch succeeded, so on a failure it still names the page
    // held in page_.
    page_ = question_->page(index);
  } catch (const std::exception&) {
    return;  // the preview is over: the question was answered elsewhere
  }
  current_ = index;
  if (fit_ != Fit::None) {
    refit();
  } else {
    render();
  }
  scroll_->verticalScrollBar()->setValue(0);
}

void PreviewView::render() {
  if (current_ < 0) return;
  // The zoom goes into the resolution instead of stretching a finished image: 1.5 renders at 144
  // dpi, so text stays sharp.
  const report::Raster raster = report::renderRaster(page_, kScreenDpi * zoom_);
  ++renders_;
  if (raster.width <= 0 || raster.height <= 0) {
    image_->setText("No se pudo mostrar la página");
  } else {
    // This image borrows the raster's pixels, so it must not be used after raster goes out of
    // scope.
    const QImage image(raster.pixels.data(), raster.width, raster.height, raster.stride,
                       QImage::Format_ARGB32_Premultiplied);
    image_->setPixmap(QPixmap::fromImage(image));  // copies the pixels
  }
  updateControls();
}

void PreviewView::updateControls() {
  const bool any = pageCount_ > 0;
  first_->setEnabled(any && current_ > 0);
  previous_->setEnabled(any && current_ > 0);
  next_->setEnabled(any && current_ + 1 < pageCount_);
  last_->setEnabled(any && current_ + 1 < pageCount_);
  print_->setEnabled(any);
  pageBox_->setEnabled(pageCount_ > 1);
  {
    // Without the blocker, setValue would emit valueChanged and call showPage from inside the
    // update.
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setValue(current_ + 1);
  }
  // Adding 0.5 rounds to the nearest whole percentage: 0.876 shows as 88 %.
  zoomText_->setText(QString("%1 %").arg(static_cast<int>(zoom_ * 100 + 0.5)));
}

// Fit::None marks a zoom chosen by hand, which later resizes leave alone. The limits hold for fits
// too, so in a very small window a fitted page may still need scrolling.
void PreviewView::setZoom(double zoom, Fit fit) {
  fit_ = fit;
  zoom = std::clamp(zoom, kZoomSteps.front(), kZoomSteps.back());
  if (zoom == zoom_ && renders_ > 0) {
    updateControls();
    return;
  }
  zoom_ = zoom;
  render();
}

void PreviewView::zoomIn() {
  // The small margin steps past the present zoom despite rounding: 1.0 goes to 1.25, and a fitted
  // 0.8 goes to 1.0. At 4.0 nothing lies above and it stays there.
  auto it = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ + 1e-3);
  setZoom(it == kZoomSteps.end() ? kZoomSteps.back() : *it, Fit::None);
}

void PreviewView::zoomOut() {
  // Finds the first step not below the zoom and takes the one before it: 1.0 goes to 0.75, and so
  // does a fitted 0.8. At 0.25 it stays.
  auto it = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ - 1e-3);
  setZoom(it == kZoomSteps.begin() ? kZoomSteps.front() : *std::prev(it), Fit::None);
}

void PreviewView::fitPage() {
  fit_ = Fit::Page;
  refit();
}

void PreviewView::fitWidth() {
  fit_ = Fit::Width;
  refit();
}

void PreviewView::refit() {
  if (current_ < 0 || fit_ == Fit::None) return;
  // Leaves 24 pixels free in each direction around the page.
  const QSize room = scroll_->viewport()->size() - QSize(24, 24);
  // Page sizes are in thousandths of an inch. A page of 8500 by 11000 in a room of 816 by 600
  // gives across = 816 / (8.5 * 96) = 1.0 and down = 600 / (11 * 96) = 0.57; Page takes 0.57,
  // Width takes 1.0.
  const double inchesWide = page_.width / 1000.0;
  const double inchesHigh = page_.height / 1000.0;
  if (room.width() <= 0 || room.height() <= 0 || inchesWide <= 0 || inchesHigh <= 0) return;
  const double across = room.width() / (inchesWide * kScreenDpi);
  const double down = room.height() / (inchesHigh * kScreenDpi);
  const double zoom = fit_ == Fit::Page ? std::min(across, down) : across;
  const Fit fit = fit_;
  setZoom(zoom, fit);
}

void PreviewView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fit_ != Fit::None) refitTimer_->start();
}

// The question is answered before done is emitted, because the owner removes only previews whose
// question is answered. The view does not close itself.
void PreviewView::finish(ui::PreviewAnswer answer) {
  question_->answer(answer);
  emit done();
}

}  // namespace kerv::qt
