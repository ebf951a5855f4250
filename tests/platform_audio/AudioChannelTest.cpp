#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "AudioTestSupport.h"
#include "platform/audio/AudioChannel.h"

namespace {
using namespace audio_test;

// The game's rule for an effect: the first of the six channels that is not playing, or none.
int PlayOnFirstFree(std::vector<std::unique_ptr<AudioChannel>>& channels, const std::string& name) {
  for (size_t i = 0; i < channels.size(); ++i) {
    if (!channels[i]->IsPlaying()) {
      channels[i]->SetClip(AudioSystem::GetClip(name));
      channels[i]->SetLoop(false);
      channels[i]->Play();
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::vector<std::unique_ptr<AudioChannel>> EffectChannels() {
  std::vector<std::unique_ptr<AudioChannel>> channels;
  for (int i = 0; i < AudioSystem::kEffectChannelCount; ++i) channels.push_back(std::make_unique<AudioChannel>(i));
  return channels;
}

int BusyCount(const std::vector<std::unique_ptr<AudioChannel>>& channels) {
  int busy = 0;
  for (const auto& c : channels) busy += c->IsPlaying() ? 1 : 0;
  return busy;
}

// Runs each case twice: silent (no device) and with SDL's dummy output device, whose
// timing must be the same.
class ChannelTiming : public AudioTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    if (GetParam()) {
      ASSERT_TRUE(AudioSystem::Init(true)) << Log::TakeCaptured();
    }
    ASSERT_TRUE(AudioSystem::AddRecipe("short", Beep(0.25)));
    ASSERT_TRUE(AudioSystem::AddRecipe("long", Beep(0.6, 440)));
  }
};

TEST_P(ChannelTiming, AChannelIsBusyForExactlyItsClipsLength) {
  Clock::Advance(1.5);  // not at the clock's origin
  AudioChannel channel(0);
  channel.SetClip(AudioSystem::GetClip("short"));
  const double length = channel.clip()->length();
  EXPECT_NEAR(length, 0.25, 1e-9);
  EXPECT_FALSE(channel.IsPlaying());
  channel.Play();
  EXPECT_TRUE(channel.IsPlaying());
  Clock::Advance(length - 1e-6);
  EXPECT_TRUE(channel.IsPlaying());
  Clock::Advance(1e-6);
  EXPECT_FALSE(channel.IsPlaying());

  // Frame by frame at 60 fps: free on the first frame at or past the end.
  channel.Play();
  int frames = 0;
  while (channel.IsPlaying() && frames < 1000) {
    Clock::Advance(1.0 / 60);
    ++frames;
  }
  EXPECT_EQ(frames, 15);  // 0.25 s
}

TEST_P(ChannelTiming, SevenSoundsAtOnceFillSixChannelsAndTheSeventhIsDropped) {
  std::vector<std::unique_ptr<AudioChannel>> channels = EffectChannels();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PlayOnFirstFree(channels, i % 2 ? "short" : "long"), i);
  EXPECT_EQ(BusyCount(channels), 6);
  EXPECT_EQ(PlayOnFirstFree(channels, "short"), -1);
  EXPECT_EQ(BusyCount(channels), 6);

  // When the short ones (channels 1, 3, 5) end, the first of them takes the next sound.
  Clock::Advance(0.3);
  EXPECT_EQ(BusyCount(channels), 3);
  EXPECT_EQ(PlayOnFirstFree(channels, "short"), 1);  // until 0.55 s
  Clock::Advance(0.2);
  EXPECT_EQ(BusyCount(channels), 4);
  EXPECT_EQ(PlayOnFirstFree(channels, "long"), 3);  // until 1.1 s
  Clock::Advance(0.1);
  EXPECT_EQ(BusyCount(channels), 1);
  EXPECT_EQ(PlayOnFirstFree(channels, "long"), 0);
}

TEST_P(ChannelTiming, AMissingClipPlaysNothingAndLeavesTheChannelFree) {
  std::vector<std::unique_ptr<AudioChannel>> channels = EffectChannels();
  Log::TakeCaptured();
  EXPECT_EQ(PlayOnFirstFree(channels, "no such sound"), 0);
  EXPECT_EQ(channels[0]->clip(), nullptr);
  EXPECT_FALSE(channels[0]->IsPlaying());
  EXPECT_EQ(PlayOnFirstFree(channels, "short"), 0);
  EXPECT_EQ(Log::TakeCaptured(), "");  // a missing clip is not worth a log line
}

TEST_P(ChannelTiming, AMutedChannelKeepsPlayingSilently) {
  AudioChannel channel(2);
  channel.SetClip(AudioSystem::GetClip("long"));
  channel.SetVolume(0.7f);
  channel.Play();
  channel.SetMute(true);
  EXPECT_TRUE(channel.IsPlaying());
  EXPECT_EQ(channel.EffectiveVolume(), 0.0f);
  if (GetParam()) {
    EXPECT_EQ(Mix_Volume(2, -1), 0);
  }
  Clock::Advance(0.3);
  channel.SetMute(false);
  EXPECT_TRUE(channel.IsPlaying());  // it went on while muted: 0.3 s are gone
  EXPECT_FLOAT_EQ(channel.EffectiveVolume(), 0.7f);
  if (GetParam()) {
    EXPECT_EQ(Mix_Volume(2, -1), 90);  // 0.7 of the mixer's full 128
  }
  Clock::Advance(0.3);
  EXPECT_FALSE(channel.IsPlaying());

  // Muting before playing works the same.
  channel.SetMute(true);
  channel.Play();
  EXPECT_TRUE(channel.mute());
  EXPECT_EQ(channel.EffectiveVolume(), 0.0f);
}

TEST_P(ChannelTiming, ALoopIsBusyUntilStopped) {
  AudioChannel music(AudioSystem::kMusicChannel);
  music.SetClip(AudioSystem::GetClip("short"));
  music.SetLoop(true);
  music.Play();
  Clock::Advance(30);
  EXPECT_TRUE(music.IsPlaying());
  if (GetParam()) {
    EXPECT_EQ(Mix_Playing(AudioSystem::kMusicChannel), 1);
  }
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  if (GetParam()) {
    EXPECT_EQ(Mix_Playing(AudioSystem::kMusicChannel), 0);
  }
}

TEST_P(ChannelTiming, ANewMusicClipReplacesThePlayingOne) {
  AudioChannel music(AudioSystem::kMusicChannel);
  music.SetClip(AudioSystem::GetClip("long"));
  music.SetLoop(true);
  music.Play();
  Clock::Advance(0.5);
  music.SetClip(AudioSystem::GetClip("short"));
  EXPECT_FALSE(music.IsPlaying());  // changing the clip stops the old one
  music.SetLoop(false);
  music.Play();
  EXPECT_EQ(music.clip()->name(), "short");
  Clock::Advance(0.25);
  EXPECT_FALSE(music.IsPlaying());  // played once
}

TEST_P(ChannelTiming, PlayRestartsFromTheBeginning) {
  AudioChannel channel(0);
  channel.SetClip(AudioSystem::GetClip("short"));
  channel.Play();
  Clock::Advance(0.2);
  channel.Play();
  Clock::Advance(0.2);
  EXPECT_TRUE(channel.IsPlaying());
  Clock::Advance(0.05);
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_P(ChannelTiming, AudioStandsStillWhilePaused) {
  AudioChannel playing(0);
  AudioChannel startedWhilePaused(1);
  playing.SetClip(AudioSystem::GetClip("short"));
  startedWhilePaused.SetClip(AudioSystem::GetClip("short"));
  playing.Play();
  Clock::Advance(0.2);
  AudioSystem::PauseAll(true);
  AudioSystem::PauseAll(true);  // twice is once
  startedWhilePaused.Play();
  Clock::Advance(60);  // a minute in the background
  EXPECT_TRUE(playing.IsPlaying());
  if (GetParam()) {
    EXPECT_EQ(Mix_Paused(0), 1);
  }
  AudioSystem::PauseAll(false);
  if (GetParam()) {
    EXPECT_EQ(Mix_Paused(0), 0);
  }
  Clock::Advance(0.05 - 1e-6);
  EXPECT_TRUE(playing.IsPlaying());
  Clock::Advance(1e-6);
  EXPECT_FALSE(playing.IsPlaying());
  EXPECT_TRUE(startedWhilePaused.IsPlaying());  // its 0.25 s began at the return
  Clock::Advance(0.2);
  EXPECT_FALSE(startedWhilePaused.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(SilentAndDummyDevice, ChannelTiming, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Device" : "Silent"; });

class AudioDevice : public AudioTest {};

TEST_F(AudioDevice, HeadlessUsesTheDummyDriverAndMakesChunksOnDemand) {
  ASSERT_TRUE(AudioSystem::Init(true));
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  EXPECT_TRUE(AudioSystem::IsHeadless());
  // Long enough that the dummy device, which plays in real time, is still at it below.
  ASSERT_TRUE(AudioSystem::AddRecipe("beep", Beep(3)));
  const std::shared_ptr<AudioClip> clip = AudioSystem::GetClip("beep");
  EXPECT_FALSE(clip->HasChunk());
  AudioChannel channel(3);
  channel.SetClip(clip);
  channel.Play();
  EXPECT_TRUE(clip->HasChunk());
  EXPECT_EQ(Mix_Playing(3), 1);
  AudioSystem::Shutdown();
  EXPECT_FALSE(clip->HasChunk());  // freed before the device closed
  EXPECT_TRUE(channel.IsPlaying());  // timing does not depend on the device
}

TEST_F(AudioDevice, ADeviceThatWillNotOpenLeavesTheGameSilentWithTheSameTiming) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(AudioSystem::Init(false));
  EXPECT_FALSE(AudioSystem::Init(false));
  if (before != nullptr) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  const std::string log = Log::TakeCaptured();
  EXPECT_NE(log.find("runs silent"), std::string::npos) << log;
  EXPECT_EQ(log.find("runs silent"), log.rfind("runs silent")) << "logged once: " << log;
  EXPECT_FALSE(AudioSystem::DeviceOpen());

  ASSERT_TRUE(AudioSystem::AddRecipe("beep", Beep(0.1)));
  AudioChannel channel(0);
  channel.SetClip(AudioSystem::GetClip("beep"));
  channel.Play();
  EXPECT_TRUE(channel.IsPlaying());
  EXPECT_FALSE(channel.clip()->HasChunk());
  Clock::Advance(0.1);
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_EQ(Log::TakeCaptured(), "");
}

TEST_F(AudioDevice, AnOldChannelDoesNotStopTheSoundOfItsSuccessor) {
  // A scene reload may build the new channels before the old ones are gone.
  ASSERT_TRUE(AudioSystem::Init(true));
  ASSERT_TRUE(AudioSystem::AddRecipe("beep", Beep(3)));
  auto old = std::make_unique<AudioChannel>(0);
  old->SetClip(AudioSystem::GetClip("beep"));
  old->Play();
  AudioChannel successor(0);
  successor.SetClip(AudioSystem::GetClip("beep"));
  successor.Play();
  old.reset();
  EXPECT_EQ(Mix_Playing(0), 1);
  EXPECT_TRUE(successor.IsPlaying());
}

TEST_F(AudioDevice, AChannelWithoutAMixerChannelKeepsItsTiming) {
  AudioChannel stray(42);
  EXPECT_TRUE(Log::CapturedContains("mixer channel 42 does not exist"));
  ASSERT_TRUE(AudioSystem::AddRecipe("beep", Beep(0.1)));
  stray.SetClip(AudioSystem::GetClip("beep"));
  stray.Play();
  EXPECT_TRUE(stray.IsPlaying());
  Clock::Advance(0.1);
  EXPECT_FALSE(stray.IsPlaying());
}

}  // namespace
