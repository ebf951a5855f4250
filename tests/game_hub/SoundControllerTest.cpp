// Sound effects share six channels; music has its own.
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "services/SoundController.h"
#include "tests/support/EngineLoop.h"

namespace {
// Plays named sounds through a sound controller and reads back which channel holds which clip. The
// fixture restarts the audio system for each test and registers short generated beeps, so no
// packaged sound is needed. Tests create the controller, run one frame so that it is set up, and
// only then play, mute or prepare. Lengths are chosen against the simulated time that passes,
// which makes it predictable whether a channel has ended.
class SoundControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioSystem::Shutdown();
    AudioSystem::ClearRecipes();
    AudioSystem::Init(true);
    // Seven one-second names are one more than the effect channels can hold, so the last has
    // nowhere to go.
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) AudioSystem::AddRecipe(name, Beep(1.0));
    AudioSystem::AddRecipe("short", Beep(0.1));
    AudioSystem::AddRecipe("bgMenu", Beep(2.0));
  }
  void TearDown() override {
    AudioSystem::Shutdown();
    AudioSystem::ClearRecipes();
  }
  // Builds a one-layer recipe whose total length and layer duration agree; 0.1 becomes "0.100000"
  // in both places.
  static std::string Beep(double seconds) {
    return "{\"length\": " + std::to_string(seconds) + ", \"layers\": [{\"wave\": \"square\", \"freq\": 880, \"duration\": " +
           std::to_string(seconds) + "}]}";
  }
  // A dash stands for a channel without a clip, so a comparison fails readably instead of
  // following a null pointer.
  static std::string ClipOn(const AudioChannel& channel) { return channel.clip() ? channel.clip()->name() : "-"; }
};
}  // namespace

TEST_F(SoundControllerTest, TheSeventhSoundOfAFrameIsDroppedAndAFreedChannelIsReused) {
  EngineLoop loop;
  auto* sound = GameObject::Create("SoundController")->AddComponent<SoundController>();
  loop.Frame();
  // No frame runs between these calls, so none of the one-second sounds can end and free a channel
  // for "g".
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) sound->PlaySound(name);
  const auto channels = sound->EffectChannels();
  const char* expected[] = {"a", "b", "c", "d", "e", "f"};
  for (size_t i = 0; i < channels.size(); ++i) {
    EXPECT_TRUE(channels[i]->IsPlaying()) << i;
    EXPECT_EQ(ClipOn(*channels[i]), expected[i]) << i;
    EXPECT_FALSE(channels[i]->loop());
  }
  EXPECT_EQ(ClipOn(sound->BGM), "bgMenu") << "the menu music is not an effect channel";

  // Once the first channel is free again, the next sound takes it.
  channels[0]->Stop();
  sound->PlaySound("short");
  EXPECT_EQ(ClipOn(*channels[0]), "short");
  // The short beep lasts 0.1 s and is over after 0.2 s, while "b" on the next channel still has
  // most of its second left.
  loop.Seconds(0.2);
  EXPECT_FALSE(channels[0]->IsPlaying());
  EXPECT_TRUE(channels[1]->IsPlaying());
}

TEST_F(SoundControllerTest, PreparedClipsAreMadeAndHandedToTheMixerBeforeTheirFirstPlay) {
  EngineLoop loop;
  auto* sound = GameObject::Create("SoundController")->AddComponent<SoundController>();
  loop.Frame();
  EXPECT_FALSE(AudioSystem::HasClip("a")) << "a sound is otherwise made on its first play";
  sound->PrepareClips();
  for (const std::string& name : sound->AudioClips) {
    EXPECT_TRUE(AudioSystem::HasClip(name)) << name;
    const std::shared_ptr<AudioClip> clip = AudioSystem::GetClip(name);
    ASSERT_NE(clip, nullptr) << name;
    // A clip has its mixer chunk exactly when a device is open, so the test holds on machines with
    // and without sound output.
    EXPECT_EQ(clip->HasChunk(), AudioSystem::DeviceOpen()) << name;
  }
  sound->PlaySound("a");
  EXPECT_EQ(ClipOn(*sound->EffectChannels()[0]), "a");
}

TEST_F(SoundControllerTest, MenuMusicLoopsFromTheFirstFrameAndMutesApart) {
  EngineLoop loop;
  auto* sound = GameObject::Create("SoundController")->AddComponent<SoundController>();
  loop.Frame();
  EXPECT_EQ(ClipOn(sound->BGM), "bgMenu");
  EXPECT_TRUE(sound->BGM.loop());
  loop.Seconds(3);
  EXPECT_TRUE(sound->BGM.IsPlaying()) << "looped past its 2 s";

  // The two mutes are separate: silencing effects leaves the music audible until it is muted by
  // its own call.
  sound->MuteSound(true);
  for (AudioChannel* c : sound->EffectChannels()) EXPECT_TRUE(c->mute());
  EXPECT_FALSE(sound->BGM.mute());
  sound->MuteBGM(true);
  EXPECT_TRUE(sound->BGM.mute());
}

TEST_F(SoundControllerTest, AnUnknownNameFindsNoClipAndKeepsTheChannelFree) {
  EngineLoop loop;
  auto* sound = GameObject::Create("SoundController")->AddComponent<SoundController>();
  loop.Frame();
  EXPECT_EQ(sound->GetAudioClipByName("A"), nullptr) << "names match exactly";
  ASSERT_NE(sound->GetAudioClipByName("a"), nullptr);
  sound->PlaySound("no such sound");
  EXPECT_FALSE(sound->Sound.IsPlaying());
  sound->PlaySound("a");
  // The failed name must not have claimed a channel, so the next valid sound lands on the first
  // one.
  EXPECT_EQ(ClipOn(sound->Sound), "a");
}
