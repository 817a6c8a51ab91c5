// fence-exit-code-checker <input file> <output file> <answer file> [arguments...]
//
// The exit-code convention of Polygon and Codeforces (read also by ejudge,
// DMOJ, Yandex.Contest and HUSTOJ): exit 0 accepted, 1 wrong answer, 2
// presentation error, 3 checker failure, 7 partial credit; the verdict line
// in UTF-8 on standard error. Built with EJUDGE defined, ejudge's own codes,
// and on standard error the contestants' message, with no figure of the
// jury's (ejudge's checker log may be shown to contestants); with HUSTOJ defined, HUSTOJ's order: the jury's answer second. Arguments
// after the third are the caller's, accepted and ignored.
#include "fence/judging.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "frontends/messages.h"
#include "frontends/protocols.h"
#include "frontends/start.h"

namespace {
#if defined(HUSTOJ)
constexpr int outputParam = 3, answerParam = 2;
constexpr const char* parameters = "<input file> <answer file> <output file>";
#else
constexpr int outputParam = 2, answerParam = 3;
constexpr const char* parameters = "<input file> <output file> <answer file>";
#endif

#if defined(EJUDGE)
#define FENCE_EXIT_CODES "exit 0 accepted, 5 wrong answer, 4 presentation error, 6 checker failure, 7 partial credit"
#else
#define FENCE_EXIT_CODES "exit 0 accepted, 1 wrong answer, 2 presentation error, 3 checker failure, 7 partial credit"
#endif
#if defined(HUSTOJ)
#define FENCE_FILES "<input file> <answer file> <output file>"
#else
#define FENCE_FILES "<input file> <output file> <answer file>"
#endif
constexpr std::string_view help =
    "usage: fence-exit-code-checker " FENCE_FILES " [<arguments>]\n"
    "       fence-exit-code-checker --help | --version\n"
    "\n"
    "Judges the output and gives the verdict as the exit code: " FENCE_EXIT_CODES
    ", the verdict line on standard error. Arguments after the third are accepted and ignored.\n"
    "\n"
    "Options (alone on the command line):\n"
    "  --help     show this text and exit\n"
    "  --version  show the program's name and version and exit\n";
#undef FENCE_EXIT_CODES
#undef FENCE_FILES

struct Deliver final : fence::Delivery {
  int deliver(core::report::Verdict& v, const fence::Record& record) override {
#if defined(EJUDGE)
    protocols::ExitCode e = protocols::ejudge(v, messages::teamMessage(v, record.finding));
#else
    (void)record;
    protocols::ExitCode e = protocols::exitCode(v, protocols::polygonCodes);
#endif
    platform::writeStandardError(e.standardError);
    return e.exitCode;
  }
};

}  // namespace

int main(int argc, char** argv) {
  frontEnd::start(argc, argv, "fence-exit-code-checker", help);
  Deliver delivery;
  fence::deliverWith(delivery);
  if (platform::paramCount() < 3)
    core::quit(core::ResultCode::fail, protocols::usage(platform::paramText(0), parameters));
  core::openReaders(platform::paramText(1), platform::paramText(outputParam), platform::paramText(answerParam));
  fence::runCheck();
}
