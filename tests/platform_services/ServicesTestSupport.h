#pragma once
// Shared set-up for the services tests: a scratch data folder per test, the virtual clock,
// a clean main-thread queue, captured logs, and frames stepped the way the loop steps them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/InFlightIo.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"

class ServicesTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    // 2026-03-02 09:00 local, at UTC+07:00.
    Clock::SetFixedZone(7 * 60);
    Clock::UseVirtual(Clock::FromLocal(DateTime{2026, 3, 2, 9, 0, 0, 0}));
    Time::Reset();
    MainThread::BindToCurrentThread();
    MainThread::Clear();
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    Random::SetSeed(20260302);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const char* root = std::getenv("STICK_TEST_TMP");
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::string(root != nullptr ? root : "/tmp") + "/platform_services/" + name + "_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(DataFolder::Set(dir_));
  }

  void TearDown() override {
    MainThread::Clear();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Pumps called every frame, in order.
  void AddPump(std::function<void()> pump) { pumps_.push_back(std::move(pump)); }
  void ClearPumps() { pumps_.clear(); }

  // One frame: reports queued by earlier frames, the pumps, then (as the headless loop
  // does) no new frame while worker I/O is in flight; then the clock moves.
  void Frame(double seconds = kFrame) {
    Time::BeginFrame(Clock::SinceStart(), static_cast<float>(seconds));
    MainThread::RunPending();
    for (auto& pump : pumps_) pump();
    ASSERT_TRUE(InFlightIo::WaitUntilIdle(std::chrono::seconds(60)));
    Clock::Advance(seconds);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // Steps frames until the condition holds; false after maxFrames.
  bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
  std::vector<std::function<void()>> pumps_;
};
