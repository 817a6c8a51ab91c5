// The resets that let one process run many checks (the fuzz target).
#include <fcntl.h>

#include <gtest/gtest.h>

#include "fence/forest.h"
#include "fence/geometry.h"
#include "fence/judging.h"
#include "framework/core/checker.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"

namespace {

int deliverNothing(report::Verdict&) { return 0; }

}  // namespace

TEST(Reset, TheFrameworkClosesLeftReadersAndStartsAfresh) {
  // As a `fail` leaves them: open, part read.
  inputReader.open("/dev/zero", FileRole::answer);
  inputReader.nextChar();
  inputReader.file.before = 1 << 20;  // as after four buffers
  auto fd = static_cast<int>(inputReader.file.handle);
  ASSERT_GE(fd, 0);
  resultFileName = "result.txt";
  report::deliverWith(deliverNothing);

  resetFramework();
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the descriptor is closed";
  for (FileReader* r : {&inputReader, &outputReader, &answerReader}) {
    EXPECT_FALSE(r->opened);
    EXPECT_EQ(r->current, 0);
    EXPECT_EQ(r->role, FileRole::input);
    EXPECT_TRUE(r->name.empty());
    EXPECT_EQ(r->size, 0);
    EXPECT_EQ(r->file.handle, -1);
    EXPECT_EQ(r->file.next, 0u);
    EXPECT_EQ(r->file.end, 0u);
    EXPECT_FALSE(r->file.exhausted);
    EXPECT_EQ(r->file.before, 0u);
    EXPECT_EQ(r->taken(), 0u);
  }
  EXPECT_TRUE(resultFileName.empty());
}

TEST(Reset, TheFenceCheckStartsFromZero) {
  treeCount = 3;
  treesRead = 2;
  stage = Stage::readingWood;
  trees[3] = Tree{1, 2, 3, 4};
  isCut[14] = true;
  corners[1] = 2;
  cornerCount = 1;
  juryValue = juryCount = 7;
  extraWood = realOf(5);

  resetFence();
  EXPECT_EQ(treeCount, 0);
  EXPECT_EQ(treesRead, 0);
  EXPECT_EQ(stage, Stage::opening);
  for (int i = 0; i <= maxTrees; ++i) {
    EXPECT_EQ(trees[i].x | trees[i].y | trees[i].wood | trees[i].value, 0) << i;
    EXPECT_FALSE(isCut[i]) << i;
    EXPECT_EQ(corners[i], 0) << i;
  }
  EXPECT_EQ(cornerCount, 0);
  EXPECT_EQ(juryValue, 0);
  EXPECT_EQ(juryCount, 0);
  EXPECT_TRUE(extraWood == Real{});
}
