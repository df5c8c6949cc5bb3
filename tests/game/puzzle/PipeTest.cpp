/*
 * Exercises Pipe parts as they plug together, come apart and switch their points, with an
 * approving board that answers their reports. Plugging runs in a circle: a held part is moved onto
 * an OUT point, a physics step reports the contact to the board, and the board calls connect on
 * that part, which records both ends. A part has to be built, given a step and initialized before
 * it is used, and a root needs setRoot as well.
 */
#include "game/puzzle/Pipe.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/content/PipeTemplates.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/PipeDelegate.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace pipe_test {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

/// A board that approves every plug-in and unplugs on every report.
class Approver : public platform::Component, public PipeDelegate {
 public:
  // The link is made here and not by the contact itself, so a count of 0 shows that the part
  // refused before asking the board.
  void onConnected(ConnectPoint& IN, ConnectPoint& targetOUT) override {
    ++connects;
    IN.pipe()->connect(targetOUT);
  }
  void onDisconnected(ConnectPoint& IN, ConnectPoint&) override {
    ++disconnects;
    IN.pipe()->disconnect();
  }
  int connects = 0;
  int disconnects = 0;
};

// The last list holds the OUT points, so a part at (0,1) has its OUT at (0,2). plug relies on the
// IN point sitting at the part's origin.
const PipeShape kStraight{PipeType::Pipe_1, {Vector2(0, 0)}, {Vector2(0, 1)}};
const PipeShape kRootShape{PipeType::Pipe_1, {Vector2(0, 0)}, {Vector2(0, 1)}};

class PipeTest : public EngineFixture {
 protected:
  PipeTest() { approver = &SceneObject::create("Board").addComponent<Approver>(); }

  /// A part at `position`, initialized with the approver as its board.
  Pipe& part(const char* name, Vector3 position, const PipeShape& shape = kStraight, bool withIN = true) {
    SceneObject& root = SceneObject::create(name);
    root.transform().setPosition(position);
    PipeTemplates::buildPipePart(root, shape, OP::Plus, 1, false, 0.4f);
    Pipe& pipe = *root.getComponent<Pipe>();
    if (!withIN) {
      // Removed before the step, so the IN point takes no part in physics, and cleared on the pipe
      // so that initialize does not meet a destroyed point.
      platform::Object::destroyImmediate(pipe.connectPointIN()->sceneObject());
      pipe.setIN(nullptr);
    }
    step();
    pipe.initialize(approver, false);
    return pipe;
  }
  Pipe& root() {
    Pipe& pipe = part("Root", Vector3::zero(), kRootShape, false);
    // This is what opens the OUT points of a part that is plugged into nothing; an Idle part
    // refuses.
    pipe.setRoot();
    return pipe;
  }
  /// Brings `pipe`'s IN point onto `out` as a held part and lets physics see it.
  void plug(Pipe& pipe, ConnectPoint& out) {
    // Picking enables the IN collider, which is off on a resting part; without it the move would
    // touch nothing. The part is not dropped afterwards.
    pipe.picked();
    pipe.transform().setPosition(out.transform().position());
    // One physics step long, so the contact and the board's answer are complete on return.
    step(0.02);
  }
  static bool smoking(const ConnectPoint& point) { return point.smokeVFX()->isEmitting(); }

  Approver* approver = nullptr;
};

TEST_F(PipeTest, PlugInRecordsBothEndsAndStartsTheNewOpenEndSmoking) {
  Pipe& rootPipe = root();
  // Starts the smoke that the plug-in has to stop; otherwise the later check for no smoke would
  // prove nothing.
  rootPipe.playOUTConnectionsVFX();
  Pipe& first = part("First", Vector3(5, 5, 0));
  ConnectPoint& rootOUT = *rootPipe.OUTs()[0];
  ASSERT_TRUE(smoking(rootOUT));
  plug(first, rootOUT);

  ASSERT_EQ(approver->connects, 1);
  EXPECT_TRUE(first.isConnected());
  EXPECT_EQ(first.targetOUT(), &rootOUT);
  EXPECT_EQ(rootOUT.connectedPipe(), &first);
  EXPECT_EQ(first.connectPointIN()->connectedPoint(), &rootOUT);
  EXPECT_FALSE(smoking(rootOUT));
  EXPECT_TRUE(first.connectPointIN()->sparkVFX()->isPlaying());
  EXPECT_TRUE(smoking(*first.OUTs()[0]));
}

TEST_F(PipeTest, ConnectedINTouchingASecondOUTLogsAndKeepsTheFirst) {
  Pipe& rootPipe = root();
  Pipe& second = part("SecondRoot", Vector3::zero(), kRootShape, false);  // its OUT on the same spot
  second.setRoot();
  Pipe& first = part("First", Vector3(5, 5, 0));
  platform::LogCapture log;
  // The IN point meets two willing OUT points at (0,1) in one step. The second contact must end in
  // the log, without another report to the board.
  plug(first, *rootPipe.OUTs()[0]);

  EXPECT_EQ(approver->connects, 1);
  EXPECT_EQ(first.targetOUT(), rootPipe.OUTs()[0]);
  EXPECT_FALSE(second.OUTs()[0]->hasConnection());
  EXPECT_TRUE(log.contains("[IN::OnTiggerEnter] already added to OUT0!"));
}

TEST_F(PipeTest, OUTOfAnIdlePartNeverAcceptsAPlugIn) {
  // Its OUT collider is enabled, as on other resting parts, so the refusal comes from the part
  // being neither root nor connected.
  Pipe& idle = part("Idle", Vector3::zero());
  Pipe& first = part("First", Vector3(5, 5, 0));
  plug(first, *idle.OUTs()[0]);
  EXPECT_EQ(approver->connects, 0);
  EXPECT_FALSE(first.isConnected());
}

TEST_F(PipeTest, UnpluggingTheMiddleOfAChainSendsTheRestHome) {
  Pipe& rootPipe = root();
  // The homes differ from the places in the chain: plugged in, the three parts stand at (0,1),
  // (0,2) and (0,3), so a return to x = 9 cannot be mistaken for staying put.
  Pipe& first = part("First", Vector3(5, 0, 0));
  Pipe& middle = part("Middle", Vector3(7, 0, 0));
  Pipe& last = part("Last", Vector3(9, 0, 0));
  plug(first, *rootPipe.OUTs()[0]);
  plug(middle, *first.OUTs()[0]);
  plug(last, *middle.OUTs()[0]);
  ASSERT_EQ(approver->connects, 3);
  const Vector3 middlePlace = middle.transform().position();
  EXPECT_FALSE(smoking(*first.OUTs()[0]));

  platform::LogCapture log;
  // No step follows, so the whole cascade down to 'Last' must be finished when the call returns.
  middle.disconnect();

  EXPECT_TRUE(log.contains("'Middle' disconnected from 'First' OUT PROP: 'OUT0'"));
  EXPECT_TRUE(log.contains("'Last' disconnected from 'Middle' OUT PROP: 'OUT0'"));
  EXPECT_EQ(middle.state(), PipeState::Idle);
  EXPECT_EQ(last.state(), PipeState::Idle);
  EXPECT_TRUE(first.isConnected());
  EXPECT_EQ(last.transform().position(), Vector3(9, 0, 0));  // home
  EXPECT_EQ(middle.transform().position(), middlePlace);     // the board decides
  EXPECT_TRUE(smoking(*first.OUTs()[0]));                     // an open end again
  EXPECT_FALSE(smoking(*middle.OUTs()[0]));                   // Idle: no smoke
  EXPECT_FALSE(first.OUTs()[0]->hasConnection());
  EXPECT_FALSE(middle.OUTs()[0]->hasConnection());
  EXPECT_EQ(middle.OUTs()[0]->connectedPipe(), nullptr);
}

TEST_F(PipeTest, SmokeScaleIsTheInitialScalePlusTheFactor) {
  const PipeShape fork{PipeType::Pipe_2, {Vector2(-1, 0), Vector2(0, 0), Vector2(1, 0)}, {Vector2(-1, 1), Vector2(1, 1)}};
  Pipe& pipe = part("Fork", Vector3::zero(), fork);
  pipe.setSmokeVFXScale(0.15f);
  for (ConnectPoint* out : pipe.OUTs()) {
    const Vector3 initial = out->smokeVFXInitialScale();
    // The factor is added on each axis, not multiplied: an initial scale of 2 would become 2.15,
    // not 2.3.
    EXPECT_EQ(out->smokeVFX()->transform().localScale(), initial + Vector3(0.15f, 0.15f, 0.15f));
  }
}

// A held part searches with its IN point and a resting part offers its OUT points, so one side is
// enabled while the other is off.
TEST_F(PipeTest, PickedAndDroppedSwitchThePoints) {
  Pipe& pipe = part("Part", Vector3::zero());
  ConnectPoint& in = *pipe.connectPointIN();
  ConnectPoint& out = *pipe.OUTs()[0];
  EXPECT_FALSE(in.collider()->enabled());
  EXPECT_TRUE(out.collider()->enabled());
  pipe.picked();
  EXPECT_TRUE(pipe.isPicked());
  EXPECT_TRUE(in.collider()->enabled());
  EXPECT_FALSE(out.collider()->enabled());
  pipe.dropped();
  EXPECT_FALSE(pipe.isPicked());
  EXPECT_FALSE(in.collider()->enabled());
  EXPECT_TRUE(out.collider()->enabled());
}

}  // namespace pipe_test
