// The start-up of a check.
#pragma once

#include <string_view>

namespace core {

// Checks the command line (three or four parameters: input, output, answer
// and an optional result file), names the result file (setResultFile) and
// opens the three readers through openReaders. A wrong parameter count ends
// the check with `fail`: the usage sentence, CR LF, and the program's path
// after its last backslash with the parameters' names.
void initChecker();

// The sentence that opens the comment of a wrong command line, in code page
// 866, ending with its colon: every front end's usage comment begins so.
std::string_view usageSentence();

// Puts the core's state back as at program start: the readers (closed when
// open) and the report's (see resetReaders and resetReport), so that one
// process can run many checks. The platform layer's state is platform::start's
// to reset, the problem's the problem's own.
void resetFramework();

}  // namespace core
