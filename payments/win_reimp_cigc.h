#pragma once
// "ReImpresion de Ordenes de Ingreso" (key "Kerv:WinReImpCIGc"): the automatic orders with
// authorized lines and the manual orders printed and posted, of the host's class, dated in a
// range; the marked ones printed again, each through the format library of its own order type
// with the print mode "R". It writes no table and no file of its own.
#include <string>

// The text parameter is accepted and changes nothing.
void KERV_WINREIMPCIGC(const std::string& parameter);
