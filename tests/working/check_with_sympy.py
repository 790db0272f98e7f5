"""The working's exact results against sympy, an independent computer algebra
system: D, √D, the roots, the vertex and the solution sets of the four
inequalities over a seeded table of random decimal inputs and edge cases.

Usage: check_with_sympy.py DUMP [COUNT [SEED]]; DUMP is working_exact_dump.
Prints every disagreement with both values; exit status 1 if any.
"""
import random
import subprocess
import sys

import sympy as sp

X = sp.Symbol("x", real=True)
SIGNS = [">", ">=", "<", "<="]


def decimal_text(rng, kind):
    """A number text as a pupil types it, with a decimal comma."""
    sign = "-" if rng.random() < 0.4 else ""
    if kind == "integer":
        return sign + str(rng.randint(1, 40))
    if kind == "one":
        return sign + f"{rng.randint(0, 99) // 10},{rng.randint(1, 9)}"
    if kind == "two":
        return sign + f"{rng.randint(0, 30)},{rng.randint(1, 99):02d}"
    if kind == "large":
        return sign + f"{rng.randint(1, 9)},{rng.randint(0, 9)}E{rng.randint(6, 40)}"
    if kind == "tiny":
        return sign + f"{rng.randint(1, 99)}E-{rng.randint(3, 40)}"
    if kind == "long":
        return sign + str(rng.randint(10**13, 10**15)) + "," + str(rng.randint(1, 999))
    raise ValueError(kind)


def exact(text):
    return sp.Rational(text.replace(",", ".").replace("E", "e"))


def random_cases(count, seed):
    rng = random.Random(seed)
    kinds = ["integer", "one", "two", "large", "tiny", "long"]
    weights = [5, 4, 4, 1, 1, 1]
    cases = []
    while len(cases) < count:
        shape = rng.choice(["coefficients", "coefficients", "roots", "double", "negative", "square"])
        sign = rng.choice(SIGNS + ["-"])
        pick = lambda: decimal_text(rng, rng.choices(kinds, weights)[0])
        if shape == "coefficients":
            texts = [pick(), pick(), pick()]
            if rng.random() < 0.2:
                texts[rng.choice([1, 2])] = "0"
            cases.append(("k", texts, sign))
        elif shape == "roots":
            cases.append(("r", [pick(), pick(), pick()], sign))
        elif shape == "double":
            # D = 0: a (x - r)^2 multiplied out, or the same root twice.
            root = pick()
            cases.append(("r", [root, root, pick()], sign))
        elif shape == "negative":
            # D < 0: b^2 < 4ac with a and c of one sign.
            a = rng.randint(1, 9) * rng.choice([1, -1])
            c = a * rng.randint(1, 9)
            b = rng.randint(0, int(2 * (a * c) ** 0.5) - 1) if a * c >= 1 else 0
            cases.append(("k", [str(a), str(b * rng.choice([1, -1])), str(c)], sign))
        else:
            # A perfect square D with integer or decimal roots.
            cases.append(("r", [str(rng.randint(-20, 20)), decimal_text(rng, "one"), str(rng.randint(1, 5))], sign))
    return cases


EDGE_CASES = [
    ("k", ["1", "-5", "6"], ">"), ("k", ["2", "-3", "-1"], ">="), ("k", ["1", "0", "0"], "<"),
    ("k", ["1", "0", "0"], "<="), ("k", ["-1", "0", "0"], ">="), ("k", ["1", "0", "-2"], "<"),
    ("k", ["1", "0", "1"], ">"), ("k", ["-1", "0", "-1"], "<"), ("k", ["1", "-4", "4"], ">"),
    ("k", ["1", "-4", "4"], "<="), ("k", ["0,5", "0", "-0,125"], ">"), ("k", ["1", "2", "0"], "<="),
    ("k", ["-2,5", "7", "-1,2"], ">="), ("k", ["3", "0", "-12"], "<"), ("k", ["1E-40", "1", "1"], ">"),
    ("k", ["9E40", "1E-40", "1"], "<"), ("k", ["1", "1E40", "1"], ">"), ("k", ["0,01", "0,02", "0,01"], "<="),
    ("k", ["4", "-12", "9"], "<="), ("k", ["7", "0", "-63"], ">"), ("k", ["1", "-1", "-1"], ">"),
    ("k", ["98", "0", "-1"], "<"), ("k", ["1", "0", "-1000000"], ">"), ("k", ["1", "0", "-999998000001"], "<="),
    ("r", ["3", "-2", "1"], ">"), ("r", ["0", "0", "1"], "<="), ("r", ["0,5", "0,5", "-4"], "<"),
    ("r", ["-1,25", "2", "-0,5"], ">="), ("r", ["1E-20", "-1E-20", "3"], ">"), ("r", ["0", "5", "-1"], "<"),
]


def parse_rational(text):
    numerator, denominator = text.split("/")
    return sp.Rational(int(numerator), int(denominator))


def parse_quadratic(words):
    return parse_rational(words[0]), parse_rational(words[1]), sp.Integer(int(words[2]))


def equal_to(expression, p, q, m):
    """Whether expression equals p + q√m exactly."""
    if q == 0 or m == 1:
        return sp.expand(expression - (p + q * sp.sqrt(m))) == 0
    rest = sp.expand(expression - p)
    if sp.expand(rest**2 - q**2 * m) != 0:
        return False
    return sp.sign(sp.N(rest, 200)) == sp.sign(q)


def square_free_below_1000(m):
    return all(m % (prime * prime) != 0 for prime in sp.primerange(2, 1000)) and (m == 1 or not sp.sqrt(m).is_Integer)


def sign_holds(value, sign):
    return {">": value > 0, ">=": value >= 0, "<": value < 0, "<=": value <= 0}[sign]


def reference_set(a, b, c, sign):
    """The solution set as (lower, upper, lower closed, upper closed) with
    None for an infinite end, from the real roots and the sign of the
    polynomial at a rational point in each gap: no use of the program's rule."""
    poly = a * X**2 + b * X + c
    roots = sorted(set(sp.roots(sp.Poly(poly, X), filter="R").keys()), key=lambda r: sp.N(r, 200))
    # Exact sample points: beyond Cauchy's bound on the roots on each side,
    # and the midpoint of two roots (rational: the surds cancel).
    bound = 1 + max(abs(b / a), abs(c / a))
    samples = []
    if not roots:
        samples = [sp.Integer(0)]
    else:
        samples.append(-bound - 1)
        for left, right in zip(roots, roots[1:]):
            samples.append(sp.expand((left + right) / 2))
        samples.append(bound + 1)
    holds = [sign_holds(poly.subs(X, s), sign) for s in samples]
    at_roots = [sign_holds(sp.Integer(0), sign) for _ in roots]
    ends = [None] + roots + [None]
    pieces = []
    for index, gap in enumerate(holds):
        if gap:
            pieces.append([ends[index], ends[index + 1], False, False])
    # A root where the relation holds closes the gaps beside it, or is a point.
    for index, root in enumerate(roots):
        if not at_roots[index]:
            continue
        touching = [piece for piece in pieces if piece[0] is root or piece[1] is root]
        if not touching:
            pieces.append([root, root, True, True])
        for piece in touching:
            if piece[0] is root:
                piece[2] = True
            if piece[1] is root:
                piece[3] = True
    # Two closed pieces that meet at a root are one.
    pieces.sort(key=lambda piece: -sp.oo if piece[0] is None else sp.N(piece[0], 200))
    merged = []
    for piece in pieces:
        if merged and merged[-1][1] is not None and merged[-1][1] is piece[0] and merged[-1][3] and piece[2]:
            merged[-1][1], merged[-1][3] = piece[1], piece[3]
        else:
            merged.append(piece)
    return merged


def solveset_pieces(a, b, c, sign):
    """The same set from sympy's solveset, for a share of the table."""
    relation = {">": sp.Gt, ">=": sp.Ge, "<": sp.Lt, "<=": sp.Le}[sign]
    result = sp.solveset(relation(a * X**2 + b * X + c, 0), X, sp.S.Reals)
    parts = list(result.args) if isinstance(result, sp.Union) else [result]
    pieces = []
    for part in parts:
        if part == sp.S.EmptySet:
            continue
        if part == sp.S.Reals:
            pieces.append([None, None, False, False])
        elif isinstance(part, sp.FiniteSet):
            for point in part:
                pieces.append([point, point, True, True])
        else:
            lower = None if part.start == -sp.oo else part.start
            upper = None if part.end == sp.oo else part.end
            pieces.append([lower, upper, not part.left_open and lower is not None,
                           not part.right_open and upper is not None])
    return pieces


def compare_sets(reference, reported):
    if len(reference) != len(reported):
        return False
    for want, got in zip(reference, reported):
        for end in (0, 1):
            if (want[end] is None) != (got[end] is None):
                return False
            if want[end] is not None and not equal_to(want[end], *got[end]):
                return False
        if want[2] != got[2] or want[3] != got[3]:
            return False
    return True


def read_blocks(output):
    blocks, block = [], {}
    for line in output.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] in ("end", "not-computed"):
            block["status"] = words[0]
            blocks.append(block)
            block = {}
        elif words[0] == "interval":
            # interval [ p q m ; p q m ]  or with -inf / inf
            body = words[2:-1]
            split = body.index(";")
            lower, upper = body[:split], body[split + 1:]
            block.setdefault("intervals", []).append([
                None if lower == ["-inf"] else parse_quadratic(lower),
                None if upper == ["inf"] else parse_quadratic(upper),
                words[1] == "[", words[-1] == "]"])
        else:
            block[words[0]] = words[1:]
    return blocks


def main():
    dump = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 2026
    cases = EDGE_CASES + random_cases(count, seed)
    lines = "".join(f"{kind} {' '.join(texts)} {sign}\n" for kind, texts, sign in cases)
    output = subprocess.run([dump], input=lines, capture_output=True, text=True, check=True).stdout
    blocks = read_blocks(output)
    if len(blocks) != len(cases):
        print(f"{len(blocks)} results for {len(cases)} cases")
        return 1
    failures = 0
    checked_with_solveset = 0
    counts = {"D<0": 0, "D=0": 0, "D>0 rational": 0, "D>0 surd": 0}
    for index, ((kind, texts, sign), block) in enumerate(zip(cases, blocks)):
        problems = []
        if block["status"] != "end":
            problems.append("not computed")
        else:
            values = [exact(text) for text in texts]
            if kind == "k":
                a, b, c = values
            else:
                x1, x2, a = values
                b, c = -a * (x1 + x2), a * x1 * x2
            D = b * b - 4 * a * c
            got_a, got_b, got_c = (parse_rational(word) for word in block["abc"])
            if (got_a, got_b, got_c) != (a, b, c):
                problems.append(f"a, b, c: {got_a}, {got_b}, {got_c} against {a}, {b}, {c}")
            if parse_rational(block["D"][0]) != D:
                problems.append(f"D: {block['D'][0]} against {D}")
            k, m = parse_rational(block["sqrt"][0]), sp.Integer(int(block["sqrt"][1]))
            if k < 0 or k * k * m != abs(D) or not square_free_below_1000(m):
                problems.append(f"√|D|: {k}·√{m} against √{abs(D)}")
            if D >= 0:
                if "x1" not in block:
                    problems.append("no roots")
                else:
                    for name, root in (("x1", (-b + sp.sqrt(D)) / (2 * a)), ("x2", (-b - sp.sqrt(D)) / (2 * a))):
                        if not equal_to(root, *parse_quadratic(block[name])):
                            problems.append(f"{name}: {block[name]} against {root}")
            elif "x1" in block:
                problems.append("real roots for D < 0")
            xv, yv = (parse_rational(word) for word in block["vertex"])
            if xv != -b / (2 * a) or yv != c - b * b / (4 * a):
                problems.append(f"vertex: [{xv}; {yv}] against [{-b / (2 * a)}; {c - b * b / (4 * a)}]")
            if sign != "-":
                reported = block.get("intervals", [])
                if not compare_sets(reference_set(a, b, c, sign), reported):
                    problems.append(f"{sign} 0: {reported} against {reference_set(a, b, c, sign)}")
                if index % 50 == 0:
                    checked_with_solveset += 1
                    if not compare_sets(solveset_pieces(a, b, c, sign), reported):
                        problems.append(f"{sign} 0: {reported} against solveset {solveset_pieces(a, b, c, sign)}")
            counts["D<0" if D < 0 else "D=0" if D == 0 else "D>0 rational" if m == 1 else "D>0 surd"] += 1
        if problems:
            failures += 1
            print(f"case {kind} {texts} {sign}:")
            for problem in problems:
                print("   ", problem)
    print(f"{len(cases)} cases ({', '.join(f'{name}: {n}' for name, n in counts.items())}), "
          f"{checked_with_solveset} sets also by solveset: {failures} disagree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
