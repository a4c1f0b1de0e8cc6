#!/usr/bin/env python3
"""Random valid, terminating ZQ programs, each run three ways that must agree exactly.

Usage: random_programs.py --zq ZQ [--seed N] [--count N | --seconds S] [--keep DIR]

Every program runs as a plain `zq` run, paused at every line (`zq --trace`), and compiled
with `zq -c` and then run from its object file. Their standard output and exit status must be
the same. A program that does not compile, a run that does not end within the time allowed,
or a disagreement is a finding: the program is written to the --keep folder (a temporary one
otherwise) and the script exits with status 1 after the rest have run.

The programs are built so that every loop is bounded and recursion has a depth limit: the
loops' counters belong to the loops, and a routine calls only routines written before it,
or itself with a depth that falls. An index out of range, a division by zero or an invalid
number may end a run with a run-time error now and then; that end must agree too.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

NUM_SIZE = 6  # elements of the fixed vector and of each row of the matriz
REC_COUNT = 4  # records in the vector of records
RUN_SECONDS = 30


class Scope:
    """What a body may use: its variables by type and the routines it may call."""

    def __init__(self, nums, strs, bools, callable_subs, counters, in_sub=None):
        self.nums = nums
        self.strs = strs
        self.bools = bools
        self.subs = callable_subs
        self.counters = counters  # loop counters not in use by an enclosing loop
        self.active = []  # counters of the enclosing desde loops, readable
        self.in_sub = in_sub


class Generator:
    def __init__(self, rnd):
        self.r = rnd
        self.subs = []  # (name, kind, params) in order of writing
        self.lines = []
        self.budget = 0

    # ---- expressions ----
    def lit_num(self):
        r = self.r.random()
        if r < 0.55:
            return str(self.r.randint(0, 20))
        if r < 0.75:
            return str(self.r.randint(-5, 5))
        if r < 0.9:
            return "%d.%d" % (self.r.randint(0, 9), self.r.choice([5, 25, 75, 1]))
        return str(self.r.choice([1000000, 4611686018427387903, 99999999999, 2]))

    def index(self, sc, size):
        r = self.r.random()
        if r < 0.45 and sc.active:
            return "abs(%s) %% %d + 1" % (self.r.choice(sc.active), size)
        if r < 0.8:
            return str(self.r.randint(1, size))
        if r < 0.99:
            return "int(abs(%s)) %% %d + 1" % (self.num(sc, 1), size)
        return self.num(sc, 1)  # now and then out of range

    def num_atom(self, sc, d):
        choices = ["lit", "lit", "var", "var", "elem", "const"]
        if sc.active:
            choices += ["counter"]
        if d > 0:
            choices += ["elem2", "field", "open", "call", "strfn", "mathfn", "minmax", "ifval"]
        c = self.r.choice(choices)
        if c == "lit":
            return self.lit_num()
        if c == "var":
            return self.r.choice(sc.nums)
        if c == "counter":
            return self.r.choice(sc.active)
        if c == "const":
            return self.r.choice(["K", "N"])
        if c == "elem":
            return "v[%s]" % self.index(sc, NUM_SIZE)
        if c == "elem2":
            return "m[%s, %s]" % (self.index(sc, 3), self.index(sc, NUM_SIZE))
        if c == "field":
            return "rs[%s].x" % self.index(sc, REC_COUNT)
        if c == "open":
            return self.r.choice(["alen(w)", "w[%s]" % self.index(sc, 3), "alen(v)"])
        if c == "call":
            # A recursive routine calls itself only once, in its own first statement: a
            # call in an expression could repeat at every level and never end in time.
            funcs = [s for s in sc.subs if s[1] in ("func", "rec")]
            if not funcs:
                return self.lit_num()
            return self.call(sc, self.r.choice(funcs), d - 1)
        if c == "strfn":
            f = self.r.choice(["strlen(%s)", "pos(%s, %s)", "ord(%s)", "val(%s)"])
            args = [self.str_(sc, d - 1) for _ in range(f.count("%s"))]
            return f % tuple(args)
        if c == "mathfn":
            f = self.r.choice(["abs(%s)", "int(%s)", "sqrt(abs(%s))"])
            return f % self.num(sc, d - 1)
        if c == "minmax":
            return "%s(%s, %s)" % (self.r.choice(["min", "max"]), self.num(sc, d - 1),
                                   self.num(sc, d - 1))
        return "ifval(%s, %s, %s)" % (self.bool_(sc, d - 1), self.num(sc, d - 1),
                                      self.num(sc, d - 1))

    def num(self, sc, d=2):
        if d <= 0 or self.r.random() < 0.35:
            return self.num_atom(sc, d)
        r = self.r.random()
        if r < 0.7:
            op = self.r.choice(["+", "-", "*", "+", "-", "*", "%", "/"])
            right = self.num_atom(sc, d - 1)
            if op in "%/" and self.r.random() < 0.9:
                right = self.r.choice(["3", "7", "2.5", "-4"])  # a zero divisor now and then
            return "%s %s %s" % (self.num(sc, d - 1), op, right)
        if r < 0.8:
            return "-%s" % self.num_atom(sc, d - 1)
        if r < 0.85:
            return "%s ^ %d" % (self.num_atom(sc, d - 1), self.r.randint(0, 3))
        return "(%s)" % self.num(sc, d - 1)

    def str_(self, sc, d=2):
        c = self.r.choice(["lit", "var", "var", "field"] + (["fn", "cat"] if d > 0 else []))
        if c == "lit":
            return '"%s"' % self.r.choice(["", "a", "ab", "hola", "xyz", "7;", "Zeta", "  ", "12"])
        if c == "var":
            return self.r.choice(sc.strs)
        if c == "field":
            return "rs[%s].t" % self.index(sc, REC_COUNT)
        if c == "cat":
            return "%s + %s" % (self.str_(sc, d - 1), self.str_(sc, d - 1))
        f = self.r.choice(["substr(%s, %s, %s)", "upper(%s)", "lower(%s)", "str(%s, 0, 2)",
                           "strdup(%s, 2)", "ascii(%s)", "%s[%s]", "min(%s, %s)"])
        if f == "%s[%s]":
            return "%s[%s]" % (self.r.choice(sc.strs), self.num(sc, d - 1))
        if f == "substr(%s, %s, %s)":
            return f % (self.str_(sc, d - 1), self.num(sc, 0), self.num(sc, 0))
        if f in ("str(%s, 0, 2)", "ascii(%s)"):
            return f % self.num(sc, d - 1)
        if f == "min(%s, %s)":
            return f % (self.str_(sc, d - 1), self.str_(sc, d - 1))
        return f % self.str_(sc, d - 1)

    def bool_(self, sc, d=2):
        c = self.r.choice(["lit", "var", "rel", "rel", "srel"] + (["logic", "not"] if d > 0 else []))
        if c == "lit":
            return self.r.choice(["SI", "NO", "TRUE", "FALSE"])
        if c == "var":
            return self.r.choice(sc.bools)
        rel = self.r.choice(["==", "<>", "<", "<=", ">", ">="])
        if c == "rel":
            return "%s %s %s" % (self.num(sc, d - 1), rel, self.num(sc, d - 1))
        if c == "srel":
            return "%s %s %s" % (self.str_(sc, d - 1), rel, self.str_(sc, d - 1))
        if c == "not":
            return "not (%s)" % self.bool_(sc, d - 1)
        op = self.r.choice(["&&", "||", "and", "or"])
        return "(%s) %s (%s)" % (self.bool_(sc, d - 1), op, self.bool_(sc, d - 1))

    def call(self, sc, sub, d):
        name, kind, params = sub
        args = []
        for p in params:
            if p == "ref":
                args.append(self.r.choice(sc.nums + ["v[%s]" % self.index(sc, NUM_SIZE)]))
            elif p == "depth":
                if sc.in_sub is sub:
                    args.append("d - 1")
                elif self.r.random() < 0.05 and sc.in_sub is None and not sc.active:
                    # Deep enough, now and then, to reach the stack's end.
                    args.append(str(self.r.randint(100, 1500)))
                else:
                    args.append(str(self.r.randint(0, 6)))
            elif p == "open":
                args.append(self.r.choice(["w", "v"]))
            else:
                args.append(self.num(sc, max(d, 0)))
        return "%s(%s)" % (name, ", ".join(args))

    # ---- statements ----
    def emit(self, ind, text):
        self.lines.append("  " * ind + text)

    def assign(self, sc, ind):
        c = self.r.choice(["num", "num", "str", "bool", "elem", "elem2", "field", "char", "rec"])
        if c == "num":
            self.emit(ind, "%s = %s" % (self.r.choice(sc.nums), self.num(sc)))
        elif c == "str":
            # Kept short, so that loops do not grow texts without end.
            self.emit(ind, "%s = substr(%s, 1, 30)" % (self.r.choice(sc.strs), self.str_(sc)))
        elif c == "bool":
            self.emit(ind, "%s = %s" % (self.r.choice(sc.bools), self.bool_(sc)))
        elif c == "elem":
            self.emit(ind, "v[%s] = %s" % (self.index(sc, NUM_SIZE), self.num(sc)))
        elif c == "elem2":
            self.emit(ind, "m[%s, %s] = %s" % (self.index(sc, 3), self.index(sc, NUM_SIZE),
                                               self.num(sc)))
        elif c == "field":
            self.emit(ind, "rs[%s].x = %s" % (self.index(sc, REC_COUNT), self.num(sc)))
        elif c == "char":
            s = self.r.choice(sc.strs)
            self.emit(ind, 'si (strlen(%s) > 0) { %s[1] = "%s" }' % (s, s, self.r.choice("qZ9")))
        else:
            self.emit(ind, "rs[%s] = {%s, substr(%s, 1, 20)}" % (
                self.index(sc, REC_COUNT), self.num(sc, 1), self.str_(sc, 1)))

    def print_(self, sc, ind):
        items = []
        for _ in range(self.r.randint(1, 3)):
            c = self.r.choice(["num", "num", "str", "bool", "v", "rec", "w"])
            if c == "num":
                items.append(self.num(sc))
            elif c == "str":
                items.append(self.str_(sc))
            elif c == "bool":
                items.append(self.bool_(sc))
            elif c == "v":
                items.append(self.r.choice(["v", "m[2]"]))
            elif c == "w":
                items.append("w")
            else:
                items.append("rs[%s]" % self.index(sc, REC_COUNT))
        self.emit(ind, 'imprimir(%s, "\\n")' % ", ".join(items))

    def block(self, sc, ind, n, depth):
        for _ in range(n):
            self.statement(sc, ind, depth)

    def statement(self, sc, ind, depth):
        self.budget -= 1
        kinds = ["assign", "assign", "assign", "print", "print", "call", "stdf"]
        if depth > 0 and self.budget > 0:
            kinds += ["si", "eval", "desde", "mientras", "repetir"]
        k = self.r.choice(kinds)
        if k == "assign":
            self.assign(sc, ind)
        elif k == "print":
            self.print_(sc, ind)
        elif k == "call":
            if not sc.subs:
                return self.assign(sc, ind)
            sub = self.r.choice(sc.subs)
            text = self.call(sc, sub, 1)
            if sub[1] == "proc" or self.r.random() < 0.3:
                self.emit(ind, text)
            else:
                self.emit(ind, "%s = %s" % (self.r.choice(sc.nums), text))
        elif k == "stdf":
            c = self.r.choice(["inc", "dec", "swap", "sswap"])
            if c in ("inc", "dec"):
                self.emit(ind, "%s(%s, %s)" % (c, self.r.choice(sc.nums), self.lit_num()))
            elif c == "swap":
                self.emit(ind, "intercambiar(%s, v[%s])" % (self.r.choice(sc.nums),
                                                            self.index(sc, NUM_SIZE)))
            else:
                self.emit(ind, "swap(%s, %s)" % (self.r.choice(sc.strs), self.r.choice(sc.strs)))
        elif k == "si":
            self.emit(ind, "si (%s) {" % self.bool_(sc))
            self.block(sc, ind + 1, self.r.randint(1, 3), depth - 1)
            for _ in range(self.r.randint(0, 2)):
                self.emit(ind, "sino si (%s)" % self.bool_(sc))
                self.block(sc, ind + 1, self.r.randint(1, 2), depth - 1)
            if self.r.random() < 0.5:
                self.emit(ind, "sino")
                self.block(sc, ind + 1, self.r.randint(1, 2), depth - 1)
            self.emit(ind, "}")
        elif k == "eval":
            self.emit(ind, "eval {")
            for _ in range(self.r.randint(1, 3)):
                self.emit(ind + 1, "caso (%s)" % self.bool_(sc))
                self.block(sc, ind + 2, self.r.randint(1, 2), depth - 1)
            if self.r.random() < 0.5:
                self.emit(ind + 1, "sino")
                self.block(sc, ind + 2, 1, depth - 1)
            self.emit(ind, "}")
        elif not sc.counters:
            self.assign(sc, ind)
        else:
            c = sc.counters.pop()
            if k == "desde":
                start, end = self.r.randint(-1, 3), self.r.randint(0, 5)
                step = self.r.choice(["", "", " paso 2", " paso -1", " paso -2"])
                if "-" in step:
                    start, end = end, start
                self.emit(ind, "desde %s = %d hasta %d%s {" % (c, start, end, step))
                sc.active.append(c)
                self.block(sc, ind + 1, self.r.randint(1, 3), depth - 1)
                if self.r.random() < 0.2:
                    self.emit(ind + 1, "si (%s) { salir }" % self.bool_(sc))
                sc.active.pop()
                self.emit(ind, "}")
            elif k == "mientras":
                self.emit(ind, "%s = 0" % c)
                self.emit(ind, "mientras (%s < %d && (%s)) {" % (c, self.r.randint(1, 5),
                                                                 self.bool_(sc, 1)))
                self.emit(ind + 1, "%s = %s + 1" % (c, c))
                sc.active.append(c)
                self.block(sc, ind + 1, self.r.randint(1, 3), depth - 1)
                sc.active.pop()
                self.emit(ind, "}")
            else:
                self.emit(ind, "%s = 0" % c)
                self.emit(ind, "repetir")
                self.emit(ind + 1, "%s = %s + 1" % (c, c))
                sc.active.append(c)
                self.block(sc, ind + 1, self.r.randint(1, 3), depth - 1)
                sc.active.pop()
                self.emit(ind, "hasta (%s >= %d || (%s))" % (c, self.r.randint(1, 4),
                                                            self.bool_(sc, 1)))
            sc.counters.append(c)

    # ---- the program ----
    def subroutine(self, i):
        kind = self.r.choice(["func", "proc", "rec", "func"])
        name = "%s%d" % ({"func": "f", "proc": "p", "rec": "r"}[kind], i)
        if kind == "rec":
            params = ["depth", "val"]
            header = "sub %s(d : numerico; a : numerico) retorna numerico" % name
        elif kind == "proc":
            params = ["ref", "val"] + (["open"] if self.r.random() < 0.4 else [])
            header = "sub %s(ref a : numerico; b : numerico%s)" % (
                name, "; o : vector [*] numerico" if "open" in params else "")
        else:
            params = ["val", "val"]
            header = "sub %s(a, b : numerico) retorna numerico" % name
        sub = (name, kind, params)
        nums = ["a", "x", "gx", "gy"] + (["b"] if kind != "rec" else [])
        if kind == "rec":
            nums.append("d")
        sc = Scope(nums, ["t", "gs"], ["q", "gb"], list(self.subs), ["c1", "c2"], sub)
        self.lines.append("")
        self.lines.append(header)
        self.lines.append("var x, c1, c2 : numerico")
        self.lines.append("    t : cadena")
        self.lines.append("    q : logico")
        self.lines.append("inicio")
        if kind == "rec":
            self.emit(1, "x = a")
            self.emit(1, "si (d > 0) {")
            self.emit(2, "x = %s + %s(d - 1, %s)" % (self.num(sc, 1), name, self.num(sc, 1)))
            self.emit(1, "}")
        self.budget = 8
        self.block(sc, 1, self.r.randint(1, 4), 2)
        if kind == "proc" and "open" in params:
            self.emit(1, "si (alen(o) > 0) { a = a + o[1] }")
        if kind != "proc":
            self.emit(1, "retorna %s" % self.num(sc, 1))
        self.lines.append("fin")
        self.subs.append(sub)

    def program(self):
        body_at = len(self.lines)
        sub_count = self.r.randint(0, 4)
        for i in range(sub_count):
            self.subroutine(i)
        subs_text = self.lines[body_at:]
        self.lines = []
        head = [
            "// generado",
            "const K = %d" % self.r.randint(1, 9),
            "      N = %s" % self.lit_num(),
            "tipos Reg : registro { x : numerico; t : cadena }",
            "var gx, gy, gz : numerico",
            "    gs, hs : cadena",
            "    gb, hb : logico",
            "    v : vector [%d] numerico = {%s, ...}" % (NUM_SIZE, self.lit_num()),
            "    m : matriz [3, %d] numerico" % NUM_SIZE,
            "    w : vector [*] numerico",
            "    rs : vector [%d] Reg" % REC_COUNT,
            "    c1, c2, c3 : numerico",
            "inicio",
            "  dim(w, 3)",
        ]
        sc = Scope(["gx", "gy", "gz"], ["gs", "hs"], ["gb", "hb"], list(self.subs),
                   ["c1", "c2", "c3"])
        self.budget = 25
        self.block(sc, 1, self.r.randint(4, 12), 3)
        self.emit(1, 'imprimir(gx, " ", gy, " ", gz, " ", gs, " ", hs, " ", gb, hb, "\\n")')
        self.emit(1, 'imprimir(v, " ", m, " ", w, "\\n")')
        self.lines.append("fin")
        return "\n".join(head + self.lines + subs_text) + "\n"


def run(cmd, cwd):
    try:
        p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           stdin=subprocess.DEVNULL, timeout=RUN_SECONDS)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        return "timeout", b"", b""


def check(zq, source, work):
    """The plain run's output, and None when the three runs agree or else what differs."""
    path = os.path.join(work, "p.zq")
    with open(path, "w", encoding="latin-1") as f:
        f.write(source)
    plain = run([zq, "p.zq"], work)
    if plain[0] == 2:
        return plain[1], "no compila: " + plain[1][-300:].decode("latin-1")
    if plain[0] == "timeout":
        return plain[1], "no termina"
    traced = run([zq, "--trace", "p.tsv", "p.zq"], work)
    compiled = run([zq, "-c", "p.zq"], work)
    if compiled[0] != 0:
        return plain[1], "zq -c falla: %r" % (compiled,)
    loaded = run([zq, "p.zqx"], work)
    for name, other in (("--trace", traced), ("objeto", loaded)):
        if other[:2] != plain[:2]:
            return plain[1], "%s difiere: estado %r frente a %r\n--- zq\n%s\n--- %s\n%s" % (
                name, other[0], plain[0], plain[1][-600:].decode("latin-1"), name,
                other[1][-600:].decode("latin-1"))
    return plain[1], None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zq", required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=0)
    ap.add_argument("--seconds", type=float, default=0)
    ap.add_argument("--keep", default="")
    args = ap.parse_args()
    zq = os.path.abspath(args.zq)
    keep = args.keep or tempfile.mkdtemp(prefix="zq-random-")
    os.makedirs(keep, exist_ok=True)
    work = tempfile.mkdtemp(prefix="zq-random-run-")
    start = time.monotonic()
    programs = findings = errors_ended = 0
    seed = args.seed
    while True:
        if args.count and programs >= args.count:
            break
        if args.seconds and time.monotonic() - start >= args.seconds:
            break
        if not args.count and not args.seconds:
            break
        source = Generator(random.Random(seed)).program()
        output, problem = check(zq, source, work)
        programs += 1
        if problem:
            findings += 1
            name = os.path.join(keep, "hallazgo-%d.zq" % seed)
            with open(name, "w", encoding="latin-1") as f:
                f.write(source)
            print("semilla %d: %s\n  programa: %s" % (seed, problem, name), flush=True)
        elif b"Error de ejecucion" in output[-200:]:
            errors_ended += 1
        seed += 1
    shutil.rmtree(work, ignore_errors=True)
    print("random_programs: %d programas (%d terminan con error de ejecucion), %d hallazgos, "
          "%.0f s" % (programs, errors_ended, findings, time.monotonic() - start))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
