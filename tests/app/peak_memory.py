#!/usr/bin/env python3
"""Runs a command and prints its exit status and the largest resident size it reached:
"status=2 peak_kb=12345", then what it wrote to standard error. The figure is the kernel's
account of the finished child (getrusage), so it counts every page the program touched,
whoever allocated it, and does not depend on how fast the machine is."""
import resource
import subprocess
import sys

completed = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(f"status={completed.returncode} peak_kb={peak_kb}")
sys.stdout.write(completed.stderr.decode(errors="replace"))
