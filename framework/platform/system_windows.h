// The system calls of the platform layer on Windows, every one through this
// seam, as system_linux.h is on Linux: a shipping build calls the system
// directly; a build with FENCE_CHECK_FAULTS fails the calls its environment
// names, for the table of I/O faults:
//
//   FENCE_FAULTS=[PROCESS/]CALL:N:ERROR[,...]
//       the Nth call of CALL (CreateFileA, ReadFile, WriteFile, CloseHandle,
//       GetFileSizeEx, SetFilePointer, SetEndOfFile, DeleteFileA,
//       FindFirstFileA, FindNextFileA, CreateDirectoryA, GetFileAttributesA,
//       CreatePipe, CreateProcessA, WaitForSingleObject, GetExitCodeProcess)
//       fails with ERROR (ERROR_IO_DEVICE, ERROR_DISK_FULL,
//       ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_NOT_ENOUGH_MEMORY),
//       in the process named as fault_plan.h says; a CloseHandle closes
//       before it fails. ReadFile:N:short takes at most one byte,
//       WriteFile:N:short half the bytes, and WriteFile:N:full half of them
//       with every later write to that handle failing with ERROR_DISK_FULL.
//   FENCE_FAULTS_LOG=PATH
//       one line per call, in each process's order: the process's name and
//       "/" (for a process the first one started), the call, the handle it
//       was given or returned (0, 1 and 2 for the standard handles, -1 for a
//       failure; the reading end for CreatePipe, the process's handle for
//       CreateProcessA), and the path it was given if any (for CreatePipe
//       the writing end); "!" before a faulted call's line.
//   FENCE_FAULTS_PROCESS=NAME
//       set by CreateProcessA here for the process it starts: its name.
#pragma once

#if defined(_WIN32)

#include <windows.h>

#if defined(FENCE_CHECK_FAULTS)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <iterator>

#include "fault_plan.h"
#endif

namespace platform::sys {

#if defined(FENCE_CHECK_FAULTS)
namespace faults {

enum Call { createFile, readFile, writeFile, closeHandle, getFileSize, setFilePointer, setEndOfFile, deleteFile,
            findFirstFile, findNextFile, createDirectory, getFileAttributes, createPipe, createProcess,
            waitForSingleObject, getExitCodeProcess, calls };
inline constexpr const char* callNames[calls] = {
    "CreateFileA",   "ReadFile",       "WriteFile",     "CloseHandle",      "GetFileSizeEx",   "SetFilePointer",
    "SetEndOfFile",  "DeleteFileA",    "FindFirstFileA", "FindNextFileA",   "CreateDirectoryA", "GetFileAttributesA",
    "CreatePipe",    "CreateProcessA", "WaitForSingleObject", "GetExitCodeProcess"};
inline constexpr DWORD shortTransfer = 0xFFFFFFFFu, diskFull = 0xFFFFFFFEu;

using faultPlan::Fault;

struct Seam {
  bool ready = false;
  Fault faults[faultPlan::most] = {};
  int faultCount = 0;
  long counted[calls] = {};
  HANDLE log = INVALID_HANDLE_VALUE;
  HANDLE fullHandle = INVALID_HANDLE_VALUE;
  char process[24] = {};  // this process's name
  long started = 0;       // the processes it has started
};
inline Seam seam;

[[noreturn]] inline void misread(const char* plan) {
  char line[300];
  int n = std::snprintf(line, sizeof line, "FENCE_FAULTS: not CALL:N:ERROR: %.200s\n", plan);
  DWORD written;
  if (n > 0) WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(n), &written, nullptr);
  ExitProcess(99);
}

inline void setUp() {
  if (seam.ready) return;
  seam.ready = true;
  static constexpr faultPlan::Error errors[] = {{"ERROR_IO_DEVICE", ERROR_IO_DEVICE},
                {"ERROR_DISK_FULL", ERROR_DISK_FULL},
                {"ERROR_ACCESS_DENIED", ERROR_ACCESS_DENIED},
                {"ERROR_SHARING_VIOLATION", ERROR_SHARING_VIOLATION},
                {"ERROR_NOT_ENOUGH_MEMORY", ERROR_NOT_ENOUGH_MEMORY},
                {"short", shortTransfer},
                {"full", diskFull}};
  if (const char* name = std::getenv("FENCE_FAULTS_PROCESS"))
    std::strncpy(seam.process, name, sizeof seam.process - 1);
  if (const char* plan = std::getenv("FENCE_FAULTS")) {
    seam.faultCount = faultPlan::read(plan, callNames, calls, errors, static_cast<int>(std::size(errors)), seam.faults);
    if (seam.faultCount < 0) misread(plan);
  }
  if (const char* log = std::getenv("FENCE_FAULTS_LOG"))
    seam.log = ::CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
}

inline const Fault* hit(Call c) {
  setUp();
  return faultPlan::hit(seam.faults, seam.faultCount, seam.counted, c, seam.process);
}

// The handle as the log names it: the standard ones by their numbers.
inline long long named(HANDLE h) {
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return -1;
  static constexpr DWORD standard[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int i = 0; i < 3; ++i)
    if (h == ::GetStdHandle(standard[i])) return i;
  return static_cast<long long>(reinterpret_cast<std::intptr_t>(h));
}

inline void noteShown(bool faulted, Call c, long long shown, const char* path = nullptr) {
  if (seam.log == INVALID_HANDLE_VALUE) return;
  char line[4200];
  int n = std::snprintf(line, sizeof line, "%s%s%s%s %lld%s%s\n", faulted ? "!" : "", seam.process,
                        seam.process[0] != '\0' ? "/" : "", callNames[c], shown, path ? " " : "", path ? path : "");
  if (n > static_cast<int>(sizeof line) - 1) n = static_cast<int>(sizeof line) - 1;
  DWORD written;
  if (n > 0) ::WriteFile(seam.log, line, static_cast<DWORD>(n), &written, nullptr);
}

inline void note(bool faulted, Call c, HANDLE h, const char* path = nullptr) { noteShown(faulted, c, named(h), path); }

// A failure with the fault's error, logged: FALSE, as the calls answer.
inline BOOL failed(const Fault& f, Call c, HANDLE h, const char* path = nullptr) {
  note(true, c, h, path);
  ::SetLastError(static_cast<DWORD>(f.error));
  return FALSE;
}

}  // namespace faults

#define FENCE_SEAM(CALL, NAME, HANDLE_, ...)                                                       \
  if (const faults::Fault* f = faults::hit(faults::CALL)) return faults::failed(*f, faults::CALL, HANDLE_); \
  faults::note(false, faults::CALL, HANDLE_);                                                       \
  return ::NAME(__VA_ARGS__)
#else
#define FENCE_SEAM(CALL, NAME, HANDLE_, ...) return ::NAME(__VA_ARGS__)
#endif

inline HANDLE CreateFileA(const char* path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD creation,
                          DWORD attributes, HANDLE pattern) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::createFile)) {
    faults::failed(*f, faults::createFile, INVALID_HANDLE_VALUE, path);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = ::CreateFileA(path, access, share, security, creation, attributes, pattern);
  DWORD error = ::GetLastError();
  faults::note(false, faults::createFile, h, path);
  ::SetLastError(error);
  return h;
#else
  return ::CreateFileA(path, access, share, security, creation, attributes, pattern);
#endif
}

inline BOOL ReadFile(HANDLE h, void* buffer, DWORD count, DWORD* got, OVERLAPPED* overlapped) {
#if defined(FENCE_CHECK_FAULTS)
  const faults::Fault* f = faults::hit(faults::readFile);
  if (f && f->error != faults::shortTransfer) return faults::failed(*f, faults::readFile, h);
  faults::note(f != nullptr, faults::readFile, h);
  if (f && count > 1) count = 1;
#endif
  return ::ReadFile(h, buffer, count, got, overlapped);
}

inline BOOL WriteFile(HANDLE h, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* overlapped) {
#if defined(FENCE_CHECK_FAULTS)
  const faults::Fault* f = faults::hit(faults::writeFile);
  if (h == faults::seam.fullHandle) {
    static constexpr faults::Fault full{faults::writeFile, 0, ERROR_DISK_FULL, {}};
    return faults::failed(full, faults::writeFile, h);
  }
  if (f && f->error != faults::shortTransfer && f->error != faults::diskFull)
    return faults::failed(*f, faults::writeFile, h);
  faults::note(f != nullptr, faults::writeFile, h);
  if (f && count > 1) count /= 2;
  if (f && f->error == faults::diskFull) faults::seam.fullHandle = h;
#endif
  return ::WriteFile(h, bytes, count, written, overlapped);
}

inline BOOL CloseHandle(HANDLE h) {
#if defined(FENCE_CHECK_FAULTS)
  const faults::Fault* f = faults::hit(faults::closeHandle);
  if (h == faults::seam.fullHandle) faults::seam.fullHandle = INVALID_HANDLE_VALUE;
  long long shown = faults::named(h);
  BOOL result = ::CloseHandle(h);
  faults::noteShown(f != nullptr, faults::closeHandle, shown);
  if (f) {
    ::SetLastError(static_cast<DWORD>(f->error));
    return FALSE;
  }
  return result;
#else
  return ::CloseHandle(h);
#endif
}

inline BOOL GetFileSizeEx(HANDLE h, LARGE_INTEGER* size) { FENCE_SEAM(getFileSize, GetFileSizeEx, h, h, size); }
inline BOOL SetEndOfFile(HANDLE h) { FENCE_SEAM(setEndOfFile, SetEndOfFile, h, h); }

inline DWORD SetFilePointer(HANDLE h, LONG distance, LONG* high, DWORD method) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::setFilePointer)) {
    faults::failed(*f, faults::setFilePointer, h);
    return INVALID_SET_FILE_POINTER;
  }
  faults::note(false, faults::setFilePointer, h);
#endif
  return ::SetFilePointer(h, distance, high, method);
}

#if defined(FENCE_CHECK_FAULTS)
#define FENCE_SEAM_BY_PATH(CALL, NAME, FAILURE, PATH, ...)                              \
  if (const faults::Fault* f = faults::hit(faults::CALL)) {                            \
    faults::failed(*f, faults::CALL, INVALID_HANDLE_VALUE, PATH);                      \
    return FAILURE;                                                                     \
  }                                                                                     \
  auto result = ::NAME(__VA_ARGS__);                                                    \
  DWORD error = ::GetLastError();                                                       \
  faults::note(false, faults::CALL, INVALID_HANDLE_VALUE, PATH);                       \
  ::SetLastError(error);                                                                \
  return result
#else
#define FENCE_SEAM_BY_PATH(CALL, NAME, FAILURE, PATH, ...) return ::NAME(__VA_ARGS__)
#endif

inline BOOL DeleteFileA(const char* path) { FENCE_SEAM_BY_PATH(deleteFile, DeleteFileA, FALSE, path, path); }
inline BOOL CreateDirectoryA(const char* path, SECURITY_ATTRIBUTES* security) {
  FENCE_SEAM_BY_PATH(createDirectory, CreateDirectoryA, FALSE, path, path, security);
}
inline DWORD GetFileAttributesA(const char* path) {
  FENCE_SEAM_BY_PATH(getFileAttributes, GetFileAttributesA, INVALID_FILE_ATTRIBUTES, path, path);
}

inline HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* found) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::findFirstFile)) {
    faults::failed(*f, faults::findFirstFile, INVALID_HANDLE_VALUE, pattern);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = ::FindFirstFileA(pattern, found);
  DWORD error = ::GetLastError();
  faults::note(false, faults::findFirstFile, h, pattern);
  ::SetLastError(error);
  return h;
#else
  return ::FindFirstFileA(pattern, found);
#endif
}

inline BOOL FindNextFileA(HANDLE h, WIN32_FIND_DATAA* found) { FENCE_SEAM(findNextFile, FindNextFileA, h, h, found); }

inline BOOL CreatePipe(HANDLE* readEnd, HANDLE* writeEnd, SECURITY_ATTRIBUTES* security, DWORD size) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::createPipe))
    return faults::failed(*f, faults::createPipe, INVALID_HANDLE_VALUE);
  BOOL result = ::CreatePipe(readEnd, writeEnd, security, size);
  DWORD error = ::GetLastError();
  char writingEnd[24];
  std::snprintf(writingEnd, sizeof writingEnd, "%lld", result ? faults::named(*writeEnd) : -1LL);
  faults::note(false, faults::createPipe, result ? *readEnd : INVALID_HANDLE_VALUE, writingEnd);
  ::SetLastError(error);
  return result;
#else
  return ::CreatePipe(readEnd, writeEnd, security, size);
#endif
}

// In a build with faults the process started is given its name in its
// environment.
inline BOOL CreateProcessA(const char* program, char* commandLine, BOOL inheritHandles, STARTUPINFOA* startup,
                           PROCESS_INFORMATION* process) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::createProcess))
    return faults::failed(*f, faults::createProcess, INVALID_HANDLE_VALUE, program);
  char name[24];
  faultPlan::childName(faults::seam.process, ++faults::seam.started, name);
  ::SetEnvironmentVariableA("FENCE_FAULTS_PROCESS", name);
  BOOL result =
      ::CreateProcessA(program, commandLine, nullptr, nullptr, inheritHandles, 0, nullptr, nullptr, startup, process);
  DWORD error = ::GetLastError();
  ::SetEnvironmentVariableA("FENCE_FAULTS_PROCESS", faults::seam.process[0] != '\0' ? faults::seam.process : nullptr);
  faults::note(false, faults::createProcess, result ? process->hProcess : INVALID_HANDLE_VALUE, program);
  ::SetLastError(error);
  return result;
#else
  return ::CreateProcessA(program, commandLine, nullptr, nullptr, inheritHandles, 0, nullptr, nullptr, startup, process);
#endif
}

inline DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::waitForSingleObject)) {
    faults::failed(*f, faults::waitForSingleObject, h);
    return WAIT_FAILED;
  }
  faults::note(false, faults::waitForSingleObject, h);
#endif
  return ::WaitForSingleObject(h, milliseconds);
}

inline BOOL GetExitCodeProcess(HANDLE h, DWORD* code) {
  FENCE_SEAM(getExitCodeProcess, GetExitCodeProcess, h, h, code);
}

// Not faulted: the handle of a started process's thread is never used, so
// closing it cannot change what follows.
inline BOOL CloseThreadHandle(HANDLE h) { return ::CloseHandle(h); }

#undef FENCE_SEAM
#undef FENCE_SEAM_BY_PATH

}  // namespace platform::sys

#endif  // defined(_WIN32)
