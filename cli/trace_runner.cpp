/*
 * Drives a traced run. open creates the output file and writes a header row: the line column, then
 * each watch text. run resumes the machine from pause to pause at the chosen lines. At each pause
 * it writes one tab-separated row: the line number, then each watch's text converted from Latin-1
 * to UTF-8. The Watches adapter lends the option list to the expression evaluator, which is bound
 * to the machine and table only during the run. An abort adds a last row with its line and message
 * before the machine reports and stops. A failed write ends the loop and makes the result 0.
 */
#include "cli/trace_runner.h"

#include <cerrno>
#include <cstring>

#include "debugger/deb_desk_check.h"
#include "debugger/deb_display_text.h"
#include "debugger/deb_expr_eval.h"
#include "debugger/deb_line_pause.h"
#include "lang/zqexec.h"
#include "util/text_encoding.h"

namespace {

// The watched expressions as a list the evaluator walks, like the watch panel's rows.
class Watches : public ExprEval {
  public:
    // Holds a reference, not a copy, so the list must outlive the adapter; run keeps it within the
    // TraceRun that owns the options.
    explicit Watches(const std::vector<std::string>& list) : list(list) {}
    std::string GetExpression(int i) const override { return list[static_cast<size_t>(i)]; }
    int ItemCount() const override { return static_cast<int>(list.size()); }

  private:
    const std::vector<std::string>& list;
};

// Puts the column-separating tab before the text, so a row is its first field followed by one cell
// per watch.
std::string cell(std::string_view latin1) {
    return "\t" + latin1_to_utf8(latin1);
}

}  // namespace

TraceRun::~TraceRun() {
    if (out) std::fclose(out);
}

bool TraceRun::write_row(const std::string& row, std::string* error) {
    // Each row is flushed, so a program stopped from outside leaves every row it reached.
    if (std::fputs(row.c_str(), out) >= 0 && std::fflush(out) == 0) return true;
    *error = "no se puede escribir `" + options.file + "': " + std::strerror(errno);
    return false;
}

std::vector<int> TraceRun::lines_without_code(const ZQCode& code) const {
    std::vector<int> missing;
    for (const int line : options.lines)
        if (!line_has_code(code, line)) missing.push_back(line);
    return missing;
}

bool TraceRun::open(std::string* error) {
    out = std::fopen(options.file.c_str(), "w");
    if (!out) {
        *error = "no se puede escribir `" + options.file + "': " + std::strerror(errno);
        return false;
    }
    std::string header = kLineColumn;
    for (const std::string& w : options.watches) header += cell(escape_controls(w));
    return write_row(header + "\n", error);
}

int TraceRun::run(ZQExec* exec, TableMgr* table, std::string* error) {
    Watches watches(options.watches);
    watches.set_exec_env(exec, table);
    bool written = true;
    while (written && run_to_line_pause(exec, options.lines) == st_PAUSED) {
        std::string row = std::to_string(exec->getLine());
        for (int i = 0; i < watches.ItemCount(); ++i) {
            std::string text;
            watches.getText(i, &text);
            row += cell(text);
        }
        written = write_row(row + "\n", error);
    }
    // Detaches the evaluator from the machine and table before the abort is reported and the
    // machine stopped.
    watches.set_exec_env(nullptr, nullptr);
    if (exec->getState() == st_ABORTED) {
        if (written) {
            const char* message =
                get_abort_descrip(static_cast<abort_reason>(exec->getAbortReason()));
            exec->note_abort();
            std::string text = message ? message : "";
            if (!exec->getAbortNote().empty()) text += ". Nota: " + exec->getAbortNote();
            written = write_row(
                std::to_string(exec->getLine()) + cell(escape_controls(text)) + "\n", error);
        }
        exec->reportError();
        exec->stop();
    }
    // E.g. a run that ends normally with every row written returns 1; an abort or any failed write
    // returns 0.
    return written && exec->getAbortReason() == ar_NONE;
}
