// The listener half of DispatcherAcrossFilesTest: it must live in a source file of its own.

#include "framework/core/Dispatcher.h"

namespace dispatcher_across_files_test {

class Opaque;

void listenForOpaque(Orvel::Dispatcher& bus, int& calls) {
  bus.add("OPAQUE", Orvel::EventHandler<Opaque*>([&calls](platform::Object*, Orvel::Event<Opaque*>&) { ++calls; }));
}

}  // namespace dispatcher_across_files_test
