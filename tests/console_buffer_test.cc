/*
 * Checks platform::writeAll, which repeats a partial write until the bytes are taken, and
 * ConsoleBuffer, which gathers pieces and hands them to a sink. The buffer tests share the global
 * written, which sink fills with one entry per call. Its size therefore tells how many writes were
 * made, and each of these tests clears it first.
 */
#include "framework/platform/console_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> written;  // what reached the sink, one entry per call

void sink(std::string_view bytes) { written.emplace_back(bytes); }

}  // namespace

TEST(WriteAll, GoesOnUntilEveryByteIsTaken) {
  std::string out;
  auto threeAtATime = [&](const char* data, std::size_t size) -> std::ptrdiff_t {
    std::size_t n = size < 3 ? size : 3;
    out.append(data, n);
    return static_cast<std::ptrdiff_t>(n);
  };
  EXPECT_TRUE(platform::writeAll("abcdefgh", threeAtATime));
  EXPECT_EQ(out, "abcdefgh");
  // This write would refuse, so true shows that empty input succeeds whatever the write returns.
  EXPECT_TRUE(platform::writeAll("", [](const char*, std::size_t) -> std::ptrdiff_t { return -1; }));
}

TEST(WriteAll, StopsWhenTheWriteTakesNothing) {
  for (std::ptrdiff_t refusal : {0, -1}) {
    int calls = 0;
    auto twoThenRefuse = [&](const char*, std::size_t size) -> std::ptrdiff_t {
      // The first call takes 2 of the 6 bytes and the second refuses; a count of 2 shows that a
      // refusal is not retried.
      return ++calls == 1 ? static_cast<std::ptrdiff_t>(size < 2 ? size : 2) : refusal;
    };
    EXPECT_FALSE(platform::writeAll("abcdef", twoThenRefuse)) << refusal;
    EXPECT_EQ(calls, 2) << refusal;
  }
}

TEST(ConsoleBuffer, HoldsUntilFlush) {
  written.clear();
  platform::ConsoleBuffer console(sink);
  console.put("ok");
  console.put(" comment \r\n");
  EXPECT_TRUE(written.empty());
  console.flush();
  EXPECT_EQ(written, std::vector<std::string>{"ok comment \r\n"});
  console.flush();  // nothing held: nothing written
  EXPECT_EQ(written.size(), 1u);
}

TEST(ConsoleBuffer, WritesWhatIsHeldBeforeAPieceThatWouldNotFit) {
  written.clear();
  platform::ConsoleBuffer console(sink);
  const std::size_t capacity = platform::ConsoleBuffer::capacity;
  // capacity - 1 bytes and one more make exactly capacity, which still fits; the byte after that
  // forces the write.
  std::string most(capacity - 1, 'a');
  console.put(most);
  console.put("b");  // fills the buffer exactly
  EXPECT_TRUE(written.empty());
  console.put("c");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], most + "b");
  console.flush();
  EXPECT_EQ(written.back(), "c");
}

TEST(ConsoleBuffer, APieceLargerThanTheBufferGoesAtOnceInOrder) {
  written.clear();
  platform::ConsoleBuffer console(sink);
  std::string huge(platform::ConsoleBuffer::capacity + 1, 'x');
  console.put("first");
  console.put(huge);
  console.put("last");
  // "last" is still held here, and "first" had to leave before huge to keep the order.
  EXPECT_EQ(written, (std::vector<std::string>{"first", huge}));
  console.flush();
  EXPECT_EQ(written.back(), "last");
}

TEST(ConsoleBuffer, ClearForgetsWhatIsHeld) {
  written.clear();
  platform::ConsoleBuffer console(sink);
  console.put("stale");
  console.clear();
  console.put("fresh");
  console.flush();
  EXPECT_EQ(written, std::vector<std::string>{"fresh"});
}
