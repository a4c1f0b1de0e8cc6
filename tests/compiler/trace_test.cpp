// zq --trace: the desk-check table of a run, written as the watch panel shows it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/compiler/test_support.h"
#include "tests/core/globals_source.h"

namespace {

class Trace : public testing::Test {
  protected:
    void SetUp() override {
        char temp[] = "/tmp/zqtraceXXXXXX";
        ASSERT_NE(mkdtemp(temp), nullptr);
        dir = temp;
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    RunResult zq(const std::string& args, const char* locale = "C.UTF-8") {
        return run_zq(args, "", locale, dir);
    }

    std::string dir;
};

// A loop calling a routine whose parameter hides a global; the source is UTF-8, as is the
// terminal, and one string holds a tab.
const char* const kSuma =
    "var\n"                                                    // 1
    "  i, total : numerico\n"                                  // 2
    "  nombre : cadena = \"año\\t1\"\n"                        // 3
    "inicio\n"                                                 // 4
    "  desde i = 1 hasta 3 {\n"                                // 5
    "    total = sumar(total, i)\n"                            // 6
    "  }\n"                                                    // 7
    "  imprimir(total)\n"                                      // 8
    "fin\n"                                                    // 9
    "\n"                                                       // 10
    "subrutina sumar(total, x : numerico) retorna numerico\n"  // 11
    "inicio\n"                                                 // 12
    "  retorna total + x\n"                                    // 13
    "fin\n";                                                   // 14

TEST_F(Trace, WritesOneRowPerPauseAtTheBreakLines) {
    write("suma.zq", kSuma);
    const RunResult r =
        zq("--break 13 --break 8 --watch total --watch 'total + x' --watch nombre "
           "--watch 'nombre[2] == \"ñ\"' --trace t.tsv suma.zq");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "6");
    EXPECT_EQ(read_file(dir + "/t.tsv"),
              "Línea\ttotal\ttotal + x\tnombre\tnombre[2] == \"ñ\"\n"
              "13\t0\t1\t\"año\\t1\"\tSI\n"
              "13\t1\t3\t\"año\\t1\"\tSI\n"
              "13\t3\t6\t\"año\\t1\"\tSI\n"
              "8\t6\t<no disponible>\t\"año\\t1\"\tSI\n");
}

TEST_F(Trace, WithoutBreakLinesPausesAtEveryLine) {
    write("suma.zq", kSuma);
    const RunResult r = zq("--watch i --watch x --trace t.tsv suma.zq");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir + "/t.tsv"),
              "Línea\ti\tx\n5\t0\t<no disponible>\n6\t1\t<no disponible>\n"
              "13\t1\t1\n14\t1\t1\n6\t2\t<no disponible>\n13\t2\t2\n14\t2\t2\n"
              "6\t3\t<no disponible>\n13\t3\t3\n14\t3\t3\n8\t4\t<no disponible>\n"
              "9\t4\t<no disponible>\n");
}

// The rows reached before a run-time error stay, and a last one gives its line, message and
// note; the error is reported as zq reports it.
TEST_F(Trace, KeepsTheRowsBeforeARunTimeError) {
    write("v.zq",
          "var v : vector [2] numerico\n"
          "  k : numerico\n"
          "inicio\n"
          "  desde k = 1 hasta 3 {\n"
          "    v[k] = k\n"
          "  }\n"
          "fin\n");
    const RunResult r = zq("--break 5 --watch v --watch k --trace t.tsv v.zq");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("(linea=5): Indice fuera de rango"), std::string::npos) << r.out;
    EXPECT_EQ(read_file(dir + "/t.tsv"),
              "Línea\tv\tk\n5\t{0, 0}\t1\n5\t{1, 0}\t2\n5\t{1, 2}\t3\n"
              "5\tIndice fuera de rango. Nota: El índice vale 3; el vector tiene 2 elementos\n");
}

// Paused and resumed at every line, a run ends exactly as the plain run, also when the globals
// leave fewer spare cells above them than a start of a run asks for, or the deepest calls of a
// recursion run within them: the plain run around the stack's end, ending normally or for want
// of memory, decides.
TEST_F(Trace, EndsAsThePlainRunNearTheStacksEnd) {
    const auto same_end = [&](const std::string& source, int depth) {
        write("g.zq", source);
        const RunResult plain = zq("g.zq");
        const RunResult traced = zq("--trace t.tsv g.zq");
        EXPECT_EQ(traced.status, plain.status) << depth;
        EXPECT_EQ(traced.out, plain.out) << depth;
        return plain.out;
    };
    for (const int globals : {8886, 8887, 8888, 8889, 8890}) {
        const std::string out =
            same_end(with_globals(globals, "inicio\n  imprimir(\"ok\\n\")\nfin\n"), globals);
        if (globals == 8888) {
            EXPECT_EQ(out, "ok\n");
        }
    }
    for (const int calls : {2219, 2220, 2221, 2222}) {
        const std::string out = same_end("inicio\n  f(" + std::to_string(calls) +
                                             ")\n  imprimir(\"ok\\n\")\nfin\n"
                                             "sub f(n : numerico)\nvar r : numerico\ninicio\n"
                                             "  r = n\n  si (n > 0) { f(n - 1) }\nfin\n",
                                         calls);
        if (calls == 2220) {
            EXPECT_EQ(out, "ok\n");
        }
    }
}

// A break where no statement starts (a declaration, a closing brace, a blank line, past the
// end) would write no row: each is named and nothing runs or is written.
TEST_F(Trace, RefusesBreakLinesWithoutCode) {
    write("suma.zq", kSuma);
    const struct {
        const char* breaks;
        const char* err;
    } cases[] = {
        {"--break 3", "zq: la línea 3 no tiene código\n"},
        {"--break 13 --break 7", "zq: la línea 7 no tiene código\n"},
        {"--break 99 --break 10 --break 6",
         "zq: la línea 10 no tiene código\nzq: la línea 99 no tiene código\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = zq(std::string(c.breaks) + " --watch total --trace t.tsv suma.zq");
        EXPECT_EQ(r.status, 3) << c.breaks;
        EXPECT_EQ(r.err, c.err) << c.breaks;
        EXPECT_EQ(r.out, "") << c.breaks;
        EXPECT_FALSE(std::ifstream(dir + "/t.tsv").good()) << c.breaks;
    }
}

TEST_F(Trace, RefusesWhatItCannotDo) {
    write("suma.zq", kSuma);
    ASSERT_EQ(zq("-c suma.zq").status, 0);
    const struct {
        const char* args;
        const char* err;
    } cases[] = {
        {"--break 3 suma.zq", "zq: --break y --watch requieren --trace\n"},
        {"--watch i suma.zq", "zq: --break y --watch requieren --trace\n"},
        {"--trace", "zq: falta el valor de --trace\n"},
        {"--trace t.tsv --watch", "zq: falta el valor de --watch\n"},
        {"--break 0 --trace t.tsv suma.zq",
         "zq: --break debe ser un número de línea (entero positivo)\n"},
        {"--break x --trace t.tsv suma.zq",
         "zq: --break debe ser un número de línea (entero positivo)\n"},
        {"-c --trace t.tsv suma.zq", "zq: -c no admite --trace\n"},
        {"--trace t.tsv suma.zqx",
         "zq: --trace requiere el programa fuente (.zq): un archivo objeto no guarda los "
         "nombres de las variables\n"},
        {"--trace suma.zq suma.zq", "zq: el archivo de la traza no puede ser el programa\n"},
        {"--trace ./suma.zq suma.zq", "zq: el archivo de la traza no puede ser el programa\n"},
        {"--trace nada/t.tsv suma.zq",
         "zq: no se puede escribir `nada/t.tsv': No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = zq(c.args);
        EXPECT_EQ(r.status, 3) << c.args;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.err) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
    EXPECT_EQ(read_file(dir + "/suma.zq"), kSuma);
}

}  // namespace
