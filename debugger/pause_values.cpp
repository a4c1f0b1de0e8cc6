/*
 * Keeps texts under the caller's key. current holds what was read at this pause, previous what was
 * read before it, and counts holds this pause's element counts. pausa moves current into previous,
 * and valor and elementos read lazily through leer and unbind at once. After fin, leer refuses to
 * read, so the last texts keep being returned.
 */
#include "debugger/pause_values.h"

#include "console/latin1.h"
#include "debugger/debug_source.h"

void PauseValues::pausa(unsigned new_run) {
    if (new_run != run) {
        limpiar();
        run = new_run;
    }
    finished = false;
    // What was not read at this pause keeps its older text to compare with.
    for (auto& [key, text] : current) previous[key] = std::move(text);
    current.clear();
    counts.clear();
}

void PauseValues::fin() {
    finished = true;
    set_exec_env(nullptr, nullptr);
}

void PauseValues::limpiar() {
    finished = false;
    previous.clear();
    current.clear();
    counts.clear();
}

bool PauseValues::leer(int call) {
    if (finished) return false;
    const ParkedProgram p = source ? source->parked_program() : ParkedProgram{};
    // No evaluator outlives the pause: the machine and its table may go before the next.
    set_exec_env(p.exec, p.table);
    set_call(call);
    return p.exec != nullptr;
}

wxString PauseValues::valor(const std::string& expr, int call, const std::string& key,
                            bool* changed) {
    auto now = current.find(key);
    if (now == current.end()) {
        std::string text;
        asked = expr;
        // When nothing can be read, the older text is returned, never marked changed, and nothing
        // goes into current, so a later draw tries again.
        if (!leer(call) || getText(0, &text) == ev_NOT_PAUSED) {
            const auto before = previous.find(key);
            *changed = false;
            return before == previous.end() ? wxString() : before->second;
        }
        set_exec_env(nullptr, nullptr);
        now = current.emplace(key, from_latin1(text)).first;
    }
    const auto before = previous.find(key);
    *changed = !finished && before != previous.end() && before->second != now->second;
    return now->second;
}

int PauseValues::elementos(const std::string& expr, int call) {
    // The key joins call and expression, so "v" in call 1 is cached as "1|v" apart from call 0.
    const std::string key = std::to_string(call) + "|" + expr;
    if (const auto known = counts.find(key); known != counts.end()) return known->second;
    asked = expr;
    if (!leer(call)) return -1;
    // The count is cached even when it is -1, so the same pause does not ask again.
    const int n = ExprEval::elementos(0);
    set_exec_env(nullptr, nullptr);
    counts[key] = n;
    return n;
}
