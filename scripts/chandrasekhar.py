#!/usr/bin/env python3
"""Writes a system of the Chandrasekhar H-equation family.

    python3 scripts/chandrasekhar.py 8                 # chandra-8
    python3 scripts/chandrasekhar.py 7 --midpoint      # the midpoint form
    python3 scripts/chandrasekhar.py 9 -o chandra-9    # to a file

chandra-n (n unknowns H1..Hn, c = 0.51234): equation i (i = 1..n) is
    2n Hi - c Hi (1 + sum_{j=1..n-1} i/(i+j) Hj) - 2n,
each coefficient the double nearest to its exact value, in the shortest
decimal that reads back as that double.
The midpoint form (c = 9/10), the equation discretized at mu_i = (i - 1/2)/n:
    2n Hi - c sum_{j=1..n} (2i-1)/(2i+2j-2) Hi Hj - 2n,
each equation times the least common multiple of the denominators of its
exact coefficients, so that they are integers (for n = 7 the first equation
is 39200*H1 - 1260*H1^2 - 630*H1*H2 - ... - 39200). Both have 2^(n-1)
roots, all finite and simple, and a mixed volume of 2^(n-1). The system
text (the number of equations, then one equation a line) goes to standard
output unless -o names a file; scripts/count_roots.py solves the family
(families chandra and chandra-midpoint).
"""

import argparse
import math
import sys
from fractions import Fraction


def monomial(i, j):
    """Hi*Hj with the smaller index first, Hi^2 when i = j."""
    a, b = min(i, j), max(i, j)
    return f"H{a}^2" if a == b else f"H{a}*H{b}"


def term(coefficient, mono, first):
    """The term with its sign: the first one without a plus sign."""
    sign = "-" if coefficient < 0 else ("" if first else "+")
    size = abs(coefficient)
    text = str(size) if mono is None else f"{size}*{mono}"
    return f"{sign} {text}" if not first else f"{sign}{text}"


def equation(terms):
    """The terms (coefficient, monomial or None) joined into one equation."""
    return " ".join(term(c, m, k == 0) for k, (c, m) in enumerate(terms))


def chandra(n, c=Fraction("0.51234")):
    eqs = []
    for i in range(1, n + 1):
        exact = [(2 * n - c, f"H{i}")]
        exact += [(-c * i / (i + j), monomial(i, j)) for j in range(1, n)]
        exact.append((Fraction(-2 * n), None))
        eqs.append(equation([(x if x.denominator == 1 else float(x), m) for x, m in exact]))
    return eqs


def chandra_midpoint(n, c=Fraction(9, 10)):
    eqs = []
    for i in range(1, n + 1):
        exact = [(Fraction(2 * n), f"H{i}")]
        exact += [(-c * (2 * i - 1) / (2 * i + 2 * j - 2), monomial(i, j))
                  for j in range(1, n + 1)]
        exact.append((Fraction(-2 * n), None))
        clear = 1
        for x, _ in exact:
            clear = clear * x.denominator // math.gcd(clear, x.denominator)
        eqs.append(equation([(int(x * clear), m) for x, m in exact]))
    return eqs


def system_text(eqs):
    return f"{len(eqs)}\n" + "".join(f" {e};\n" for e in eqs)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("n", type=int, help="the number of unknowns (at least 1)")
    ap.add_argument("--midpoint", action="store_true", help="the midpoint form with c = 9/10")
    ap.add_argument("-o", "--output", help="the file to write (standard output without one)")
    args = ap.parse_args()
    if args.n < 1:
        ap.error("n must be at least 1")
    text = system_text(chandra_midpoint(args.n) if args.midpoint else chandra(args.n))
    if args.output:
        with open(args.output, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
