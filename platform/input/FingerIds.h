#pragma once
// The engine's touch ids for the fingers a backend reports. Windows and browsers name fingers by
// large or reused identifiers of their own; the engine numbers each finger from its touch down
// to its lift, counting up, so a finger keeps its id while it is down.
//
//   const int id = fingers.idOf(event.finger);            // assigned at the first sight
//   if (lifted) fingers.release(event.finger);

#include <cstdint>
#include <map>

namespace platform {

class FingerIds {
 public:
  /// The id of a finger that is down; a finger not seen before gets the next id.
  int idOf(std::int64_t finger);
  /// True while the finger has an id (it was seen and has not been released).
  bool knows(std::int64_t finger) const { return ids_.count(finger) != 0; }
  /// The finger went up or was cancelled: its identifier may come back for another finger.
  void release(std::int64_t finger) { ids_.erase(finger); }

 private:
  std::map<std::int64_t, int> ids_;
  int next_ = 0;
};

}  // namespace platform
