#pragma once
// The Word interface "Inferface Word" (key "Kerv:WinWord"): started by the host with an order
// key, it asks "Realizar Interface con Word ?" and on "Aceptar" prints the order's document by
// the print policy named in "CIG:PLTWinWord", its merge items valued by their kind; then it
// closes. "Cancelar" closes it doing nothing.
#include <string>

void KERV_WINWORD(const std::string& orderKey);
