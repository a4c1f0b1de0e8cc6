/*
 * Runs the checking command. parse reads the command line and check_main loads the exercise;
 * Grader then forks one child per program, at most jobs at a time. Each child limits its
 * resources, sets an alarm, checks its program and writes each case's encoded result down a pipe
 * as soon as it is known. The parent polls all pipes and decodes results as they arrive. When a
 * pipe closes, the parent reaps the child and gives every unreported case a verdict from how the
 * child ended. Grades print in command-line order, and the CSV and JUnit reports follow once all
 * are done.
 */
#include "cli/check_command.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/runner.h"
#include "exercise/exercise_reader.h"
#include "exercise/file_bytes.h"
#include "exercise/grade_report.h"
#include "exercise/program_check.h"
#include "exercise/result_wire.h"
#include "lang/memory_budget.h"
#include "util/atomic_file.h"

namespace {

const char* kCheckUsage =
    "Uso: zq --comprobar EJERCICIO.zqt PROGRAMA.zq... [--csv NOTAS.csv] [--junit INFORME.xml] "
    "[-j N]\n";

// What a case's process may take beyond the program's own memory budget: the machine, the
// compiler and the C++ runtime.
constexpr rlim_t kProcessRoom = rlim_t{512} << 20;
// Files a checked program writes in its case's folder.
constexpr rlim_t kMaxFileBytes = rlim_t{16} << 20;
// Seconds a checking process may run beyond the sum of its cases' limits before it is ended.
constexpr unsigned kSlackSeconds = 10;

struct CheckOptions {
    const char* exercise = nullptr;
    std::vector<const char*> programs;
    const char* csv = nullptr;
    const char* junit = nullptr;
    // Stays 0 until parse sets it, either from -j or from the number of online processors.
    int jobs = 0;
};

int usage(const Console& con, const std::string& message) {
    con.print(stderr, "zq: " + message + "\n" + kCheckUsage);
    return zq_USAGE_ERROR;
}

// -1 when the command line is complete, else the status to exit with.
int parse(const Console& con, int argc, char** argv, CheckOptions* o) {
    // Reading starts at index 2 because argv[1] is "--comprobar". The first non-option argument is
    // the exercise and every later one is a program. A lone "-" counts as a path, not an option.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--csv" || a == "--junit" || a == "-j") {
            if (i + 1 >= argc) return usage(con, "falta el valor de " + a);
            const char* value = argv[++i];
            if (a == "--csv") o->csv = value;
            if (a == "--junit") o->junit = value;
            if (a == "-j") {
                char* end = nullptr;
                const long n = std::strtol(value, &end, 10);
                // The whole value must be a number from 1 to 256. An empty value, trailing
                // characters such as "4x", and 0 are all refused.
                if (!value[0] || *end || n < 1 || n > 256)
                    return usage(con, "-j debe ser un entero entre 1 y 256");
                o->jobs = static_cast<int>(n);
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return usage(con, "opci\xf3n desconocida `" + a + "'");
        } else if (!o->exercise) {
            o->exercise = argv[i];
        } else {
            o->programs.push_back(argv[i]);
        }
    }
    if (!o->exercise) return usage(con, "falta el ejercicio");
    if (o->programs.empty()) return usage(con, "falta al menos un programa");
    if (o->jobs == 0) o->jobs = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    return -1;
}

// True when the build uses AddressSanitizer, detected through the GCC macro or Clang's
// __has_feature.
bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

void limit(int resource, rlim_t value) {
    // Soft and hard limits get the same value, so the checked program cannot raise the soft limit
    // again.
    const rlimit r{value, value};
    setrlimit(resource, &r);
}

// The checking process: the program's results down the pipe, as each is known.
[[noreturn]] void check_in_child(const Exercise& ex, const char* path, const std::string& name,
                                 int fd) {
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, kMaxFileBytes);
    signal(SIGXFSZ, SIG_IGN);  // a file past its bound fails to grow, rather than ending all
    signal(SIGPIPE, SIG_DFL);
    // The exercise's own MiB are used when positive, otherwise the process-wide budget. For
    // example, 64 MiB is 64 << 20 = 67108864 bytes, and the address-space limit adds 512 MiB for
    // the process itself.
    const std::size_t budget = ex.limits.memory_mib > 0
                                   ? static_cast<std::size_t>(ex.limits.memory_mib) << 20
                                   : get_memory_budget();
    // The sanitizers reserve far more address space than they use.
    if (!sanitized()) limit(RLIMIT_AS, budget + kProcessRoom);
    // The alarm covers every case at its full time limit plus 10 s: 2 s and 5 cases give 20 s.
    // SIGALRM then ends the child, and unreported turns that into a time-limit verdict.
    alarm(static_cast<unsigned>(ex.limits.seconds) * static_cast<unsigned>(ex.cases.size()) +
          kSlackSeconds);
    auto send = [fd](std::size_t i, const CaseResult& r) {
        const std::string bytes = encode_result(i, r);
        // Writing continues until every byte is out. An interrupted write is retried; a failed or
        // zero-length write ends the child with status 2, and its remaining cases go unreported.
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) _exit(2);
            done += static_cast<std::size_t>(n);
        }
    };
    std::string source;
    std::string error;
    // When the file cannot be read, every case is marked as not compiling, with the read error as
    // its message.
    if (!read_file_bytes(path, &source, &error)) {
        CaseResult r;
        r.verdict = Verdict::no_compila;
        r.message = error;
        for (std::size_t i = 0; i < ex.cases.size(); ++i) send(i, r);
    } else {
        check_program(name, std::move(source), ex, send);
    }
    // _exit skips atexit handlers and stdio flushing, so buffers copied from the parent at fork
    // are not written a second time.
    _exit(0);
}

// What a case that the checking process did not report got: the process ended under it.
CaseResult unreported(int status) {
    CaseResult r;
    // SIGALRM comes from the alarm and SIGXCPU from a CPU-time limit, and both count as running
    // out of time. Any other signal, or an exit that left cases unreported, counts as a runtime
    // error.
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGALRM || WTERMSIG(status) == SIGXCPU)) {
        r.verdict = Verdict::limite_de_tiempo;
        r.message = "el proceso que lo ejecutaba agot\xf3 su tiempo";
        return r;
    }
    r.verdict = Verdict::error_de_ejecucion;
    if (WIFSIGNALED(status)) {
        r.message =
            "el proceso que lo ejecutaba termin\xf3 por la se\xf1"
            "al " +
            std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    } else {
        r.message = "el proceso que lo ejecutaba termin\xf3 sin dar el resultado";
    }
    return r;
}

// One running child: the read end of its pipe, the program it checks, bytes that do not yet make a
// whole result, which cases it has reported, and whether its stream was rejected.
struct Checking {
    pid_t pid = -1;
    int fd = -1;
    std::size_t program = 0;
    std::string pending;
    std::vector<bool> told;
    bool garbled = false;
};

class Grader {
  public:
    Grader(const Console& con, const Exercise& ex, const CheckOptions& o)
        : con(con), ex(ex), o(o), grades(o.programs.size()), done(o.programs.size(), false) {
        for (std::size_t i = 0; i < grades.size(); ++i) {
            grades[i].program = con.fromUser(o.programs[i]);
            grades[i].results.resize(ex.cases.size());
        }
    }

    void run() {
        std::size_t next = 0;
        // Up to jobs children run at once. When pipe or fork fails, that program's cases all fail
        // at once and the next program is started.
        while (next < grades.size() || !running.empty()) {
            while (next < grades.size() && static_cast<int>(running.size()) < o.jobs) {
                if (!start(next)) finish_unstarted(next);
                ++next;
            }
            if (!running.empty()) wait_some();
        }
    }

    const std::vector<ProgramGrade>& results() const { return grades; }

  private:
    bool start(std::size_t program) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        // Stdio buffers are flushed before fork, so output still pending in the parent is not
        // duplicated by the child.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
        if (pid == 0) {
            close(fds[0]);
            // The child closes the read ends it inherited from the other running checks; it needs
            // only the write end of its own pipe.
            for (const Checking& c : running) close(c.fd);
            check_in_child(ex, o.programs[program], grades[program].program, fds[1]);
        }
        // The parent closes its copy of the write end, so the pipe reports end of file once the
        // child's copy closes.
        close(fds[1]);
        Checking c;
        c.pid = pid;
        c.fd = fds[0];
        c.program = program;
        c.told.assign(ex.cases.size(), false);
        running.push_back(std::move(c));
        return true;
    }

    void finish_unstarted(std::size_t program) {
        CaseResult r;
        r.verdict = Verdict::error_de_ejecucion;
        r.message =
            std::string("no se pudo crear el proceso que lo comprueba: ") + std::strerror(errno);
        for (CaseResult& slot : grades[program].results) slot = r;
        completed(program);
    }

    void wait_some() {
        std::vector<pollfd> fds;
        for (const Checking& c : running) fds.push_back({c.fd, POLLIN, 0});
        // A failed poll, such as one interrupted by a signal, returns without reading, and run
        // simply polls again.
        if (poll(fds.data(), fds.size(), -1) < 0) return;
        // The walk goes backwards, so erasing entry k leaves the entries still to visit at the
        // same indices as their fds.
        for (std::size_t k = running.size(); k-- > 0;) {
            if (!fds[k].revents) continue;
            char chunk[1 << 14];
            const ssize_t n = read(running[k].fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                if (!running[k].garbled)
                    take(running[k], std::string_view(chunk, static_cast<std::size_t>(n)));
                // Data keeps the child in running. Once its stream is garbled, further bytes are
                // still read, so the child never blocks on a full pipe, but they are discarded.
                continue;
            }
            // A read of 0 (end of file), or an error other than EINTR, ends this child's check.
            end(running[k]);
            running.erase(running.begin() + static_cast<long>(k));
        }
    }

    void take(Checking& c, std::string_view bytes) {
        c.pending.append(bytes);
        std::size_t at = 0;
        for (;;) {
            std::size_t index = 0;
            CaseResult r;
            // decode_result returns 0 when only part of a result is pending, the bytes used when a
            // whole result is there, and a negative value for bytes that are not a result.
            const long used = decode_result(std::string_view(c.pending).substr(at), &index, &r);
            if (used == 0) break;
            if (used < 0 || index >= c.told.size()) {
                // Bytes that are not results: nothing more of this process is believed, and
                // its untold cases end as a process that gave no result.
                c.garbled = true;
                at = c.pending.size();
                break;
            }
            grades[c.program].results[index] = std::move(r);
            c.told[index] = true;
            at += static_cast<std::size_t>(used);
        }
        // Only consumed bytes are dropped; a partial result stays at the front of pending until
        // the next chunk.
        c.pending.erase(0, at);
    }

    void end(Checking& c) {
        close(c.fd);
        int status = 0;
        // The child is reaped, retrying when interrupted, so that status tells how it ended.
        while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
        }
        const CaseResult lost = unreported(status);
        // Results reported before the end are kept; only the other cases get the verdict derived
        // from the status.
        for (std::size_t i = 0; i < c.told.size(); ++i)
            if (!c.told[i]) grades[c.program].results[i] = lost;
        completed(c.program);
    }

    // Programs are reported in the order given, each as soon as those before it are.
    void completed(std::size_t program) {
        done[program] = true;
        // For example, if program 2 finishes before 0 and 1, nothing prints until 0 and 1 are
        // done, and then all three print in order.
        while (printed < grades.size() && done[printed]) {
            con.print(stdout, grade_lines(ex, grades[printed]));
            ++printed;
        }
        std::fflush(stdout);
    }

    const Console& con;
    const Exercise& ex;
    const CheckOptions& o;
    std::vector<ProgramGrade> grades;
    std::vector<bool> done;
    std::vector<Checking> running;
    std::size_t printed = 0;
};

bool write_report(const Console& con, const char* path, const std::string& text) {
    // On failure, errno gives the cause shown in the message.
    if (write_file_atomically(path, text) == WriteResult::ok) return true;
    con.print(stderr, std::string("zq: no se puede escribir `") + path +
                          "': " + std::strerror(errno) + "\n");
    return false;
}

}  // namespace

int check_main(const Console& con, int argc, char** argv) {
    CheckOptions o;
    if (const int status = parse(con, argc, argv, &o); status >= 0) return status;
    Exercise ex;
    ExerciseError error;
    if (!load_exercise(o.exercise, &ex, &error)) {
        con.print(stderr, "zq: " + exercise_error_text(con.fromUser(o.exercise), error) + "\n");
        return zq_USAGE_ERROR;
    }
    // A checking process that ends early must not end the grader with it.
    signal(SIGPIPE, SIG_IGN);
    Grader grader(con, ex, o);
    grader.run();
    bool written = true;
    // Both reports are attempted even when the first one fails, and any failure makes the exit
    // status a usage error.
    if (o.csv) written = write_report(con, o.csv, grades_csv(ex, grader.results())) && written;
    if (o.junit)
        written = write_report(con, o.junit, grades_junit(ex, grader.results())) && written;
    if (!written) return zq_USAGE_ERROR;
    // Status 1 is returned when any program misses any case; 0 only when every case of every
    // program is correct.
    for (const ProgramGrade& g : grader.results())
        if (correct_cases(g) != static_cast<int>(ex.cases.size())) return zq_RUN_ERROR;
    return zq_OK;
}
