/*
 * Drives a part's connection points through picking up, plugging in and coming loose. Contacts
 * found by the IN point pass through this part to its delegate, and connect() or disconnect() then
 * updates both ends of the link, the state and the smoke. Disconnecting spreads downstream through
 * the OUT points, so a whole branch comes loose with the part that carried it.
 */
#include "game/puzzle/Pipe.h"

#include "game/puzzle/ConnectPoint.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace {
std::string nameOf(const Pipe* pipe) { return pipe ? pipe->name() : std::string(); }
}  // namespace

void Pipe::setIN(ConnectPoint* in) { _IN = in; }

void Pipe::addOUT(ConnectPoint& out) { _OUTs.emplace_back(out); }

// Points that no longer exist are skipped, so callers can use each pointer without a null check.
std::vector<ConnectPoint*> Pipe::OUTs() const {
  std::vector<ConnectPoint*> live;
  for (const platform::Ref<ConnectPoint>& out : _OUTs) {
    if (ConnectPoint* point = out.get()) live.push_back(point);
  }
  return live;
}

void Pipe::initialize(PipeDelegate* pipeDelegate, bool root) {
  (void)root;
  delegate.reset(pipeDelegate);
  if (ConnectPoint* in = _IN.get()) {
    in->initialize(this);
    in->disable();
  }
  for (ConnectPoint* out : OUTs()) {
    out->initialize(this);
    out->enable();
  }
  // Remembered as the place goOriginalPosition returns to, so the part must already be at its home
  // position here.
  _initialLocalPosition = transform().localPosition();
}

// While carried, the part can look for an OUT point with its IN volume, but its own OUT volumes
// are off and offer no target to others.
void Pipe::picked() {
  _isPicked = true;
  enableIN();
  disableOUT();
  stopOUTConnectionsVFX();
}

// Reverses the volumes of picked(): the OUT points can be touched again and the IN point stops
// searching. State and smoke are left alone.
void Pipe::dropped() {
  _isPicked = false;
  enableOUT();
  disableIN();
}

// Puts a picked-up part back into the connected state with both kinds of volume on. The links
// themselves are not touched, so they must still be in place.
void Pipe::restoreConnection() {
  _isPicked = false;
  executeStateAction(PipeState::Connected);
  updateSmokeStatus();
}

// Both points are linked before the smoke update, so only OUT points that are still open start to
// smoke.
void Pipe::connect(ConnectPoint& targetOUT) {
  _targetOUT = targetOUT;
  if (ConnectPoint* in = _IN.get()) {
    in->connect(targetOUT);
    targetOUT.connect(*in);
  }
  executeStateAction(PipeState::Connected);
  updateSmokeStatus();
}

void Pipe::disconnect() {
  ConnectPoint* target = _targetOUT.get();
  if (ConnectPoint* in = _IN.get()) in->disconnect();
  if (target) target->disconnect();
  platform::Log::info("{0}", "'" + name() + "' disconnected from '" + nameOf(target ? target->pipe() : nullptr) +
                                 "' OUT PROP: '" + (target ? target->name() : std::string()) + "'");
  // Set before the downstream parts are released, as each of them calls disconnect() on one of
  // this part's OUT points, which asks whether this part is still connected before it smokes.
  _state = PipeState::Idle;
  checkOUTConnections();
  updateSmokeStatus();
}

void Pipe::checkOUTConnections() {
  for (ConnectPoint* out : OUTs()) {
    if (!out->hasConnection()) continue;
    // The link is read before the downstream part's disconnect clears it.
    platform::Ref<Pipe> downstream = out->connectedPipe();
    if (!downstream) continue;
    // Recurses: in a chain A, B, C, disconnecting A releases B, which first releases C. C goes
    // home, then B; A is not moved here.
    downstream->disconnect();
    if (downstream) downstream->goOriginalPosition();
  }
}

void Pipe::updateSmokeStatus() {
  if (_state == PipeState::Connected) {
    playOUTConnectionsVFX();
  } else {
    stopOUTConnectionsVFX();
  }
}

// Only Connected has an action of its own; any other state is just stored.
void Pipe::executeStateAction(PipeState state) {
  if (state == PipeState::Connected) {
    enableIN();
    enableOUT();
  }
  _state = state;
}

void Pipe::enableIN() {
  if (ConnectPoint* in = _IN.get()) in->enable();
}

void Pipe::disableIN() {
  if (ConnectPoint* in = _IN.get()) in->disable();
}

void Pipe::enableOUT() {
  for (ConnectPoint* out : OUTs()) out->enable();
}

void Pipe::disableOUT() {
  for (ConnectPoint* out : OUTs()) out->disable();
}

void Pipe::goOriginalPosition() { transform().setLocalPosition(_initialLocalPosition); }

void Pipe::playOUTConnectionsVFX() {
  for (ConnectPoint* out : OUTs()) out->playSmokeVFX();
}

void Pipe::stopOUTConnectionsVFX() {
  for (ConnectPoint* out : OUTs()) out->stopSmokeVFX();
}

void Pipe::setSmokeVFXScale(float scaleFactor) {
  for (ConnectPoint* out : OUTs()) out->setSmokeVFXScale(scaleFactor);
}

void Pipe::connectIN(ConnectPoint& targetOUT) {
  if (ConnectPoint* in = _IN.get()) in->connect(targetOUT);
}

void Pipe::connectOUT(ConnectPoint& OUT, ConnectPoint& targetIN) { OUT.connect(targetIN); }

// The part decides nothing about a contact; without a delegate the report is dropped.
void Pipe::onConnected(ConnectPoint& IN, ConnectPoint& targetOUT) {
  if (PipeDelegate* board = delegate.get()) board->onConnected(IN, targetOUT);
}

void Pipe::onDisconnected(ConnectPoint& IN, ConnectPoint& targetOUT) {
  if (PipeDelegate* board = delegate.get()) board->onDisconnected(IN, targetOUT);
}
