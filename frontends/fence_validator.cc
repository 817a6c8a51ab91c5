// fence-validator <input file> <answer file> <feedback dir> [arguments...] < output
//
// The problem package format's output validator (DOMjudge, Kattis): the
// contestant's output on standard input, the verdict in judgemessage.txt of
// the feedback directory and in exit code 42 or 43; a checker failure, a
// feedback directory that cannot be written or too few parameters is a judge
// error, exit 5, with its line on standard error. Arguments after the third
// are flags of the caller, accepted and ignored.
#include <string>

#include "fence/judging.h"
#include "framework/cp866.h"
#include "framework/platform.h"
#include "framework/reader.h"
#include "framework/report.h"
#include "frontends/protocols.h"

namespace {

std::string feedbackDir;

std::string inFeedbackDir(std::string_view file) {
  std::string path = feedbackDir;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path += file;
}

[[noreturn]] void judgeError(const Text& comment) {
  platform::writeStandardError(protocols::verdictLine(report::failure(comment)) + "\n");
  platform::endProcess(fail);
}

int deliver(report::Verdict& v) {
  protocols::PackageFormat p = protocols::packageFormat(v);
  for (auto [file, bytes] : {std::pair{"judgemessage.txt", &p.judgeMessage}, {"score.txt", &p.score}}) {
    if (bytes->empty()) continue;
    std::string path = inFeedbackDir(file);
    if (!platform::writeWholeFile(path, *bytes)) {
      v = report::failure(join({"Невозможно создать файл с результатом проверки "_cp866, path}));
      platform::writeStandardError(protocols::verdictLine(v) + "\n");
      return fail;
    }
  }
  platform::writeStandardError(p.standardError);
  return p.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  platform::start(argc, argv);
  if (platform::paramCount() < 3)
    judgeError(join({"Тестирующая программа должна вызываться со следующими параметрами: "_cp866,
                     protocols::programName(platform::paramText(0)),
                     " <input file> <answer file> <feedback dir> [<arguments>] < <output file>"}));
  feedbackDir = platform::paramText(3);
  report::deliverWith(deliver);
  inputReader.open(platform::paramText(1), FileRole::input);
  outputReader.openStandardInput(FileRole::output);
  answerReader.open(platform::paramText(2), FileRole::answer);
  runCheck();
}
