/*
 * Starts a check from the command line: the parameter count is tested before any parameter is used
 * as a file name, and the readers are opened last.
 */
#include "framework/core/checker.h"

#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "framework/text/cp866_literal.h"

namespace core {

std::string_view usageSentence() { return "Тестирующая программа должна вызываться со следующими параметрами:"_cp866; }

void resetFramework() {
  resetReaders();
  resetReport();
}

void initChecker() {
  int count = platform::paramCount();
  if (count != 3 && count != 4) {
    // Only the backslash separates path components here.
    std::string_view program = platform::paramText(0);
    // C:\bin\check.exe becomes check.exe; a path without a backslash stays whole.
    if (std::size_t slash = program.rfind('\\'); slash != std::string_view::npos) program.remove_prefix(slash + 1);
    quit(ResultCode::fail,
         join({usageSentence(), "\r\n", program, " <input file> <output file> <answer file> [<result file>]"}));
  }
  // Set before the readers open, so that a verdict reached while opening them already has its
  // destination.
  setResultFile(count == 4 ? platform::paramText(4) : std::string_view{});
  openReaders(platform::paramText(1), platform::paramText(2), platform::paramText(3));
}

}  // namespace core
