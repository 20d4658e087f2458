/*
 * Turns an image file's name into an icon, preferring built-in pictures to the file itself. The
 * name is reduced to a lower-case key, which selects a small drawing made here or an icon of the
 * application's style; a key that yields neither sends the lookup to the disk. Results are kept
 * for the life of the process, so a running QApplication is needed and calls belong on the GUI
 * thread.
 */
#include "frontends/qt/icons.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace kerv::qt {
namespace {

constexpr int kSide = 16;

QPixmap blank() {
  // A new pixmap's contents are undefined until filled.
  QPixmap p(kSide, kSide);
  p.fill(Qt::transparent);
  return p;
}

QIcon checkBox(bool on) {
  QPixmap p = blank();
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(70, 70, 70), 1));
  painter.setBrush(Qt::white);
  // Half coordinates centre the 1-pixel pen on whole pixels, so the edges stay sharp under
  // antialiasing.
  painter.drawRect(QRectF(2.5, 2.5, 11, 11));
  if (on) {
    painter.setPen(QPen(QColor(20, 120, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({{4.5, 8.0}, {7.0, 10.8}, {11.8, 5.0}}));
  }
  return QIcon(p);
}

QIcon plus() {
  QPixmap p = blank();
  QPainter painter(&p);
  painter.setPen(QPen(QColor(30, 130, 50), 3, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(8, 2, 8, 14);
  painter.drawLine(2, 8, 14, 8);
  return QIcon(p);
}

QIcon magnifier() {
  QPixmap p = blank();
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 70, 140), 2));
  painter.drawEllipse(QRectF(2, 2, 8, 8));
  painter.setPen(QPen(QColor(40, 70, 140), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(10, 10), QPointF(14, 14));
  return QIcon(p);
}

QIcon calendar() {
  QPixmap p = blank();
  QPainter painter(&p);
  painter.setPen(QPen(QColor(70, 70, 70), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(1.5, 2.5, 13, 12));
  painter.fillRect(QRectF(2, 3, 12, 3), QColor(180, 40, 40));
  painter.setPen(QPen(QColor(70, 70, 70), 1));
  // Six day marks, at x 4.5, 8 and 11.5 and y 8.5 and 11.5, below the red band that ends at y 6.
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column)
      painter.drawPoint(QPointF(4.5 + column * 3.5, 8.5 + row * 3));
  return QIcon(p);
}

QIcon standard(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

// Keys must be lower case and without extension to match. A null icon tells iconFor() to try the
// file.
QIcon known(const QString& key) {
  if (key == "boxon") return checkBox(true);
  if (key == "boxoff") return checkBox(false);
  if (key == "insertar") return plus();
  if (key == "consultar") return magnifier();
  if (key == "calendar") return calendar();
  if (key == "borrar") return standard(QStyle::SP_TrashIcon);
  if (key == "export") return standard(QStyle::SP_DialogSaveButton);
  if (key == "exits") return standard(QStyle::SP_DialogCloseButton);
  if (key == "aceptar") return standard(QStyle::SP_DialogOkButton);
  if (key == "cancelar") return standard(QStyle::SP_DialogCancelButton);
  if (key == "ayuda") return standard(QStyle::SP_DialogHelpButton);
  if (key == "select") return standard(QStyle::SP_DialogApplyButton);
  if (key == "vcrup") return standard(QStyle::SP_ArrowUp);
  if (key == "vcrdown") return standard(QStyle::SP_ArrowDown);
  if (key == "vcrprior") return standard(QStyle::SP_ArrowLeft);
  if (key == "vcrnext") return standard(QStyle::SP_ArrowRight);
  return {};
}

}  // namespace

QIcon iconFor(std::string_view name) {
  static QHash<QString, QIcon> cache;
  const QString file = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (file.isEmpty()) return {};
  // The cache is keyed by the name as given, so two paths to one picture take two entries.
  if (auto it = cache.constFind(file); it != cache.constEnd()) return *it;
  // Folder and last extension are dropped: "img/BoxOn.ICO" gives "boxon", but "boxon.old.ico"
  // gives "boxon.old" and matches nothing.
  QIcon icon = known(QFileInfo(file).completeBaseName().toLower());
  if (icon.isNull() && QFileInfo(file).isReadable()) {
    QPixmap image(file);
    if (!image.isNull()) icon = QIcon(image);
  }
  // Null icons are stored too, so a file that appears after a failed lookup is not noticed until
  // restart.
  cache.insert(file, icon);
  return icon;
}

}  // namespace kerv::qt
