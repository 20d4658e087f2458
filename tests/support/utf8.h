#pragma once
// Well-formed UTF-8, for the checks of tests and fuzz targets.
#include "platform/types/utf8.h"

namespace kerv::test {

using ::kerv::validUtf8;

}  // namespace kerv::test
