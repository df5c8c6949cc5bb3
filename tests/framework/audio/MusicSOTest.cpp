/*
 * Runs music fades over stepped frames and checks the final volume, the callbacks and the log. No
 * audio manager is added: each test makes its own source and hands it to the asset. A fade moves
 * on only as frames are stepped, so the loops must outlast its duration.
 */
#include "framework/audio/MusicSO.h"

#include <gtest/gtest.h>

#include "framework/audio/AudioWorld.h"
#include "platform/log/Log.h"

namespace {

using audio_world::AudioWorld;
using audio_world::constantClip;

class MusicSOTest : public AudioWorld {
 protected:
  platform::AudioSource& musicSource() {
    auto& source = platform::SceneObject::create("Music").addComponent<platform::AudioSource>();
    source.setPlayOnAwake(false);
    return source;
  }
};

TEST_F(MusicSOTest, FadeInEndsAtTheAssetsVolumeAndItsMonitorStops) {
  struct Case {
    float startVolume;
    float assetVolume;
    const char* completed;
  };
  // The second starts louder than the asset: the monitor must not wait for that level.
  const Case cases[] = {{0.3f, 1.0f, "************ FadeIn Completed music: Theme Volume: 1"},
                        {1.0f, 0.5f, "************ FadeIn Completed music: Theme Volume: 0.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startVolume);
    Orvel::MusicSO::Setup setup;
    setup.music = constantClip(0.1f, 10.0f, "Theme");
    setup.volume = c.assetVolume;
    Orvel::MusicSO music("Theme", setup);
    platform::AudioSource& source = musicSource();
    music.play(source);
    // Set after play and before the fade, so the fade begins at the case's volume. The second case
    // therefore falls from 1 to 0.5.
    source.setVolume(c.startVolume);
    platform::LogCapture log;
    bool completed = false;
    music.fadeIn(0.5f, source, [&] { completed = true; });
    for (int i = 0; i < 60; ++i) step();
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(source.volume(), c.assetVolume);
    // Exactly one message: a monitor that kept running after completion would log again.
    EXPECT_EQ(log.countOf(c.completed), 1u);
    // Once complete, the monitor logs nothing more.
    log.clear();
    for (int i = 0; i < 10; ++i) step();
    EXPECT_FALSE(log.contains("FadeIn"));
  }
}

TEST_F(MusicSOTest, FadeOutStopsTheSourceBeforeItsCallback) {
  Orvel::MusicSO::Setup setup;
  setup.music = constantClip(0.1f, 10.0f, "Theme");
  Orvel::MusicSO music("Theme", setup);
  platform::AudioSource& source = musicSource();
  music.play(source);
  bool stoppedFirst = false;
  // Records the source's state at the moment of the callback; checking after the loop could not
  // show which came first.
  music.fadeOut(0.3f, source, [&] { stoppedFirst = !source.isPlaying(); });
  for (int i = 0; i < 40; ++i) step();
  EXPECT_TRUE(stoppedFirst);
  EXPECT_FLOAT_EQ(source.volume(), 0.0f);
}

}  // namespace
