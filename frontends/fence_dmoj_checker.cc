// fence-dmoj-checker <input file> <output file> <answer file> [arguments...]
//
// DMOJ's bridged checker of type coci: exit 0 accepted, 1 wrong answer, 2
// presentation error, 3 checker failure, 7 partial credit. Standard output
// is the feedback DMOJ shows the contestant: the verdict in English with no
// figure of the jury's, and for a checker failure (an internal error in
// DMOJ, which carries this output) the verdict line that says what failed.
// Standard error gets the verdict line, after "partial P/100" for partial
// credit. Arguments after the third are the caller's, accepted and ignored.
#include "fence/judging.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "frontends/protocols.h"
#include "frontends/start.h"

namespace {

constexpr std::string_view help =
    "usage: fence-dmoj-checker <input file> <output file> <answer file> [<arguments>]\n"
    "       fence-dmoj-checker --help | --version\n"
    "\n"
    "DMOJ's bridged checker of type coci: exit 0 accepted, 1 wrong answer, 2\n"
    "presentation error, 3 checker failure, 7 partial credit (\\\"partial P/100\\\" on\n"
    "standard error). Standard output is the feedback shown to the contestant,\n"
    "standard error the verdict line. Arguments after the third are accepted and\n"
    "ignored.\n"
    "\n"
    "Options (alone on the command line):\n"
    "  --help     show this text and exit\n"
    "  --version  show the program's name and version and exit\n";

struct Deliver final : fence::Delivery {
  int deliver(core::report::Verdict& v, const fence::Record& record) override {
    protocols::Dmoj d = protocols::dmoj(v, fence::findingLine(v, record.finding));
    platform::writeStandardOutput(d.standardOutput);
    platform::writeStandardError(d.standardError);
    return d.exitCode;
  }
};

}  // namespace

int main(int argc, char** argv) {
  frontEnd::start(argc, argv, "fence-dmoj-checker", help);
  Deliver delivery;
  fence::deliverWith(delivery);
  if (platform::paramCount() < 3)
    core::quit(core::ResultCode::fail,
               protocols::usage(platform::paramText(0), "<input file> <output file> <answer file>"));
  core::openReaders(platform::paramText(1), platform::paramText(2), platform::paramText(3));
  fence::runCheck();
}
