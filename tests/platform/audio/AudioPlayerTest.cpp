// The audio player: counting in the silent player, the dummy-driver fallback, and overlapping
// one-shots on a real (dummy) mixer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/FreshFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Sdl.h"

namespace arena {
namespace {

// A short 16-bit mono WAV with a square wave, written by hand so no asset is needed.
std::string WriteWav(const std::filesystem::path& path, int samples) {
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  const std::uint32_t rate = 22050, bytes = static_cast<std::uint32_t>(samples) * 2;
  o.write("RIFF", 4);
  u32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);  // PCM
  u16(o, 1);  // mono
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, bytes);
  for (int i = 0; i < samples; ++i) u16(o, (i / 25) % 2 ? 8000 : static_cast<std::uint16_t>(-8000));
  return path.string();
}

// Sets an environment variable for one test and puts the old value back.
struct ScopedEnv {
  std::string name, old;
  bool had;
  ScopedEnv(const char* n, const char* value) : name(n) {
    const char* o = std::getenv(n);
    had = o != nullptr;
    if (had) old = o;
    setenv(n, value, 1);
  }
  ~ScopedEnv() {
    if (had)
      setenv(name.c_str(), old.c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

TEST(AudioPlayer, NullPlayerCountsEveryOneShotAndSurvivesMissingFiles) {
  auto audio = AudioPlayer::Open(false);
  ASSERT_TRUE(audio);
  EXPECT_FALSE(audio->HasDevice());
  Log::Clear();
  ClipId click = audio->Load("/no/such/click.wav");
  EXPECT_NE(click, 0);
  EXPECT_EQ(audio->Load("/no/such/click.wav"), click);  // cached by path
  EXPECT_EQ(Log::Lines().size(), 1u);                   // one line per file, not per load
  ClipId other = audio->Load("/no/such/boom.wav");
  EXPECT_NE(other, click);

  audio->PlayOneShot(click);
  EXPECT_EQ(audio->OneShotsPlayed(), 1);
  audio->PlayOneShot(other, 0.5f);
  audio->PlayOneShot(other, -3.f);
  audio->PlayOneShot(0);      // "no clip": ignored
  audio->PlayOneShot(12345);  // unknown id: ignored
  EXPECT_EQ(audio->OneShotsPlayed(), 3);
  EXPECT_EQ(audio->PlayCount(click), 1);
  EXPECT_EQ(audio->PlayCount(other), 2);
  EXPECT_EQ(audio->ClipPath(click), "/no/such/click.wav");

  EXPECT_TRUE(audio->PlayMusic("/no/such/theme.ogg", true));
  EXPECT_EQ(audio->MusicPath(), "/no/such/theme.ogg");
  audio->StopMusic();
  EXPECT_EQ(audio->MusicPath(), "");
}

TEST(AudioPlayer, FallsBackToDummyDriverWithOneLogLine) {
  ScopedEnv env("SDL_AUDIODRIVER", "no_such_driver");
  Log::Clear();
  auto audio = AudioPlayer::Open(true);
  ASSERT_TRUE(audio);
  EXPECT_TRUE(audio->HasDevice());
  EXPECT_EQ(audio->Driver(), "dummy");
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].rfind("Audio: no device, playing silently: ", 0), 0u)
      << Log::Lines()[0];
}

TEST(AudioPlayer, OneShotsOverlapAndStealWhenChannelsRunOut) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  auto tmp = TestFolderPath("arena_audio_test_hit_").replace_extension(".wav");
  std::string wav = WriteWav(tmp, 22050);  // one second, so every channel stays busy
  auto audio = AudioPlayer::Open(true);
  ASSERT_TRUE(audio);
  ASSERT_TRUE(audio->HasDevice());
  ClipId hit = audio->Load(wav);
  Log::Clear();
  ClipId missing = audio->Load("/no/such/hit.wav");
  EXPECT_EQ(Log::Lines().size(), 1u);

  for (int i = 0; i < 3; ++i) audio->PlayOneShot(hit);
  EXPECT_EQ(Mix_Playing(-1), 3);  // three overlapping copies, not one restarted
  for (int i = 0; i < 3 * AudioPlayer::kChannels; ++i) audio->PlayOneShot(hit, 0.3f);
  EXPECT_EQ(Mix_Playing(-1), AudioPlayer::kChannels);
  audio->PlayOneShot(missing);
  EXPECT_EQ(audio->OneShotsPlayed(), 3 + 3 * AudioPlayer::kChannels + 1);
  EXPECT_FALSE(audio->PlayMusic("/no/such/theme.ogg", false));
  audio.reset();
  std::filesystem::remove(tmp);
}

TEST(AudioPlayer, SuspendHoldsEverySoundAndTheOggMusicUntilResumed) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  auto tmp = TestFolderPath("arena_audio_test_hold_").replace_extension(".wav");
  std::string wav = WriteWav(tmp, 22050);
  auto audio = AudioPlayer::Open(true);
  ASSERT_TRUE(audio && audio->HasDevice());
  ClipId hit = audio->Load(wav);
  audio->PlayOneShot(hit);
  ASSERT_TRUE(audio->PlayMusic(ARENA_ASSETS_DIR "/Sounds/MusicHome.ogg", true))
      << "the game's music is Ogg Vorbis";
  EXPECT_EQ(Mix_PlayingMusic(), 1);

  // SDL_mixer marks a paused channel with the tick count: a pause in the first millisecond of
  // SDL's clock (this test opens SDL itself, so it can get there that fast) holds nothing. The
  // game's window opens long before any sound is held.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  audio->Suspend(true);
  EXPECT_EQ(Mix_Paused(-1), 1) << "the sound playing holds where it is";
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio->PlayOneShot(hit);
  EXPECT_EQ(Mix_Playing(-1), 1) << "nothing new starts while suspended";
  EXPECT_EQ(audio->PlayCount(hit), 2) << "but the play is counted";
  ASSERT_TRUE(audio->PlayMusic(ARENA_ASSETS_DIR "/Sounds/MusicPlay.ogg", true));
  EXPECT_EQ(Mix_PausedMusic(), 1) << "a tune changed meanwhile waits too";

  audio->Suspend(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  audio.reset();
  std::filesystem::remove(tmp);
}

}  // namespace
TEST(AudioPlayer, OpenedInTheBackgroundItKeepsWhatWasAskedAndPlaysItOnceOpen) {
  ScopedEnv env("SDL_AUDIODRIVER", "no_such_driver");  // the worker fails; dummy takes over
  auto tmp = TestFolderPath("arena_audio_test_background_").replace_extension(".wav");
  std::string wav = WriteWav(tmp, 22050);
  auto audio = AudioPlayer::OpenInBackground();
  ASSERT_TRUE(audio);
  // Asked for before the device is there: counted, remembered, silent.
  ClipId hit = audio->Load(wav);
  audio->PlayOneShot(hit);
  audio->SetMusicVolume(0.5f);
  EXPECT_TRUE(audio->PlayMusic(ARENA_ASSETS_DIR "/Sounds/MusicHome.ogg", true));
  EXPECT_EQ(audio->OneShotsPlayed(), 1);
  EXPECT_EQ(audio->MusicPath(), ARENA_ASSETS_DIR "/Sounds/MusicHome.ogg");
  Log::Clear();
  for (int i = 0; i < 500 && audio->Poll(); ++i) SDL_Delay(10);
  ASSERT_TRUE(audio->HasDevice());
  EXPECT_EQ(audio->Driver(), "dummy");
  // "no device, playing silently", said on this thread (none when an earlier test in this
  // process already pinned SDL to its dummy driver).
  EXPECT_LE(Log::Lines().size(), 1u);
  EXPECT_EQ(Mix_PlayingMusic(), 1);  // the music asked for meanwhile now plays
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  audio->PlayOneShot(hit);  // and the clip loaded meanwhile sounds
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_FALSE(audio->Poll());
  audio.reset();
  std::filesystem::remove(tmp);
}

TEST(AudioPlayer, GoneWhileStillOpeningItClosesCleanly) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  AudioPlayer::OpenInBackground().reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace arena
