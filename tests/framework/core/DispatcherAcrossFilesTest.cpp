// A listener registered in one source file and a sender in another agree on a payload that points
// to a class both files only declare, as game code does with its forward-declared payload types.

#include <gtest/gtest.h>

#include "framework/core/Dispatcher.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace dispatcher_across_files_test {

class Opaque;

/// In DispatcherAcrossFilesListener.cpp: registers a handler of `Event<Opaque*>` under "OPAQUE".
void listenForOpaque(Orvel::Dispatcher& bus, int& calls);

using DispatcherAcrossFilesTest = EngineFixture;

TEST_F(DispatcherAcrossFilesTest, PointerToADeclaredClassIsOnePayloadTypeInEveryFile) {
  auto& bus = platform::SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
  int calls = 0;
  listenForOpaque(bus, calls);
  platform::LogCapture log;

  bus.dispatch(nullptr, Orvel::Event<Opaque*>("OPAQUE", nullptr), false);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace dispatcher_across_files_test
