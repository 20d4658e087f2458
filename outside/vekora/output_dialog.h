#pragma once
// The report output dialog.
#include <string_view>

namespace vekora {

// What the dialog offers as destinations, in its order, as VEK::DESTINO receives them:
// the screen (preview, then the printer), a print file through a printer device, the report
// text file, page files with their list, and mail of the page files.
inline constexpr std::string_view kDestinations = "Pantalla|Disco|Archivo|MetaFile|Email";

// The window "Salida del Reporte": destination, file stem (VEK::TMPFILE), printer device,
// copies, font, landscape and logo, proposed from the VEK:: settings of the last report (the
// screen, one copy, the file stem C:\ and the key of VEK::PROCESO, the printer in use, when
// unset). "Aceptar" stores the choices in the VEK:: output settings (VEK::DESTINO, TMPFILE,
// GENPRINT, NCOPIAS, LOGO, SLCFONT, TYPEFACE, FONTSIZE, FONTCOLOR, FONTSTYLE, LANDSCAPE) and,
// for the destinations other than "Disco", makes the device chosen the printer's device; a
// destination that writes files asks for the stem first. "Cancelar" or closing the window
// changes nothing, neither the settings nor the printer, and leaves 2 in GLOBALREQUEST.
// FONTSTYLE is written as the platform writes a font's style: the weight (400 regular, 700
// bold) plus 0x1000 italic, 0x2000 underline; FONTCOLOR as a colour value 0x00BBGGRR.
void O_GETDEV();

}  // namespace vekora
