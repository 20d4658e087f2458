#include "platform/report/png.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/report/cairo_page.h"

namespace kerv::report {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface paint(const Page& page, double dpi) {
  const double scale = dpi / 1000.0;
  const int width = std::max(1, static_cast<int>(std::lround(page.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(page.height * scale)));
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                  cairo_surface_destroy);
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  drawPage(cr, page);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Raster renderRaster(const Page& page, double dpi) {
  Surface surface = paint(page, dpi);
  Raster raster;
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return raster;
  raster.width = cairo_image_surface_get_width(surface.get());
  raster.height = cairo_image_surface_get_height(surface.get());
  raster.stride = cairo_image_surface_get_stride(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  raster.pixels.assign(data, data + static_cast<std::size_t>(raster.stride) * raster.height);
  return raster;
}

std::string renderPngBytes(const Page& page, double dpi) {
  Surface surface = paint(page, dpi);
  std::string bytes;
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
    bytes.clear();
  return bytes;
}

OutputResult renderPng(const Page& page, double dpi, const std::string& path) {
  const std::string bytes = renderPngBytes(page, dpi);
  if (bytes.empty()) return OutputResult::failure("No se pudo generar la imagen de la página");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return OutputResult::failure("No se pudo escribir el archivo " + path);
  return {};
}

}  // namespace kerv::report
