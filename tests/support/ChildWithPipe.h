#pragma once
// A child process that talks to its test through a pipe: the kill tests' players and savers, the
// second holder of a lock. POSIX only (not under node).

#include <unistd.h>

#include <functional>

/// The child's id and the read end of its pipe; an id below 0 when the pipe or the fork failed.
struct ChildWithPipe {
  pid_t pid = -1;
  int readEnd = -1;
};

/// Forks a child that runs `run(writeEnd)` and then exits; `run` may end the child itself.
inline ChildWithPipe forkWithPipe(const std::function<void(int writeEnd)>& run) {
  int channel[2];
  if (::pipe(channel) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return {};
  }
  if (child == 0) {
    ::close(channel[0]);
    run(channel[1]);
    ::_exit(0);
  }
  ::close(channel[1]);
  return {child, channel[0]};
}
