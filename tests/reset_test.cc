// The resets that let one process run many checks: each module's state is
// one value, and its reset must bring back every part of it, whatever fields
// the value has.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "fence/forest.h"
#include "fence/geometry.h"
#include "fence/judging.h"
#include "framework/core/checker.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"

namespace {

int deliverNothing(report::Verdict&) { return 0; }

// Every byte of the value set, as no check leaves it.
template <typename T>
void scribble(T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(static_cast<void*>(&value), 0xA5, sizeof value);
}

}  // namespace

TEST(Reset, TheFenceCheckStartsFromZero) {
  scribble(forest);
  scribble(corners);
  scribble(judging);

  resetFence();
  EXPECT_TRUE(forest == Forest{});
  EXPECT_TRUE(corners == Corners{});
  EXPECT_TRUE(judging == Judging{});
  EXPECT_EQ(judging.stage, Stage::opening);
}

TEST(Reset, TheFrameworkClosesLeftReadersAndStartsAfresh) {
  // The descriptor the reader will take: the lowest free one.
  int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // As a `fail` leaves them: open, part read.
  inputReader.open("/dev/zero", FileRole::answer);
  inputReader.nextChar();
  ASSERT_NE(::fcntl(fd, F_GETFD), -1) << "the reader holds the descriptor";
  std::string result = ::testing::TempDir() + "reset-result.txt";
  std::remove(result.c_str());
  setResultFile(result);
  report::deliverWith(deliverNothing);

  resetFramework();
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the descriptor is closed";
  for (FileReader* r : {&inputReader, &outputReader, &answerReader}) {
    EXPECT_FALSE(r->isOpen());
    EXPECT_TRUE(r->name().empty());
    EXPECT_EQ(r->taken(), 0u);
    EXPECT_FALSE(r->atEnd());
  }
  // The report has no result file any more: a wrong answer goes to the
  // console, exit code 1, and no file is written.
  report::Verdict v = report::verdictFor(wrongAnswer, Text("x"), false);
  EXPECT_EQ(report::consoleOrResultFile(v), 1);
  EXPECT_NE(::access(result.c_str(), F_OK), 0);
}
