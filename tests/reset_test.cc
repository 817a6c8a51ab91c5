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
#include "judge_support.h"
#include "view/view_run.h"

namespace {

struct DeliverNothing final : core::report::Delivery {
  int deliver(core::report::Verdict&) override { return 0; }
};

// Each module's value compared member by member. The structured bindings
// name every member: one added to a value fails to compile here until it is
// compared too.
bool same(bool a, bool b) { return a == b; }
bool same(std::uint8_t a, std::uint8_t b) { return a == b; }
bool same(const fence::Tree& a, const fence::Tree& b);
template <typename T, std::size_t N>
bool same(const T (&a)[N], const T (&b)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

bool same(const fence::Tree& a, const fence::Tree& b) {
  const auto& [x, y, wood, value] = a;
  return x == b.x && y == b.y && wood == b.wood && value == b.value;
}
bool same(const fence::Forest& a, const fence::Forest& b) {
  const auto& [trees, treeCount, treesRead, isCut] = a;
  return same(trees, b.trees) && treeCount == b.treeCount && treesRead == b.treesRead && same(isCut, b.isCut);
}
bool same(const fence::Corners& a, const fence::Corners& b) {
  const auto& [at, count] = a;
  return same(at, b.at) && count == b.count;
}
// Every byte of the value set, as no check leaves it.
template <typename T>
void scribble(T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(static_cast<void*>(&value), 0xA5, sizeof value);
}

}  // namespace

TEST(Reset, TheFenceCheckStartsFromZero) {
  scribble(fence::forest);
  scribble(fence::corners);

  fence::resetFence();
  EXPECT_TRUE(same(fence::forest, fence::Forest{}));
  EXPECT_TRUE(same(fence::corners, fence::Corners{}));
}

// The record of a check is the same after another check in the process as
// it is alone: a check that went far (both fences, the wood), then one that
// stops at the forest.
TEST(Reset, EachChecksRecordStartsFromZero) {
  const std::string dir = ::testing::TempDir();
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::FILE* f = std::fopen((dir + name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return dir + name;
  };
  std::string in = write("reset.in", "2\n0 0 7 3\n3 4 1 10\n"), out = write("reset.out", "2\n10\n"),
              ans = write("reset.ans", "2\n"), badIn = write("reset-bad.in", "1\n0 0 x\n");
  view::Scene alone = testing_support::judgeInProcess(badIn, out, ans);
  view::Scene far = testing_support::judgeInProcess(in, out, ans);
  ASSERT_TRUE(far.juryFence.has_value());
  ASSERT_TRUE(far.statedWood.has_value());
  view::Scene after = testing_support::judgeInProcess(badIn, out, ans);
  EXPECT_EQ(view::page(after), view::page(alone));
  EXPECT_FALSE(after.juryFence.has_value());
  EXPECT_FALSE(after.statedWood.has_value());
  EXPECT_EQ(after.juryValue, 0);
  for (int i = 0; i < fence::stepCount; ++i) EXPECT_EQ(after.outcome[i], alone.outcome[i]) << i;
}

TEST(Reset, TheFrameworkClosesLeftReadersAndStartsAfresh) {
  // The descriptor the reader will take: the lowest free one.
  int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // As a `fail` leaves them: open, part read.
  core::inputReader.open("/dev/zero", core::FileRole::answer);
  core::inputReader.nextChar();
  ASSERT_NE(::fcntl(fd, F_GETFD), -1) << "the reader holds the descriptor";
  std::string result = ::testing::TempDir() + "reset-result.txt";
  std::remove(result.c_str());
  core::setResultFile(result);
  DeliverNothing nothing;
  core::report::deliverWith(nothing);
  core::inputReader.recordFault({core::ReadFaultKind::unreadable});

  core::resetFramework();
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the descriptor is closed";
  for (core::FileReader* r : {&core::inputReader, &core::outputReader, &core::answerReader}) {
    EXPECT_FALSE(r->isOpen());
    EXPECT_TRUE(r->name().empty());
    EXPECT_EQ(r->taken(), 0u);
    EXPECT_FALSE(r->atEnd());
  }
  EXPECT_EQ(core::readFault().kind, core::ReadFaultKind::none);
  // The report has no result file any more: a wrong answer goes to the
  // console, exit code 1, and no file is written.
  core::report::Verdict v = core::report::verdictFor(core::ResultCode::wrongAnswer, Text("x"), false);
  EXPECT_EQ(core::report::consoleOrResultFile(v), 1);
  EXPECT_NE(::access(result.c_str(), F_OK), 0);
}
