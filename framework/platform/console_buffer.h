// What both platform files share about writing: the loop that writes bytes
// out whole, and the console's buffer. The system's own write call is passed
// in, so nothing here touches the operating system.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace platform {

// Writes all of `bytes` through `writeSome`, one call of the system's write
// that returns how many bytes it took, or 0 or less when it can take no more
// (a call that was merely interrupted is retried inside it). True when every
// byte went out.
template <typename WriteSome>
bool writeAll(std::string_view bytes, WriteSome writeSome) {
  while (!bytes.empty()) {
    std::ptrdiff_t n = writeSome(bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The console's bytes, held so that a report leaves in one write: they go to
// the sink when the next piece would not fit, and at flush (endProcess). A
// piece larger than the whole buffer goes to the sink at once, after what is
// held.
class ConsoleBuffer {
 public:
  using Sink = void (*)(std::string_view bytes);
  // Twice the longest report (a comment of 255 code page 866 bytes is at
  // most 765 in UTF-8), and small, so that the variables around it and the
  // readers' opening buffer after it lie in as few pages as possible.
  static constexpr std::size_t capacity = 2048;

  explicit ConsoleBuffer(Sink sink) : sink_(sink) {}

  void put(std::string_view bytes) {
    if (used_ + bytes.size() > capacity) flush();
    if (bytes.size() > capacity) return sink_(bytes);
    std::memcpy(data_ + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void flush() {
    if (used_ > 0) sink_({data_, used_});
    used_ = 0;
  }
  // Forgets what is held, as at the start of a process.
  void clear() { used_ = 0; }

 private:
  Sink sink_;
  std::size_t used_ = 0;  // before the bytes, so that a short report touches one page
  char data_[capacity];  // only the bytes below used_ are ever read
};

}  // namespace platform
