#pragma once
// The sound asset the audio manager plays: it knows how to set up and start an audio source.
// Assets are data objects and live for the whole run; `source` is the source it plays on now,
// held as a Ref so a destroyed source reads as none.

#include <string>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace Orvel {

class AudioSO : public platform::Object {
 public:
  explicit AudioSO(std::string name) : platform::Object(std::move(name)) {}

  /// Plays this asset on `source` (which the caller owns).
  virtual void play(platform::AudioSource* source) = 0;
  virtual void stop() = 0;
  /// Restarts the clip, batch and pitch sequences.
  virtual void resetIndexes() = 0;
  virtual float pitch() = 0;
  virtual void setPitch(float pitch) = 0;
  virtual int requiredCountForBatch() const = 0;
  virtual bool isLooped() const = 0;
  /// The current source, or null.
  virtual platform::AudioSource* source() const = 0;
  virtual void setSource(platform::AudioSource* source) = 0;
};

}  // namespace Orvel
