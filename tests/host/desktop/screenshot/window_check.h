#pragma once
// What a user sees wrong in a window of the Qt view, as a list of findings: a visible list
// column without its heading or too narrow for its heading or its cells, a button without a
// text or an icon, an entry without a prompt, a control outside the window or over another
// one, a window larger than the room the frame gives it, an English word on screen, a tab
// whose page holds no control.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

namespace kerv::host::desktop::test {

// Words of English that no Spanish text of the system holds. The few texts the system itself
// gives in English (the deferred charges' plain browse) are its own.
inline bool looksEnglish(const QString& text) {
  static const QStringList systemTexts = {"Browse the DFR File", "Select", "Close", "Help"};
  if (systemTexts.contains(text)) return false;
  static const QRegularExpression words(
      R"(\b(the|of the|file|browse|insert|change|delete|cancel|close|help|select|print|save|)"
      R"(open|record|update|unable|connection|view|edit|remove|yes|search|find)\b)",
      QRegularExpression::CaseInsensitiveOption);
  return words.match(text).hasMatch();
}

inline QString withoutMnemonic(QString text) {
  text.replace("&&", QString(QChar(0x1)));
  text.remove('&');
  text.replace(QChar(0x1), "&");
  return text;
}

class WindowCheck {
 public:
  // Checks the view of a sub-window; `room` is the size the frame's area gives it.
  WindowCheck(QMdiSubWindow* sub, QSize room) : title_(sub->windowTitle()) {
    QWidget* view = sub->widget();
    if (sub->width() > room.width() || sub->height() > room.height()) {
      find(QString("the window (%1x%2, at least %5x%6) is larger than the frame's room (%3x%4)")
               .arg(sub->width())
               .arg(sub->height())
               .arg(room.width())
               .arg(room.height())
               .arg(sub->minimumSizeHint().width())
               .arg(sub->minimumSizeHint().height()));
    }
    if (looksEnglish(title_)) find("the title is English");
    collect(view, view);
    for (QWidget* w : shown_)
      if (auto* tabs = qobject_cast<QTabWidget*>(w)) checkPages(view, tabs);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      checkOne(view, shown_[i]);
      for (std::size_t j = i + 1; j < shown_.size(); ++j) checkApart(view, shown_[i], shown_[j]);
    }
  }

  const std::vector<std::string>& findings() const { return findings_; }

 private:
  static bool isControl(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
      return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QProgressBar*>(w) ||
           qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w);
  }
  static bool isContainer(QWidget* w) {
    return qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w);
  }

  // The visible controls; a control's own parts (a list's header, a box's editor) are not
  // controls of the window, the controls inside a group or a sheet are.
  void collect(QWidget* view, QWidget* parent) {
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isVisibleTo(view) || !w->isVisible()) continue;
      if (isControl(w)) shown_.push_back(w);
      if (qobject_cast<QTabBar*>(w)) {
        for (QToolButton* scroll : w->findChildren<QToolButton*>())
          if (scroll->isVisible()) find(name(w) + ": the tabs do not fit their sheet");
        continue;
      }
      if (!isControl(w) || isContainer(w)) collect(view, w);
    }
  }

  static QRect placeIn(QWidget* view, QWidget* w) {
    return QRect(w->mapTo(view, QPoint(0, 0)), w->size());
  }

  QString name(QWidget* w) const {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    return QString("%1 %2 \"%3\"")
        .arg(w->metaObject()->className(), w->objectName(), withoutMnemonic(text));
  }

  void checkOne(QWidget* view, QWidget* w) {
    if (!view->rect().contains(placeIn(view, w))) find(name(w) + " lies outside the window");
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (b->text().trimmed().isEmpty() && b->icon().isNull() && !qobject_cast<QCheckBox*>(b))
        find(name(w) + " has neither a text nor an icon");
      if (looksEnglish(withoutMnemonic(b->text()))) find(name(w) + " is English");
    }
    if (auto* l = qobject_cast<QLabel*>(w); l && looksEnglish(withoutMnemonic(l->text())))
      find(name(w) + " is English");
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly() && !hasPrompt(view, w))
      find(name(w) + " is an entry without a prompt");
    if (auto* list = qobject_cast<QTableView*>(w)) checkList(list);
  }

  // A prompt the user sees for the entry: its own, or one to its left on its line (the
  // month beside the year shares the year's prompt).
  static bool hasPrompt(QWidget* view, QWidget* w) {
    const QRect entry = placeIn(view, w);
    for (QLabel* label : view->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
      if (label->buddy() == w) return true;
      const QRect at = placeIn(view, label);
      if (at.right() <= entry.left() && at.center().y() >= entry.top() &&
          at.center().y() <= entry.bottom())
        return true;
    }
    return false;
  }

  // Every tab the user can pick shows some control on its page; an empty page is a sheet
  // whose fields were laid out elsewhere (below it, as the window's own). A sheet with no
  // control on any page over a list of the window is that list's tabs of sort orders.
  void checkPages(QWidget* view, QTabWidget* tabs) {
    std::vector<int> empty;
    int offered = 0;
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      ++offered;
      const QList<QWidget*> inside = tabs->widget(i)->findChildren<QWidget*>();
      if (std::none_of(inside.begin(), inside.end(),
                       [&](QWidget* w) { return isControl(w) && w->isVisibleTo(tabs->widget(i)); }))
        empty.push_back(i);
    }
    const bool sortTabs = !empty.empty() && static_cast<int>(empty.size()) == offered &&
                          std::any_of(shown_.begin(), shown_.end(), [&](QWidget* w) {
                            return qobject_cast<QAbstractItemView*>(w) && !tabs->isAncestorOf(w);
                          });
    if (sortTabs) return;
    const int sheetBottom = placeIn(view, tabs).bottom();
    for (int i : empty) {
      QString what = QString("%1: the tab \"%2\" has an empty page")
                         .arg(name(tabs), withoutMnemonic(tabs->tabText(i)));
      for (QWidget* w : shown_) {
        if (tabs->isAncestorOf(w) || qobject_cast<QAbstractButton*>(w) ||
            placeIn(view, w).top() <= sheetBottom)
          continue;
        what += ", while " + name(w) + " lies below its sheet";
        break;
      }
      find(what);
    }
  }

  void checkList(QTableView* list) {
    const QAbstractItemModel* model = list->model();
    const QFontMetrics metrics(list->font());
    const QFontMetrics headerMetrics(list->horizontalHeader()->font());
    int shownColumns = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
      if (list->isColumnHidden(c)) continue;
      ++shownColumns;
      const QString heading = model->headerData(c, Qt::Horizontal).toString();
      const int width = list->columnWidth(c);
      // The mark column shows its icons under no heading; in an empty list, its width says it.
      const bool iconOnly = model->rowCount() > 0
                                ? !model->index(0, c).data(Qt::DecorationRole).isNull() &&
                                      model->index(0, c).data().toString().isEmpty()
                                : width <= list->iconSize().width() + 16;
      const QString column =
          QString("%1: column %2 \"%3\"").arg(name(list)).arg(c + 1).arg(heading);
      if (heading.trimmed().isEmpty() && !iconOnly) find(column + " has no heading");
      if (headerMetrics.horizontalAdvance(heading) + 8 > width)
        find(column + QString(" is too narrow for its heading (%1 px)").arg(width));
      for (int r = 0; r < std::min(model->rowCount(), 30); ++r) {
        const QModelIndex at = model->index(r, c);
        const bool icon = !at.data(Qt::DecorationRole).isNull();
        const int needs = metrics.horizontalAdvance(at.data().toString()) + 8 +
                          (icon ? list->iconSize().width() + 4 : 0);
        if (needs > width) {
          find(column + QString(" cuts \"%1\" (%2 px, needs %3)")
                            .arg(at.data().toString())
                            .arg(width)
                            .arg(needs));
          break;
        }
      }
    }
    if (model->columnCount() > 0 && shownColumns == 0) find(name(list) + " shows no column");
    if (model->columnCount() > 1 && shownColumns == 1) find(name(list) + " shows one column only");
  }

  void checkApart(QWidget* view, QWidget* a, QWidget* b) {
    if (a->isAncestorOf(b) || b->isAncestorOf(a)) return;
    if (placeIn(view, a).intersects(placeIn(view, b)))
      find(name(a) + " and " + name(b) + " overlap");
  }

  void find(const QString& what) { findings_.push_back((title_ + ": " + what).toStdString()); }

  QString title_;
  std::vector<QWidget*> shown_;
  std::vector<std::string> findings_;
};

}  // namespace kerv::host::desktop::test
