/*
 * Drives the Audio singleton without a device first, with no backend and then a headless one, and
 * afterwards over an SDL window that has a working mixer. SetUp clears what earlier tests
 * recorded, sets the volume to 1 and writes a playable click.wav into the fixture's assets. Calls
 * go through Audio to whichever backend the Director holds at that moment. The Director is given a
 * raw pointer, so tests that install a local backend hand the fixture's own one back as a closing
 * step.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "counting_backend.h"
#include "engine/backend/backends.h"
#include "engine/file_utils.h"
#include "render_fixture.h"

namespace engine_test {
namespace {

using engine::Audio;

// A tenth of a second of silence as a 16-bit mono WAV file.
std::string silent_wav() {
  // 22050 / 10 gives 2205 samples, and at two bytes each 4410 bytes of data; with the 44 header
  // bytes the string is 4454 long.
  const uint32_t rate = 22050, samples = rate / 10, data = samples * 2;
  std::string w;
  // The bytes go out in memory order, which matches WAV's little-endian fields on a little-endian
  // machine.
  auto u32 = [&w](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&w](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
  w += "RIFF";
  // The RIFF size counts only what follows it: 36 more header bytes plus the data, 4446 here.
  u32(36 + data);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(data);
  w.append(data, '\0');
  return w;
}

class AudioTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The singleton outlives each test, so plays recorded earlier would upset the counts checked
    // below.
    Audio::instance().clear_history();
    Audio::instance().set_effects_volume(1);
    assets.write("click.wav", silent_wav());
  }
  void TearDown() override {
    Audio::instance().resume_all_effects();
    Audio::instance().clear_history();
    RenderFixture::TearDown();
  }
};

TEST_F(AudioTest, WithoutADeviceCallsAreRecordedAndPlayNothing) {
  CountingBackend counting(*backend);
  for (engine::Backend* b :
       {static_cast<engine::Backend*>(nullptr), static_cast<engine::Backend*>(&counting)}) {
    SCOPED_TRACE(b ? "headless" : "no backend");
    engine::Director::instance().set_backend(b);
    auto& audio = Audio::instance();
    audio.clear_history();
    audio.preload_effect("click.wav");
    EXPECT_EQ(audio.play_effect("click.wav"), 0u);
    // The arguments are loop, pitch, pan and gain, each number different, so two swapped on the
    // way would show in the record.
    EXPECT_EQ(audio.play_effect("click.wav", true, 1.5f, -0.5f, 0.25f), 0u);
    // This stops the test on a wrong count, before played()[1] is read.
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.preloaded(), std::vector<std::string>{"click.wav"});
    const Audio::Play& second = audio.played()[1];
    EXPECT_EQ(second.file, "click.wav");
    EXPECT_TRUE(second.loop);
    EXPECT_EQ(second.pitch, 1.5f);
    EXPECT_EQ(second.pan, -0.5f);
    EXPECT_EQ(second.gain, 0.25f);
    audio.pause_all_effects();
    EXPECT_TRUE(audio.effects_paused());
    audio.resume_all_effects();
    EXPECT_FALSE(audio.effects_paused());
  }
  // No device: nothing reaches the player.
  EXPECT_EQ(counting.sounds_played, 0);
  engine::Director::instance().set_backend(backend.get());
}

TEST_F(AudioTest, VolumeStaysBetweenZeroAndOne) {
  auto& audio = Audio::instance();
  // Values outside the range are clamped, not refused: -1 becomes 0 and 3 becomes 1.
  for (auto [asked, kept] : {std::pair{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
    audio.set_effects_volume(asked);
    EXPECT_EQ(audio.effects_volume(), kept);
  }
}

// The window backend opens SDL2_mixer on SDL's dummy audio driver: sounds play and can be shut
// down.
TEST_F(AudioTest, WithADevicePlaysReturnIdsUntilShutDown) {
  use_offscreen_window();
  std::string error;
  auto window = engine::create_sdl_backend("audio", {64, 64}, &error);
  ASSERT_TRUE(window) << error;
  ASSERT_TRUE(window->audio_available());
  engine::Director::instance().set_backend(window.get());
  auto& audio = Audio::instance();
  audio.preload_effect("click.wav");
  EXPECT_NE(audio.play_effect("click.wav"), 0u);
  {
    // Said once, however often the game tries it.
    LogCapture log;
    audio.preload_effect("missing.wav");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(audio.play_effect("missing.wav"), 0u);
    EXPECT_EQ(log.lines.size(), 1u);
  }
  // One click plus five tries of the missing file: a play that returns 0 is still recorded.
  EXPECT_EQ(audio.played().size(), 6u);
  audio.end();
  EXPECT_FALSE(window->audio_available());
  EXPECT_EQ(audio.play_effect("click.wav"), 0u);
  engine::Director::instance().set_backend(backend.get());
}

// The title decodes every sound of the asset folders ahead; that is no preload of the game's own,
// and a later play finds the sound ready.
TEST_F(AudioTest, SoundsDecodedAheadAreListedFromTheSoundFoldersAndNotCountedAsPreloads) {
  assets.write("sounds/b.ogg", "x");
  assets.write("sounds/a.wav", silent_wav());
  assets.write("sounds/notes.txt", "not a sound");
  assets.write("art/sounds/c.wav", silent_wav());
  assets.write("art/sounds/a.wav", silent_wav());
  assets.write("elsewhere.wav", silent_wav());
  engine::FileUtils::instance().set_search_paths({"art"});
  // Names are relative to the search folder, so the two a.wav files become one entry. The list is
  // sorted and goes by place and extension: b.ogg is in it although its content is no sound.
  EXPECT_EQ(Audio::effects_in_assets(),
            (std::vector<std::string>{"sounds/a.wav", "sounds/b.ogg", "sounds/c.wav"}));
  use_offscreen_window();
  std::string error;
  auto window = engine::create_sdl_backend("audio", {64, 64}, &error);
  ASSERT_TRUE(window) << error;
  engine::Director::instance().set_backend(window.get());
  auto& audio = Audio::instance();
  for (const char* sound : {"sounds/a.wav", "sounds/c.wav"}) audio.decode_ahead(sound);
  EXPECT_TRUE(audio.preloaded().empty());
  EXPECT_NE(audio.play_effect("sounds/a.wav"), 0u);
  audio.end();
  engine::Director::instance().set_backend(backend.get());
  // FileUtils is shared as well, so the extra folder must not stay for later tests.
  engine::FileUtils::instance().set_search_paths({});
}

}  // namespace
}  // namespace engine_test
