// What both systems' fault seams (system_linux.h, system_windows.h) share,
// in a build with FENCE_CHECK_FAULTS alone: the reading of FENCE_FAULTS,
// [PROCESS/]CALL:N:ERROR[,...], and the finding of the fault that falls on a
// call. Nothing here touches the operating system.
//
// Each process counts its own calls, so that a fault falls on the same call
// however a process and the ones it starts take turns. The first process is
// named by nothing, the Kth it starts by "K", the Jth that one starts by
// "K.J", and so on: a fault with no PROCESS falls in the first.
#pragma once

#if defined(FENCE_CHECK_FAULTS)

#include <cstdlib>
#include <cstring>

namespace platform::faultPlan {

// The Nth call (from 1) of a call, by its index in the seam's names, fails
// with the error, a system's error number or one of the seam's own kinds,
// in the process named.
struct Fault {
  int call;
  long at;
  long long error;
  char process[24];
};
struct Error {
  const char* name;
  long long value;
};
constexpr int most = 4;

// Reads `plan` into `faults` (at most `most`): their count, or -1 when it is
// not a list of [PROCESS/]CALL:N:ERROR with known calls and errors.
inline int read(const char* plan, const char* const* callNames, int calls, const Error* errors, int errorCount,
                Fault* faults) {
  int count = 0;
  for (const char* p = plan; *p != '\0';) {
    const char* end = std::strchr(p, ',');
    if (end == nullptr) end = p + std::strlen(p);
    char one[64] = {};
    if (count == most || end - p >= static_cast<long>(sizeof one)) return -1;
    std::memcpy(one, p, static_cast<std::size_t>(end - p));
    char* first = std::strchr(one, ':');
    char* second = first ? std::strchr(first + 1, ':') : nullptr;
    if (second == nullptr) return -1;
    *first = *second = '\0';
    Fault f{-1, std::atol(first + 1), 0, {}};
    const char* call = one;
    if (char* slash = std::strchr(one, '/')) {
      *slash = '\0';
      if (slash - one >= static_cast<long>(sizeof f.process)) return -1;
      std::memcpy(f.process, one, static_cast<std::size_t>(slash - one));
      call = slash + 1;
    }
    for (int c = 0; c < calls; ++c)
      if (std::strcmp(call, callNames[c]) == 0) f.call = c;
    for (int e = 0; e < errorCount; ++e)
      if (std::strcmp(second + 1, errors[e].name) == 0) f.error = errors[e].value;
    if (f.call < 0 || f.at <= 0 || f.error == 0) return -1;
    faults[count++] = f;
    p = *end == ',' ? end + 1 : end;
  }
  return count;
}

// Counts a call of `call` in the process named `process`; the fault that
// falls on it, if any.
inline const Fault* hit(const Fault* faults, int count, long* counted, int call, const char* process) {
  long n = ++counted[call];
  for (int i = 0; i < count; ++i)
    if (faults[i].call == call && faults[i].at == n && std::strcmp(faults[i].process, process) == 0) return &faults[i];
  return nullptr;
}

// The name of the `started`th process that the one named `process` starts.
inline void childName(const char* process, long started, char (&name)[24]) {
  char number[24];
  int digits = 0;
  for (long n = started; digits == 0 || n > 0; n /= 10) number[digits++] = static_cast<char>('0' + n % 10);
  std::size_t at = 0;
  for (const char* p = process; *p != '\0' && at + 1 < sizeof name; ++p) name[at++] = *p;
  if (at > 0 && at + 1 < sizeof name) name[at++] = '.';
  while (digits > 0 && at + 1 < sizeof name) name[at++] = number[--digits];
  name[at] = '\0';
}

}  // namespace platform::faultPlan

#endif  // defined(FENCE_CHECK_FAULTS)
