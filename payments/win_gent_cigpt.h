#pragma once
// "Generación de Pagos por Tercero" (key "Kerv:WinGentCIGpT"): one beneficiary's authorized,
// unposted orders outside any global order, of a kind of payment form and a bank; the marked
// orders (each once, however many rows it has) are grouped by Plimo CREAR_CIGT into a global
// order 'G', and the user is told which global orders were made and which orders were left.
void KERV_WINGENTCIGPT();
