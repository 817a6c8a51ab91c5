// The start-up of a check.
#pragma once

// Checks the command line (three or four parameters: input, output, answer
// and an optional result file), sets resultFileName and opens inputReader,
// outputReader and answerReader, in this order. A wrong parameter count ends
// the check with `fail` and the usage line.
void initChecker();
