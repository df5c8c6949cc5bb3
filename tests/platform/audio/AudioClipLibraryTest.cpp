/*
 * Loads WAV files through the clip library of a running AudioSystem and checks what comes back,
 * what is refused and what is logged. Before each test the fixture builds a temporary assets
 * folder with one small file, and write() records every file it adds so that the destructor can
 * clear the folder again. The tests then ask for clips by path relative to that folder, without
 * needing the extension. A clip that loaded is shared between later requests, while a failed load
 * gives null and leaves nothing behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavBytes.h"
#include "platform/log/Log.h"
#include "platform/storage/FileSystem.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using audio_test::WavBytes;

/// A fresh assets folder per test case and process, removed afterwards.
std::string freshRoot() {
  const char* temp = std::getenv("TMPDIR");
  // The check of *temp makes an empty TMPDIR count as unset; otherwise the folder would land
  // directly under the file system root.
  const std::string base = temp && *temp ? temp : "/tmp";
  // The process id keeps parallel runs apart, and the test name keeps apart the tests of one
  // process.
  return base + "/piperocket-audio-" + std::to_string(::getpid()) + "-" +
         testing::UnitTest::GetInstance()->current_test_info()->name();
}

class AudioClipLibraryTest : public EngineFixture {
 protected:
  AudioClipLibraryTest() {
    EXPECT_TRUE(FileSystem::createDirectories(root + "/audio"));
    // In 16-bit PCM 16384 is 16384 / 32768 = 0.5 of full scale, a value a float holds exactly, so
    // the samples can be compared with ==.
    write("audio/beep.wav", WavBytes::pcm16({0, 16384}, 1, 8000));
  }
  ~AudioClipLibraryTest() override {
    // Files go before the folders that hold them. A name written twice is listed twice, and its
    // second removal finds no file.
    for (const std::string& name : written_) FileSystem::remove(root + "/" + name);
    FileSystem::remove(root + "/audio");
    FileSystem::remove(root);
  }

  void write(const std::string& name, const std::string& bytes) {
    // ASSERT_TRUE returns from write() alone: the failed name is not recorded, and the calling
    // test goes on.
    ASSERT_TRUE(FileSystem::writeFileAtomically(root + "/" + name, bytes));
    written_.push_back(name);
  }

  // Must stay above audio: members are initialised in order of declaration, and the AudioSystem is
  // given this path.
  const std::string root = freshRoot();
  AudioSystem& audio = engine.addModule(std::make_unique<AudioSystem>(AudioSystemOptions{root}));

 private:
  std::vector<std::string> written_;
};

TEST_F(AudioClipLibraryTest, LoadsAWavFileByResourcePath) {
  std::shared_ptr<const AudioClip> clip = audio.clips().load("audio/beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "beep");
  EXPECT_EQ(clip->samples(), (std::vector<float>{0.0f, 0.5f}));
  EXPECT_EQ(audio.clips().assetsRoot(), root);
}

TEST_F(AudioClipLibraryTest, TheSamePathGivesTheSameClip) {
  std::shared_ptr<const AudioClip> clip = audio.clips().load("audio/beep");
  EXPECT_EQ(audio.clips().load("audio/beep"), clip);
  // Comparing shared pointers compares addresses, so this shows that both spellings lead to one
  // clip object, not to two equal ones.
  EXPECT_EQ(audio.clips().load("audio/beep.wav"), clip);
  EXPECT_EQ(AudioClip::load("audio/beep"), clip);
}

TEST_F(AudioClipLibraryTest, RefusesPathsThatLeaveTheAssetsFolder) {
  // The last two would stay inside the folder but are second spellings of audio/beep, so they are
  // refused too.
  for (const char* path : {"../beep", "audio/../../beep", "/etc/passwd", "", "audio//beep", "./audio/beep"}) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_EQ(audio.clips().load(path), nullptr);
    EXPECT_TRUE(log.contains("[AudioClipLibrary::load] '" + std::string(path) + "': invalid asset name"))
        << log.last().text;
  }
}

TEST_F(AudioClipLibraryTest, MissingFileIsAnErrorNamingIt) {
  LogCapture log;
  EXPECT_EQ(audio.clips().load("audio/horn"), nullptr);
  EXPECT_TRUE(log.contains("Cannot read the clip 'audio/horn'")) << log.last().text;
  EXPECT_TRUE(log.contains(root + "/audio/horn.wav")) << log.last().text;
}

TEST_F(AudioClipLibraryTest, MalformedFileIsAnErrorAndIsTriedAgainOnceFixed) {
  // 30 bytes are fewer than the 44 of a canonical PCM WAV header, so the file breaks off before
  // any sample.
  write("audio/horn.wav", WavBytes::pcm16({0, 16384}, 1, 8000).substr(0, 30));
  LogCapture log;
  EXPECT_EQ(audio.clips().load("audio/horn"), nullptr);
  EXPECT_TRUE(log.contains("Cannot decode the clip 'audio/horn': " + root + "/audio/horn.wav: truncated"))
      << log.last().text;

  // Replaces the broken file under the same name. The load below succeeds only if the earlier
  // failure was not remembered.
  write("audio/horn.wav", WavBytes::pcm16({0, 16384}, 1, 8000));
  EXPECT_NE(audio.clips().load("audio/horn"), nullptr);
}

}  // namespace
}  // namespace platform
