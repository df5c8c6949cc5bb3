/*
 * Checks a pool that files scene objects under a category and a type, and a factory base that
 * finds templates by enum key. The pool tests pass in a generator that counts its calls, which
 * tells a reused object from a newly made one. An object goes round from acquire to release, where
 * it is switched off, and back out through a later acquire with the same key. The factory tests
 * cover filling the template table before activation, duplicate entries, and the error text for a
 * key without a template.
 */
#include "framework/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/BaseFactory.h"
#include "framework/core/ConfigurationError.h"
#include "framework/core/FactoryOutcome.h"
#include "framework/core/IPooledObject.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

using platform::SceneObject;

// acquire is told the key, while release reads it from this component. The defaults 1 and 2 match
// the acquire(1, 2, ...) calls; with other values a released coin would be filed where those calls
// do not look.
class Coin : public platform::Component, public Orvel::IPooledObject {
 public:
  std::int32_t category = 1;
  std::int32_t type = 2;
  int reuses = 0;
  std::int32_t categoryType() const override { return category; }
  std::int32_t entityType() const override { return type; }
  void release() override {}
  void prepareForReuse() override { ++reuses; }
};

class ObjectPoolTest : public EngineFixture {
 protected:
  // The base fixture is constructed before this member, so the engine is there when the pool is
  // created.
  Orvel::ObjectPool& pool = SceneObject::create("Pool").addComponent<Orvel::ObjectPool>();
  int generated = 0;
  // Gives the object the plain name "Coin"; the number behind it is added by the pool.
  Orvel::ObjectPool::Generator makeCoin = [this]() -> SceneObject& {
    ++generated;
    auto& coin = SceneObject::create("Coin");
    coin.addComponent<Coin>();
    return coin;
  };
  platform::LogCapture log;
};

TEST_F(ObjectPoolTest, NewObjectsAreNumbered) {
  EXPECT_EQ(pool.acquire(1, 2, makeCoin).name(), "Coin_0");
  EXPECT_EQ(pool.acquire(1, 2, makeCoin).name(), "Coin_1");
  EXPECT_EQ(pool.inUseCount(1, 2), 2);
}

TEST_F(ObjectPoolTest, ReleasedObjectIsReusedAndPrepared) {
  SceneObject& first = pool.acquire(1, 2, makeCoin);
  pool.release(first);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_EQ(pool.availableCount(1, 2), 1);

  SceneObject& second = pool.acquire(1, 2, makeCoin);
  // Comparing addresses proves that the very same object came back, and the count of 1 below that
  // the generator did not run again.
  EXPECT_EQ(&second, &first);
  EXPECT_TRUE(second.activeSelf());
  EXPECT_EQ(second.getComponent<Coin>()->reuses, 1);
  EXPECT_EQ(generated, 1);
}

TEST_F(ObjectPoolTest, DestroyedPooledObjectIsDroppedAndTheNextTaken) {
  SceneObject& doomed = pool.acquire(1, 2, makeCoin);
  SceneObject& kept = pool.acquire(1, 2, makeCoin);
  // The doomed coin is released first, so the next acquire meets it before the kept one and has to
  // skip it.
  pool.release(doomed);
  pool.release(kept);
  platform::Object::destroyImmediate(doomed);

  SceneObject& reused = pool.acquire(1, 2, makeCoin);
  EXPECT_EQ(&reused, &kept);
  EXPECT_TRUE(log.contains("[ObjectPool::acquire] entity is null, something is really wrong here."));

  // With only destroyed entries left, a new object is made.
  pool.release(reused);
  platform::Object::destroyImmediate(reused);
  SceneObject& fresh = pool.acquire(1, 2, makeCoin);
  EXPECT_TRUE(fresh.isAlive());
  // Two coins were made at the start, the reuse made none, and the fresh one is the third.
  EXPECT_EQ(generated, 3);
}

TEST_F(ObjectPoolTest, DoubleReleaseHandsTheObjectOutOnce) {
  SceneObject& coin = pool.acquire(1, 2, makeCoin);
  pool.release(coin);
  pool.release(coin);
  // The list overload has to notice the duplicate as well. A second entry for the coin would give
  // two callers the same object.
  pool.release(Orvel::ObjectPool::Entities{coin});
  EXPECT_EQ(pool.availableCount(1, 2), 1);
  SceneObject& first = pool.acquire(1, 2, makeCoin);
  SceneObject& second = pool.acquire(1, 2, makeCoin);
  EXPECT_NE(&first, &second);
}

TEST_F(ObjectPoolTest, MultipleAcquireReusesThenGenerates) {
  auto released = pool.acquire(1, 2, 2, makeCoin);
  pool.release(released);
  // Five are wanted and two are available: those two come first, in release order, and three are
  // made, so the generator has run 2 + 3 = 5 times.
  auto coins = pool.acquire(1, 2, 5, makeCoin);
  ASSERT_EQ(coins.size(), 5u);
  EXPECT_EQ(coins[0], released[0]);
  EXPECT_EQ(coins[1], released[1]);
  for (const auto& coin : coins) EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(pool.inUseCount(1, 2), 5);
  EXPECT_EQ(pool.availableCount(1, 2), 0);
  EXPECT_EQ(generated, 5);
}

TEST_F(ObjectPoolTest, MultipleAcquireFromEnoughAvailableHandsThemOutAsTheyLie) {
  auto coins = pool.acquire(1, 2, 3, makeCoin);
  pool.release(coins);
  auto again = pool.acquire(1, 2, 2, makeCoin);
  EXPECT_EQ(again, (Orvel::ObjectPool::Entities{coins[0], coins[1]}));
  // When enough objects are available they are handed out still switched off, so the caller has to
  // activate them. In the previous test, where some had to be made, all came back active.
  EXPECT_FALSE(again[0]->activeSelf());
  EXPECT_EQ(pool.availableCount(1, 2), 1);
}

TEST_F(ObjectPoolTest, MultipleReleaseKeysEachObjectByItsOwnType) {
  SceneObject& coin = pool.acquire(1, 2, makeCoin);
  Orvel::ObjectPool::Generator makeGem = [&]() -> SceneObject& {
    auto& gem = SceneObject::create("Gem");
    // Set before the gem is handed over, so that its release files it under (1, 3).
    gem.addComponent<Coin>().type = 3;
    return gem;
  };
  SceneObject& gem = pool.acquire(1, 3, makeGem);
  // Filing the whole list under the first object's key would give counts of 2 and 0 instead of 1
  // and 1.
  pool.release(Orvel::ObjectPool::Entities{coin, gem});
  EXPECT_EQ(pool.availableCount(1, 2), 1);
  EXPECT_EQ(pool.availableCount(1, 3), 1);
}

TEST_F(ObjectPoolTest, ObjectWithoutPooledComponentIsNotTaken) {
  SceneObject& stranger = SceneObject::create("Stranger");
  pool.release(stranger);
  // A refused object is left as it was, not switched off.
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_TRUE(log.contains("Stranger has no IPooledObject"));
}

TEST_F(ObjectPoolTest, DisabledPoolForgetsEverything) {
  pool.release(pool.acquire(1, 2, makeCoin));
  pool.setEnabled(false);
  EXPECT_EQ(pool.availableCount(1, 2), 0);
}

// ---- Factory ----------------------------------------------------------------------------------

enum class Fruit { Apple, Pear, Plum };

// Supplies the key's name for the factory's error message. An enum without such a function is
// shown by its number.
std::string toLogText(Fruit fruit) {
  switch (fruit) {
    case Fruit::Apple: return "Apple";
    case Fruit::Pear: return "Pear";
    case Fruit::Plum: return "Plum";
  }
  return "?";
}

enum class Nameless { First, Second };

class FruitFactory : public Orvel::BaseFactory<FruitFactory, Fruit, Orvel::FactoryOutcome<Fruit>> {
 public:
  SceneObject& getEntity(Fruit type) override { return platform::instantiate(getFromDictionary(type)); }
  void releaseEntity(SceneObject& entity) override { platform::Object::destroy(entity); }
  std::int32_t getCategory() override { return 4; }
};

class NamelessFactory : public Orvel::BaseFactory<NamelessFactory, Nameless, Orvel::FactoryOutcome<Nameless>> {
 public:
  SceneObject& getEntity(Nameless type) override { return platform::instantiate(getFromDictionary(type)); }
  void releaseEntity(SceneObject& entity) override { platform::Object::destroy(entity); }
  std::int32_t getCategory() override { return 5; }
};

// The builder adds nothing, so the name alone tells which template an object came from.
platform::Template named(const char* name) {
  return platform::Template(name, [](SceneObject&) {});
}

TEST_F(EngineFixture, FactoryMapsKeysToTemplatesLaterEntriesWinning) {
  auto& object = SceneObject::create("Factory");
  // Kept inactive until the templates are filled in, because the lookup table is built from them
  // on activation.
  object.setActive(false);
  auto& factory = object.addComponent<FruitFactory>();
  // Apple is listed twice; the later entry, GreenApple, replaces the first.
  factory.templates = {{named("Apple"), Fruit::Apple}, {named("Pear"), Fruit::Pear}, {named("GreenApple"), Fruit::Apple}};
  object.setActive(true);

  EXPECT_EQ(factory.getEntity(Fruit::Apple).name(), "GreenApple");
  EXPECT_EQ(factory.getFromDictionary(Fruit::Pear).name(), "Pear");
  try {
    factory.getFromDictionary(Fruit::Plum);
    FAIL() << "no error";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_STREQ(error.what(), "Factory does not have prefab coupled with enum: Plum");
  }
  EXPECT_EQ(FruitFactory::instance(), &factory);
}

TEST_F(EngineFixture, AFactoryKeyWithoutANameIsShownByItsNumber) {
  // No templates are given, so any key fails. Second has the value 1, which is the number in the
  // message.
  auto& factory = SceneObject::create("Factory").addComponent<NamelessFactory>();
  try {
    factory.getFromDictionary(Nameless::Second);
    FAIL() << "no error";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_STREQ(error.what(), "Factory does not have prefab coupled with enum: 1");
  }
}

}  // namespace
