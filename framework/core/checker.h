// The start-up of a check.
#pragma once

// Checks the command line (three or four parameters: input, output, answer
// and an optional result file), sets resultFileName and opens inputReader,
// outputReader and answerReader, in this order. A wrong parameter count ends
// the check with `fail` and the usage line.
void initChecker();

// Puts all the framework's state back as at program start (the readers,
// closed when open, resultFileName, the delivery and the usage line), so that
// one process can run many checks (the fuzz target); platform::start does
// the same for the platform layer.
void resetFramework();
