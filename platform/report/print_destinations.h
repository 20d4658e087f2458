#pragma once
// The printers the print system (CUPS) knows, for a user to choose from.
#include <functional>
#include <string>
#include <vector>

namespace kerv::report {

// Their names ("name" or "name/instance"), the default printer first; empty when there is no
// print system or it knows none.
std::vector<std::string> printDestinations();

// Replaces where the names come from (CUPS unless set); an empty function restores CUPS.
void setPrintDestinationSource(std::function<std::vector<std::string>()> source);

}  // namespace kerv::report
