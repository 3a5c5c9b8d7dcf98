#!/usr/bin/env python3
"""Runs one bench program in its smoke mode and checks the figures it writes.

usage: bench-smoke.py PROGRAM SOURCE

PROGRAM runs with PETNEST_BENCH_QUICK set (its loops and timed spans cut to a token size) and
its results file in a fresh folder. Every figure the opening comment of SOURCE lists
("//   board.update_ms   ...") must be written, as a finite number, and every figure written
must be listed there. The figures' values are not judged: a smoke run measures nothing.
"""
import json
import math
import os
import re
import subprocess
import sys
import tempfile

FIGURE = re.compile(r"^//\s+([a-z]+\.[a-z0-9_]+)\s")


def documented_figures(source):
    names = []
    with open(source, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("//"):
                break
            match = FIGURE.match(line)
            if match:
                names.append(match.group(1))
    return names


def main():
    program, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    name = os.path.basename(program)
    expected = documented_figures(source)
    if not expected:
        print(f"FAIL: {source} lists no figures in its opening comment")
        return 1
    with tempfile.TemporaryDirectory(prefix=f"petnest-smoke-{name}-") as work:
        results = os.path.join(work, "results.json")
        env = dict(os.environ, PETNEST_BENCH_QUICK="1", PETNEST_BENCH_RESULTS=results)
        # The window bench starts its own virtual display when there is none, as the window
        # tests do; a display of the desktop running the tests is not used.
        env.pop("DISPLAY", None)
        run = subprocess.run([program], env=env, cwd=work, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True, errors="replace")
        if run.returncode != 0:
            print(run.stdout)
            print(f"FAIL: {name} ended with {run.returncode}")
            return 1
        try:
            with open(results, encoding="utf-8") as f:
                figures = json.load(f)
        except (OSError, ValueError) as e:
            print(run.stdout)
            print(f"FAIL: {name} wrote no readable results file: {e}")
            return 1
    problems = []
    for figure in expected:
        value = figures.get(figure)
        if figure not in figures:
            problems.append(f"{figure} was not written")
        elif isinstance(value, bool) or not isinstance(value, (int, float)) or not math.isfinite(value):
            problems.append(f"{figure} is {json.dumps(value)}, not a finite number")
    for figure in sorted(set(figures) - set(expected)):
        problems.append(f"{figure} was written but the opening comment of {source} does not list it")
    if problems:
        print(run.stdout)
        for problem in problems:
            print(f"FAIL: {name}: {problem}")
        return 1
    print(f"{name}: {len(expected)} figures written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
