/*
 * Checks that particle effects below a lead effect follow it when the lead's object carries an
 * EffectGroup. The fixture builds a chain of lead, fireball and debris, alike except for particle
 * lifetimes of 2, 0.5 and 1 second. The tests command only the lead and then step the engine,
 * because the members are read after a frame has run.
 */
#include "game/content/EffectGroup.h"

#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

using platform::ParticleSystem;
using platform::SceneObject;

class EffectGroupTest : public EngineFixture {
 protected:
  EffectGroupTest() {
    lead = &SceneObject::create("Explosion").addComponent<ParticleSystem>(settings(2.0f));
    lead->sceneObject().addComponent<EffectGroup>();
    fireball = &SceneObject::create("Fireball", lead->transform()).addComponent<ParticleSystem>(settings(0.5f));
    debris = &SceneObject::create("Debris", fireball->transform()).addComponent<ParticleSystem>(settings(1.0f));
  }
  static platform::ParticleSettings settings(float lifetime) {
    platform::ParticleSettings made;
    made.playOnAwake = false;
    made.looping = false;
    made.duration = 0.2f;
    made.rateOverTime = 0.0f;
    // With the rate at zero this burst is the sole source of particles, so an effect ends once
    // these five have lived out their lifetime, well after the 0.2 s duration.
    made.bursts.push_back(platform::ParticleBurst{0.0f, 5});
    made.startLifetime = lifetime;
    made.useAutoRandomSeed = false;
    return made;
  }
  ParticleSystem* lead = nullptr;
  ParticleSystem* fireball = nullptr;
  ParticleSystem* debris = nullptr;
};

TEST_F(EffectGroupTest, MembersPlayWithTheLeadInTheSameFrame) {
  step();
  EXPECT_FALSE(fireball->isPlaying());
  lead->play();
  step();
  EXPECT_TRUE(fireball->isPlaying());
  EXPECT_TRUE(debris->isPlaying()) << "every effect below the lead, however deep";
  EXPECT_GT(debris->particleCount(), 0);
}

TEST_F(EffectGroupTest, StoppingAndClearingTheLeadClearsTheMembers) {
  lead->play();
  step();
  lead->stop();
  lead->clear();
  step();
  EXPECT_FALSE(fireball->isPlaying());
  EXPECT_EQ(debris->particleCount(), 0);
  // And a new play starts them all again.
  lead->play();
  step();
  EXPECT_TRUE(debris->isPlaying());
}

TEST_F(EffectGroupTest, MembersPlayOutWhileTheLeadLives) {
  lead->play();
  for (int frame = 0; frame < 45; ++frame) step();  // 0.75 s: the fireball is over, the debris not
  EXPECT_TRUE(lead->isPlaying());
  EXPECT_FALSE(fireball->isPlaying());
  EXPECT_TRUE(debris->isPlaying());
  // Both loops together make 135 frames, 2.25 s, which outlasts the lead's 2 s particles as well
  // as the debris's 1 s.
  for (int frame = 0; frame < 90; ++frame) step();
  EXPECT_FALSE(lead->isPlaying());
  EXPECT_EQ(debris->particleCount(), 0);
}

}  // namespace
