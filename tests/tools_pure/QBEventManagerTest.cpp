/*
 * Drives the static event bus with small listeners that record what they hear. The recorders write
 * to a log or a list, from which the tests read both who was called and in which order. Because
 * the bus is shared by the whole process, the fixture empties it around every test.
 */
#include "tools/QBEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/QBGameEvent.h"
#include "tools/QBSfxEvent.h"
#include "tools/QBSwipeEvent.h"

namespace {

struct Recorder : QBEventListener<QBGameEvent> {
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnQBEvent(const QBGameEvent& event) override { log->push_back(name + ":" + event.EventName); }
};

struct SfxRecorder : QBEventListener<QBSfxEvent> {
  std::vector<std::string> clips;
  void OnQBEvent(const QBSfxEvent& event) override { clips.push_back(event.ClipToPlay); }
};

class QBEventManagerTest : public ::testing::Test {
 protected:
  // The bus keeps raw pointers and the tests register objects on their stack, so an entry left
  // behind would point to a dead listener in the next test.
  void SetUp() override { QBEventManager::Clear(); }
  void TearDown() override { QBEventManager::Clear(); }
};

TEST_F(QBEventManagerTest, WithNoListenerATriggerReachesNoOne) {
  QBEventManager::TriggerEvent(QBGameEvent("Start"));
  QBEventManager::TriggerEvent(QBSwipeEvent{});
  Recorder r;
  EXPECT_FALSE(QBEventManager::SubscriptionExists<QBGameEvent>(&r));
}

TEST_F(QBEventManagerTest, ListenersHearTheirTypeInRegistrationOrder) {
  std::vector<std::string> log;
  Recorder first;
  first.log = &log;
  first.name = "first";
  Recorder second;
  second.log = &log;
  second.name = "second";
  SfxRecorder sfx;
  QBEventManager::AddListener<QBGameEvent>(&second);
  QBEventManager::AddListener<QBGameEvent>(&first);
  // The list already holds this pointer, so nothing is appended and second keeps its place ahead
  // of first.
  QBEventManager::AddListener<QBGameEvent>(&second);  // kept once
  QBEventManager::AddListener<QBSfxEvent>(&sfx);
  EXPECT_TRUE(QBEventManager::SubscriptionExists<QBGameEvent>(&first));
  // Registrations are stored per event type, so being known for one type says nothing about
  // another.
  EXPECT_FALSE(QBEventManager::SubscriptionExists<QBSfxEvent>(&first));

  QBEventManager::TriggerEvent(QBGameEvent("Win"));
  QBEventManager::TriggerEvent(QBSfxEvent("spinComplete"));
  EXPECT_EQ(log, (std::vector<std::string>{"second:Win", "first:Win"}));
  EXPECT_EQ(sfx.clips, std::vector<std::string>{"spinComplete"});

  QBEventManager::RemoveListener<QBGameEvent>(&second);
  QBEventManager::TriggerEvent(QBGameEvent("Lose"));
  EXPECT_EQ(log.back(), "first:Lose");
  // Two entries came from "Win" and one from "Lose".
  EXPECT_EQ(log.size(), 3u);
  EXPECT_FALSE(QBEventManager::SubscriptionExists<QBGameEvent>(&second));
}

// Counts its calls and unregisters a chosen listener, possibly itself, while the bus is still
// delivering the event.
struct SelfRemover : QBEventListener<QBGameEvent> {
  QBEventListener<QBGameEvent>* other = nullptr;
  int heard = 0;
  void OnQBEvent(const QBGameEvent&) override {
    ++heard;
    QBEventManager::RemoveListener<QBGameEvent>(other);
  }
};

TEST_F(QBEventManagerTest, AListenerRemovedByAnEarlierHandlerIsNotCalled) {
  SelfRemover remover;
  SelfRemover removed;
  remover.other = &removed;
  removed.other = &removed;
  // The order matters: remover has to run first. The trigger walks a copy that still contains both
  // listeners, and only the check before each call keeps removed from being reached.
  QBEventManager::AddListener<QBGameEvent>(&remover);
  QBEventManager::AddListener<QBGameEvent>(&removed);
  QBEventManager::TriggerEvent(QBGameEvent("x"));
  EXPECT_EQ(remover.heard, 1);
  EXPECT_EQ(removed.heard, 0);
}

}  // namespace
