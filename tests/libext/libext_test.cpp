// Programs that declare the test library with libext, run through zq: results, and the
// run-time errors of a library or a routine that is not there, or a routine that fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/compiler/test_support.h"

namespace {

// Declarations of the library's routines, after a libext line.
const char* kRoutines =
    "  suma(a, b : numerico) retorna numerico\n"
    "  saludo(nombre : cadena) retorna cadena\n"
    "  raiz(x : numerico) retorna numerico\n";

class Libext : public testing::Test {
  protected:
    void SetUp() override {
        char temp[] = "/tmp/zqlibXXXXXX";
        ASSERT_NE(mkdtemp(temp), nullptr);
        dir = temp;
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

    // Runs a program whose declarations are decl and whose body is body.
    RunResult run(const std::string& decl, const std::string& body) {
        std::ofstream(dir + "/p.zq") << decl << "inicio\n" << body << "fin\n";
        return run_zq("p.zq", "", "C", dir);
    }

    std::string dir;
};

TEST_F(Libext, RoutinesOfALibraryNamedByItsFileOrByItsOwnName) {
    const std::string body =
        "  imprimir(suma(2, 3.5), \" \", saludo(\"ana\"), \" \", raiz(16), \"\\n\")\n"
        "  suma(1, 1)\n"
        "  imprimir(saludo(saludo(\"\")), \"\\n\")\n";
    const std::string expected = "5.5 hola, ana 4\nhola, hola, \n";
    const RunResult byFile =
        run(std::string("libext prueba (\"") + ZQ_PRUEBA_LIB + "\")\n" + kRoutines, body);
    EXPECT_EQ(byFile.status, 0) << byFile.out << byFile.err;
    EXPECT_EQ(byFile.out, expected);

    // Without a file name the library's own name is the file, found as the loader finds any.
    ASSERT_EQ(symlink(ZQ_PRUEBA_LIB, (dir + "/prueba").c_str()), 0);
    setenv("LD_LIBRARY_PATH", dir.c_str(), 1);
    const RunResult byName = run(std::string("libext prueba\n") + kRoutines, body);
    unsetenv("LD_LIBRARY_PATH");
    EXPECT_EQ(byName.status, 0) << byName.out << byName.err;
    EXPECT_EQ(byName.out, expected);
}

TEST_F(Libext, MissingLibrariesAndRoutinesAndFailingRoutinesAreRunTimeErrors) {
    const std::string lib = std::string("libext prueba (\"") + ZQ_PRUEBA_LIB + "\")\n";
    const struct {
        std::string decl, body, out;
    } cases[] = {
        {"libext nada (\"" + dir + "/nada.so\")\n  f()\n", "  f()\n",
         "\n\nError de ejecucion: No se pudo enlazar libreria externa"},
        {lib + "  resta(a, b : numerico) retorna numerico\n", "  imprimir(resta(1, 2))\n",
         "\n\nError de ejecucion: Subrutina externa no existe"},
        {lib + kRoutines,
         "  imprimir(\"antes\\n\")\n  imprimir(raiz(-1))\n  imprimir(\"despues\")\n",
         "antes\n\n\nError de ejecucion (linea=7): Durante calculo matematico"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.decl, c.body);
        EXPECT_EQ(r.status, 1) << c.decl;
        EXPECT_EQ(r.out, c.out) << c.decl;
    }
}

}  // namespace
