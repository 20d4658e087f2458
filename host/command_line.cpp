/*
 * Gives a CLI11 application Spanish texts and turns the outcome of its parse into an optional exit
 * code. The set-up functions change the application before the parse; parseCommandLine() then runs
 * it and catches what CLI11 throws. Help and version requests go to out and yield 0, while errors
 * go to err with a sentence chosen by exception type. For unknown or missing arguments that
 * sentence is built, where possible, from the state the failed parse left in the application.
 */
#include "host/command_line.h"

#include <ostream>
#include <vector>

namespace kerv::host {

namespace {

constexpr const char* kOptionsGroup = "Opciones";

// CLI11 looks a label up by its English text, so the keys must match exactly; a label without an
// entry prints in English.
void spanishLabels(CLI::FormatterBase& formatter) {
  formatter.label("Usage", "Uso");
  formatter.label("OPTIONS", "OPCIONES");
  formatter.label("SUBCOMMAND", "SUBCOMANDO");
  formatter.label("SUBCOMMANDS", "SUBCOMANDOS");
  formatter.label("Positionals", "Argumentos");
  formatter.label("REQUIRED", "OBLIGATORIO");
  formatter.label("TEXT", "TEXTO");
  formatter.label("INT", "ENTERO");
  formatter.label("Env", "Variable");
  formatter.label("Needs", "Necesita");
  formatter.label("Excludes", "Excluye");
}

// The text after the first ": " of a CLI11 message (the value or option it names).
std::string detail(const std::string& message) {
  const std::size_t colon = message.find(": ");
  // Without ": " the whole message is returned; with several, the cut is at the first, so "A: b:
  // c" gives "b: c".
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// The arguments no option took, over the application and its sub-commands.
std::vector<std::string> unexpected(const CLI::App& app) {
  std::vector<std::string> left = app.remaining();
  // The empty filter returns the sub-commands whether parsed or not; an unused one adds nothing.
  // The search goes one level down.
  for (const CLI::App* sub : app.get_subcommands({})) {
    std::vector<std::string> more = sub->remaining();
    left.insert(left.end(), more.begin(), more.end());
  }
  return left;
}

// The required options a parse left without a value, as the help names them.
std::vector<std::string> missingRequired(const CLI::App& app) {
  std::vector<std::string> names;
  std::vector<const CLI::App*> apps{&app};
  // Required options of a sub-command that wasn't called are not missing, so only parsed ones are
  // looked at.
  for (const CLI::App* sub : app.get_subcommands({}))
    if (sub->parsed()) apps.push_back(sub);
  for (const CLI::App* a : apps)
    for (const CLI::Option* o : a->get_options())
      if (o->get_required() && o->count() == 0) names.push_back(o->get_name(true, false));
  return names;
}

// By the error's type: CLI11 gives some errors the application's name as their name.
std::string spanishMessage(const CLI::App& app, const CLI::ParseError& e) {
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    std::vector<std::string> left = unexpected(app);
    return "Argumento no reconocido: " + (left.empty() ? detail(e.what()) : joined(left));
  }
  if (dynamic_cast<const CLI::RequiredError*>(&e)) {
    std::vector<std::string> missing = missingRequired(app);
    // The list is empty when what lacks is a sub-command rather than an option, hence the general
    // sentence.
    return missing.empty() ? "Falta un sub-comando o un argumento obligatorio"
                           : "Falta el argumento obligatorio " + joined(missing);
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    const std::string what = e.what();
    // Keeps what stands before the first colon: "--db: 1 required" gives "--db". Without a colon
    // the whole message stays.
    return "Falta el valor de la opción " + what.substr(0, what.find(':'));
  }
  if (dynamic_cast<const CLI::ConversionError*>(&e)) return "Valor no válido: " + detail(e.what());
  // Validators are ours and speak Spanish already.
  if (dynamic_cast<const CLI::ValidationError*>(&e)) return e.what();
  return "Argumentos no válidos";
}

}  // namespace

std::string versionText() { return std::string("kerv ") + KERV_VERSION; }

void speakSpanish(CLI::App& app) {
  spanishLabels(*app.get_formatter());
  // CLI11 copies these defaults into an option when it is added, so options added earlier keep
  // their group.
  app.option_defaults()->group(kOptionsGroup);
  app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
  app.set_version_flag("--version", versionText(), "Muestra la versión y termina");
}

CLI::App* addSubcommand(CLI::App& app, const std::string& name, const std::string& description) {
  CLI::App* sub = app.add_subcommand(name, description);
  sub->group("Sub-comandos");
  sub->option_defaults()->group(kOptionsGroup);
  sub->set_help_flag("-h,--help", "Muestra esta ayuda y termina");
  return sub;
}

// The parse writes through url, which must therefore live until then. byDefault only appears in
// the help text; the caller has to put the default into url.
CLI::Option* addDatabaseOption(CLI::App& app, std::string& url, const std::string& byDefault) {
  return app
      .add_option(
          "--db", url,
          "Base de datos: archivo SQLite o URL postgresql://... (por omisión: " + byDefault + ")")
      ->type_name("URL")
      ->check(CLI::Validator(
          [](std::string& value) {
            // For a CLI11 validator an empty string means accepted; other text becomes the error
            // message.
            return value.empty() ? std::string("--db: falta el nombre de la base de datos")
                                 : std::string();
          },
          "", "no vacía"));
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv, std::ostream& out,
                                    std::ostream& err) {
  // The help and version exceptions derive from ParseError, so their handlers must come first or
  // such requests would be reported as bad arguments. After printing they fall through to the
  // final return of 0.
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    out << app.help();
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << '\n';
  } catch (const CLI::ParseError& e) {
    err << "kerv: " << spanishMessage(app, e) << "\nUse «kerv --help» para ver las opciones.\n";
    return kExitBadArgument;
  }
  return 0;
}

}  // namespace kerv::host
