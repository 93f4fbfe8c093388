// Keeps the log off the console while tests pass and prints a test's log lines when it fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace gxtest {

using gx::Log;
using gx::LogLine;

class LogOnFailure : public ::testing::EmptyTestEventListener {
 public:
  // Call after InitGoogleTest: echo goes off and the listener joins gtest's.
  static void install() {
    Log::setEcho(false);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LogOnFailure);
  }

  void OnTestStart(const ::testing::TestInfo&) override { Log::take(); }

  // Lines a test took itself to check them are not shown again; the rest are.
  void OnTestEnd(const ::testing::TestInfo& info) override {
    auto lines = Log::take();
    if (!info.result()->Failed() || lines.empty()) return;
    std::fprintf(stderr, "--- log of %s.%s ---\n", info.test_suite_name(), info.name());
    for (const auto& l : lines) {
      const char* level = l.level == LogLine::Level::Error     ? "error"
                          : l.level == LogLine::Level::Warning ? "warning"
                                                               : "info";
      std::fprintf(stderr, "[%s] %s\n", level, l.text.c_str());
    }
    std::fprintf(stderr, "--- end of log ---\n");
  }
};

}  // namespace gxtest
