/*
 * Carries out the reaction chosen for a failed statement. The calling thread's last error and the
 * statement are first copied into local texts, and a single switch then builds the message, stop,
 * clipboard copy or log line from those copies alone.
 */
#include "core/sql_reaction.h"

#include <cassert>

#include "core/process_log.h"
#include "platform/data/errors.h"
#include "platform/types/text.h"
#include "platform/ui/front_end.h"
#include "platform/ui/message.h"

namespace kerv::core {

void react(const Reaction& reaction, std::string_view statementText, std::uint8_t* errorFlag) {
  // Taken before anything else runs: writing the log or asking the user resets the error.
  const data::ErrorState failure = data::lastError();
  const std::string driver = clip(failure.driverMessage);
  const std::string runtimeText = clip(failure.message);
  const std::string code = std::to_string(failure.code);
  const std::string statement = clip(statementText);

  switch (reaction.kind) {
    case ReactionKind::DriverMessage:
      ui::message(driver);
      return;
    case ReactionKind::CodedMessage:
      ui::message(code + " " + driver);
      return;
    case ReactionKind::NamedMessage:
      // The name is joined unclipped, so its own trailing blank is what keeps it apart from the
      // driver's message.
      ui::message(reaction.text + driver);
      return;
    case ReactionKind::DriverStop:
      ui::stop(driver);
      return;
    case ReactionKind::CodedStop:
      ui::stop((reaction.runtimeTextForCode ? runtimeText : code) + reaction.separator + driver);
      return;
    case ReactionKind::NamedStop:
      ui::stop(reaction.text + driver);
      return;
    case ReactionKind::StatementMessage:
      ui::copyToClipboard(statement);
      ui::message(driver + " " + statement);
      return;
    case ReactionKind::StatementPair:
      ui::message(driver);
      ui::copyToClipboard(statement);
      ui::message(statement);
      return;
    case ReactionKind::StatementStop:
      ui::copyToClipboard(statement);
      ui::stop(runtimeText + " " + statement + " " + driver);
      return;
    case ReactionKind::LogLine: {
      assert(errorFlag && "a log line belongs to a process with an error flag");
      // Takes the place of a missing flag when assertions are compiled out: the line is still
      // written, but the caller sees no flag change.
      std::uint8_t unowned = 0;
      // A step's own line replaces the standard one entirely, so the statement and the driver's
      // message are then not logged.
      writeProcessLog(reaction.text.empty() ? "ERROR EN SENTENCIA SQL " + statement + " " + driver
                                            : reaction.text,
                      errorFlag ? *errorFlag : unowned);
      return;
    }
    case ReactionKind::FilterStop:
      // Shows the filter alone; the driver's message is left out.
      ui::stop(statement);
      return;
    case ReactionKind::Unchecked:
      return;
  }
}

}  // namespace kerv::core
