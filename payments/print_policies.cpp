/*
 * Turns a print policy row into a printed order document. LoadPolicySettings must run first: it
 * fills the PLT buffer, policy_ and settings_, which PrintVoucher reads to choose between the
 * policy's format library and the Word merge. The merge walks the PLX rows of policy_ and takes
 * its values from the record buffers, lookups, constants or today's date, so the caller loads the
 * order before printing. For a queued run PrintWithFormat either hands control to the caller's
 * per-order frame or calls one library for the whole run.
 */
#include "payments/print_policies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "outside/formats/format_library.h"
#include "outside/plimo/amount_words.h"
#include "outside/plimo/field_lookup.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/local_path.h"
#include "platform/types/number_text.h"
#include "platform/types/picture.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

namespace fs = std::filesystem;
using namespace zunel;

inline constexpr core::SystemVariable WordOLE{"Vupt:WordOLE", "Trabajar con ambiente OLE",
                                              core::kTextVariable, "N"};
inline constexpr core::SystemVariable CertImprime{
    "Vupt:CertImprime", "Imprimir Cerrar y Salir Ver Certificados", core::kTextVariable, "T"};
inline constexpr core::SystemVariable Debugcertificad{"Vupt:Debugcertificad", "Ver Certificados",
                                                      core::kNumericVariable, ""};
inline constexpr core::SystemVariable ExtDocto{"Vupt:ExtDocto", "Extension de Documentos",
                                               core::kTextVariable, ""};

constexpr const char* kLibraryError = "Error de Ejecución del DLL : ";

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A template's file name selects a file inside its folder only.
bool bareFileName(std::string_view name) {
  // The colon is refused too, since it can name a drive. A name such as A..B is refused along with
  // a real step to the parent folder.
  return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
         !contains(name, "..");
}

// CLIP(CARPETA) & CLIP(PLANTILLA) & ".DOC", a leading point standing for the current folder.
std::string templatePathOf(const PLT_Record& policy) {
  std::string path = clip(policy.CARPETA.view()) + clip(policy.PLANTILLA.view()) + ".DOC";
  std::error_code ignored;
  if (path.starts_with('.')) path = fs::current_path(ignored).string() + path.substr(1);
  return localPath(path);
}

std::string trimmedLeft(std::string_view text) { return left(clip(text)); }

}  // namespace

bool MergeSettings::oleMode() const { return upper(mode.clip()) == "OLE"; }

PolicyPrint::PolicyPrint(PrintOptions options)
    : options_(std::move(options)), msword_(word::Construct()) {}

PolicyPrint::~PolicyPrint() = default;

void PolicyPrint::LoadPolicySettings(std::string_view policy) {
  settings_ = MergeSettings{};
  policy_ = clip(policy);
  PLT.clear();
  // The row key takes at most eight characters, while policy_ keeps the whole clipped code for the
  // PLX statement and the fallback library name.
  PLT.POLITICA = policy_.substr(0, 8);
  if (PLT.get(PLT.PLTLLAVE) != 0) {
    // A missing policy returns with error 0 and a blank mode, so a caller that tests only error
    // still reaches PrintVoucher. The cleared buffer then leads to the merge, which opens no
    // document outside OLE mode.
    PLT.clear();
    PLT.POLITICA = policy_.substr(0, 8);
    if (options_.tellMissingPolicy) {
      ui::message("Politica no Definida ", "Revise Politica", ui::Icon::Information);
    }
    return;
  }
  settings_.mode = core::readText(WordOLE);
  if (settings_.mode.clip().empty()) {
    ui::message("Debe Definirla en Variables Generales (OLE) ", "Vupt:WordOLE",
                ui::Icon::Information);
    // This flag stays set even if AMBIENTE switches the mode to OLE below: a blank general
    // variable bars the order by itself.
    settings_.error = 1;
  }
  if (contains(upper(PLT.AMBIENTE.clip()), "OLE")) settings_.mode = "OLE";
  settings_.templatePath = templatePathOf(PLT);
  // PAGO.DOC is saved as PAGO.DOCbak, so the merge does not save over the template; the next merge
  // of the same policy uses the same name.
  settings_.documentPath = settings_.templatePath + "bak";
  std::error_code ignored;
  if (!bareFileName(PLT.PLANTILLA.clip()) ||
      !fs::is_regular_file(settings_.templatePath, ignored)) {
    ui::message("Documento " + settings_.templatePath, "No existe", ui::Icon::Information);
    settings_.error = 1;
  }
  settings_.printSwitch = core::readText(CertImprime);
  settings_.debug = static_cast<std::uint8_t>(core::readNumber(Debugcertificad));
  core::readText(ExtDocto);
}

void PolicyPrint::PrintVoucher() {
  const std::string code = PLT.CODIGO.clip();
  // The library route needs both a CODIGO other than %Sincodigo% and a RUTINA; without either one
  // the policy goes through its Word template.
  const bool libraryRoute = !code.empty() && code != "%Sincodigo%" && !PLT.RUTINA.clip().empty();
  if (!libraryRoute) {
    MergeWordTemplate();
    return;
  }
  const std::string name = PLT.LIBRERIA.clip().empty() ? policy_ : PLT.LIBRERIA.clip();
  const std::string file = formats::formatLibraryFile(name);
  std::error_code ignored;
  if (!formats::bareFormatName(name) || !fs::is_regular_file(file, ignored)) {
    ui::message(kLibraryError + std::to_string(lastResult_) + file, "Revise", ui::Icon::Question);
    return;
  }
  lastResult_ = formats::resultCode(formats::callFormatLibrary(name));
}

// Opens the template, lets MergePolicyItems replace the markers, then prints before saving the
// filled copy. Outside OLE mode the items are still read and valued, so lookup messages can
// appear, but no document is touched. After Cerrar and Salir the same msword_ object is kept for
// the next order, which begins with Iniciar again.
void PolicyPrint::MergeWordTemplate() {
  const bool ole = settings_.oleMode();
  if (ole) {
    msword_->Iniciar();
    msword_->Mostrar(1);
    msword_->AbrirArchivo(settings_.templatePath);
  }
  MergePolicyItems();
  if (!ole) return;
  const bool print = upper(settings_.printSwitch.clip()) == "T";
  if (print) msword_->Imprimir(1);
  msword_->Guardar(settings_.documentPath, 0, "", "", 0);
  if (print) {
    msword_->Cerrar();
    msword_->Salir();
    return;
  }
  // Left open for the user: the automation object is let go now, as the Word interface lets
  // it go when its window closes, so the document is shown when its merge ends rather than
  // at the next merge or when the window closes.
  msword_ = word::Construct();
}

void PolicyPrint::MergePolicyItems() {
  core::SqlStatement items("SELECT * FROM PLX  WHERE  PLX.POLITICA = ");
  items.value(policy_).sql(" ORDER BY PLX.CNS");
  // An empty statement name selects the coded reaction instead of the named one. If execute
  // returns a failure, the merge ends with the markers unreplaced.
  const core::Reaction failed = options_.itemsStatementName.empty()
                                    ? core::codedStop("  ")
                                    : core::namedStop(options_.itemsStatementName);
  if (core::execute(PLX, items, failed) != 0) return;
  while (PLX.next() == 0) {
    itemValue_ = "";
    if (options_.values == MergeValues::ByMarker) {
      ReplaceMarker(ItemValueByMarker());
    } else {
      ItemValueByKind();
    }
  }
}

// ETIQUETA holds the bare name: NIT is searched for as &NIT&. An empty value is passed on as well,
// to blank the marker.
void PolicyPrint::ReplaceMarker(std::string_view value) {
  if (!settings_.oleMode()) return;
  msword_->Reemplazar("&" + PLX.ETIQUETA.clip() + "&", clip(value), 0, 0);
}

// Reads CIG, CIGD, PRO and BCO as the caller left them. An unlisted marker yields an empty text
// that still goes to ReplaceMarker, whereas ItemValueByKind leaves an unknown item alone.
std::string PolicyPrint::ItemValueByMarker() const {
  const std::string marker = upper(PLX.ETIQUETA.clip());
  if (marker == "BANCO") return BCO.DESCRIPCION.clip();
  if (marker == "CUENTA") return CIGD.CTA_BCO.clip();
  if (marker == "BENEFICIARIO") return CIG.NOM_BENEFICIARIO.clip();
  // The words cover whole units only: 1250.75 is spelled as 1250, while the VALOR marker keeps the
  // exact amount.
  if (marker == "VALORLETRAS") return trimmedLeft(plimo::O_LETRAS(std::trunc(CIG.VALOR)));
  if (marker == "VALOR") return exactText(CIG.VALOR);
  if (marker == "RAZONSOCIAL") return PRO.RAZONSOCIAL.clip();
  if (marker == "NIT") return PRO.NIT.clip();
  return {};
}

void PolicyPrint::ItemValueByKind() {
  const std::string kind = lower(PLX.TIPO.clip());
  if (kind == "funcion") {
    const std::string function = lower(PLX.FUNCION.clip());
    // FUNCION holds the call with its arguments, so the function is found by containment and not
    // by equality.
    if (contains(function, "buscardsc")) {
      EvaluateLookupFunction();
    } else if (contains(function, "fechasys")) {
      itemValue_ = format(static_cast<double>(today()), "@d6.");
    } else {
      return;  // no function known: the marker stays
    }
    ReplaceMarker(itemValue_.view());
  } else if (kind == "archivo") {
    itemValue_ =
        plimo::O_RELACIONBSC(upper(PLX.TABLA.clip()), upper(PLX.CAMPO.clip()), "", settings_.debug);
    ReplaceMarker(itemValue_.view());
  } else if (kind == "constante") {
    itemValue_ = PLX.CONSTANTE.view();
    ReplaceMarker(itemValue_.view());
  }
}

// Argument 1 is a field, 2 a key, 3 a table (CIG if blank) and 4 an optional last table. The CIG
// lookup runs in every case, and its value stands unless table 3 or 4 replaces it. With fewer than
// two arguments the value is empty, and the caller then blanks the marker.
void PolicyPrint::EvaluateLookupFunction() {
  const FunctionArguments args = ParseFunctionArguments(PLX.FUNCION.view());
  if (args.count < 2) {
    ui::message("La función en " + PLX.ETIQUETA.clip() + " debe tener al menos " +
                "dos parámetros");
    itemValue_ = "";
    return;
  }
  const auto lookup = [this](std::string_view table, std::string_view field, std::string_view key) {
    return plimo::O_RELACIONBSC(upper(clip(table)), upper(clip(field)), upper(clip(key)),
                                settings_.debug);
  };
  const std::string& a1 = args.argument[1];
  const std::string& a2 = args.argument[2];
  const std::string& a3 = args.argument[3];
  const std::string& a4 = args.argument[4];
  const std::string field = trimmedLeft(a1);
  const std::string key = upper(trimmedLeft(a2));
  const std::string table = clip(a3).empty() ? "CIG" : upper(trimmedLeft(a3));
  std::string value = lookup("CIG", field, key);
  if (table == "CIU") {
    // Two steps: the value found in CIG becomes the key into CIU, and argument 2 now names the CIU
    // field, with argument 1 as fallback.
    value = lookup("CIU", clip(a2).empty() ? field : upper(clip(a2)), clip(value));
  } else if (table == "ESE" || table == "ESV" || table == "OGR" || table == "ASE") {
    // These tables are read directly with arguments 1 and 2, so the CIG value is dropped.
    value = lookup(table, a1, a2);
  }
  // The value so far becomes the key into the table of argument 4, with argument 2 as field. A
  // not-found text is no key, so it is kept as the result.
  if (!clip(a4).empty() && !contains(upper(value), upper(plimo::kNotFoundInDatabase))) {
    value = lookup(trimmedLeft(a4), trimmedLeft(a2), clip(value));
  }
  itemValue_ = value;
}

void PolicyPrint::PrintWithFormat(std::string_view format,
                                  const std::function<void()>& perOrderFrame) {
  PLT.clear();
  PLT.POLITICA = clip(format).substr(0, 8);
  // Cleared so that no leftover POR_ORDEN can select the per-order frame for a format without a
  // policy.
  if (PLT.get(PLT.PLTLLAVE) != 0) PLT.clear();
  if (PLT.POR_ORDEN == 1) {
    perOrderFrame();
  } else {
    CallFormatLibrary(format);
  }
}

void PolicyPrint::CallFormatLibrary(std::string_view format) {
  const std::string name = clip(format);
  const formats::FormatCall call = formats::callFormatLibrary(name);
  lastResult_ = formats::resultCode(call);
  if (lastResult_ != 0) {
    ui::message(kLibraryError + std::to_string(lastResult_) +
                    (options_.blankAfterResult ? " " : "") + formats::formatLibraryFile(name) +
                    formats::formatEntryName(name),
                "", ui::Icon::Question);
    return;
  }
  // Reached only on result 0; after a failed call the page files stay on disk.
  RemovePrintFiles();
}

// Expects at most one page file per queued order: two entries remove the .wsy file, 001.wmf and
// 002.wmf behind the stem. Errors are ignored because a page may not exist. The queue must still
// be filled, since an empty one removes nothing.
void PolicyPrint::RemovePrintFiles() {
  const std::string stem = localPath(VEK::TMPFILE.clip());
  const std::size_t entries = GLO::QGCIG.records();
  for (std::size_t n = 1; n <= entries; ++n) {
    char page[8];
    std::snprintf(page, sizeof page, "%03zu", n);
    std::error_code ignored;
    fs::remove(stem + ".wsy", ignored);
    fs::remove(stem + page + ".wmf", ignored);
  }
}

// Counts first, then cuts: BUSCARDSC(A,B) has one comma and one closing parenthesis, so count is
// 2, with A ending at the comma and B at the parenthesis. F() counts as one empty argument.
// Entries beyond count stay empty, so callers may read them.
FunctionArguments ParseFunctionArguments(std::string_view function) {
  FunctionArguments args;
  const std::string text = clip(function);
  int closing = 0, commas = 0;
  for (const char c : text) {
    closing += c == ')';
    commas += c == ',';
  }
  args.count = std::min(closing + commas, 10);
  // Positions are 0-based here; `p` is the separator before the next argument.
  std::size_t p = text.find('(');
  for (int i = 1; i <= args.count; ++i) {
    // The min keeps the start inside the text when the last separator was its end; substr would
    // throw beyond it.
    const std::size_t from = p == std::string::npos ? 0 : std::min(p + 1, text.size());
    std::size_t q = std::string::npos;
    // Commas are used up first; the argument after the last one ends at the parenthesis.
    if (commas > 0) {
      --commas;
      q = text.find(',', from);
    } else {
      q = text.find(')', from);
    }
    if (q == std::string::npos) q = text.size();
    args.argument[i] = sub(text.substr(from, q - from), 1, 20);
    p = q;
  }
  return args;
}

}  // namespace kerv::payments
