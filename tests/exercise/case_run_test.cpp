// Programs checked in the sandbox, in this process: what a case may do inside its own folder,
// and that nothing of one case reaches the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "exercise/exercise_reader.h"
#include "exercise/program_check.h"

namespace {

// The reading is only EXPECTed, so the checking still runs when the text is malformed. Each
// reported result is stored at its case's index, so the vector follows the exercise's order of
// cases.
std::vector<CaseResult> check(const std::string& source, const std::string& exercise) {
    Exercise ex;
    ExerciseError err;
    EXPECT_TRUE(read_exercise(exercise, &ex, &err)) << err.message;
    std::vector<CaseResult> results(ex.cases.size());
    check_program("p.zq", source, ex, [&](std::size_t i, const CaseResult& r) { results[i] = r; });
    return results;
}

// A temporary folder of this test's own, as the system's for the cases: other tests running
// at the same time make and remove case folders in the shared one.
struct PrivateTemp {
    // mkdtemp replaces the trailing XXXXXX in place, which is why dir.data() is passed as a
    // writable buffer.
    std::string dir = (std::filesystem::temp_directory_path() / "zq-prueba-XXXXXX").string();
    std::string saved;
    bool had = false;
    PrivateTemp() {
        // Remembers whether TMPDIR was set, so that the destructor can either restore the old
        // value or unset it.
        if (const char* t = std::getenv("TMPDIR")) had = true, saved = t;
        EXPECT_NE(mkdtemp(dir.data()), nullptr);
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~PrivateTemp() {
        // TMPDIR is restored before the folder is removed, so no later lookup of the temp path
        // points at a folder that is gone.
        had ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Lists the entries of the current temp directory whose names start with "zq-caso-". An rfind at
// position 0 is a prefix test.
std::set<std::string> case_folders() {
    std::set<std::string> found;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        if (e.path().filename().string().rfind("zq-caso-", 0) == 0) found.insert(e.path());
    return found;
}

TEST(CaseRun, PlainNamesRedirectInsideAFolderOfTheCaseRemovedAfterwards) {
    // Each case writes a file and reads it back; the second would read the first's line
    // twice if the folder were shared.
    const std::string source =
        "programa p\n"
        "var s : cadena\n"
        "inicio\n"
        "  si (set_stdin(\"datos.txt\")) { imprimir(\"ya estaba\\n\") }\n"
        "  set_stdout(\"datos.txt\", \"a\")\n"
        "  imprimir(\"linea\\n\")\n"
        "  set_stdout(\"\", \"\")\n"
        "  set_stdin(\"datos.txt\")\n"
        "  leer(s)\n"
        "  imprimir(s, \"\\n\")\n"
        "fin\n";
    // Constructed before check, so the cases make their folders inside the private one, and
    // case_folders afterwards sees only this test's folders.
    const PrivateTemp temp;
    const auto results =
        check(source, "== ejercicio T\n== caso a\n-- salida\nlinea\n== caso b\n-- salida\nlinea\n");
    for (const CaseResult& r : results) {
        EXPECT_EQ(r.verdict, Verdict::correcto) << r.output << r.message;
        EXPECT_EQ(r.output, "linea\n");
    }
    // Once check returns, no case folder may remain.
    EXPECT_TRUE(case_folders().empty());
}

TEST(CaseRun, RandomStartsAlikeInEveryCase) {
    const std::string source =
        "programa p\ninicio\n  imprimir(random(1000000), \" \", random(1000000), \"\\n\")\nfin\n";
    const auto results = check(source,
                               "== ejercicio T\n== caso a\n-- salida\n== caso b\n-- salida\n"
                               "== caso c\n-- salida\n");
    // Each case prints two random numbers. Identical output in all three cases shows that the
    // generator starts the same way for each case.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_NE(results[0].output, "");
    EXPECT_EQ(results[1].output, results[0].output);
    EXPECT_EQ(results[2].output, results[0].output);
}

TEST(CaseRun, InputAndArgumentsAreThoseOfTheCase) {
    const std::string source =
        "programa p\nvar n : numerico\ninicio\n"
        "  leer(n)\n"
        "  imprimir(pcount(), \" \", paramval(1), \" \", n * 2, \" \", eof(), \"\\n\")\n"
        "fin\n";
    // Case a gives input 21 and two arguments, so it prints 2, uno, 42 and NO. Case b has neither,
    // so it prints 0, an empty paramval(1), 0 and SI. The two spaces in "0  0" surround that empty
    // value.
    const auto results = check(source,
                               "== ejercicio T\n"
                               "== caso a\n-- entrada\n21\n-- argumentos\nuno dos\n\n-- salida\n"
                               "2 uno dos 42 NO\n"
                               "== caso b\n-- salida\n0  0 SI\n");
    for (const CaseResult& r : results) EXPECT_EQ(r.verdict, Verdict::correcto) << r.output;
}

TEST(CaseRun, TheMemoryOptionBoundsTheCase) {
    const std::string source =
        "programa p\nvar v : vector [*] numerico\ninicio\n  dim(v, 2000000)\n"
        "  imprimir(\"ok\\n\")\nfin\n";
    const auto tight = check(source,
                             "== ejercicio T\n== opciones\nmemoria 16\n== caso a\n"
                             "-- salida\nok\n");
    EXPECT_EQ(tight[0].verdict, Verdict::error_de_ejecucion);
    EXPECT_EQ(tight[0].message, "No hay suficiente memoria");
    EXPECT_EQ(tight[0].line, 4);
    const auto room = check(source,
                            "== ejercicio T\n== opciones\nmemoria 64\n== caso a\n"
                            "-- salida\nok\n");
    EXPECT_EQ(room[0].verdict, Verdict::correcto) << room[0].message;
}

TEST(CaseRun, ACancelledCheckingTellsNoMoreCases) {
    Exercise ex;
    ExerciseError err;
    ASSERT_TRUE(
        read_exercise("== ejercicio T\n== opciones\npasos 1000000000000\nsegundos 600\n"
                      "== caso a\n-- salida\n== caso b\n-- salida\n",
                      &ex, &err));
    // Cancellation is already requested when the call starts. check_program must return false and
    // tell no case. The limits are set high, so the endless loop would not end by them during the
    // test.
    std::atomic<bool> cancel{true};
    int told = 0;
    EXPECT_FALSE(check_program(
        "p.zq", "programa p\ninicio\n mientras (1 == 1) { }\nfin\n", ex,
        [&](std::size_t, const CaseResult&) { ++told; }, &cancel));
    EXPECT_EQ(told, 0);
}

}  // namespace
