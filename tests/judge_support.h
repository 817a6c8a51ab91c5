// One whole check in this process, for the tests and fuzz targets that run
// many checks in one: every module's state reset before it, the files opened
// as fence-check opens them, and the scene it ended in. The programs never
// do this (each check ends its process); here the delivery leaves the check
// by an exception of the tests' own.
#pragma once

#include <string>

#include "fence/judging.h"
#include "framework/core/checker.h"
#include "framework/core/reader.h"
#include "view/view_run.h"

namespace testing_support {

inline view::Scene judgeInProcess(const std::string& input, const std::string& output, const std::string& answer) {
  struct Judged {};
  struct TakeScene final : fence::Delivery {
    view::Scene* scene = nullptr;
    int deliver(core::report::Verdict& v, const fence::Record& record) override {
      *scene = view::sceneOfCheck(v, record);
      throw Judged{};
    }
  };
  view::Scene scene;
  TakeScene take;
  take.scene = &scene;
  core::resetFramework();
  fence::resetFence();
  fence::deliverWith(take, /*drawsFences=*/true);
  try {
    core::openReaders(input, output, answer);
    fence::runCheck();
  } catch (const Judged&) {
  }
  return scene;
}

}  // namespace testing_support
