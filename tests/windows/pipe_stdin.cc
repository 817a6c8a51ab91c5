// Test-only, for Windows: runs a program with standard input from a real
// anonymous pipe (CreatePipe) that holds a file's bytes and whose writer
// has already closed, as a judge's pipe is once the contestant's program has
// ended. Reading such a pipe past its data fails with ERROR_BROKEN_PIPE,
// which is its end, not a read fault.
//
//   pipe-stdin <data file> <program> [arguments...]
//
// The arguments are joined by spaces, unquoted: the programs split their
// command line at spaces alone.
// Exits with the program's exit code; its standard output and error are
// this process's own. 125 when the harness itself fails.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int harnessFailure(const char* what) {
  std::fprintf(stderr, "pipe-stdin: %s (error %lu)\n", what, GetLastError());
  return 125;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pipe-stdin <data file> <program> [arguments...]\n");
    return 125;
  }
  std::vector<char> data;
  if (FILE* f = std::fopen(argv[1], "rb")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) data.insert(data.end(), buffer, buffer + n);
    std::fclose(f);
  } else {
    return harnessFailure("cannot read the data file");
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE reader, writer;
  // Large enough for the whole data, so that writing it never waits.
  if (!CreatePipe(&reader, &writer, &inherit, static_cast<DWORD>(data.size() + 65536)))
    return harnessFailure("CreatePipe failed");
  SetHandleInformation(writer, HANDLE_FLAG_INHERIT, 0);
  DWORD written = 0;
  if (!data.empty() && (!WriteFile(writer, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) ||
                        written != data.size()))
    return harnessFailure("cannot write into the pipe");
  CloseHandle(writer);  // the writer has gone before the program starts

  std::string command;
  for (int i = 2; i < argc; ++i) {
    if (i > 2) command += ' ';
    command += argv[i];
  }
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = reader;
  start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(argv[2], command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process))
    return harnessFailure("cannot start the program");
  CloseHandle(reader);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 125;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}
