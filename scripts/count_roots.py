#!/usr/bin/env python3
"""Solves a system several times with quellix_solve and counts its roots.

    python3 scripts/count_roots.py katsura 8 --runs 20
    python3 scripts/count_roots.py noon 9 --runs 3
    python3 scripts/count_roots.py chandra 8 --runs 5
    python3 scripts/count_roots.py chandra-midpoint 7 --runs 5
    python3 scripts/count_roots.py file path/to/system --runs 10

katsura-n (n + 1 unknowns) and noon-n (n unknowns) are written as the
tests build them (tests/polynomials/benchmark_systems.hpp), chandra-n and
its midpoint form (n unknowns, 2^(n-1) roots) as scripts/chandrasekhar.py
writes them; "file" solves
a system file as it stands. Each run solves a fresh copy in a scratch
directory (every run of the solver draws new random constants) and
prints one line: the solutions written, the distinct roots among them
(no two within --distance in every coordinate), the pairs that coincide,
the solutions written with m > 1 at a regular point (rco above 1.0E-8),
and the lines of the report on failed paths and missing roots (--keep names
a directory that keeps each run's system, solutions and report). The exit
code is 1 when a run writes fewer distinct roots than --expect.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chandrasekhar  # noqa: E402


def katsura(n):
    names = [f"x{i}" for i in range(n + 1)]
    eqs = []
    for m in range(n):
        terms = {}
        for l in range(-n, n + 1):
            a, b = abs(l), abs(m - l)
            if b > n:
                continue
            key = tuple(sorted((a, b)))
            terms[key] = terms.get(key, 0) + 1
        parts = []
        for (a, b), c in sorted(terms.items()):
            mono = f"{names[a]}^2" if a == b else f"{names[a]}*{names[b]}"
            parts.append(f"{c}*{mono}")
        eqs.append(" + ".join(parts) + f" - {names[m]}")
    eqs.append(" + ".join([names[0]] + [f"2*{x}" for x in names[1:]]) + " - 1")
    return eqs


def noon(n):
    names = [f"x{i + 1}" for i in range(n)]
    eqs = []
    for i in range(n):
        parts = [f"{names[i]}*{names[j]}^2" for j in range(n) if j != i]
        eqs.append(" + ".join(parts) + f" - 1.1*{names[i]} + 1")
    return eqs


def system_text(eqs):
    return f"{len(eqs)}\n" + "".join(f" {e};\n" for e in eqs)


NUMBER = r"[-+]?\d\.\d+E[-+]\d+"
COORDINATE = re.compile(rf"^\s*\S+\s*:\s*({NUMBER})\s+({NUMBER})\s*$")
MULTIPLICITY = re.compile(r"^m\s*:\s*(\d+)")
RCO = re.compile(rf"rco\s*:\s*({NUMBER})")


def solutions(path):
    """The solutions appended to the input file: (coordinates, m, rco)."""
    with open(path) as f:
        lines = f.read().splitlines()
    try:
        start = max(i for i, l in enumerate(lines) if l.strip() == "THE SOLUTIONS :")
    except ValueError:
        return []
    sols, coords, m, in_vector = [], [], 1, False
    for line in lines[start + 1:]:
        if line.startswith("solution "):
            coords, m, in_vector = [], 1, False
        elif MULTIPLICITY.match(line):
            m = int(MULTIPLICITY.match(line).group(1))
        elif line.startswith("the solution for t"):
            in_vector = True
        elif in_vector and COORDINATE.match(line):
            re_, im = COORDINATE.match(line).groups()
            coords.append(complex(float(re_), float(im)))
        elif line.startswith("== err"):
            r = RCO.search(line)
            sols.append((coords, m, float(r.group(1)) if r else 0.0))
            in_vector = False
    return sols


def coinciding_pairs(points, distance):
    """The pairs of points within distance in every coordinate."""
    order = sorted(range(len(points)), key=lambda i: points[i][0].real)
    pairs = []
    for a_pos, a in enumerate(order):
        for b in order[a_pos + 1:]:
            if points[b][0].real - points[a][0].real > distance:
                break
            if all(abs(x.real - y.real) <= distance and abs(x.imag - y.imag) <= distance
                   for x, y in zip(points[a], points[b])):
                pairs.append((a, b))
    return pairs


def distinct(count, pairs):
    root = list(range(count))

    def find(i):
        while root[i] != i:
            root[i] = root[root[i]]
            i = root[i]
        return i

    for a, b in pairs:
        root[find(a)] = find(b)
    return len({find(i) for i in range(count)})


def report_lines(path):
    wanted = ("may be missing", "failed:")
    with open(path) as f:
        return [l.strip() for l in f if any(w in l for w in wanted)]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("family", choices=["katsura", "noon", "chandra", "chandra-midpoint", "file"])
    ap.add_argument("n", help="the size (katsura, noon, chandra) or the system file")
    ap.add_argument("--runs", type=int, default=1)
    ap.add_argument("--solver", default="build/release/apps/quellix_solve")
    ap.add_argument("--distance", type=float, default=1.0e-6)
    ap.add_argument("--expect", type=int, default=0, help="the number of roots")
    ap.add_argument("--keep", help="a directory that keeps the system and report of each run")
    args = ap.parse_args()
    if args.family == "file":
        with open(args.n) as f:
            text, name = f.read(), os.path.basename(args.n)
    else:
        n = int(args.n)
        families = {"katsura": (katsura, 2**n), "noon": (noon, 0),
                    "chandra": (chandrasekhar.chandra, 2**(n - 1)),
                    "chandra-midpoint": (chandrasekhar.chandra_midpoint, 2**(n - 1))}
        make, roots = families[args.family]
        text = system_text(make(n))
        name = f"{args.family}-{n}"
        if not args.expect:
            args.expect = roots
    short = False
    with tempfile.TemporaryDirectory() as scratch:
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
        for run in range(1, args.runs + 1):
            system = os.path.join(args.keep or scratch, name + (f".{run}" if args.keep else ""))
            report = system + ".out"
            with open(system, "w") as f:
                f.write(text)
            if os.path.exists(report):
                os.remove(report)
            subprocess.run([args.solver, system, report], check=True,
                           stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
            sols = solutions(system)
            pairs = coinciding_pairs([s[0] for s in sols], args.distance)
            roots = distinct(len(sols), pairs)
            multiple = sum(1 for s in sols if s[1] > 1 and s[2] > 1.0e-8)
            notes = " | ".join(report_lines(report))
            print(f"{name} run {run}: {len(sols)} written, {roots} distinct, "
                  f"{len(pairs)} coinciding pairs, {multiple} with m > 1 at a regular point"
                  + (f" | {notes}" if notes else ""), flush=True)
            short = short or roots < args.expect
    return 1 if short else 0


if __name__ == "__main__":
    sys.exit(main())
