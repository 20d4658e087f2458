#pragma once
// A .docx turned into PDF by the office suite (LibreOffice, run headless without a shell, with
// a profile of its own so that runs never share one).
#include <string>

namespace word {

// Writes `pdf` from the document; false with the reason (no office suite installed, a refused
// conversion).
bool convertToPdf(const std::string& docx, const std::string& pdf, std::string& why);

}  // namespace word
