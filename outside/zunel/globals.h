#pragma once
// The suite's globals (GLO::), the system library's globals (VEK::) and the per-thread
// request and response globals (their values are those of platform/ui/request.h). GLO:: and VEK::
// have one instance for the whole process and no lock; GLOBALREQUEST, GLOBALRESPONSE and VCRREQUEST
// belong to the calling thread.
#include <cstdint>

#include "platform/types/date.h"
#include "platform/types/text.h"
#include "platform/ui/request.h"

inline thread_local std::uint8_t GLOBALREQUEST = kerv::ui::NoRequest;
inline thread_local std::uint8_t GLOBALRESPONSE = kerv::ui::NoResponse;
inline thread_local std::uint8_t VCRREQUEST = kerv::ui::NoRequest;

namespace GLO {

using kerv::CText;
using kerv::Text;

// Company, user and site.
inline CText<21> CIAUSR;        // company the user works in
inline CText<101> EMPRESA;      // the company's name
inline CText<21> NIT;           // the company's NIT in its display form (###.###.###-##)
inline CText<31> USUARIO;       // user
inline CText<5> GRUPO;          // user's group
inline CText<6> IDSEDE;         // site, part of generated keys
inline CText<2> TP_APLICACION;  // installation type: "1" hands order states to the library

// Accounting period and dates of a run.
inline CText<5> ANO;
inline CText<3> MES;
inline CText<5> ANOCNT;         // numbering year
inline kerv::Date F_I = 0;      // accounting date of the vouchers
inline kerv::Date FCIERRE = 0;  // closing date of the company's books
inline CText<5> CLASE_NOM;      // class given by the host's menu: 'P', 'C' or blank
inline CText<2> TIPOFCT;        // the working class, as SetClass leaves it

// Report stamp, progress, statement texts.
inline kerv::Date FECHA = 0;
inline kerv::Time HORA = 0;
inline std::int32_t TREG = 0;  // progress in percent
inline CText<256> PATHDLL;     // folder of the format libraries, with its closing separator
inline CText<10040> FILTRADO;  // filter handed to a report; scratch statement text
inline CText<10040> ORDEN;     // order handed to a report
inline CText<11> DRIVERPEGAR;  // the database's text concatenation operator (first character)
inline CText<21> INDICE;       // the analytic dimension being handled
inline double PORCENTAJE = 0;
inline CText<256> VARIABLEALFA;

// Selected orders of a print or bank-file run (beside the queue GLO::QGCIG).
inline CText<251> STRING;     // first and last order key of the run joined by "|"
inline CText<21> STRING99;    // print mode: "0" first print, "R" reprint
inline CText<61> PREFIJOCNS;  // key of the consecutive series of payment vouchers

// Bank-file windows.
inline CText<255> OUPUT;  // output file of the transfer file
inline CText<2> BORRA;    // "S" replace the output file, "N" append

// The library's own globals.
inline CText<2> CLASE;         // working class: 'P', 'C', or 'D' in the deferred-charge postings
inline CText<21> COMPROBANTE;  // voucher type of a posting or annulment run
inline CText<21> NRODOCTO;     // document number of the voucher being created
inline Text<20> MODONUM;       // numbering mode: "Automatico"
inline CText<51> HASTA;        // upper bound of a document or commitment range
inline CText<21> PORDCTO;      // non-blank: the range is one of voucher document numbers
inline CText<3> BANCO;         // paying bank of a payment or reprint run
inline CText<21> CTA_BCO;      // paying company account of a payment or reprint run
inline kerv::Date FECHAORDEN = 0;  // date of the current order, for the commitments viewer
inline CText<41> CNSDFR;           // key of the deferred charge just saved
inline double VALORCUOTA = 0;      // value of the instalment being rebuilt
inline Text<255> CONAVI;           // output file of the Conavi transfer file
inline CText<255> ARCHIVOBANCO;    // the bank transfer file being written
inline Text<155> ARCHIVOBOGOTA;    // output file of the Bogota transfer file
inline Text<4> OFICINA;            // office code of the BBVA file; four blanks at load
inline Text<20> MODOWORD;          // word-processor mode of the document merge
inline CText<256> ARCHIVORRU;      // file name of the process error log, taken before it is shown

}  // namespace GLO

namespace VEK {

using kerv::CText;
using kerv::Text;

// Application, user and the procedure running.
inline Text<12> APLICACION;
inline CText<31> USUARIO;
inline Text<4> GRUPO;
inline Text<25> PROCESO;    // procedure key; blank after the output dialog means cancelled
inline Text<60> CNFOPCION;  // version text
inline CText<21> COMPANIA;  // company passed to the mail operation

// The user's rights on the procedure named in the last access check.
inline std::uint8_t A_ADI = 0;
inline std::uint8_t A_MOD = 0;
inline std::uint8_t A_BOR = 0;
inline std::uint8_t A_VERONLY = 0;

// Report output settings filled by the output dialog.
inline Text<9> DESTINO;
inline Text<60> TMPFILE;     // stem of every output file name
inline CText<31> GENPRINT;   // printer device for "Disco"
inline Text<30> SAVPRINTER;  // printer device in use before the "Disco" redirection
inline std::int16_t NCOPIAS = 0;
inline CText<256> LOGO;  // image file of the report's logo
inline std::uint8_t SLCFONT = 0;
inline Text<20> TYPEFACE;
inline std::int32_t FONTSIZE = 0;
inline std::int32_t FONTCOLOR = 0;
inline std::int32_t FONTSTYLE = 0;
inline std::uint8_t LANDSCAPE = 0;

// Selection record checked against the user's selection of dimensions.
struct SelectionRecord {
  CText<21> AREA;
  CText<21> CCOSTO;
  CText<21> GRUPO;
  CText<21> SUBGRUPO;
  CText<21> DPTO;
  CText<21> UBICACION;
  CText<21> SECCION;
  CText<21> SUCURSAL;
  CText<21> PROYECTO;
  CText<21> COMPANIA;
};
inline SelectionRecord SELFSV;

}  // namespace VEK
