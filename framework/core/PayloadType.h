#pragma once
// Identity of an event payload type, the same in every source file. std::type_info is not: under
// libc++ a pointer to a class that a file only declares gets a type_info of its own in that file,
// so a listener and a sender in two files would seem to disagree about `GameStateSO*`.

namespace Orvel {

using PayloadType = const void*;

namespace detail {
template <typename T>
struct PayloadTag {
  static constexpr char id = 0;  // one object per type in the whole program; only its address counts
};
}  // namespace detail

template <typename T>
PayloadType payloadType() {
  return &detail::PayloadTag<T>::id;
}

}  // namespace Orvel
