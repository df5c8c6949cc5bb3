/*
 * Checks what game code reads from Input while a frame runs. A test pushes events through the
 * scripted fingers or the engine's input, then steps the engine one frame. A probe component turns
 * the state into a line of text in its update, and the test compares the list of lines, one for
 * each frame. Events pushed between two steps are therefore seen together in the next frame.
 */
#include "platform/input/Input.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

using platform::Input;
using platform::KeyCode;
using platform::TouchPhase;
using platform::Vector2;
using Frames = std::vector<std::string>;

/// Writes down, in every update, what game code reads from Input then.
class InputProbe : public platform::Component {
 public:
  // The reading function runs inside update, because the down and up flags hold for one frame only
  // and must be read in that frame.
  explicit InputProbe(std::function<std::string()> read) : read_(std::move(read)) {}
  // Hands over the frames by swapping, which leaves the probe empty: a second call would give only
  // what came after the first.
  Frames take() {
    Frames taken;
    taken.swap(frames_);
    return taken;
  }

 protected:
  void update() override { frames_.push_back(read_()); }

 private:
  std::function<std::string()> read_;
  Frames frames_;
};

// The casts drop fractions, so positions in these tests are whole numbers.
std::string at(Vector2 position) {
  return "@" + std::to_string(static_cast<int>(position.x)) + "," + std::to_string(static_cast<int>(position.y));
}

/// "down held @10,20": the primary pointer's flags of this frame and its position.
std::string pointer() {
  std::string flags;
  if (Input::getMouseButtonDown(0)) flags += "down ";
  if (Input::getMouseButton(0)) flags += "held ";
  if (Input::getMouseButtonUp(0)) flags += "up ";
  const platform::Vector3 position = Input::mousePosition();
  return (flags.empty() ? std::string("- ") : flags) + at({position.x, position.y});
}

const char* phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

/// "0 Moved @5,0 +5,0; 1 Began @9,9 +0,0": every touch, its phase, position and movement.
std::string touches() {
  std::string text;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const platform::Touch touch = Input::getTouch(i);
    if (!text.empty()) text += "; ";
    text += std::to_string(touch.fingerId) + " " + phaseName(touch.phase) + " " + at(touch.position) + " +" +
            std::to_string(static_cast<int>(touch.deltaPosition.x)) + "," +
            std::to_string(static_cast<int>(touch.deltaPosition.y));
  }
  return text.empty() ? "none" : text;
}

class InputTest : public EngineFixture {
 protected:
  // The new scene object holds the probe; the reference is good until that object is destroyed.
  InputProbe& probe(std::function<std::string()> read) {
    return platform::SceneObject::create("Probe").addComponent<InputProbe>(std::move(read));
  }

  // Bound to the fixture's engine, which exists by now because a base class is built before the
  // members.
  platform::ScriptedInput fingers{engine};
};

TEST_F(InputTest, APressIsDownForOneFrameHeldWhileDownAndUpForOneFrame) {
  struct Source {
    const char* name;
    std::function<void(Vector2)> press;
    std::function<void(Vector2)> move;
    std::function<void()> release;
  };
  // The same steps run for both sources, since a finger and mouse button 0 must look alike to game
  // code. The mouse release has to name its position, while a finger is released where it last
  // was.
  const Source sources[] = {
      {"a finger", [this](Vector2 p) { fingers.press(p); }, [this](Vector2 p) { fingers.moveTo(p); },
       [this] { fingers.release(); }},
      {"the mouse", [this](Vector2 p) { engine.input().pushMouseButton(0, true, p); },
       [this](Vector2 p) { engine.input().pushMouseMove(p); },
       [this] { engine.input().pushMouseButton(0, false, {30, 40}); }},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    InputProbe& seen = probe(pointer);
    source.press({10, 20});
    step();
    step();
    source.move({30, 40});
    step();
    source.release();
    step();
    step();
    // Frame 1 is both down and held, and the release frame is up but no longer held. The position
    // stays at 30,40 after that.
    EXPECT_EQ(seen.take(), (Frames{"down held @10,20", "held @10,20", "held @30,40", "up @30,40", "- @30,40"}));
    // Removes this probe, so that the round for the next source runs with its own alone.
    platform::Object::destroyImmediate(seen.sceneObject());
  }
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesWithTheirMovement) {
  InputProbe& seen = probe(touches);
  fingers.press({0, 0});
  step();
  step();
  fingers.moveTo({5, 0});
  step();
  fingers.moveTo({7, 0});
  // The finger stood at 5,0 when the frame began, so 7,0 and then 10,2 give one movement of +5,+2.
  fingers.moveTo({10, 2});  // movements within a frame add up
  step();
  fingers.release();
  step();
  step();
  EXPECT_EQ(seen.take(), (Frames{"0 Began @0,0 +0,0", "0 Stationary @0,0 +0,0", "0 Moved @5,0 +5,0",
                                 "0 Moved @10,2 +5,2", "0 Ended @10,2 +0,0", "none"}));
}

TEST_F(InputTest, OnlyTheFirstFingerDrivesThePrimaryPointer) {
  InputProbe& seen = probe([] { return pointer() + " | " + touches(); });
  fingers.press({1, 1}, 0);
  step();
  fingers.press({50, 50}, 1);
  step();
  fingers.moveTo({60, 60}, 1);
  step();
  // Finger 1 is still down but does not inherit the pointer: it goes up, then rests at 1,1 until a
  // new finger is pressed.
  fingers.release(0);
  step();
  step();
  fingers.press({7, 7}, 2);  // once the first finger lifted, a new one takes over
  step();
  EXPECT_EQ(seen.take(), (Frames{
                             "down held @1,1 | 0 Began @1,1 +0,0",
                             "held @1,1 | 0 Stationary @1,1 +0,0; 1 Began @50,50 +0,0",
                             "held @1,1 | 0 Stationary @1,1 +0,0; 1 Moved @60,60 +10,10",
                             "up @1,1 | 0 Ended @1,1 +0,0; 1 Stationary @60,60 +0,0",
                             "- @1,1 | 1 Stationary @60,60 +0,0",
                             "down held @7,7 | 1 Stationary @60,60 +0,0; 2 Began @7,7 +0,0",
                         }));
}

TEST_F(InputTest, PressAndReleaseInOneFrameReportBoth) {
  InputProbe& seen = probe([] { return pointer() + " | " + touches(); });
  fingers.press({3, 4});
  fingers.release();
  step();
  step();
  // The pointer shows down and up in the same frame and is not held. The touch has room for one
  // phase only, so Began is skipped and Ended is seen.
  EXPECT_EQ(seen.take(), (Frames{"down up @3,4 | 0 Ended @3,4 +0,0", "- @3,4 | none"}));
}

TEST_F(InputTest, ACanceledTouchEndsThePress) {
  InputProbe& seen = probe([] { return pointer() + " | " + touches(); });
  fingers.press({3, 4});
  step();
  fingers.cancel();
  step();
  // Game code that waits for the button to go up works here too; only the touch's phase tells a
  // cancel from a release.
  EXPECT_EQ(seen.take(), (Frames{"down held @3,4 | 0 Began @3,4 +0,0", "up @3,4 | 0 Canceled @3,4 +0,0"}));
}

TEST_F(InputTest, KeysAreDownHeldAndUpLikeThePointer) {
  InputProbe& seen = probe([] {
    std::string text;
    if (Input::getKeyDown(KeyCode::Space)) text += "down ";
    if (Input::getKey(KeyCode::Space)) text += "held ";
    if (Input::getKeyUp(KeyCode::Space)) text += "up ";
    if (Input::getKey(KeyCode::Escape)) text += "escape ";
    if (Input::anyKey()) text += "any";
    return text.empty() ? std::string("-") : text;
  });
  fingers.keyDown(KeyCode::Space);
  step();
  step();
  fingers.keyUp(KeyCode::Space);
  step();
  step();
  // The third frame has "up " without "any": a key counts for anyKey() while it is held, not in
  // the frame of its release.
  EXPECT_EQ(seen.take(), (Frames{"down held any", "held any", "up ", "-"}));
}

TEST_F(InputTest, KeyCodesOutsideTheEnumerationAreRefused) {
  platform::LogCapture log;
  // One below the first code, one past the last and two far beyond. Each is tried down and up,
  // which makes the 8 errors counted below.
  for (int code : {-1, static_cast<int>(KeyCode::Count), 1000, 1 << 20}) {
    fingers.keyDown(static_cast<KeyCode>(code));
    fingers.keyUp(static_cast<KeyCode>(code));
  }
  step();
  EXPECT_EQ(log.count(platform::LogLevel::Error), 8u);
  EXPECT_TRUE(log.contains("Key code 1000 is not a key"));
  EXPECT_FALSE(Input::anyKey());
  EXPECT_FALSE(Input::getKey(static_cast<KeyCode>(1000))) << "a code that is not a key is never held";
}

TEST_F(InputTest, ReadingATouchThatIsNotThereThrows) {
  EXPECT_EQ(Input::touchCount(), 0);
  // Asking for a touch beyond touchCount() throws, while asking about an unknown button just
  // answers false.
  EXPECT_THROW(Input::getTouch(0), std::out_of_range);
  EXPECT_FALSE(Input::getMouseButtonDown(7)) << "an unknown button is never pressed";
}

}  // namespace
