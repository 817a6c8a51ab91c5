/*
 * Both functions end the process through platform::endProcess: start does so only when
 * version::requested yields a line, otherwise it returns, while refuseCommandLine is declared
 * noreturn and so relies on endProcess not coming back.
 */
#include "frontends/start.h"

#include "framework/platform/platform.h"
#include "framework/version/version.h"
#include "frontends/protocols.h"

namespace frontEnd {

void start(int argc, char** argv, std::string_view program) {
  platform::start(argc, argv);
  if (auto line = version::requested(argc, argv, program)) {
    platform::writeStandardOutput(*line);
    platform::endProcess(0);
  }
}

void refuseCommandLine(std::string_view parameters) {
  platform::writeStandardError(protocols::failureLine(protocols::usage(platform::paramText(0), parameters)));
  platform::endProcess(core::numberOf(core::ResultCode::fail));
}

}  // namespace frontEnd
