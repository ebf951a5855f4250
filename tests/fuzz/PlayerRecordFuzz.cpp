// The stored player record as the game meets it at start-up: the codec's forgiving read and
// the store's load with its repairs, on a main scene in miniature (the engine on virtual
// time, the configuration hub with the built-in datasets, no screens). Promises: the codec
// reads back in full, and unchanged, whatever it writes; the store loads any text without a
// crash and what it then saves reads back in full.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/Constants.h"
#include "data/DatasetSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/Preferences.h"
#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "state/PlayerRecordCodec.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/EngineLoop.h"

namespace {

EngineLoop* loop = nullptr;

std::string Problems(const PlayerRecordCodec::ReadResult& read) {
  std::string all;
  for (const std::string& p : read.problems) all += (all.empty() ? "" : "; ") + p;
  return all;
}

// Whatever the codec makes of a text, its own writing of that reads back in full and writes
// the same again: a save never loses what a load kept.
void CheckCodec(std::string_view text) {
  const PlayerRecordCodec::ReadResult first = PlayerRecordCodec::Read(text);
  if (!first.parsed) return;
  const std::string written = PlayerRecordCodec::Write(first.record);
  const PlayerRecordCodec::ReadResult again = PlayerRecordCodec::Read(written);
  if (!again.parsed || !again.problems.empty())
    fuzz::Fail("the codec cannot read its own text in full: " + Problems(again) + "\n" + written);
  const std::string rewritten = PlayerRecordCodec::Write(again.record);
  if (rewritten != written) fuzz::Fail("the codec's text changes on a second pass:\n" + written + "\n" + rewritten);
}

// The store loads the text as it was stored, then saves.
void CheckStoreLoad(std::string_view text) {
  Clock::UseVirtual(Clock::FromLocal(DateTime{2026, 3, 10, 10, 0, 0, 0}));
  Time::Reset();
  Random::SetSeed(20260310);
  Preferences::DeleteAll();
  Preferences::SetString(Constants::PP_PLAYER_DATA, text);
  DataManager* store = GameObject::Create("DataManager")->AddComponent<DataManager>();
  loop->Frames(3);
  if (!store->IsLoaded()) fuzz::Fail("the store did not load the record");
  store->isSaving = false;
  store->Save();
  Object::DestroyImmediate(store->gameObject());
  const PlayerRecordCodec::ReadResult saved = PlayerRecordCodec::Read(Preferences::GetString(Constants::PP_PLAYER_DATA));
  if (!saved.parsed || !saved.problems.empty()) fuzz::Fail("the store saved a record it cannot read: " + Problems(saved));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietWorld();
  if (!DataFolder::Set(fuzz::ScratchFolder("player_record"))) fuzz::Fail("no data folder");
  loop = new EngineLoop();
  GamePlayResource* hub = GameObject::Create("GamePlayResource")->AddComponent<GamePlayResource>();
  hub->SetEnabled(false);
  const DatasetSelectionResult selection = DatasetSelection::Select(DatasetSelection::Texts{});
  if (!selection.ok) fuzz::Fail("the built-in datasets were refused: " + selection.error);
  static_cast<Datasets&>(*hub) = selection.datasets;
  // One load first, so every static a load touches exists; then the engine is shut down at
  // exit before those statics go (handlers run before the destructors of what came earlier).
  CheckStoreLoad("{}");
  std::atexit([] {
    delete loop;
    loop = nullptr;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  CheckCodec(text);
  CheckStoreLoad(text);
  return 0;
}
