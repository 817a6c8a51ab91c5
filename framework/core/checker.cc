#include "framework/core/checker.h"

#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "framework/text/cp866.h"

namespace {

// Built only when the command line is wrong.
Text usageLine;

}  // namespace

void resetFramework() {
  usageLine = {};
  resetReaders();
  resetReport();
}

void initChecker() {
  int count = platform::paramCount();
  if (count != 3 && count != 4) {
    // Only the backslash separates path components here.
    std::string_view program = platform::paramText(0);
    if (std::size_t slash = program.rfind('\\'); slash != std::string_view::npos) program.remove_prefix(slash + 1);
    usageLine = join({program, " <input file> <output file> <answer file> [<result file>]"});
    quit(fail, join({"Тестирующая программа должна вызываться со следующими параметрами:"_cp866, "\r\n",
                     usageLine.view()}));
  }
  resultFileName = count == 4 ? platform::paramText(4) : std::string_view{};
  inputReader.open(platform::paramText(1), FileRole::input);
  outputReader.open(platform::paramText(2), FileRole::output);
  answerReader.open(platform::paramText(3), FileRole::answer);
}
