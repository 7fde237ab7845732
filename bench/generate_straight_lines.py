#!/usr/bin/env python3
"""Writes bench/straight_line_systems.hpp: the four systems of the evaluation
benchmark (katsura-10, cyclic-8, noon-8 and a dense system in 6 unknowns of
degree 4) as term data, and for each a straight-line program that computes
the values of the equations and of the Jacobian matrix in the order of the
nested Horner forms, one statement per product and sum.

The nested form of a polynomial in n unknowns is built here from its
definition: at unknown k the terms are grouped by their power of x_k over
0..hi (hi the largest power); a group of one term whose remaining powers are
all zero is a leaf; at k = n every entry is a leaf. Its value is
  V(A) = W(A(0)) when A is 0..0; else res = W(A(hi)), then for j = hi-1..0:
  res = res * x_k, and res = res + W(A(j)) when A(j) is present,
with W of a leaf its coefficient and W of a group V of it at unknown k+1.
The Jacobian entry (i, j) is the nested form of the derivative of equation i
in x_j: every term with e_j > 0 becomes (e_j * c, e_j - 1), the coefficient
multiplied part by part by e_j.

The generated programs are templates over a policy P that gives
P.mul(a, k) (a times x_k) and P.add(a, b), so the benchmark runs them with
the library's scaled product and with the plain four-product formula.

Run once: python3 bench/generate_straight_lines.py > bench/straight_line_systems.hpp
"""
import random
import sys


def katsura(n):
    unknowns = n + 1
    eqs = []
    for m in range(n):
        p = {}
        for l in range(-n, n + 1):
            a, b = abs(l), abs(m - l)
            if b > n:
                continue
            e = [0] * unknowns
            e[a] += 1
            e[b] += 1
            add_to(p, e, (1.0, 0.0))
        e = [0] * unknowns
        e[m] = 1
        add_to(p, e, (-1.0, 0.0))
        eqs.append(p)
    last = {}
    for i in range(n + 1):
        e = [0] * unknowns
        e[i] = 1
        add_to(last, e, (1.0 if i == 0 else 2.0, 0.0))
    add_to(last, [0] * unknowns, (-1.0, 0.0))
    eqs.append(last)
    return eqs


def cyclic(n):
    eqs = []
    for k in range(1, n):
        p = {}
        for i in range(n):
            e = [0] * n
            for j in range(k):
                e[(i + j) % n] += 1
            add_to(p, e, (1.0, 0.0))
        eqs.append(p)
    last = {}
    add_to(last, [1] * n, (1.0, 0.0))
    add_to(last, [0] * n, (-1.0, 0.0))
    eqs.append(last)
    return eqs


def noon(n):
    eqs = []
    for i in range(n):
        p = {}
        for j in range(n):
            if j == i:
                continue
            e = [0] * n
            e[i] = 1
            e[j] = 2
            add_to(p, e, (1.0, 0.0))
        e = [0] * n
        e[i] = 1
        add_to(p, e, (-1.1, 0.0))
        add_to(p, [0] * n, (1.0, 0.0))
        eqs.append(p)
    return eqs


def dense(n, d, seed):
    rng = random.Random(seed)
    monomials = []

    def walk(prefix, left):
        if len(prefix) == n:
            monomials.append(prefix)
            return
        for x in range(left + 1):
            walk(prefix + [x], left - x)

    walk([], d)
    eqs = []
    for _ in range(n):
        p = {}
        for e in monomials:
            add_to(p, e, (rng.randint(-8, 8) / 4, rng.randint(-8, 8) / 4))
        eqs.append(p)
    return eqs


def add_to(p, e, c):
    key = tuple(e)
    re, im = p.get(key, (0.0, 0.0))
    p[key] = (re + c[0], im + c[1])


def cleaned(eqs):
    return [{e: c for e, c in p.items() if c != (0.0, 0.0)} for p in eqs]


def derivative(p, j):
    r = {}
    for e, (re, im) in p.items():
        if e[j] == 0:
            continue
        f = float(e[j])
        d = list(e)
        d[j] -= 1
        r[tuple(d)] = (re * f, im * f)
    return r


def build(rows, k, n):
    """The node of the rows (exponents, coefficient) read at unknown k."""
    if len(rows) == 1 and all(x == 0 for x in rows[0][0][k - 1:]):
        return ("leaf", rows[0][1])
    entries = {}
    if k == n:
        for e, c in rows:
            entries[e[k - 1]] = ("leaf", c)
    else:
        groups = {}
        for e, c in rows:
            groups.setdefault(e[k - 1], []).append((e, c))
        for power, group in groups.items():
            entries[power] = build(group, k + 1, n)
    return ("array", entries, max(0, max(e[k - 1] for e, _ in rows)))


class emitter:
    def __init__(self):
        self.lines = []
        self.count = 0

    def fresh(self, expr):
        name = "t%d" % self.count
        self.count += 1
        self.lines.append("  const C %s = %s;" % (name, expr))
        return name

    def constant(self, c):
        return "C{%s, %s}" % (c[0].hex(), c[1].hex())

    def w(self, node, k):
        if node[0] == "leaf":
            return self.constant(node[1])
        return self.v(node, k)

    def v(self, node, k):
        if node[0] == "leaf":
            return self.constant(node[1])
        _, entries, hi = node
        if hi == 0:
            return self.w(entries[0], k + 1)
        res = self.w(entries[hi], k + 1)
        for j in range(hi - 1, -1, -1):
            res = self.fresh("P.mul(%s, %d)" % (res, k - 1))
            if j in entries:
                res = self.fresh("P.add(%s, %s)" % (res, self.w(entries[j], k + 1)))
        return res

    def form(self, p, n):
        if not p:
            return "C{0.0, 0.0}"
        return self.v(build(sorted(p.items()), 1, n), 1)


def program(name, eqs, n, out):
    """The straight-line program: each value stored after its statements."""
    out.append("// %s: %d equations in %d unknowns." % (name, len(eqs), n))
    out.append("template <class C, class Policy>")
    out.append("void %s_values(const Policy& P, C* y, C* a) {" % cname(name))
    e = emitter()
    forms = [("y[%d]" % i, p) for i, p in enumerate(eqs)]
    forms += [("a[%d]" % (i * n + j), derivative(p, j)) for i, p in enumerate(eqs)
              for j in range(n)]
    for target, p in forms:
        value = e.form(p, n)
        out.extend(e.lines)
        e.lines = []
        out.append("  %s = %s;" % (target, value))
    out.append("}")
    out.append("")


def cname(name):
    return name.replace("-", "_")


def data(name, eqs, n, out):
    c = cname(name)
    terms = [(i, e, cf) for i, p in enumerate(eqs) for e, cf in sorted(p.items())]
    out.append("inline constexpr int %s_unknowns = %d;" % (c, n))
    out.append("inline constexpr int %s_equations = %d;" % (c, len(eqs)))
    out.append("inline constexpr int %s_terms = %d;" % (c, len(terms)))
    out.append("// Equation, real and imaginary part of the coefficient, exponents.")
    out.append("inline const term_data<%d> %s_data[] = {" % (n, c))
    for i, e, cf in terms:
        out.append("    {%d, %s, %s, {%s}}," % (i, cf[0].hex(), cf[1].hex(),
                                              ", ".join(str(x) for x in e)))
    out.append("};")
    out.append("")


def main():
    systems = [
        ("katsura-10", cleaned(katsura(10)), 11),
        ("cyclic-8", cleaned(cyclic(8)), 8),
        ("noon-8", cleaned(noon(8)), 8),
        ("dense-6-4", cleaned(dense(6, 4, 2026)), 6),
    ]
    out = [
        "#pragma once",
        "// Generated by bench/generate_straight_lines.py (run once); do not edit.",
        "// The systems of the evaluation benchmark as term data, and for each a",
        "// straight-line program of the values of the equations and of the",
        "// Jacobian matrix (row after row) in the order of the nested Horner",
        "// forms. x is read through the policy: P.mul(a, k) is a * x[k].",
        "// clang-format off",
        "namespace straight_lines {",
        "",
        "template <int N>",
        "struct term_data {",
        "  int equation;",
        "  double re, im;",
        "  int exponents[N];",
        "};",
        "",
    ]
    for name, eqs, n in systems:
        data(name, eqs, n, out)
    for name, eqs, n in systems:
        program(name, eqs, n, out)
    out.append("}  // namespace straight_lines")
    out.append("// clang-format on")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
