#pragma once
// How a report value becomes the text of a control, and how break values compare.
#include <string>
#include <string_view>

#include "platform/report/report.h"

namespace kerv::report {

// The value through the picture (no picture: numbers as the platform writes them, texts as
// they are), without trailing blanks; right-aligned and centred texts lose their leading
// blanks too, so their visible characters take the alignment.
std::string valueText(const Value& value, std::string_view picture, Align align);

// Break values compare as the platform compares them: texts without trailing blanks.
bool sameValue(const Value& a, const Value& b);

// A value as a number for totals: texts are read for their leading number.
double numberOf(const Value& value);

}  // namespace kerv::report
