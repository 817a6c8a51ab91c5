// fence-cms-checker <input file> <correct output> <contestant's output> [arguments...]
//
// CMS's checker of a batch task: the score on standard output, the outcome
// and a message for administrators, with the check's figures, on standard
// error; a checker failure writes no score and exits with 5, which fails the
// evaluation.
#include "fence/judging.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "frontends/messages.h"
#include "frontends/protocols.h"
#include "frontends/start.h"

namespace {

constexpr std::string_view help =
    "usage: fence-cms-checker <input file> <correct output> <contestant's output> [<arguments>]\n"
    "       fence-cms-checker --help | --version\n"
    "\n"
    "The checker of a CMS batch task: the score (1.0, 0.0 or a share of partial\n"
    "credit) on standard output, the outcome and the jury's notes on standard\n"
    "error, exit 0. A checker failure writes no score and exits 5, which fails the\n"
    "evaluation. Arguments after the third are accepted and ignored.\n"
    "\n"
    "Options (alone on the command line):\n"
    "  --help     show this text and exit\n"
    "  --version  show the program's name and version and exit\n";

struct Deliver final : fence::Delivery {
  int deliver(core::report::Verdict& v, const fence::Record& record) override {
    protocols::Cms c = protocols::cms(v, messages::juryNotes(v, record));
    // A score that did not leave is no outcome: the evaluation fails.
    if (!platform::writeStandardOutput(c.standardOutput)) return frontEnd::cannotDeliver(v, "-");
    if (!platform::writeStandardError(c.standardError)) return core::numberOf(core::ResultCode::fail);
    return c.exitCode;
  }
};

}  // namespace

int main(int argc, char** argv) {
  frontEnd::start(argc, argv, "fence-cms-checker", help);
  Deliver delivery;
  fence::deliverWith(delivery);
  if (platform::paramCount() < 3)
    core::quit(core::ResultCode::fail,
               protocols::usage(platform::paramText(0), "<input file> <correct output> <contestant's output>"));
  core::openReaders(platform::paramText(1), platform::paramText(3), platform::paramText(2));
  fence::runCheck();
}
