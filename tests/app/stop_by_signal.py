#!/usr/bin/env python3
"""stop_by_signal.py TMPDIR SIGNAL COMMAND...: runs COMMAND with TMPDIR as its temporary
directory, waits for its first "digest frame=" line (it is then in its frame loop), sends it
SIGNAL (INT, TERM or HUP), lets it end, and prints "status=N", what it printed, and a line
"left: NAME" for everything it left in TMPDIR.

Nothing here waits for time to pass: the command cannot get far ahead, since it blocks on its
full output pipe until this script reads on after sending the signal."""
import os
import signal
import subprocess
import sys

temporary, name, command = sys.argv[1], sys.argv[2], sys.argv[3:]
number = getattr(signal, "SIG" + name)


def default_signals():
    # Whatever this script was started with (a background job ignores SIGINT), the game starts
    # as a shell's foreground command would.
    for each in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(each, signal.SIG_DFL)


environment = dict(os.environ, TMPDIR=temporary)
with subprocess.Popen(command, env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                      preexec_fn=default_signals) as game:
    printed = []
    for line in game.stdout:
        printed.append(line.decode(errors="replace"))
        if line.startswith(b"digest frame="):
            game.send_signal(number)
            break
    printed.append(game.stdout.read().decode(errors="replace"))
    status = game.wait()
print(f"status={status}")
sys.stdout.write("".join(printed))
for entry in sorted(os.listdir(temporary)):
    print(f"left: {entry}")
