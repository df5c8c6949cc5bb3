#pragma once
// The sound asset of sound effects: clips played in turn or at random, a volume range, and a pitch
// that is fixed, random or stepped through a range. It plays through the audio manager, which
// checks the sound switch and calls back the asset's internal operations.
//
//   BasicAudioSO::Setup setup;
//   setup.clips = {clip};
//   setup.volume = {0.8f, 1.0f};
//   BasicAudioSO click("UIClick", setup);
//
//   Playing     play, stop, resetIndexes
//   Settings    pitch, requiredCountForBatch, isLooped, source
//   Test hooks  testPlay, testStop, testBatch (bypass the manager and its switch)

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/AudioSO.h"
#include "framework/audio/IAudioInternal.h"
#include "framework/core/RangedFloat.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

namespace Orvel {

class BasicAudioSO : public AudioSO, public IAudioInternal {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  /// The authored values.
  struct Setup {
    std::vector<Clip> clips;
    std::vector<Clip> batch;
    int requiredCountForBatch = 3;
    RangedFloat volume{1.0f, 1.0f};
    RangedFloat batchVolume{1.0f, 1.0f};
    RangedFloat pitch{1.0f, 1.0f};
    /// At least 1; a smaller count is raised to 1 with a warning.
    int pitchStepCount = 10;
    bool randomClipPlay = false;
    bool randomPitch = false;
    bool usePitch = false;
    bool loop = false;
  };

  explicit BasicAudioSO(std::string name);
  BasicAudioSO(std::string name, Setup setup);

  // Playing --------------------------------------------------------------------------------------

  /// Through the audio manager; an error when `source` is null.
  void play(platform::AudioSource* source) override;
  void stop() override;
  void resetIndexes() override;

  // Settings -------------------------------------------------------------------------------------

  /// Puts the current source at the range's minimum and answers its pitch; the minimum itself
  /// without a current source.
  float pitch() override;
  /// Both ends of the range become `pitch`; the current source takes it.
  void setPitch(float pitch) override;
  int requiredCountForBatch() const override { return _requiredCountForBatch; }
  bool isLooped() const override { return _loop; }
  platform::AudioSource* source() const override { return _source.get(); }
  void setSource(platform::AudioSource* source) override { _source = source; }
  const RangedFloat& volumeRange() const { return _volume; }
  const RangedFloat& pitchRange() const { return _pitch; }
  int pitchStepCount() const { return _pitchStepCount; }
  const std::vector<Clip>& clips() const { return _clips; }

  // Test hooks -----------------------------------------------------------------------------------

  void testPlay(platform::AudioSource& source);
  void testStop();
  void testBatch(platform::AudioSource& source);

 private:
  // Called by the audio manager only.
  void playInternal(platform::AudioSource& source) override;
  void stopInternal() override;
  void playBatchInternal(platform::AudioSource& source) override;

  /// Random or the next step; advances the shared step counter.
  float nextPitch();
  const Clip& nextClip(const std::vector<Clip>& clips, int& index);

  std::vector<Clip> _clips;
  std::vector<Clip> _batch;
  int _requiredCountForBatch;
  RangedFloat _volume;
  RangedFloat _batchVolume;
  RangedFloat _pitch;
  int _pitchStepCount;
  bool _randomClipPlay;
  bool _randomPitch;
  bool _usePitch;
  bool _loop;
  int _clipPlayIndex = 0;
  int _batchPlayIndex = 0;
  int _pitchStep = 0;
  // The asset's own draws of clip, pitch and volume: a sound played must not shift the game's
  // random sequence, or a seeded run would change with the sound switch.
  platform::Random _random;
  platform::Ref<platform::AudioSource> _source;
};

}  // namespace Orvel
