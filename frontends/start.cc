/*
 * Handles the ends of a run that are not an ordinary verdict: version or help text, a refused
 * command line, and output that could not be written. The first two end the process here, while
 * the last returns an exit code to its caller.
 */
#include "frontends/start.h"

#include <optional>
#include <string>

#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "framework/version/version.h"
#include "frontends/protocols.h"

namespace frontEnd {

void start(int argc, char** argv, std::string_view program, std::string_view help) {
  platform::start(argc, argv);
  std::optional<std::string> text = version::requested(argc, argv, program);
  if (!text && version::helpRequested(argc, argv)) text = std::string(help);
  // An ordinary command line goes back to the front end with the platform started.
  if (!text) return;
  if (platform::writeStandardOutput(*text)) platform::endProcess(0);
  platform::writeStandardError(protocols::failureLine(core::report::cannotWrite("-")));
  platform::endProcess(core::numberOf(core::ResultCode::fail));
}

void refuseCommandLine(std::string_view parameters, std::string_view reason) {
  std::string lines = protocols::failureLine(protocols::usage(platform::paramText(0), parameters));
  if (!reason.empty()) lines.append(reason).append("\n");
  platform::writeStandardError(lines);
  platform::endProcess(core::numberOf(core::ResultCode::fail));
}

int cannotDeliver(core::report::Verdict& verdict, std::string_view file) {
  // The caller's verdict is overwritten, so whatever it does with it afterwards sees the failure
  // and not the earlier result.
  verdict = core::report::failure(core::report::cannotWrite(file));
  platform::writeStandardError(protocols::failureLine(verdict.comment));
  return core::numberOf(core::ResultCode::fail);
}

}  // namespace frontEnd
