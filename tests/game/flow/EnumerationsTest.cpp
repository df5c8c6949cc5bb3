/*
 * Pins the numbers behind the game's enumerations and layer masks. `valuesOf` turns a list of
 * enumerators into plain integers, which the test compares with the expected sequence, so
 * renumbering or reordering a listed member fails here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "game/flow/CameraType.h"
#include "game/flow/FollowCameraType.h"
#include "game/flow/GamePhase.h"
#include "game/flow/IFollowCamera.h"
#include "game/flow/Masks.h"
#include "game/flow/RocketType.h"
#include "game/flow/SkyboxType.h"
#include "game/flow/UIMenuType.h"

namespace enumerations_test {

// Values are saved and authored: they must not move.
template <typename E>
std::vector<std::int32_t> valuesOf(std::initializer_list<E> members) {
  // Checked at compile time: an enum with another underlying type stops the build before any value
  // is compared.
  static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
  std::vector<std::int32_t> values;
  for (E member : members) values.push_back(static_cast<std::int32_t>(member));
  return values;
}

using Values = std::vector<std::int32_t>;

TEST(EnumerationsTest, MembersKeepTheirValues) {
  // Only the enumerators named here are checked, so a new one has to be added to its list and to
  // the numbers beside it.
  EXPECT_EQ(valuesOf({GamePhase::InitialPhase, GamePhase::PuzzlePhase, GamePhase::RacePhase, GamePhase::EndPhase}),
            (Values{0, 1, 2, 3}));
  EXPECT_EQ(valuesOf({CameraType::Transition, CameraType::Main, CameraType::Puzzle, CameraType::Far, CameraType::Race}),
            (Values{0, 1, 2, 3, 4}));
  EXPECT_EQ(valuesOf({UIMenuType::None, UIMenuType::Game, UIMenuType::Shop, UIMenuType::Tutorial}),
            (Values{0, 1, 2, 3}));
  EXPECT_EQ(valuesOf({RocketType::Rocket1, RocketType::Rocket2, RocketType::Rocket3, RocketType::Rocket4,
                      RocketType::Rocket5, RocketType::Rocket6, RocketType::Rocket7, RocketType::Rocket8,
                      RocketType::Rocket9, RocketType::Rocket10}),
            (Values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(valuesOf({SkyboxType::SkyboxPurple, SkyboxType::SkyboxBlue}), (Values{0, 1}));
  EXPECT_EQ(valuesOf({FollowCameraType::Default, FollowCameraType::CrossLook, FollowCameraType::FarAway}),
            (Values{0, 1, 2}));
}

TEST(EnumerationsTest, MasksAreTheBitsOfTheirLayers) {
  // Masks hold the shifted bit, not the layer number: layer 9 gives 512 and layer 11 gives 2048.
  EXPECT_EQ(Masks::ROCKET, 1 << 9);
  EXPECT_EQ(Masks::PIPE, 1 << 11);
}

}  // namespace enumerations_test
