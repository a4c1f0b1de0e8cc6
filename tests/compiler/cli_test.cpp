// The zq runner: options, exit statuses, object files and text encodings.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/compiler/test_support.h"

namespace {

// This fixture mirrors Check, except that zq defaults to empty input and the "C" locale. Tests
// that need UTF-8 pass "C.UTF-8" themselves.
class Cli : public testing::Test {
  protected:
    void SetUp() override {
        char temp[] = "/tmp/zqcliXXXXXX";
        ASSERT_NE(mkdtemp(temp), nullptr);
        dir = temp;
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    RunResult zq(const std::string& args, const std::string& input = "", const char* locale = "C") {
        return run_zq(args, input, locale, dir);
    }

    std::string dir;
};

// Every case must exit 3 with nothing on stdout. Only the first line of stderr is compared.
TEST_F(Cli, UsageAndFileErrorsExitWith3) {
    // The file has a .zqx name but text contents, so it is refused as an object file.
    write("texto.zqx", "esto no es un objeto\n");
    const struct {
        const char* args;
        const char* err;
    } cases[] = {
        {"", "zq: falta el programa\n"},
        {"--nada x.zq", "zq: opción desconocida `--nada'\n"},
        {"--code 0 x.zq", "zq: --code debe ser un entero entre 1 y 100000\n"},
        {"--stack 2000000 x.zq", "zq: --stack debe ser un entero entre 500 y 1000000\n"},
        {"--stack", "zq: falta el valor de --stack\n"},
        {"--memory 0 x.zq", "zq: --memory debe ser un entero entre 1 y 1048576\n"},
        {"-c x.zq uno", "zq: -c no admite argumentos para el programa\n"},
        {"nada.zq", "zq: no se puede leer `nada.zq': No such file or directory\n"},
        {"texto.zqx",
         "zq: texto.zqx: Programa no parece ser haber sido generado por compilador zqc\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = zq(c.args);
        EXPECT_EQ(r.status, 3) << c.args;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), L(c.err)) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST_F(Cli, HelpAndVersion) {
    const RunResult help = zq("--help");
    EXPECT_EQ(help.status, 0);
    // rfind(prefix, 0) == 0 means the text starts with the prefix.
    EXPECT_EQ(help.out.rfind("Uso: zq [opciones] PROGRAMA.zq [ARGUMENTO...]\n", 0), 0u);
    EXPECT_NE(help.out.find("--stack N"), std::string::npos);
    const RunResult version = zq("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("zq (ZQE) ", 0), 0u);
}

TEST_F(Cli, CompileOnlyWritesAnObjectThatRunsWithArguments) {
    write("p.zq", "inicio\nimprimir(paramval(1), 1234567)\nfin\n");
    // -c writes p.zqx beside the source, which the run from "p.zqx" below depends on.
    const RunResult compiled = zq("-c p.zq");
    EXPECT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(compiled.out, "");
    const RunResult fromSource = zq("p.zq hola");
    const RunResult fromObject = zq("p.zqx hola");
    // paramval(1) is "hola". 1234567 prints with six significant digits as 1.23457e+06. Nothing
    // separates the two values.
    EXPECT_EQ(fromSource.out, "hola1.23457e+06");
    EXPECT_EQ(fromObject.out, fromSource.out);
    EXPECT_EQ(fromObject.status, 0);
}

TEST_F(Cli, CompileErrorsLookLikeAC_Compiler_s) {
    write("e.zq", "inicio\n  imprimir(1 +)\nfin\n");
    const RunResult r = zq("e.zq");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Column 15 is the ')' in "  imprimir(1 +)": two spaces, eight letters, '(' at 11, '1' at 12,
    // '+' at 14. The caret line accordingly has 14 spaces.
    EXPECT_EQ(r.err, L("e.zq:2:15: error: Se requiere un factor como parte de la expresión. Se "
                       "encontró `)'\n  imprimir(1 +)\n              ^\n"));
    const RunResult utf8 = zq("e.zq", "", "C.UTF-8");
    EXPECT_EQ(
        utf8.err.substr(0, utf8.err.find('\n')),
        "e.zq:2:15: error: Se requiere un factor como parte de la expresión. Se encontró `)'");
}

TEST_F(Cli, UnderAUtf8LocaleSourceInputAndOutputAreConverted) {
    write("u.zq",
          "var s : cadena\ninicio\nleer(s)\nimprimir(\"año \", ord(\"ñ\"), \" \", strlen(s), "
          "s)\nfin\n");
    const RunResult r = zq("u.zq", "ñandú\n", "C.UTF-8");
    EXPECT_EQ(r.status, 0) << r.err;
    // The input ñandú counts as 5 characters, one byte each after conversion. ord("ñ") is -15, the
    // Latin-1 byte 0xF1 read as a signed char, and the C-locale run below shows the same value for
    // the same byte.
    EXPECT_EQ(r.out, "año -15 5ñandú");
    // Without a UTF-8 locale the program's own Latin-1 bytes go out unchanged.
    const RunResult latin1 = zq("u.zq", "\xF1\n", "C");
    // The single input byte \xF1 gives strlen 1.
    EXPECT_EQ(latin1.out, "a\xF1o -15 1\xF1");
}

TEST_F(Cli, ALatin1SourceIsTakenAsItIs) {
    // These two bytes are not valid UTF-8, and each counts as one character, so strlen gives 2.
    write("l.zq", "inicio\nimprimir(strlen(\"\xF1\xE1\"))\nfin\n");
    EXPECT_EQ(zq("l.zq").out, "2");
}

TEST_F(Cli, ACharacterBeyondLatin1IsACompileError) {
    write("x.zq", "inicio\nimprimir(\"10 €\")\nfin\n");
    const RunResult r = zq("x.zq");
    EXPECT_EQ(r.status, 2);
    // Column 14 is where € begins after `imprimir("10 `.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              L("x.zq:2:14: error: El carácter Unicode U+20AC no existe en Latin-1 y no puede "
                "usarse en ZQ"));
}

TEST_F(Cli, RunTimeErrorsExitWith1AfterTheMachinesReport) {
    write("r.zq", "var v : vector [2] numerico\ninicio\nimprimir(\"a\")\nv[3] = 1\nfin\n");
    const RunResult r = zq("r.zq");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "a\n\nError de ejecucion (linea=4): Indice fuera de rango");
}

// A run-time note comes on the standard error after the report; the values come from the
// machine, the names of variables only from a compilation (an object file keeps none).
TEST_F(Cli, RunTimeNotesNameVariablesOnlyWhenTheSourceWasCompiled) {
    write("d.zq", "var a, b : numerico\ninicio\na = 1\nimprimir(a / b)\nfin\n");
    write("i.zq", "var v : vector [2] numerico\ninicio\nv[3] = 1\nfin\n");
    // Compiling first makes d.zqx and i.zqx available, so the same two programs can run from an
    // object.
    ASSERT_EQ(zq("-c d.zq").status, 0);
    ASSERT_EQ(zq("-c i.zq").status, 0);
    const struct {
        const char* args;
        const char* err;
    } cases[] = {
        {"d.zq", "d.zq:4:1: nota: `b' vale 0\n"},
        {"d.zqx", ""},
        {"i.zq", "i.zq:3:1: nota: El índice vale 3; el vector tiene 2 elementos\n"},
        {"i.zqx", "i.zqx:3:1: nota: El índice vale 3; el vector tiene 2 elementos\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = zq(c.args, "", "C.UTF-8");
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
    }
}

// 3000 statements exceed the default 9000-byte code segment and exit 2. With --code 20000 they
// fit, and x reaches 3000.
TEST_F(Cli, LimitsCanBeRaised) {
    std::string body;
    for (int i = 0; i < 3000; ++i) body += "x = x + 1\n";
    write("big.zq", "var x : numerico\ninicio\n" + body + "imprimir(x)\nfin\n");
    const RunResult small = zq("big.zq");
    EXPECT_EQ(small.status, 2);
    EXPECT_NE(small.err.find(L("muy pequeño. Actualmente es 9000 bytes")), std::string::npos);
    const RunResult raised = zq("--code 20000 big.zq");
    EXPECT_EQ(raised.status, 0) << raised.err;
    EXPECT_EQ(raised.out, "3000");
}

// Every block of a run counts against one budget: the outer array of this matriz would copy
// its 100,000-cell row 100,000 times (320 GB); it is refused before any of it is taken.
TEST_F(Cli, AnArrayBeyondTheMemoryBudgetEndsTheRunAtOnce) {
    write("m.zq",
          "var v : matriz [*,*] numerico\ninicio\ndim(v, 100000, 100000)\nimprimir(\"no\")\nfin\n");
    const RunResult r = zq("m.zq");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\n\nError de ejecucion (linea=3): No hay suficiente memoria");
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    // RUSAGE_CHILDREN covers every child this test process has waited for. The bound of 256 MiB
    // therefore limits each earlier run as well, and shows the huge matriz was never allocated.
    EXPECT_LT(children.ru_maxrss, 256 * 1024) << "largest resident size of a run, in KiB";

    write("v.zq", "var v : vector [*] numerico\ninicio\ndim(v, 100000)\nimprimir(alen(v))\nfin\n");
    EXPECT_EQ(zq("v.zq").out, "100000");
    // Under the smallest budget --memory accepts, the 100,000 cells that fit by default are
    // refused.
    const RunResult tight = zq("--memory 1 v.zq");
    EXPECT_EQ(tight.status, 1);
    EXPECT_EQ(tight.out, "\n\nError de ejecucion (linea=3): No hay suficiente memoria");
}

// Standard input a regular file: a redirection and the way back read none of it again,
// whether the runner reads it itself or converts it from UTF-8.
TEST_F(Cli, ComingBackToStandardInputGoesOnWhereItWas) {
    write("otro.txt", "7\n");
    // The program reads 10 from stdin, switches to otro.txt and reads 7, then goes back with ""
    // and reads on from 20.
    write("p.zq",
          "var a, s, x : numerico\n  ok : logico\ninicio\n  leer(a)\n"
          "  ok = set_stdin(\"otro.txt\")\n  leer(s)\n  ok = set_stdin(\"\")\n"
          "  mientras (not eof()) {\n    leer(x)\n    imprimir(x, \" \")\n  }\n"
          "  imprimir(\"| \", a, \" \", s)\nfin\n");
    for (const char* locale : {"C", "C.UTF-8"}) {
        const RunResult r = zq("p.zq", "10\n20\n30\n", locale);
        EXPECT_EQ(r.status, 0) << locale << r.err;
        // The trailing 0 comes from the last leer after 30, made before eof() reports the end. It
        // appears the same way in both locales.
        EXPECT_EQ(r.out, "20 30 0 | 10 7") << locale;
    }
}

}  // namespace
