// The pipe board's sounds and vibrations, played with a scripted finger on the standalone puzzle
// with the game's audio rig: picking a part, plugging it in and pulling it out again.

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/Dispatcher.h"
#include "game/audio/AudioPlayer.h"
#include "game/content/AudioRig.h"
#include "game/puzzle/PuzzleBoardFixture.h"
#include "platform/render/Screen.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TemporaryDirectory.h"
#include "support/FeedbackProbe.h"

namespace {

using platform::Vector2;

class PipePanelFeedbackTest : public PuzzleBoardFixture {
 protected:
  PipePanelFeedbackTest() {
    auto& data = engine.addModule(std::make_unique<platform::DataDirectory>(directory.path()));
    engine.addModule(std::make_unique<platform::Preferences>(data));
    if (!Orvel::Dispatcher::instance()) platform::SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
    AudioRig::build(mainScene);
    frames(1);
  }

  static bool playing(AudioFX sound) { return AudioPlayer::IsPlaying(sound); }

  TemporaryDirectory directory;
  FeedbackProbe probe{engine};
};

TEST_F(PipePanelFeedbackTest, PickPlugAndUnplugEachSoundAndVibrate) {
  Pipe& pipe = part(0);
  int vibrations = probe.vibrations();
  finger.press(screenOfWorld(pipe.transform().position()));
  frames(2);
  EXPECT_TRUE(playing(AudioFX::PipePick));
  EXPECT_FALSE(playing(AudioFX::PipePlug));
  EXPECT_GT(probe.vibrations(), vibrations);

  vibrations = probe.vibrations();
  finger.moveTo(screenAt(cell(2, 1)));
  frames(2);
  ASSERT_TRUE(board->isConnected());
  EXPECT_TRUE(playing(AudioFX::PipePlug));
  EXPECT_GT(probe.loudness(), 0.01f);
  EXPECT_GT(probe.vibrations(), vibrations);

  vibrations = probe.vibrations();
  finger.moveTo(screenAt(cell(4, 3)));  // far beyond the break threshold
  frames(2);
  ASSERT_FALSE(board->isConnected());
  EXPECT_TRUE(playing(AudioFX::PipeUnplug));
  EXPECT_GT(probe.vibrations(), vibrations);
  release();
}

}  // namespace
