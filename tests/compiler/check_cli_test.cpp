// zq --comprobar: a class's submissions checked against an exercise, each result as the
// terminal, the grade sheet and the JUnit report give it, and the exit statuses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/compiler/test_support.h"

namespace {

// The exercise has one visible case and one hidden case. The visible case reads 2 and 3 and
// expects "Suma: 5". The hidden case has no input and expects "Suma: 0". The "pasos 2000000"
// option is the step limit that bucle.zq's expected detail quotes.
const char* kExercise =
    "== ejercicio Suma\n"
    "Sume los números de la entrada.\n"
    "== caso Dos números\n"
    "-- entrada\n"
    "2\n"
    "3\n"
    "-- salida\n"
    "Suma: 5\n"
    "== caso oculto Vacía\n"
    "-- salida\n"
    "Suma: 0\n"
    "== opciones\n"
    "pasos 2000000\n";

// Reads numbers to the end of the input and prints what print_sum prints.
std::string summing(const std::string& decl, const std::string& print_sum) {
    // decl goes between the program line and the var line, and every call here passes "". With no
    // input the loop never runs and s is printed unchanged, so a program that passes the visible
    // case also prints "Suma: 0" for the hidden one.
    return "programa p\n" + decl +
           "var n, s : numerico\n"
           "inicio\n"
           "  mientras (not eof()) {\n"
           "    leer(n)\n"
           "    s = s + n\n"
           "  }\n" +
           print_sum + "fin\n";
}

std::string body(const std::string& statements) {
    return "programa p\ninicio\n" + statements + "fin\n";
}

// One program under test, with what the terminal must print for its two cases.
struct Submission {
    const char* file;
    std::string source;
    const char* shown;   // the visible case's result, with its detail
    const char* hidden;  // the hidden case's word
};

std::vector<Submission> submissions() {
    return {
        {"bien.zq", summing("", "  imprimir(\"Suma: \", s, \"\\n\")\n"), "correcto", "correcto"},
        {"mal.zq", summing("", "  imprimir(\"Suma: \", s + 1, \"\\n\")\n"),
         "incorrecto (línea 1: se esperaba \"Suma: 5\", se obtuvo \"Suma: 6\")", "incorrecto"},
        {"blancos.zq", summing("", "  imprimir(\"Suma: \", s, \"   \\n\\n\")\n"), "correcto",
         "correcto"},
        {"sin_salto.zq", summing("", "  imprimir(\"Suma: \", s)\n"), "correcto", "correcto"},
        {"no_compila.zq", body("  imprimir(x)\n"),
         "no compila (no_compila.zq:3:12: error: `x' no está definido)", "no compila"},
        {"bucle.zq", body("  mientras (1 == 1) { }\n"), "límite de pasos (más de 2000000 pasos)",
         "límite de pasos"},
        {"recursion.zq",
         "programa p\ninicio\n  f(1)\nfin\n"
         "subrutina f(n : numerico)\ninicio\n  f(n + 1)\nfin\n",
         "error de ejecución (línea 7: No hay suficiente memoria)", "error de ejecución"},
        {"enorme.zq",
         body("  mientras (1 == 1) { imprimir(\"0123456789012345678901234567890123456789\") }\n"),
         "salida demasiado larga (la salida pasó de 4096 bytes)", "salida demasiado larga"},
        {"comando.zq", body("  runcmd(\"echo hola > marca\")\n  imprimir(\"Suma: 5\\n\")\n"),
         "no permitido (línea 3: runcmd: al comprobar un ejercicio no se ejecutan comandos)",
         "no permitido"},
        {"biblioteca.zq",
         std::string("programa p\nlibext prueba (\"") + ZQ_PRUEBA_LIB +
             "\")\n  suma(a, b : numerico) retorna numerico\ninicio\n"
             "  imprimir(\"Suma: \", suma(2, 3), \"\\n\")\nfin\n",
         "no permitido (libext: al comprobar un ejercicio no se cargan bibliotecas "
         "externas)",
         "no permitido"},
        {"notas.zq", body("  set_stdout(\"/home/profe/notas.csv\", \"w\")\n"),
         "no permitido (línea 3: set_stdout(\"/home/profe/notas.csv\"): al comprobar solo se "
         "admiten nombres de archivo simples, sin '/' ni '..')",
         "no permitido"},
        {"secreto.zq", body("  set_stdin(\"../secreto\")\n"),
         "no permitido (línea 3: set_stdin(\"../secreto\"): al comprobar solo se admiten "
         "nombres de archivo simples, sin '/' ni '..')",
         "no permitido"},
    };
}

// A small CSV reader: fields separated by commas, quoted with '"' where they must be.
std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
    // rows starts with one empty row. A newline pushes the current field and opens a new row, so
    // text ending in '\n' leaves an empty last row, which the code drops at the end. A field is
    // stored only when a comma or newline follows it, so each row must end in '\n'. For example,
    // a,"b,""c""" followed by a newline yields one row: a and b,"c".
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// The JUnit report as a real XML parser reads it: one line per suite and per test case.
std::string junit_outline(const std::string& path) {
    // Python's print separates its arguments with spaces. A passing case therefore prints " case
    // NAME | ok | " with a trailing space, which the expected outline reproduces by appending an
    // empty detail.
    const std::string script =
        "import sys, xml.etree.ElementTree as ET\n"
        "root = ET.parse(sys.argv[1]).getroot()\n"
        "print(root.tag, root.get('tests'), root.get('failures'))\n"
        "for s in root.iter('testsuite'):\n"
        "    print('suite', s.get('name'), s.get('tests'), s.get('failures'))\n"
        "    for c in s.iter('testcase'):\n"
        "        f = c.find('failure')\n"
        "        print(' case', c.get('name'), '|', f.get('type') if f is not None else 'ok',\n"
        "              '|', f.text if f is not None else '')\n";
    char temp[] = "/tmp/zqjunitXXXXXX";
    // If no directory can be made, the empty result fails the comparison rather than the test
    // crashing.
    if (!mkdtemp(temp)) return "";
    const std::string dir = temp;
    std::ofstream(dir + "/outline.py") << script;
    // stderr goes to the same file as stdout, so a Python traceback shows up in the failed
    // comparison.
    const std::string cmd = "python3 " + dir + "/outline.py " + path + " >" + dir + "/out 2>&1";
    std::system(cmd.c_str());
    const std::string out = read_file(dir + "/out");
    std::system(("rm -rf " + dir).c_str());
    return out;
}

// Each test gets its own temporary directory. zq runs there under C.UTF-8, so every file name in
// the arguments is relative to it.
class Check : public testing::Test {
  protected:
    void SetUp() override {
        char temp[] = "/tmp/zqcheckXXXXXX";
        ASSERT_NE(mkdtemp(temp), nullptr);
        dir = temp;
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    RunResult zq(const std::string& args) { return run_zq(args, "", "C.UTF-8", dir); }

    std::string dir;
};

TEST_F(Check, EverySubmissionGetsItsResultOnTheTerminalTheSheetAndTheReport) {
    const std::vector<Submission> subs = submissions();
    write("suma.zqt", kExercise);
    std::string programs;
    for (const Submission& s : subs) {
        write(s.file, s.source);
        programs += std::string(" ") + s.file;
    }
    const RunResult r =
        zq("--comprobar suma.zqt" + programs + " --csv notas.csv --junit j.xml -j 3");
    // The status is 1 because at least one program failed a case. A run where all pass exits 0, as
    // the next test shows.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "");

    std::string expected;
    for (const Submission& s : subs) {
        const bool right = std::string(s.shown) == "correcto";
        expected += std::string(s.file) + ": Dos números: " + s.shown + "\n";
        expected += std::string(s.file) + ": Vacía: " + s.hidden + "\n";
        // Since each program passes both cases or neither, the count is always 2 or 0.
        expected += std::string(s.file) + ": " + (right ? "2" : "0") + " de 2 casos correctos\n";
    }
    EXPECT_EQ(r.out, expected);
    // The command the program asked for never ran.
    EXPECT_NE(access((dir + "/marca").c_str(), F_OK), 0);

    const auto rows = parse_csv(read_file(dir + "/notas.csv"));
    // The sheet has a header plus one row per program.
    ASSERT_EQ(rows.size(), subs.size() + 1);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"programa", "correctos", "casos", "Dos números", "Vacía"}));
    for (std::size_t i = 0; i < subs.size(); ++i) {
        const Submission& s = subs[i];
        const std::string shown = s.shown;
        // The sheet keeps only the word before " (". For mal.zq that is "incorrecto".
        const std::string word = shown.substr(0, shown.find(" ("));
        const bool right = word == "correcto";
        EXPECT_EQ(rows[i + 1],
                  (std::vector<std::string>{s.file, right ? "2" : "0", "2", word, s.hidden}));
    }

    // 12 programs with 2 cases each make 24 tests. The 9 failing programs with 2 failures each
    // make 18.
    std::string outline = "testsuites 24 18\n";
    for (const Submission& s : subs) {
        const std::string shown = s.shown;
        const bool right = shown == "correcto";
        const std::size_t open = shown.find(" (");
        const std::string word = shown.substr(0, open);
        // The detail drops " (" and the final ")". For mal.zq, open is 10, so substr(12, size -
        // 13) keeps "línea 1: ... \"Suma: 6\"".
        const std::string detail =
            open == std::string::npos ? "" : shown.substr(open + 2, shown.size() - open - 3);
        outline += std::string("suite ") + s.file + " 2 " + (right ? "0" : "2") + "\n";
        outline += " case Dos números | " + (right ? "ok" : word) + " | " + detail + "\n";
        // The report is the teacher's: a hidden case's detail is there too.
        outline += std::string(" case Vacía | ") + (right ? "ok" : s.hidden) + " | ";
        // A failing hidden case repeats the visible case's detail. The exception is mal.zq, whose
        // hidden run has no input: s is 0 and it prints s + 1, giving "Suma: 1" against "Suma: 0".
        if (!right && s.file != std::string("mal.zq")) outline += detail;
        if (s.file == std::string("mal.zq"))
            outline += "línea 1: se esperaba \"Suma: 0\", se obtuvo \"Suma: 1\"";
        outline += "\n";
    }
    EXPECT_EQ(junit_outline(dir + "/j.xml"), outline);
}

TEST_F(Check, ExitStatusesAndMalformedExercises) {
    write("suma.zqt", kExercise);
    write("bien.zq", submissions()[0].source);
    write("roto.zqt", "== ejercicio Suma\n== caso a\n-- entrada\n1\n");
    const struct {
        std::string args;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {"--comprobar suma.zqt bien.zq", 0,
         "bien.zq: Dos números: correcto\nbien.zq: Vacía: correcto\n"
         "bien.zq: 2 de 2 casos correctos\n",
         ""},
        {"--comprobar roto.zqt bien.zq", 3, "",
         "zq: roto.zqt:2: el caso 'a' no tiene '-- salida'\n"},
        {"--comprobar nada.zqt bien.zq", 3, "",
         "zq: no se puede leer `nada.zqt': No such file or directory\n"},
        {"--comprobar suma.zqt", 3, "", "zq: falta al menos un programa\n"},
        {"--comprobar", 3, "", "zq: falta el ejercicio\n"},
        {"--comprobar suma.zqt bien.zq -j 0", 3, "", "zq: -j debe ser un entero entre 1 y 256\n"},
        {"--comprobar suma.zqt bien.zq --csv", 3, "", "zq: falta el valor de --csv\n"},
        {"--comprobar suma.zqt bien.zq --pdf x", 3, "", "zq: opción desconocida `--pdf'\n"},
        {"--comprobar suma.zqt bien.zq --csv no/existe/notas.csv", 3,
         "bien.zq: Dos números: correcto\nbien.zq: Vacía: correcto\n"
         "bien.zq: 2 de 2 casos correctos\n",
         "zq: no se puede escribir `no/existe/notas.csv': No such file or directory\n"},
    };
    // Status 3 marks an unusable exercise or bad options. In the last case the programs are still
    // checked and printed before the unwritable sheet turns the status into 3.
    for (const auto& c : cases) {
        const RunResult r = zq(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        // Only stderr's first line is compared. With no newline, find gives npos, npos + 1 wraps
        // to 0, and the compared text is "", matching the cases that expect an empty err.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.err) << c.args;
    }
}

TEST_F(Check, ACaseThatRunsTooLongEndsAtItsTimeLimit) {
    // The step limit of 10^12 keeps the step count from ending the endless loop first, so the
    // one-second limit is what stops it.
    write("lento.zqt",
          "== ejercicio Lento\n== opciones\npasos 1000000000000\nsegundos 1\n"
          "== caso a\n-- salida\nlisto\n");
    write("bucle.zq", body("  mientras (1 == 1) { }\n"));
    const RunResult r = zq("--comprobar lento.zqt bucle.zq");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.out,
        "bucle.zq: a: límite de tiempo (más de 1 segundos)\nbucle.zq: 0 de 1 casos correctos\n");
}

// The processes zq started, by their parent's id.
std::vector<pid_t> children_of(pid_t parent) {
    // Scans /proc for processes whose parent is the given one.
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The command name in stat is in parentheses and may itself contain spaces or ')'. Parsing
        // therefore starts after the last ')', and close + 2 skips ") ". The next two fields are
        // the state and the parent id.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state;
        pid_t ppid = 0;
        rest >> state >> ppid;
        // Zombies are skipped, so a killed but unreaped child no longer counts.
        if (ppid == parent && state != 'Z') found.push_back(std::stoi(name));
    }
    return found;
}

// A process that checks a program dies under it (here killed from outside, as the system
// ends a process that a crash or its memory brings down): that program's cases say so, and the next
// program is checked as ever.
TEST_F(Check, AProcessThatDiesCostsOnlyItsOwnProgramsResults) {
    // Both cases have a 600-second limit and a huge step budget, so bucle.zq keeps running until
    // its process is killed.
    write("lento.zqt",
          "== ejercicio Lento\n== opciones\npasos 1000000000000\nsegundos 600\n"
          "== caso a\n-- salida\nhola\n== caso b\n-- salida\nhola\n");
    write("bucle.zq", body("  mientras (1 == 1) { }\n"));
    write("bien.zq", body("  imprimir(\"hola\\n\")\n"));
    // exec replaces the shell with zq, so the forked pid is zq's own and children_of(zq) finds its
    // checking processes. -j 1 keeps to one checking process at a time.
    const std::string cmd = "cd '" + dir + "' && exec env LC_ALL=C.UTF-8 " + zq_binary() +
                            " --comprobar lento.zqt bucle.zq bien.zq -j 1 >out 2>err";
    const pid_t zq = fork();
    ASSERT_GE(zq, 0);
    if (zq == 0) {
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        // This is reached only if execl fails.
        _exit(127);
    }
    // Whatever fails below, no zq is left running its endless case.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } reaper{zq};
    std::vector<pid_t> checking;
    // The loop polls every 10 ms, up to 500 times (about 5 s), for the first checking process to
    // appear.
    for (int tries = 0; tries < 500 && checking.empty(); ++tries) {
        usleep(10000);
        checking = children_of(zq);
    }
    ASSERT_EQ(checking.size(), 1u);
    // SIGKILL is signal 9, which the expected message names.
    kill(checking[0], SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(zq, &status, 0), zq);
    // zq is already reaped, so clearing pid keeps the destructor from signalling a pid that may
    // have been reused.
    reaper.pid = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    const std::string lost =
        "error de ejecución (el proceso que lo ejecutaba terminó por la señal 9 (Killed))\n";
    // Both of bucle.zq's cases carry the loss, so one process ran all of that program's cases.
    // bien.zq is then checked in full.
    EXPECT_EQ(read_file(dir + "/out"), "bucle.zq: a: " + lost + "bucle.zq: b: " + lost +
                                           "bucle.zq: 0 de 2 casos correctos\n"
                                           "bien.zq: a: correcto\nbien.zq: b: correcto\n"
                                           "bien.zq: 2 de 2 casos correctos\n");
}

// Every exercise under examples/ejercicios is passed whole by its reference solution, the
// program of the same name beside it.
TEST(ExampleExercises, EachReferenceSolutionPassesItsExercise) {
    const std::string folder = source_dir() + "/examples/ejercicios";
    int exercises = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".zqt") continue;
        ++exercises;
        const std::string name = entry.path().stem().string();
        const RunResult r =
            run_zq("--comprobar " + name + ".zqt " + name + ".zq", "", "C.UTF-8", folder);
        // Only the status and the presence of a result line are checked, not each case's wording.
        EXPECT_EQ(r.status, 0) << name << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find(name + ".zq: "), std::string::npos) << name;
    }
    // This keeps a folder with no .zqt files from passing the test vacuously.
    EXPECT_GE(exercises, 3);
}

}  // namespace
