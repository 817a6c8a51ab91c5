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

int deliverNothing(core::report::Verdict&) { return 0; }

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
bool same(const core::ReadFault& a, const core::ReadFault& b) {
  const auto& [kind, expected, token, role] = a;
  return kind == b.kind && expected == b.expected && token == b.token && role == b.role;
}
bool same(const fence::Finding& a, const fence::Finding& b) {
  const auto& [check, figure, heldTo, fault] = a;
  return check == b.check && figure == b.figure && heldTo == b.heldTo && same(fault, b.fault);
}
bool same(const fence::Judging& a, const fence::Judging& b) {
  const auto& [juryValue, juryCount, isJuryCut, extraWood, fence, stage, finding] = a;
  return juryValue == b.juryValue && juryCount == b.juryCount && same(isJuryCut, b.isJuryCut) &&
         extraWood == b.extraWood && fence == b.fence && stage == b.stage && same(finding, b.finding);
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
  scribble(fence::judging);

  fence::resetFence();
  EXPECT_TRUE(same(fence::forest, fence::Forest{}));
  EXPECT_TRUE(same(fence::corners, fence::Corners{}));
  EXPECT_TRUE(same(fence::judging, fence::Judging{}));
  EXPECT_EQ(fence::judging.stage, fence::Stage::opening);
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
  core::report::deliverWith(deliverNothing);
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
