#include "platform/report/report.h"

#include <algorithm>
#include <utility>

namespace kerv::report {
namespace {

template <class ReportT, class Visit>
void forEachBand(ReportT& report, Visit visit) {
  visit(report.pageHeader);
  for (auto& detail : report.details) visit(detail);
  for (auto& group : report.breaks) {
    visit(group.header);
    visit(group.footer);
  }
  visit(report.pageFooter);
  visit(report.closing);
}

}  // namespace

Control fixedText(int x, int y, int width, int height, std::string text, Align align) {
  Control c;
  c.kind = ControlKind::Text;
  c.x = x, c.y = y, c.width = width, c.height = height;
  c.text = std::move(text);
  c.align = align;
  return c;
}

Control valueString(std::string name, int x, int y, int width, int height, std::string picture,
                    Binding value, Align align) {
  Control c;
  c.kind = ControlKind::String;
  c.name = std::move(name);
  c.x = x, c.y = y, c.width = width, c.height = height;
  c.picture = std::move(picture);
  c.value = std::move(value);
  c.align = align;
  return c;
}

Control totalString(std::string name, int x, int y, int width, int height, std::string picture,
                    Total total, Align align) {
  Control c = valueString(std::move(name), x, y, width, height, std::move(picture), {}, align);
  c.kind = ControlKind::Total;
  c.total = std::move(total);
  return c;
}

Control box(int x, int y, int width, int height, int thickness) {
  Control c;
  c.kind = ControlKind::Box;
  c.x = x, c.y = y, c.width = width, c.height = height;
  c.thickness = thickness;
  return c;
}

Control line(int x, int y, int width, int height, int thickness) {
  Control c = box(x, y, width, height, thickness);
  c.kind = ControlKind::Line;
  return c;
}

Control image(std::string name, int x, int y, int width, int height, std::string path) {
  Control c;
  c.kind = ControlKind::Image;
  c.name = std::move(name);
  c.x = x, c.y = y, c.width = width, c.height = height;
  c.text = std::move(path);
  return c;
}

Control& Band::add(Control control) {
  controls.push_back(std::move(control));
  return controls.back();
}

int Report::pageWidth() const {
  return orientation == Orientation::Landscape ? paperHeight : paperWidth;
}

int Report::pageHeight() const {
  return orientation == Orientation::Landscape ? paperWidth : paperHeight;
}

void Report::setLandscape(bool landscape) {
  orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
}

Point Report::headerOrigin() const { return headerAt.value_or(Point{marginLeft, marginTop}); }

Point Report::footerOrigin() const {
  return footerAt.value_or(Point{marginLeft, pageHeight() - marginBottom - pageFooter.height});
}

Rect Report::bodyArea() const {
  if (body) return *body;
  const int top = headerOrigin().y + pageHeader.height;
  const int bottom = footerOrigin().y;
  return {marginLeft, top, pageWidth() - marginLeft - marginRight, std::max(0, bottom - top)};
}

void Report::applyFont(const Font& forced) {
  font = forced;
  forEachBand(*this, [&](Band& band) {
    band.font = forced;
    for (auto& control : band.controls) control.font = forced;
  });
}

Band& Report::addDetail(std::string name, int height) {
  Band band;
  band.name = std::move(name);
  band.height = height;
  details.push_back(std::move(band));
  return details.back();
}

Break& Report::addBreak(std::string name, Binding key) {
  Break group;
  group.name = std::move(name);
  group.key = std::move(key);
  breaks.push_back(std::move(group));
  return breaks.back();
}

Band* Report::findDetail(std::string_view name) {
  auto it = std::find_if(details.begin(), details.end(),
                         [&](const Band& band) { return band.name == name; });
  return it == details.end() ? nullptr : &*it;
}

const Band* Report::findDetail(std::string_view name) const {
  return const_cast<Report*>(this)->findDetail(name);
}

Control* Report::findControl(std::string_view name) {
  Control* found = nullptr;
  forEachBand(*this, [&](Band& band) {
    for (auto& control : band.controls)
      if (!found && control.name == name) found = &control;
  });
  return found;
}

}  // namespace kerv::report
