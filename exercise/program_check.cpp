/*
 * Compiles a program's source into one machine, then runs each case of the exercise on it in
 * order, passing each result to the callback as soon as it is known. A compile failure gives the
 * same no_compila result to every case without running any of them. The memory budget is set to
 * the exercise's limit only while cases run. BudgetFor restores the earlier budget when
 * check_program returns, including when it returns early on cancellation.
 */
#include "exercise/program_check.h"

#include "compiler/tablemgr.h"
#include "compiler/zqerrorinfo.h"
#include "compiler/zqparser_text.h"
#include "exercise/case_run.h"
#include "lang/memory_budget.h"
#include "lang/zqexec.h"
#include "util/source_encoding.h"

namespace {

// The environment's own sizes, so a program behaves alike in both.
constexpr int kCodeSize = 9000;
constexpr int kStackSize = 9000;

// The budget of memory for the checking, given back as it was.
class BudgetFor {
  public:
    // A limit of zero or less keeps the current budget; otherwise mebibytes become bytes by the
    // shift, so 64 becomes 67108864.
    explicit BudgetFor(int mib) : before(get_memory_budget()) {
        if (mib > 0) set_memory_budget(static_cast<std::size_t>(mib) << 20);
    }
    ~BudgetFor() { set_memory_budget(before); }
    BudgetFor(const BudgetFor&) = delete;
    BudgetFor& operator=(const BudgetFor&) = delete;

  private:
    std::size_t before;
};

// The first compile error as zq prints it, or "" when the source compiles into exec.
std::string compile(const std::string& name, std::string source, ZQExec* exec, TableMgr* table) {
    EncodingProblem p;
    // Bytes that cannot be turned into Latin-1 are reported as a compile error at their line and
    // column, before any parsing.
    if (!text_to_latin1(&source, &p))
        return compile_error_heading(name, p.line, p.column, unicode_char_message(p.code));
    if (!exec->createStack(kStackSize)) return name + ": No hay suficiente memoria";
    ZQParser_Text parser(std::move(source), exec, table, 1);
    parser.parse();
    // An error flag with no recorded error is taken as a successful compile.
    if (!parser.getError() || parser.errors().empty()) return "";
    const ZQErrorInfo& e = parser.errors().front();
    return compile_error_heading(name, e.getLineNumber(), e.getColNumber(),
                                 e.getMessage() ? e.getMessage() : "");
}

}  // namespace

bool check_program(const std::string& name, std::string source, const Exercise& exercise,
                   const CaseDone& done, const std::atomic<bool>* cancel) {
    ZQExec exec(kCodeSize);
    TableMgr table(&exec);
    const std::string error = compile(name, std::move(source), &exec, &table);
    if (!error.empty()) {
        CaseResult r;
        r.verdict = Verdict::no_compila;
        r.message = error;
        for (std::size_t i = 0; i < exercise.cases.size(); ++i) done(i, r);
        return true;
    }
    const BudgetFor budget(exercise.limits.memory_mib);
    for (std::size_t i = 0; i < exercise.cases.size(); ++i) {
        bool cancelled = false;
        const CaseResult r = run_case(exec, exercise.cases[i], exercise.limits, cancel, &cancelled);
        // The cancelled case is not reported, and neither is any case after it.
        if (cancelled) return false;
        done(i, r);
    }
    return true;
}
