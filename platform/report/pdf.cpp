#include "platform/report/pdf.h"

#include <cairo-pdf.h>

#include "platform/report/cairo_page.h"

namespace kerv::report {
namespace {

constexpr double kPointsPerThousandth = 72.0 / 1000.0;

}  // namespace

OutputResult renderPdf(PageSource& pages, const std::string& path) {
  const int count = pages.pageCount();
  if (count == 0) return OutputResult::failure("El informe no tiene páginas");
  const Page& first = pages.page(0);
  cairo_surface_t* surface = cairo_pdf_surface_create(
      path.c_str(), first.width * kPointsPerThousandth, first.height * kPointsPerThousandth);
  // PDF 1.4 keeps every page object readable as text (no compressed object streams).
  cairo_pdf_surface_restrict_to_version(surface, CAIRO_PDF_VERSION_1_4);
  cairo_t* cr = cairo_create(surface);
  for (int i = 0; i < count; ++i) {
    const Page& page = pages.page(i);
    cairo_pdf_surface_set_size(surface, page.width * kPointsPerThousandth,
                               page.height * kPointsPerThousandth);
    cairo_save(cr);
    cairo_scale(cr, kPointsPerThousandth, kPointsPerThousandth);
    drawPage(cr, page);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    return OutputResult::failure("No se pudo escribir el archivo " + path + ": " +
                                 cairo_status_to_string(status));
  return {};
}

}  // namespace kerv::report
