#pragma once
// A page as an image for the preview: rendered one page at a time, when it is asked for.
#include <string>
#include <vector>

#include "platform/report/output_result.h"
#include "platform/report/page.h"

namespace kerv::report {

// Pixels in cairo's ARGB32 layout (premultiplied, native-endian 32-bit words), the layout of
// a toolkit image of premultiplied ARGB32.
struct Raster {
  int width = 0, height = 0, stride = 0;
  std::vector<unsigned char> pixels;
};

// The page on white at dpi dots per inch (96 is the screen's 100 %).
Raster renderRaster(const Page& page, double dpi);
// The page as PNG file bytes; empty when the image cannot be made.
std::string renderPngBytes(const Page& page, double dpi);
OutputResult renderPng(const Page& page, double dpi, const std::string& path);

}  // namespace kerv::report
