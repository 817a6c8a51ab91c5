// The platform layer: everything of the checker that touches the operating
// system. One implementation per system; no other file includes an OS
// header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Called first, and again before each further check in the same process:
// sets all the layer's state afresh, as in a new process. It takes the
// command line (on Linux it keeps `argv` itself, not a copy; on Windows it
// splits the process's raw command line and leaves argv unused), fills any
// of the standard descriptors 0 to 2 that is closed (Linux), so that no file
// of the check takes its number, ignores SIGPIPE, and decides whether the
// console is a terminal (on Linux when the console is first used, so that a
// check whose verdict goes to a file never asks).
void start(int argc, char** argv);

// The command line: the number of parameters after the program's name, and
// the text of parameter i (0 is the program's own name; "" past the end).
int paramCount();
std::string_view paramText(int i);

// The console, standard output. Colours are indexes of the 16-colour text
// palette; text is code page 866. Redirected, and at a Linux terminal (where
// colours are escape codes in the text), the bytes are held in a buffer of
// 2 KiB and written when the next piece would not fit it, and at endProcess:
// a report leaves in one write. At a Windows console, where colours are set
// at once, the text is written at once. A console that cannot be written
// loses the text, never the exit code.
void setConsoleColour(int colour);
void writeConsole(std::string_view text);

// A tone of the given frequency and length where the console has a speaker;
// elsewhere nothing, at once. Never fails.
void tone(int hertz, int milliseconds);

// A file opened for reading. Opening never blocks (a FIFO with no writer
// reads as empty); a file that cannot then be made blocking is not opened.
struct File {
  std::intptr_t handle = -1;  // the system's descriptor or handle
  // After an opening that failed: no file of that name exists (ENOENT or
  // ENOTDIR; on Windows, file or path not found, or a name no file can
  // have), as opposed to a file that exists and could not be opened.
  bool absent = false;
};
bool openForReading(std::string_view name, File& file);
// Reads up to `capacity` bytes: the count, 0 at the end of the file, or -1
// when the file system reports a failure. A read that a signal interrupts,
// or that would block, is retried (after waiting for the writer), never
// taken for a failure.
std::ptrdiff_t readSome(File file, char* buffer, std::size_t capacity);
// Closes the file and marks it closed (handle -1); a closed File stays as
// it is.
void closeFile(File& file);
// The length in bytes of the named file, through an opening of its own;
// false when that opening fails, or the system cannot tell the length of
// the opened file (fstat on Linux, GetFileSizeEx on Windows).
bool fileLength(std::string_view name, std::int64_t& length);

// Standard input, to be read like an opened file (with readSome, closed with
// closeFile), made blocking if it was not; false when the process has none,
// which reads as empty (never on Linux, where start has filled a closed
// descriptor 0).
bool standardInput(File& file);

// Creates or replaces the named file with exactly these bytes; true only when
// the creation, every write and the closing succeeded. A file not written
// whole is left empty, or removed where it cannot be cut (no part of a
// verdict stays behind). Opening never blocks: a FIFO with no reader fails.
bool writeWholeFile(std::string_view name, std::string_view bytes);

// Bytes as they are to standard output or standard error, at once, for the
// front ends whose protocol speaks there. Each answers whether every byte
// was written: a stream that was closed when the process began takes none
// (as /dev/full takes none), though start filled it for the console.
bool writeStandardOutput(std::string_view bytes);
bool writeStandardError(std::string_view bytes);

// Puts the console's colour back if one was set (the default foreground at a
// Linux terminal, the attributes found by start at a Windows console),
// flushes the console and ends the process with the exit code's 8 bits.
[[noreturn]] void endProcess(int exitCode);

#if defined(FENCE_CHECK_FUZZING)
// In the fuzzing build only, endProcess throws this instead of ending the
// process, so that one process can run many checks.
struct ProcessEnded {
  int exitCode;
};
#endif

}  // namespace platform
