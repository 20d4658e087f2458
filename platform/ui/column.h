#pragma once
// A list column declared by name, so that a reader sees what each value is:
//
//   ui::column({.heading = "Valor", .width = 68, .picture = "@n17.2", .align = Align::Right})
//   ui::column({.heading = "Consecutivo", .picture = "@s50", .hidden = true})
//
// A shown column without a width gets the width of its picture; a hidden column is said so.
#include <string>
#include <string_view>

#include "platform/ui/snapshot.h"

namespace kerv::ui {

struct ColumnDeclaration {
  std::string heading;
  int width = 0;  // in the window's units; unset: the picture's
  std::string picture;
  Align align = Align::Left;
  bool hidden = false;
};

// The window units a picture's text takes: four for each character it shows.
int pictureWidth(std::string_view picture);

Column column(ColumnDeclaration declared);

}  // namespace kerv::ui

// A column declared by name inside a list macro, where the alignments are named alone:
//   KERV_LIST_COLUMN(.heading = "Valor", .picture = "@n17.2", .align = Right)
#define KERV_LIST_COLUMN(...)                          \
  ::kerv::ui::column([] {                              \
    using enum ::kerv::ui::Align;                      \
    return ::kerv::ui::ColumnDeclaration{__VA_ARGS__}; \
  }())
