// fence-validator <input file> <answer file> <feedback dir> [arguments...] < output
//
// The problem package format's output validator (DOMjudge, Kattis): the
// contestant's output on standard input, the verdict in judgemessage.txt
// (with the check's figures for the jury) and teammessage.txt (without them,
// for contestants) of the feedback directory and in exit code 42 or 43; a checker failure, a
// feedback directory that cannot be written or too few parameters is a judge
// error, exit 5, with its line on standard error. Arguments after the third
// are flags of the caller, accepted and ignored.
#include <string>

#include "fence/judging.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "frontends/messages.h"
#include "frontends/protocols.h"
#include "frontends/start.h"

namespace {

constexpr std::string_view help =
    "usage: fence-validator <input file> <answer file> <feedback dir> [<arguments>] < <output file>\n"
    "       fence-validator --help | --version\n"
    "\n"
    "The output validator of the problem package format (DOMjudge, Kattis): judges\n"
    "the contestant's output, read from standard input, against the test input and\n"
    "the jury's answer. The verdict goes to judgemessage.txt (with the check's\n"
    "figures, for the jury) and teammessage.txt (for the contestant) in the\n"
    "feedback folder, which must exist, and score.txt for partial credit; exit 42\n"
    "accepted, 43 rejected, 5 when the check fails or the feedback cannot be\n"
    "written (then one line on standard error). Arguments after the third are the\n"
    "judging system's flags, accepted and ignored.\n"
    "\n"
    "Options (alone on the command line):\n"
    "  --help     show this text and exit\n"
    "  --version  show the program's name and version and exit\n";

// The feedback files, in the directory the judge names.
struct Deliver final : fence::Delivery {
  std::string_view feedbackDir;

  std::string inFeedbackDir(std::string_view file) const {
    std::string path(feedbackDir);
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path += file;
  }

  int deliver(core::report::Verdict& v, const fence::Record& record) override {
    protocols::PackageFormat p = protocols::packageFormat(v, messages::juryNotes(v, record),
                                                          messages::teamMessage(v, record.finding));
    std::string written[3];
    int count = 0;
    for (auto [file, bytes] : {std::pair{"judgemessage.txt", &p.judgeMessage}, {"teammessage.txt", &p.teamMessage},
                               {"score.txt", &p.score}}) {
      if (bytes->empty()) continue;
      std::string path = inFeedbackDir(file);
      if (!platform::writeWholeFile(path, *bytes)) {
        // No message of a verdict that was not delivered stays behind.
        for (int i = 0; i < count; ++i) platform::writeWholeFile(written[i], "");
        return frontEnd::cannotDeliver(v, path);
      }
      written[count++] = std::move(path);
    }
    platform::writeStandardError(p.standardError);
    return p.exitCode;
  }
};

}  // namespace

int main(int argc, char** argv) {
  frontEnd::start(argc, argv, "fence-validator", help);
  constexpr std::string_view parameters = "<input file> <answer file> <feedback dir> [<arguments>] < <output file>";
  if (platform::paramCount() < 3) frontEnd::refuseCommandLine(parameters);
  // An empty feedback directory would put the feedback in the current folder.
  if (platform::paramText(3).empty())
    frontEnd::refuseCommandLine(parameters, "fence-validator: the feedback dir is named by an empty parameter (the third)");
  Deliver delivery;
  delivery.feedbackDir = platform::paramText(3);
  fence::deliverWith(delivery);
  core::openReaders(platform::paramText(1), std::nullopt, platform::paramText(2));
  fence::runCheck();
}
