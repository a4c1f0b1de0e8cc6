/*
 * Runs one exercise case on a machine that already holds a compiled program. The case gets a
 * private temporary folder and sandbox, its output is captured in memory up to a bound, and its
 * input is served from memory. The machine is stepped one instruction at a time so that steps,
 * time and cancellation can be enforced. Afterwards the machine is detached from the local
 * channels and sandbox, and the outcome is classified in a fixed order: refusal, overflow, abort,
 * time, steps, then output comparison.
 */
#include "exercise/case_run.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "lang/random_seed.h"
#include "lang/sandbox.h"
#include "lang/zqexec.h"

namespace {

// kLeastBound leaves even a tiny expected output room for a few screens of wrong output.
constexpr std::size_t kMaxOutput = std::size_t{1} << 20;
constexpr std::size_t kLeastBound = 4096;
// Steps between looks at the clock and the cancel flag.
constexpr int64_t kStepsPerLook = 4096;

// imprimir's text kept in memory; past the bound the run stops. Sounds and pauses are left
// out: nobody listens while a program is checked.
class CaptureOutput : public ZQ_DefOutput_File {
  public:
    CaptureOutput(ZQExec* e, std::size_t bound) : ZQ_DefOutput_File(e), bound(bound) {
        file = nullptr;
    }
    int imprimir_str(const char* s) override {
        if (overflowed) return 1;
        const std::string_view piece(s);
        // Example: with a bound of 4096, 4000 bytes held and a 200-byte piece, only 96 bytes are
        // kept and the run is stopped; later pieces are dropped whole.
        if (text.size() + piece.size() > bound) {
            text.append(piece.substr(0, bound - text.size()));
            overflowed = true;
            exec->setState(st_STOPPED);
            return 1;
        }
        text.append(piece);
        return 1;
    }
    void beep(int, int) override {}

    std::string text;
    bool overflowed = false;

  private:
    std::size_t bound;
};

// The case's input read from memory, as from a redirected file.
class MemoryInput : public ZQ_DefInput_File {
  public:
    MemoryInput(ZQExec* e, const std::string& input) : ZQ_DefInput_File(e), input(input) {
        // An empty input is a stream at its end at once.
        static char nothing[1];
        // fmemopen is not given a zero size. An empty input opens a one-byte buffer and reads its
        // byte at once, so the program's first read sees end of file.
        set_fp(this->input.empty() ? fmemopen(nothing, 1, "r")
                                   : fmemopen(this->input.data(), this->input.size(), "r"));
        if (this->input.empty() && file) std::fgetc(file);
    }

  private:
    // The stream reads from this member's buffer, so it must live as long as the stream does.
    std::string input;
};

// A fresh folder of the case's own, removed with all it holds.
class CaseFolder {
  public:
    CaseFolder() {
        std::error_code ec;
        // mkdtemp fills in the XXXXXX in place. If the temporary directory cannot be found, /tmp
        // is used.
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "zq-caso-XXXXXX").string();
        if (ec) pattern = "/tmp/zq-caso-XXXXXX";
        // path stays empty on failure; run_case reports this and the destructor skips removal.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~CaseFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

    std::string path;
};

}  // namespace

std::size_t output_bound(const std::string& expected) {
    // Example: 10 expected bytes give 1000, which is raised to 4096; 20000 bytes give 2,000,000,
    // which is cut to 1,048,576.
    const std::size_t hundredfold = std::max(expected.size() * 100, kLeastBound);
    return std::min(hundredfold, kMaxOutput);
}

CaseResult run_case(ZQExec& exec, const ExerciseCase& c, const CheckLimits& limits,
                    const std::atomic<bool>* cancel, bool* cancelled) {
    CaseResult r;
    CaseFolder folder;
    if (folder.path.empty()) {
        r.verdict = Verdict::error_de_ejecucion;
        r.message = "no se pudo crear la carpeta temporal del caso";
        return r;
    }
    Sandbox sandbox(folder.path);
    CaptureOutput out(&exec, output_bound(c.expected));
    MemoryInput in(&exec, c.input);
    // argv points into this copy because c is const, so the copy must outlive initExec. The count
    // passed leaves out the trailing null.
    std::vector<std::string> args = c.args;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    exec.set_sandbox(&sandbox);
    exec.set_def_stdin(&in);
    exec.set_def_stdout(&out);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(limits.seconds);
    int64_t steps = 0;
    bool out_of_time = false;
    bool stopped = false;
    if (exec.initExec(argv.data(), static_cast<int>(c.args.size()))) {
        fpu_reset();
        seed_random(kCaseSeed);
        exec.setState(st_RUNNING);
        // Stepped, so that every instruction is counted; the plain loop counts nothing.
        while (exec.getState() == st_RUNNING && steps < limits.steps) {
            // The cancel flag and the clock are read every 4096 steps, but not at step 0, so a
            // cancel takes effect within 4096 instructions.
            if (steps % kStepsPerLook == 0 && steps > 0) {
                if (cancel && cancel->load(std::memory_order_relaxed)) {
                    stopped = true;
                    break;
                }
                if (std::chrono::steady_clock::now() > deadline) {
                    out_of_time = true;
                    break;
                }
            }
            exec.execOneInst();
            ++steps;
        }
    }
    // Captured before the forced st_STOPPED below, which would otherwise hide whether the loop
    // ended with the machine still running.
    const int state = exec.getState();
    const abort_reason failure = static_cast<abort_reason>(exec.getAbortReason());
    const int line = exec.getLine();
    exec.stop();
    exec.setState(st_STOPPED);
    // The channels and the sandbox end with this call; the machine must not keep them.
    exec.set_def_stdin(nullptr);
    exec.set_def_stdout(nullptr);
    exec.set_sandbox(nullptr);
    // On cancel, the verdict below is still computed but means nothing.
    if (cancelled) *cancelled = stopped;
    r.output = std::move(out.text);

    // The order matters. A refusal outranks everything. An overflow stopped the machine itself, so
    // it is tested before the state. Time comes before steps because a timed-out run is still
    // st_RUNNING.
    if (sandbox.refused()) {
        r.verdict = Verdict::no_permitido;
        r.line = sandbox.refusal_line();
        r.message = sandbox.refusal();
    } else if (out.overflowed) {
        r.verdict = Verdict::salida_demasiado_larga;
        r.message = "la salida pas\xf3 de " + std::to_string(output_bound(c.expected)) + " bytes";
    } else if (state == st_ABORTED || failure != ar_NONE) {
        r.verdict = Verdict::error_de_ejecucion;
        r.line = line;
        const char* text = get_abort_descrip(failure);
        r.message = text ? text : "";
    } else if (out_of_time) {
        r.verdict = Verdict::limite_de_tiempo;
        r.message = "m\xe1s de " + std::to_string(limits.seconds) + " segundos";
    } else if (state == st_RUNNING && !stopped) {
        r.verdict = Verdict::limite_de_pasos;
        r.message = "m\xe1s de " + std::to_string(limits.steps) + " pasos";
    } else if ((r.difference = compare_output(c.expected, r.output, limits.compare))) {
        r.verdict = Verdict::incorrecto;
    }
    return r;
}
