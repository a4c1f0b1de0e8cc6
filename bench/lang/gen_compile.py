#!/usr/bin/env python3
"""Writes the same large program in ZQ and in Lua, for timing the compilers.

Usage: bench/lang/gen_compile.py SUBROUTINES OUT_PREFIX   (writes OUT_PREFIX.zq and .lua)

Each subroutine has locals, assignments, a condition, a loop and comments; the main
program calls a few of them. Both programs print the same number.
"""
import sys


def zq(n):
    out = ["var total : numerico", "inicio", "  total = 0"]
    out += ["  total = total + f%d(%d)" % (k, k) for k in range(0, n, max(1, n // 10))]
    out += ['  imprimir(total, "\\n")', "fin"]
    for k in range(n):
        out += [
            "// subroutine %d of the generated program" % k,
            "sub f%d(x : numerico) retorna numerico" % k,
            "var a, b, c, i : numerico",
            "inicio",
            "  a = x + %d   // the first value" % k,
            "  b = a * 2 - %d" % (k % 7),
            "  si (a > b) {",
            "    c = a - b",
            "  sino",
            "    c = b - a",
            "  }",
            "  i = 0",
            "  mientras (i < 3) {",
            "    c = c + i * %d" % (k % 5),
            "    i = i + 1",
            "  }",
            "  retorna c",
            "fin",
        ]
    return "\n".join(out) + "\n"


def lua(n):
    out = []
    for k in range(n):
        out += [
            "-- subroutine %d of the generated program" % k,
            "function f%d(x)" % k,
            "  local a, b, c, i = 0, 0, 0, 0",
            "  a = x + %d   -- the first value" % k,
            "  b = a * 2 - %d" % (k % 7),
            "  if a > b then",
            "    c = a - b",
            "  else",
            "    c = b - a",
            "  end",
            "  i = 0",
            "  while i < 3 do",
            "    c = c + i * %d" % (k % 5),
            "    i = i + 1",
            "  end",
            "  return c",
            "end",
        ]
    out += ["local total = 0"]
    out += ["total = total + f%d(%d)" % (k, k) for k in range(0, n, max(1, n // 10))]
    out += ["print(total)"]
    return "\n".join(out) + "\n"


def main():
    n, prefix = int(sys.argv[1]), sys.argv[2]
    with open(prefix + ".zq", "w") as f:
        f.write(zq(n))
    with open(prefix + ".lua", "w") as f:
        f.write(lua(n))


if __name__ == "__main__":
    main()
