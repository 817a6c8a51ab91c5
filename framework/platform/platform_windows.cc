// The platform layer on Windows.
#include <windows.h>

#include <new>
#include <string>
#include <vector>

#include "command_line.h"
#include "console_buffer.h"
#include "framework/platform/platform.h"
#include "framework/text/cp866.h"
#include "system_windows.h"

namespace platform {
namespace {

// Standard output's console bytes, up to their write.
void toStandardOutput(std::string_view bytes);

// All the layer's state, set whole by start. The console buffer serves
// redirected output only: at a console the colours are set at once, so the
// text goes at once too.
struct State {
  std::string programPath;
  std::vector<std::string> params;  // parameters 1 and up, split as the start-up rules say
  HANDLE out = INVALID_HANDLE_VALUE;
  bool consoleIsConsole = false;
  WORD originalAttributes = 0;
  bool colourWasSet = false;
  ConsoleBuffer console{toStandardOutput};
};
State state;

// One WriteFile to the handle, of at most 64 KiB.
auto writeTo(HANDLE h) {
  return [h](const char* data, std::size_t size) -> std::ptrdiff_t {
    DWORD written = 0;
    DWORD chunk = size > 65536 ? 65536 : static_cast<DWORD>(size);
    if (h == INVALID_HANDLE_VALUE || h == nullptr || !sys::WriteFile(h, data, chunk, &written, nullptr)) return -1;
    return static_cast<std::ptrdiff_t>(written);
  };
}

// The verdict stays in the exit code when the text cannot be written.
void toStandardOutput(std::string_view bytes) { writeAll(bytes, writeTo(state.out)); }

std::string zeroEnded(std::string_view name) { return std::string(name); }

HANDLE openExisting(std::string_view name) {
  return sys::CreateFileA(zeroEnded(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

void start(int, char**) {
  // Made anew in place and default-initialized: assigning a fresh State
  // would clear and copy the console's whole buffer for nothing.
  state.~State();
  ::new (static_cast<void*>(&state)) State;
  state.params = commandLine::parameters(GetCommandLineA());
  char path[MAX_PATH * 4];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  state.programPath.assign(path, length < sizeof path ? length : 0);

  state.out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode;
  CONSOLE_SCREEN_BUFFER_INFO info;
  state.consoleIsConsole = state.out != INVALID_HANDLE_VALUE && state.out != nullptr &&
                           GetConsoleMode(state.out, &mode) && GetConsoleScreenBufferInfo(state.out, &info);
  if (state.consoleIsConsole) state.originalAttributes = info.wAttributes;
}

int paramCount() { return static_cast<int>(state.params.size()); }

std::string_view paramText(int i) {
  if (i == 0) return state.programPath;
  if (i < 1 || i > paramCount()) return {};
  return state.params[static_cast<std::size_t>(i - 1)];
}

void setConsoleColour(int colour) {
  if (!state.consoleIsConsole) return;
  // The palette colour as the foreground; the background stays.
  SetConsoleTextAttribute(state.out, static_cast<WORD>((state.originalAttributes & 0xF0) | (colour & 0x0F)));
  state.colourWasSet = true;
}

void writeConsole(std::string_view text) {
  if (!state.consoleIsConsole) return state.console.put(text);
  // Shown the same whatever the console's code page: as UTF-16, with the
  // glyphs of code page 866 for control bytes.
  std::wstring wide;
  for (char ch : text) wide += static_cast<wchar_t>(cp866::shownAs(static_cast<unsigned char>(ch), true));
  DWORD written;
  WriteConsoleW(state.out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

void tone(int hertz, int milliseconds) {
  // Only where someone may hear it: a judge with redirected output does not
  // wait for it.
  if (state.consoleIsConsole && hertz > 0) Beep(static_cast<DWORD>(hertz), static_cast<DWORD>(milliseconds));
}

bool openForReading(std::string_view name, File& file) {
  HANDLE h = openExisting(name);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // A name no file can have (too long for the ANSI calls, or with a
    // character Windows refuses) names no file either.
    file.absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
                  error == ERROR_FILENAME_EXCED_RANGE;
    return false;
  }
  file.handle = reinterpret_cast<std::intptr_t>(h);
  return true;
}

std::ptrdiff_t readSome(File file, char* buffer, std::size_t capacity) {
  DWORD got = 0;
  if (sys::ReadFile(reinterpret_cast<HANDLE>(file.handle), buffer, static_cast<DWORD>(capacity), &got, nullptr))
    return static_cast<std::ptrdiff_t>(got);
  // A pipe whose writer has gone is at its end.
  return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

void closeFile(File& file) {
  if (file.handle != -1) sys::CloseHandle(reinterpret_cast<HANDLE>(file.handle));
  file.handle = -1;
}

bool fileLength(std::string_view name, std::int64_t& length) {
  HANDLE h = openExisting(name);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = sys::GetFileSizeEx(h, &size) != 0;
  length = ok ? size.QuadPart : 0;
  sys::CloseHandle(h);
  return ok;
}

bool standardInput(File& file) {
  HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return false;
  file.handle = reinterpret_cast<std::intptr_t>(h);
  return true;
}

bool writeWholeFile(std::string_view name, std::string_view bytes) {
  // Shared, since the result file may be one that a reader still holds open.
  HANDLE h = sys::CreateFileA(zeroEnded(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = writeAll(bytes, writeTo(h));
  // A file that was not written whole is left empty, so that no part of it
  // can be taken for the whole: cut at its start, or (after a closing that
  // failed) through its name, else removed.
  bool cut = ok || (sys::SetFilePointer(h, 0, nullptr, FILE_BEGIN) == 0 && sys::SetEndOfFile(h));
  if (!sys::CloseHandle(h)) {
    if (ok) {
      HANDLE again = sys::CreateFileA(zeroEnded(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      cut = again != INVALID_HANDLE_VALUE && sys::CloseHandle(again);
    }
    ok = false;
  }
  if (!cut) sys::DeleteFileA(zeroEnded(name).c_str());
  return ok;
}

bool writeStandardOutput(std::string_view bytes) { return writeAll(bytes, writeTo(state.out)); }

bool writeStandardError(std::string_view bytes) { return writeAll(bytes, writeTo(GetStdHandle(STD_ERROR_HANDLE))); }

void endProcess(int exitCode) {
  state.console.flush();
  if (state.colourWasSet) SetConsoleTextAttribute(state.out, state.originalAttributes);
#if defined(FENCE_CHECK_FUZZING)
  throw ProcessEnded{exitCode & 0xFF};
#else
  ExitProcess(static_cast<UINT>(exitCode & 0xFF));
#endif
}

}  // namespace platform
