#include "lang/abort_note.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "lang/zqexec.h"

namespace {

// A number as a reader would write it: whole numbers in full, others as imprimir shows them.
std::string number_text(const ZQVal* v) {
    char text[64];
    const long double x = num_of(v);
    if (v->held_whole) {
        std::snprintf(text, sizeof text, "%" PRId64, v->whole);
    } else if (std::isfinite(x) && std::fabs(x) < 1e18L && x == std::trunc(x)) {
        std::snprintf(text, sizeof text, "%.0Lf", x);
    } else {
        return num2str_def_format(x);
    }
    return text;
}

// The instruction the failure stopped at, when it is one of the code.
const INST* failing_inst(const ZQExec& e) {
    const INST* pc = e.getPC();
    const INST* start = e.getCodeStart();
    if (!pc || !start || pc < start || pc >= start + e.nextAddr()) return nullptr;
    return pc;
}

// The cell at i cells below the top, when the stack holds it above the constants.
const ZQVal* stack_cell(const ZQExec& e, int i) {
    const ZQVal* top = e.getTopPtr();
    const ZQVal* base = e.getInternalStackPtr();
    if (!top || !base || top - i < base + e.getConstantsSize() || top >= base + e.getStackSize())
        return nullptr;
    return top - i;
}

std::string index_note(const ZQExec& e, const INST* pc) {
    const ZQVal* idx = stack_cell(e, 0);
    const ZQVal* arr = stack_cell(e, 1);
    if (!pc || pc->opcode != i_INDEX || !idx || !arr || idx->tipo != s_NUM || arr->tipo != s_ADDR ||
        !arr->addr || arr->addr->tipo != s_CLUSTER || !arr->addr->cluster)
        return "";
    const ZQVal_Cluster* c = arr->addr->cluster;
    const int64_t k = pc->op2 > 1 ? pc->op2 : 1;
    const int64_t size = c->get_size() / k;
    // A vector is an array that a variable holds itself; an array of arrays, or one inside
    // another, is one dimension of a matriz.
    const ZQVal* stack = e.getInternalStackPtr();
    const bool vector = arr->addr >= stack && arr->addr < stack + e.getStackSize() &&
                        !(k == 1 && size > 0 && c->cells[0].tipo == s_CLUSTER);
    return "El \xedndice vale " + number_text(idx) +
           (vector ? "; el vector tiene " : "; esa dimensi\xf3n tiene ") + std::to_string(size) +
           (size == 1 ? " elemento" : " elementos");
}

// The divisor is on top; it was a variable when the instruction before is its load (a
// parameter by reference loads its address, then the value).
std::string divisor_note(const ZQExec& e, const INST* pc, const LoadNamer& name_of) {
    const ZQVal* divisor = stack_cell(e, 0);
    if (!pc || (pc->opcode != i_DIV && pc->opcode != i_MOD) || !divisor || divisor->tipo != s_NUM ||
        !name_of)
        return "";
    const int at = static_cast<int>(pc - e.getCodeStart());
    if (at < 1) return "";
    std::string name = name_of(e, at - 1, e.getRoutine());
    if (name.empty()) return "";
    std::string note = "`" + name + "' vale " + number_text(divisor);
    if (num_of(divisor) != 0) note += "; `%' usa su parte entera, que es 0";
    return note;
}

// Frames are chained by the cell at FP, which holds the caller's FP; the main program's
// frame is the last. Bounded by the stack: a link that does not go down ends the walk.
std::string depth_note(const ZQExec& e, const INST* pc) {
    const ZQVal* base = e.getInternalStackPtr();
    if (!base) return "";
    int frames = 0;
    for (int fp = e.getFP(); fp > 0 && fp < e.getStackSize(); ++frames) {
        const int next = base[fp].raw;
        if (next >= fp) break;
        fp = next;
    }
    // A routine whose entry failed was called, though it has no frame yet.
    if (pc && pc->opcode == i_ENTER) ++frames;
    const int calls = frames - 1;
    if (calls <= 0) return "";
    std::string note =
        "Hab\xed"
        "a " +
        std::to_string(calls) +
        (calls == 1 ? " llamada a subrutina sin terminar" : " llamadas a subrutinas sin terminar");
    if (calls >= 100) note += "; revise que la recursi\xf3n tenga un caso en que termine";
    return note;
}

// What was read where a number was expected, cut to a readable length.
std::string read_note(const ZQExec& e) {
    const ZQ_DefInput_File* in = e.get_cur_stdin();
    if (!in || !in->rejected_text()) return "";
    constexpr size_t kShown = 40;
    std::string text;
    for (const char c : *in->rejected_text()) {
        if (text.size() == kShown) {
            text += "...";
            break;
        }
        text += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (text.empty()) return "Se ley\xf3 un dato vac\xedo donde se esperaba un n\xfamero";
    return "Se ley\xf3 `" + text + "' donde se esperaba un n\xfamero";
}

}  // namespace

std::string abort_note(const ZQExec& e, const LoadNamer& name_of) {
    const INST* pc = failing_inst(e);
    switch (e.getAbortReason()) {
        case ar_INDEX:
            return index_note(e, pc);
        case ar_DIV_ZERO:
            return divisor_note(e, pc, name_of);
        case ar_NOT_NUMERIC:
            return read_note(e);
        case ar_STACK_OVERFLOW:
        case ar_NO_MEMORY:
            return depth_note(e, pc);
        default:
            return "";
    }
}
