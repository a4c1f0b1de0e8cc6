/*
 * Entry point of the command-line tool. zq_main hands --comprobar to the checker; otherwise
 * parseOptions fills Options and the memory budget is set. A .zqx file is loaded into the machine,
 * while anything else is read, converted to Latin-1 and compiled, with the first compile error
 * shown with a caret under its column. With -c the object file is written and the process exits at
 * once. Otherwise run connects UTF-8 standard streams on a UTF-8 terminal, passes the program's
 * arguments, and executes directly or under a trace. Each step returns -1 to go on, or the exit
 * status to stop with.
 */
#include "cli/runner.h"

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/source_encoding.h"
#include "util/text_encoding.h"
#include "cli/check_command.h"
#include "cli/console.h"
#include "cli/trace_runner.h"
#include "cli/utf8_stdio.h"
#include "compiler/load_names.h"
#include "compiler/tablemgr.h"
#include "compiler/zqerrorinfo.h"
#include "compiler/zqparser_text.h"
#include "lang/memory_budget.h"
#include "lang/zqexec.h"
#include "lang/zqx_disk.h"

namespace {

// The environment's own limits, so a program behaves alike in both.
constexpr int kDefaultCode = 9000;
constexpr int kDefaultStack = 9000;
// MiB of arrays and strings a run may hold: up to a tebibyte.
constexpr int kMaxMemoryMiB = 1 << 20;

struct Options {
    bool compileOnly = false;
    int codeSize = kDefaultCode;
    int stackSize = kDefaultStack;
    // The default budget is given in bytes and shifted down to MiB here.
    int memoryMiB = static_cast<int>(ZQ_DEFAULT_MEMORY_BUDGET >> 20);
    const char* program = nullptr;
    std::vector<const char*> args;
    TraceOptions trace;
};

const char* kUsage =
    "Uso: zq [opciones] PROGRAMA.zq [ARGUMENTO...]\n"
    "     zq [opciones] PROGRAMA.zqx [ARGUMENTO...]\n"
    "     zq -c [opciones] PROGRAMA.zq\n"
    "     zq [--break LINEA]... [--watch EXPR]... --trace ARCHIVO PROGRAMA.zq [ARGUMENTO...]\n"
    "     zq --comprobar EJERCICIO.zqt PROGRAMA.zq... [--csv NOTAS.csv] [--junit INFORME.xml] "
    "[-j N]\n";

const char* kHelp =
    "Compila un programa ZQ con informaci\xf3n de l\xed"
    "neas y lo ejecuta; la entrada y la "
    "salida\nest\xe1ndar son las del programa, y los ARGUMENTOs son los suyos (pcount, "
    "paramval).\n\n"
    "Opciones:\n"
    "  -c          solo compila y escribe PROGRAMA.zqx junto al fuente\n"
    "  --code N    capacidad del c\xf3"
    "digo en instrucciones (por omisi\xf3n 9000, hasta "
    "100000)\n"
    "  --stack N   celdas de la pila (por omisi\xf3n 9000, de 500 a 1000000)\n"
    "  --memory N  MiB para los arreglos y cadenas del programa (por omisi\xf3n 1024, hasta\n"
    "              1048576); al pasarlos termina con \"No hay suficiente memoria\"\n"
    "  --trace ARCHIVO  ejecuta pausando como el depurador y escribe en ARCHIVO (UTF-8,\n"
    "                   separado por tabuladores) la fila `L\xednea' con las expresiones,\n"
    "                   luego, en cada pausa, la l\xednea y el resultado de cada una y,\n"
    "                   tras un error de ejecuci\xf3n, su l\xednea y su mensaje\n"
    "  --break LINEA    pausa en esa l\xednea, que debe tener c\xf3"
    "digo (se repite); sin\n"
    "                   --break, en todas\n"
    "  --watch EXPR     expresi\xf3n que se eval\xfa"
    "a en cada pausa (se repite)\n"
    "  --comprobar EJERCICIO.zqt PROGRAMA.zq...\n"
    "                   comprueba cada programa con los casos del ejercicio, cada uno\n"
    "                   aislado; --csv escribe la planilla de notas, --junit el informe\n"
    "                   JUnit, -j N comprueba N programas a la vez\n"
    "  --help      muestra esta ayuda\n"
    "  --version   muestra la versi\xf3n\n\n"
    "Estado de salida: 0 fin normal, 1 error de ejecuci\xf3n, 2 error de compilaci\xf3n,\n"
    "3 error de uso o de archivo; con --comprobar: 0 todos los casos correctos, 1 alguno no.\n";

int usageError(const Console& con, const std::string& message) {
    con.print(stderr, "zq: " + message + "\n" + kUsage);
    return zq_USAGE_ERROR;
}

// Only a whole decimal number from low to high is accepted. "", "12a" and out-of-range values fail
// and leave value untouched.
bool parseLimit(const char* text, int low, int high, int* value) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (!text[0] || *end || n < low || n > high) return false;
    *value = static_cast<int>(n);
    return true;
}

// Device and inode are compared, so two paths that reach the same file through links or different
// spellings match. A path that does not exist never matches.
bool sameFile(const char* a, const char* b) {
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The trace needs the names of the program's variables, which only a compilation has.
int checkTrace(const Console& con, const Options& o) {
    // Without --trace, --break and --watch have nothing to act on, so they are refused rather than
    // ignored.
    if (o.trace.file.empty()) {
        if (o.trace.lines.empty() && o.trace.watches.empty()) return -1;
        return usageError(con, "--break y --watch requieren --trace");
    }
    if (o.compileOnly) return usageError(con, "-c no admite --trace");
    const std::string program = o.program;
    if (program.size() >= 4 && program.compare(program.size() - 4, 4, ".zqx") == 0) {
        return usageError(con,
                          "--trace requiere el programa fuente (.zq): un archivo objeto no "
                          "guarda los nombres de las variables");
    }
    // The trace file is opened for writing, so it must not be the source it is to run.
    if (sameFile(o.trace.file.c_str(), o.program)) {
        return usageError(con, "el archivo de la traza no puede ser el programa");
    }
    return -1;
}

// Returns -1 when the command line is complete, else the status to exit with.
int parseOptions(const Console& con, int argc, char** argv, Options* o) {
    int i = 1;
    // Options end at the first argument that does not start with '-'. That argument is the
    // program, and everything after it, even text starting with '-', belongs to the program.
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string opt = argv[i];
        // --help and --version print and return 0 at once, whatever else follows them.
        if (opt == "--help") {
            con.print(stdout, std::string(kUsage) + kHelp);
            return zq_OK;
        }
        if (opt == "--version") {
            con.print(stdout, "zq (ZQE) " ZQE_VERSION ", archivos objeto versi\xf3n " +
                                  std::string(ZQX_VERSION) + "\n");
            return zq_OK;
        }
        if (opt == "-c") {
            o->compileOnly = true;
            continue;
        }
        if (opt == "--code" || opt == "--stack") {
            const bool codeOpt = opt == "--code";
            if (i + 1 >= argc) return usageError(con, "falta el valor de " + opt);
            const bool ok = codeOpt ? parseLimit(argv[++i], 1, ZQCODE_MAX_INSTS, &o->codeSize)
                                    : parseLimit(argv[++i], RTSTACK_MIN_CELLS, RTSTACK_MAX_CELLS,
                                                 &o->stackSize);
            if (!ok) {
                return usageError(con, codeOpt ? "--code debe ser un entero entre 1 y 100000"
                                               : "--stack debe ser un entero entre 500 y 1000000");
            }
            continue;
        }
        if (opt == "--trace" || opt == "--break" || opt == "--watch") {
            if (i + 1 >= argc) return usageError(con, "falta el valor de " + opt);
            const char* value = argv[++i];
            int line = 0;
            if (opt == "--trace") {
                o->trace.file = value;
            } else if (opt == "--watch") {
                o->trace.watches.push_back(con.fromUser(value));
            } else if (parseLimit(value, 1, 0x7fffffff, &line)) {
                o->trace.lines.insert(line);
            } else {
                return usageError(con,
                                  "--break debe ser un n\xfamero de l\xednea (entero positivo)");
            }
            continue;
        }
        if (opt == "--memory") {
            if (i + 1 >= argc) return usageError(con, "falta el valor de " + opt);
            if (!parseLimit(argv[++i], 1, kMaxMemoryMiB, &o->memoryMiB))
                return usageError(con, "--memory debe ser un entero entre 1 y 1048576");
            continue;
        }
        return usageError(con, "opci\xf3n desconocida `" + opt + "'");
    }
    if (i >= argc) return usageError(con, "falta el programa");
    o->program = argv[i++];
    for (; i < argc; ++i) o->args.push_back(argv[i]);
    if (o->compileOnly && !o->args.empty()) {
        return usageError(con, "-c no admite argumentos para el programa");
    }
    // The trace checks run last, once every option and the program are known.
    return checkTrace(con, *o);
}

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Read into room for the whole file, so that a large source is neither regrown nor copied.
// What cannot be read after the file opened is left out, as a stream reading it would.
bool readFile(const Console& con, const char* path, std::string* text) {
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        con.print(stderr, std::string("zq: no se puede leer `") + path +
                              "': " + std::strerror(errno) + "\n");
        return false;
    }
    struct stat st;
    std::string all;
    if (fstat(fileno(f), &st) == 0 && st.st_size > 0) all.reserve(static_cast<size_t>(st.st_size));
    char chunk[1 << 16];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) all.append(chunk, n);
    std::fclose(f);
    *text = std::move(all);
    return true;
}

std::string sourceLine(const std::string& text, int line) {
    size_t start = 0;
    for (int n = 1; n < line && start != std::string::npos; ++n) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos || start > text.size()) return "";
    // When no newline follows, find returns npos and substr takes the rest of the text.
    return text.substr(start, text.find('\n', start) - start);
}

// "FILE:LINE:COL: nota: NOTE", the line that follows an error's when it has a note.
std::string noteLine(const char* program, int line, int col, const std::string& note) {
    if (note.empty()) return "";
    return std::string(program) + ":" + std::to_string(line) + ":" + std::to_string(col) +
           ": nota: " + note + "\n";
}

// "FILE:LINE:COL: error: MESSAGE", its note, then the line and a caret under the column.
void reportCompileError(const Console& con, const char* program, const std::string& text,
                        const ZQErrorInfo& e) {
    const int line = e.getLineNumber();
    const int col = e.getColNumber();
    const char* message = e.getMessage();
    const char* source = e.getSourceWithError();
    // The compiler's own copy of the line is preferred; when it has none, the line is cut from the
    // text.
    std::string shownLine = source ? source : sourceLine(text, line);
    while (!shownLine.empty() && (shownLine.back() == '\n' || shownLine.back() == '\r')) {
        shownLine.pop_back();
    }
    std::string caret;
    // Tabs in the line are copied into the caret's padding, so the caret lines up wherever the
    // terminal expands them. Past the line's end, spaces continue to the column: column 3 under
    // "\tx" gives a tab, a space, then "^".
    for (int i = 0; i + 1 < col && i < static_cast<int>(shownLine.size()); ++i) {
        caret += shownLine[static_cast<size_t>(i)] == '\t' ? '\t' : ' ';
    }
    while (static_cast<int>(caret.size()) + 1 < col) caret += ' ';
    con.print(stderr, compile_error_heading(program, line, col, message) + "\n" +
                          noteLine(program, line, col, e.getNote()) + shownLine + "\n" + caret +
                          "^\n");
}

// A source file in UTF-8 is taken to Latin-1; any other file already is Latin-1.
bool sourceToLatin1(const Console& con, const char* program, std::string* text) {
    EncodingProblem p;
    if (text_to_latin1(text, &p)) return true;
    con.print(
        stderr,
        compile_error_heading(program, p.line, p.column, unicode_char_message(p.code)) + "\n");
    // The source line is shown as the user wrote it.
    std::fwrite(p.as_written.data(), 1, p.as_written.size(), stderr);
    // column - 1 spaces put the caret under the column of the character that could not be
    // converted.
    std::fprintf(stderr, "\n%s^\n", std::string(static_cast<size_t>(p.column - 1), ' ').c_str());
    return false;
}

int compileSource(const Console& con, const Options& o, ZQExec* exec, TableMgr* table) {
    std::string text;
    if (!readFile(con, o.program, &text)) return zq_USAGE_ERROR;
    if (!sourceToLatin1(con, o.program, &text)) return zq_COMPILE_ERROR;
    // The stack is created before parsing, and failing to get it is reported as a lack of memory.
    if (!exec->createStack(o.stackSize)) {
        con.print(stderr, "zq: No hay suficiente memoria\n");
        return zq_USAGE_ERROR;
    }
    ZQParser_Text parser(std::move(text), exec, table, 1);
    parser.parse();
    if (parser.getError()) {
        // Only the first error is reported, even when the parser collected several.
        const ZQErrorInfo& e = parser.errors().front();
        reportCompileError(con, o.program, parser.text(), e);
        return zq_COMPILE_ERROR;
    }
    return -1;
}

int writeObject(const Console& con, const Options& o, ZQExec* exec) {
    std::string path = o.program;
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // The extension is dropped only when the last dot lies in the file name: "prog.zq" becomes
    // "prog.zqx", while "dir.v1/prog" becomes "dir.v1/prog.zqx".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    path += ".zqx";
    // A source named "prog.zqx" would map onto itself, and writing there would replace the source.
    if (path == o.program) {
        con.print(stderr, "zq: Nombres de archivo de entrada y salida son iguales\n");
        return zq_USAGE_ERROR;
    }
    const abort_reason r = write_object_file(exec, path);
    if (r != ar_NONE) {
        con.print(stderr, "zq: " + path + ": " + get_abort_descrip(r) + "\n");
        return zq_USAGE_ERROR;
    }
    return zq_OK;
}

int loadObject(const Console& con, const Options& o, ZQExec* exec) {
    // The file is opened only to test that it is readable, so an unreadable file is reported with
    // the system's error text.
    if (FILE* f = std::fopen(o.program, "rb")) {
        std::fclose(f);
    } else {
        con.print(stderr, std::string("zq: no se puede leer `") + o.program +
                              "': " + std::strerror(errno) + "\n");
        return zq_USAGE_ERROR;
    }
    if (!exec->createStack(o.stackSize)) {
        con.print(stderr, "zq: No hay suficiente memoria\n");
        return zq_USAGE_ERROR;
    }
    ZQX_Disk disk(exec);
    const abort_reason r = disk.readFrom(o.program, 1);
    if (r != ar_NONE) {
        con.print(stderr, std::string("zq: ") + o.program + ": " + get_abort_descrip(r) + "\n");
        return zq_USAGE_ERROR;
    }
    return -1;
}

int run(const Console& con, const Options& o, ZQExec* exec, TableMgr* table, ZQ_DefInput_File* in,
        ZQ_DefOutput_File* out) {
    std::unique_ptr<TraceRun> trace;
    std::string error;
    if (!o.trace.file.empty()) {
        trace = std::make_unique<TraceRun>(o.trace);
        // A break where no statement starts would never pause: said before anything runs.
        const std::vector<int> missing = trace->lines_without_code(*exec);
        for (const int line : missing)
            con.print(stderr, "zq: la l\xednea " + std::to_string(line) +
                                  " no tiene c\xf3"
                                  "digo\n");
        // Every line without code is listed before the run is refused.
        if (!missing.empty()) return zq_USAGE_ERROR;
        if (!trace->open(&error)) {
            con.print(stderr, "zq: " + error + "\n");
            return zq_USAGE_ERROR;
        }
    }
    // Only a UTF-8 terminal gets converting streams. If either stream cannot be opened, the one
    // that did open is closed and the machine keeps its default streams.
    if (con.isUtf8()) {
        FILE* reader = open_utf8_reader(STDIN_FILENO);
        FILE* writer = open_utf8_writer(STDOUT_FILENO);
        if (reader && writer) {
            in->set_exec(exec);
            in->set_fp(reader);
            out->set_exec(exec);
            // stdout is flushed before the program's writer takes over, so earlier output still
            // comes first.
            std::fflush(stdout);
            out->set_fp(writer);
            exec->set_def_stdin(in);
            exec->set_def_stdout(out);
        } else {
            if (reader) std::fclose(reader);
            if (writer) std::fclose(writer);
        }
    }
    std::vector<std::string> args;
    // The arguments are converted to Latin-1 and kept in args, which must outlive argv because
    // argv points into those strings; argv ends with a null pointer.
    for (const char* a : o.args) args.push_back(con.fromUser(a));
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!exec->initExec(argv.data(), static_cast<int>(args.size()))) {
        exec->reportError();
        return zq_RUN_ERROR;
    }
    fpu_reset();
    exec->setLoadNamer(load_namer(table));
    const int ok = trace ? trace->run(exec, table, &error) : exec->exec(0, 0);
    exec->stop();
    if (!ok && !exec->getAbortNote().empty()) {
        // stdout is flushed first, so the note appears after the program's own output.
        std::fflush(stdout);
        con.print(stderr, noteLine(o.program, exec->getLine(), 1, exec->getAbortNote()));
    }
    // A trace error overrides the program's own result, giving status 3.
    if (!error.empty()) {
        std::fflush(stdout);
        con.print(stderr, "zq: " + error + "\n");
        return zq_USAGE_ERROR;
    }
    return ok ? zq_OK : zq_RUN_ERROR;
}

}  // namespace

int zq_main(int argc, char** argv) {
    const Console con;
    if (argc > 1 && std::strcmp(argv[1], "--comprobar") == 0) return check_main(con, argc, argv);
    Options o;
    if (const int status = parseOptions(con, argc, argv, &o); status >= 0) return status;
    // MiB become bytes: the default of 1024 gives 1073741824.
    set_memory_budget(static_cast<std::size_t>(o.memoryMiB) << 20);
    // The channels outlive the machine, which flushes them when it stops.
    ZQ_DefInput_File in;
    ZQ_DefOutput_File out;
    // With -c even a .zqx name is compiled as source; writeObject would then find the output name
    // equal to the input and refuse it.
    const bool object = endsWith(o.program, ".zqx") && !o.compileOnly;
    // For an object file the machine is built with 0 rather than the --code size.
    ZQExec exec(object ? 0 : o.codeSize);
    // Kept after the compilation for the trace's evaluator.
    TableMgr table(&exec);
    const int status = object ? loadObject(con, o, &exec) : compileSource(con, o, &exec, &table);
    if (status >= 0) return status;
    if (o.compileOnly) {
        // A compiler about to exit leaves its tables to the system, which takes the memory
        // back at once, rather than free them one symbol at a time: 3% of compiling a large
        // program. Nothing of a compilation lives outside memory but the streams.
        const int status = writeObject(con, o, &exec);
        // _Exit skips destructors and atexit handlers, so every stream is flushed by hand first.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    const int result = run(con, o, &exec, &table, &in, &out);
    // Flushing here puts the program's output out before the status is returned.
    std::fflush(stdout);
    return result;
}
