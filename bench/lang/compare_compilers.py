#!/usr/bin/env python3
"""Compiles many sources with two zq binaries and reports any difference in what they leave.

Usage: bench/lang/compare_compilers.py OLD_ZQ NEW_ZQ [MUTANTS_PER_SOURCE] [SEED]

A change meant only to make the compiler faster must keep its exit code, its output, its
error messages (line and column included) and the object file's bytes. The sources are
every .zq of the tree, generated programs, and mutants of all of them: lines and tokens
deleted, duplicated or replaced by fragments that reach the scanner's and the parser's
error paths.
"""
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Fragments that lead the scanner or the parser somewhere unusual.
FRAGMENTS = [
    "sub", "subrutina", "sub f(", "sub g(x : numerico) retorna", "archivo", "lib", "sino si",
    "sino", "si", "fin", "inicio", "var", "const", "tipos", "libext", "programa", "_", "__x",
    '"', "'", '"abc', '"a\\', '"\\n"', "'\\''", "1.", "1.5", "1e", "1e+", "2E-3", "1_000",
    "12abc", "..", "...", ".", "&", "&&", "|", "||", "!", "/*", "*/", "/* x */", "//", "\t",
    "\r", "\f", "\x1a", "\x00", "\xe9", "\xf1", "\xd1", "a\xe9b", "\xff", "@", "#", "$", "?",
    "`", "~", "\\", "<>", "<=", ">=", "==", "=", ";", ",", ":", "(", ")", "[", "]", "{", "}",
    "ref", "retorna", "x" * 40, "#" * 310, "\n", "\n\n", " " * 5,
]


def mutate(text, rng):
    lines = text.split(b"\n")
    for _ in range(rng.randint(1, 4)):
        if not lines:
            lines = [b""]
        i = rng.randrange(len(lines))
        op = rng.randrange(6)
        if op == 0:
            del lines[i]
        elif op == 1:
            lines.insert(i, lines[rng.randrange(len(lines))])
        else:
            tokens = re.split(rb"(\s+)", lines[i])
            j = rng.randrange(len(tokens))
            if op == 2:
                del tokens[j]
            elif op == 3:
                tokens.insert(j, tokens[rng.randrange(len(tokens))])
            else:
                frag = rng.choice(FRAGMENTS).encode("latin-1")
                tokens.insert(j, frag if op == 4 else b" " + frag + b" ")
            lines[i] = b"".join(tokens)
    out = b"\n".join(lines)
    if rng.randrange(8) == 0:
        out = out.rstrip(b"\n")  # a last line without its end
    return out


def run(zq, workdir, source):
    path = os.path.join(workdir, "p.zq")
    obj = os.path.join(workdir, "p.zqx")
    with open(path, "wb") as f:
        f.write(source)
    if os.path.exists(obj):
        os.remove(obj)
    p = subprocess.run([zq, "--code", "100000", "-c", "p.zq"], cwd=workdir,
                       capture_output=True, timeout=60)
    data = open(obj, "rb").read() if os.path.exists(obj) else None
    return p.returncode, p.stdout, p.stderr, data


def sources():
    for dirpath, dirnames, files in os.walk(ROOT):
        dirnames[:] = [d for d in dirnames if not d.startswith(("build", "."))]
        for name in sorted(files):
            if name.endswith(".zq"):
                yield os.path.relpath(os.path.join(dirpath, name), ROOT), \
                    open(os.path.join(dirpath, name), "rb").read()
    with tempfile.TemporaryDirectory() as tmp:
        for n in (1, 7, 60, 350):
            prefix = os.path.join(tmp, "gen%d" % n)
            subprocess.run([sys.executable, os.path.join(HERE, "gen_compile.py"), str(n), prefix],
                           check=True)
            yield "generated %d" % n, open(prefix + ".zq", "rb").read()


def main():
    old, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    mutants = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    cases = differ = failed = 0
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        for name, text in list(sources()):
            variants = [(name, text)]
            variants += [("%s mutant %d" % (name, k), mutate(text, rng)) for k in range(mutants)]
            for label, source in variants:
                cases += 1
                r_old, r_new = run(old, a, source), run(new, b, source)
                failed += r_old[0] != 0
                if r_old != r_new:
                    differ += 1
                    keep = os.path.join(tempfile.gettempdir(), "differ%d.zq" % differ)
                    open(keep, "wb").write(source)
                    print("DIFFERS: %s (kept as %s)" % (label, keep))
                    for what, x, y in zip(("exit", "stdout", "stderr", "object"), r_old, r_new):
                        if x != y:
                            print("  %s: %r\n   vs %r" % (what, x if what != "object" else
                                                            len(x or b""),
                                                            y if what != "object" else
                                                            len(y or b"")))
    print("%d cases (%d refused by the old compiler), %d differ" % (cases, failed, differ))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
