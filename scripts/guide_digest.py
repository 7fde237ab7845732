#!/usr/bin/env python3
"""The outputs of the examples of docs/GUIDE.md, in the form that stays
the same from run to run, and their comparison with examples/expected/.

    python3 scripts/guide_digest.py solutions FILE
        one line per solution appended to FILE after "THE SOLUTIONS :":
        its multiplicity, its status (by the rule of
        black_box_solvers::status_of) and its coordinates to 6 decimals
    python3 scripts/guide_digest.py factor FILE
        the polynomial of a factor file (terms below 1.0E-6 left out, the
        coefficients to 6 decimals) on one line
    python3 scripts/guide_digest.py guide GUIDE FILE...
        exit code 0 when GUIDE shows every FILE whole, each line indented
        by 4 blanks as a block of its own (the examples and their expected
        outputs, so that the guide cannot differ from what is checked)
    python3 scripts/guide_digest.py compare EXPECTED ACTUAL
        exit code 0 when ACTUAL has the lines of EXPECTED in some order
        (the order of the roots follows the random gamma of each run); a
        word "*" in EXPECTED stands for any one word of ACTUAL (a coordinate
        that differs from run to run, as on a curve of solutions)

The solver draws its random constants anew in every run, so the full
bytes of a report differ; what is compared is what a user reads from it.
"""

import re
import sys

SINGULAR = 1.0e-8  # black_box_solvers::singular_tolerance


def shown(value):
    """A number to 6 decimals, without the sign of a zero."""
    text = f"{round(value, 6) + 0.0:.6f}"
    return "0.000000" if text == "-0.000000" else text


def status(m, rco):
    if m >= 2:
        return "multiple"
    if rco < SINGULAR:
        return "singular"
    return "failure" if m == 0 else "regular"


def solutions(path):
    text = open(path, encoding="utf-8").read()
    at = text.rfind("\nTHE SOLUTIONS :\n")
    if at < 0:
        print("no solutions")
        return
    lines = []
    m, coordinates, inside = 0, [], False
    for line in text[at:].splitlines():
        if line.startswith("m : "):
            m, coordinates, inside = int(line[4:]), [], False
        elif line == "the solution for t :":
            inside = True
        elif line.startswith("== err"):
            rco = float(re.search(r"rco :\s*(\S+)", line).group(1))
            lines.append(f"m : {m} {status(m, rco)} " + " ".join(coordinates))
            inside = False
        elif inside:
            name, numbers = line.split(":", 1)
            re_part, im_part = (float(v) for v in numbers.split())
            coordinates.append(f"{name.strip()} = {shown(re_part)} {shown(im_part)}")
    for line in sorted(lines):
        print(line)


TERM = re.compile(
    r"^([+-])(?:\(\s*([-+]?[\d.E+-]+?)\s*([+-])\s*([\d.E+-]+)\*i\)|([\d.E+-]+))\*?([^;]*);?$")


def factor(path):
    terms = []
    for line in open(path, encoding="utf-8").read().splitlines()[1:]:
        found = TERM.match(line.strip())
        if not found:
            continue
        sign, re_text, im_sign, im_text, plain, monomial = found.groups()
        re_part = float(re_text if plain is None else plain)
        im_part = 0.0 if plain is not None else float(im_sign + im_text)
        if sign == "-":
            re_part, im_part = -re_part, -im_part
        if abs(re_part) + abs(im_part) < 1.0e-6:
            continue
        number = shown(re_part) if abs(im_part) < 1.0e-6 else f"({shown(re_part)} {shown(im_part)}*i)"
        terms.append(number + ("*" + monomial if monomial else ""))
    print(" + ".join(terms))


def matches(expected, actual):
    e, a = expected.split(), actual.split()
    return len(e) == len(a) and all(x == "*" or x == y for x, y in zip(e, a))


def compare(expected_path, actual_path):
    expected = open(expected_path, encoding="utf-8").read().splitlines()
    actual = open(actual_path, encoding="utf-8").read().splitlines()
    left = list(actual)
    missing = []
    for line in expected:
        hit = next((k for k, a in enumerate(left) if matches(line, a)), None)
        if hit is None:
            missing.append(line)
        else:
            del left[hit]
    if not missing and not left:
        return 0
    print(f"{actual_path} differs from {expected_path}:")
    for line in missing:
        print(f"  expected: {line}")
    for line in left:
        print(f"  got:      {line}")
    return 1


def guide(guide_path, paths):
    text = "\n" + open(guide_path, encoding="utf-8").read() + "\n"
    missing = 0
    for path in paths:
        lines = open(path, encoding="utf-8").read().rstrip("\n").split("\n")
        block = "\n".join(("    " + line).rstrip() for line in lines)
        if "\n" + block + "\n" not in text:
            print(f"{guide_path} does not show {path} as it stands")
            missing += 1
    return 1 if missing else 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "solutions":
        solutions(sys.argv[2])
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "factor":
        factor(sys.argv[2])
        return 0
    if len(sys.argv) >= 3 and sys.argv[1] == "guide":
        return guide(sys.argv[2], sys.argv[3:])
    if len(sys.argv) == 4 and sys.argv[1] == "compare":
        return compare(sys.argv[2], sys.argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
