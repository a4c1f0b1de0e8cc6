#include "lang/fused_code.h"

#include "lang/fused_groups.h"

namespace {

template <size_t N>
bool starts_with(const INST* code, int n, int at, const INST (&group)[N]) {
    if (n - at < static_cast<int>(N)) return false;
    for (size_t i = 0; i < N; ++i) {
        const INST& c = code[at + i];
        if (c.opcode != group[i].opcode || c.op1 != group[i].op1 || c.op2 != group[i].op2)
            return false;
    }
    return true;
}

bool is_desde_test(const INST* code, int n, int at) {
    return starts_with(code, n, at, desde_test) && at + desde_test_len <= n &&
           code[at + desde_test_len - 1].opcode == i_JMPT;
}

// A matcher row: a form and its instructions' tests, from the list of forms.
using enum Pat;
struct FormRow {
    int32_t form;
    Pat pattern[8];
};
constexpr FormRow form_rows[] = {
#define ZQ_FORM_ROW(name, end, ...) {x_##name, {__VA_ARGS__}},
    ZQ_FUSED_FORMS(ZQ_FORM_ROW)
#undef ZQ_FORM_ROW
};

// What the matcher knows of the code: the instructions, and from each address on, the form
// chosen there and how many instructions it covers (the addresses after the one at hand are
// decided first, so a form may be made of the form that follows it).
struct Matching {
    const INST* code;
    int n;
    const std::vector<int32_t>& form;
    const std::vector<int>& covers;
    const WholeStatement* whole;  // the whole statement found at the address at hand, if any
    bool every_marker;            // the pause hook is asked at every i_LINE
};

bool pauses(const INST& i) {
    return i.opcode == i_LINE || i.opcode == i_LINE_BREAK;
}

bool one_cell(const INST& i, i_set op) {
    return i.opcode == op && i.op2 == 1;
}

// How many instructions at `at` test p passes: 0 when it fails.
int pass(const Matching& m, Pat p, int at) {
    if (at >= m.n) return 0;
    const INST& i = m.code[at];
    const auto heads = [&](int32_t form) { return m.form[at] == form ? m.covers[at] : 0; };
    const auto whole = [&](WholeForm f) {
        return m.whole && m.whole->form == static_cast<uint8_t>(f) ? m.whole->length : 0;
    };
    switch (p) {
        case Pat::End:
            return 0;
        case Pat::Load:
            return is_one_cell_load(i);
        case Pat::Addr:
            return i.opcode == i_LD_ADDR_LOCAL || i.opcode == i_LD_ADDR_GLOBAL;
        case Pat::Arith:
            return i.opcode == i_ADD || i.opcode == i_SUB || i.opcode == i_MUL || i.opcode == i_MOD;
        case Pat::AddSubMul:
            return i.opcode == i_ADD || i.opcode == i_SUB || i.opcode == i_MUL;
        case Pat::Rel:
            return is_relation(i.opcode);
        case Pat::CondJump:
            return i.opcode == i_JMPF || i.opcode == i_JMPT;
        case Pat::Index:
            return i.opcode == i_INDEX;
        case Pat::Index1:
            return one_cell(i, i_INDEX);
        case Pat::Indirect1:
            return one_cell(i, i_LD_INDIRECT);
        case Pat::Store1:
            return one_cell(i, i_STORE);
        case Pat::Marker:
            return i.opcode == i_LINE_RET || (i.opcode == i_LINE && !m.every_marker);
        case Pat::PausingMarker:
            return m.every_marker && pauses(i);
        case Pat::Jmp:
            return i.opcode == i_JMP;
        case Pat::Not:
            return i.opcode == i_NOT;
        case Pat::Chkstk:
            return i.opcode == i_CHKSTK;
        case Pat::DefVal:
            return i.opcode == i_LD_DEFVAL;
        case Pat::LdInt:
            return i.opcode == i_LD_INT;
        case Pat::AddrAdd:
            return i.opcode == i_ADDR_ADD;
        case Pat::Ret:
            return i.opcode == i_RET;
        case Pat::CallEnter:
            return i.opcode == i_CALL && i.op1 >= 0 && i.op1 < m.n &&
                   m.code[i.op1].opcode == i_ENTER;
        case Pat::DesdeTest:
            return is_desde_test(m.code, m.n, at) ? desde_test_len : 0;
        case Pat::DesdeStep:
            return starts_with(m.code, m.n, at, desde_step) ? static_cast<int>(std::size(desde_step))
                                                            : 0;
        case Pat::JmpToDesdeTest:
            return i.opcode == i_JMP && at + i.op1 >= 0 && is_desde_test(m.code, m.n, at + i.op1);
        case Pat::HeadsStoreCopy:
            return heads(x_STORE_COPY);
        case Pat::HeadsCmpJump:
            return heads(x_CMP_JUMP);
        case Pat::HeadsAddrAndLoad:
            return heads(x_ADDR_AND_LOAD);
        case Pat::WholeAssign:
            return whole(WholeForm::Assign);
        case Pat::WholeAssignElem:
            return whole(WholeForm::AssignElem);
        case Pat::WholeBranch:
            return whole(WholeForm::Branch);
        case Pat::WholeCall:
            return whole(WholeForm::Call);
    }
    return 0;
}

// How many instructions from `at` the row's form covers: 0 when it does not match.
int match(const Matching& m, const FormRow& row, int at) {
    int k = 0;
    for (const Pat p : row.pattern) {
        if (p == Pat::End) break;
        const int passed = pass(m, p, at + k);
        if (!passed) return 0;
        k += passed;
    }
    return k;
}

// Chooses, from the last address to the first, the form that covers the most instructions
// from each (the instruction itself when none does); a whole statement found where another
// form wins is taken back.
void choose_forms(const INST* code, int n, FusedCode& out, std::vector<int32_t>& form,
                  bool every_marker) {
    std::vector<int> covers(n + 1, 0);
    form.assign(n + 1, 0);
    for (int at = n - 1; at >= 0; --at) {
        form[at] = code[at].opcode;
        if (!i_set_name(code[at].opcode)) continue;
        WholeStatement& statement = out.code[at].whole;
        const size_t steps = out.steps.size();
        const size_t numbers = out.numbers.size();
        // A statement taken whole with its marker would pass over a marker that may pause.
        const bool whole = !(every_marker && pauses(code[at])) &&
                           parse_whole_statement(code, n, at, statement, out.steps, out.numbers);
        const Matching m{code, n, form, covers, whole ? &statement : nullptr, every_marker};
        int best = 0;
        for (const FormRow& row : form_rows) {
            const int k = match(m, row, at);
            if (k > best) {
                best = k;
                form[at] = row.form;
            }
        }
        covers[at] = best;
        if (whole && !is_whole_form(form[at])) {
            statement = WholeStatement{};
            out.steps.resize(steps);
            out.numbers.resize(numbers);
        }
    }
}

// The cells of the loads and addresses the forms read. The numbers' cells may still move
// while numbers are added, so theirs are placed last.
void place_form_cells(const INST* code, int n, FusedCode& out, const ZQVal* globals,
                      const ZQVal* constants) {
    std::vector<int> of_numbers;
    for (int a = 0; a < n; ++a) {
        const INST& i = code[a];
        if (!is_one_cell_load(i) && i.opcode != i_LD_ADDR_LOCAL && i.opcode != i_LD_ADDR_GLOBAL)
            continue;
        CellRef& cell = out.code[a].cell;
        const CellPlace p = cell_place(i, out.numbers);
        if (p.place == InFrame) {
            cell = {static_cast<intptr_t>(p.offset) * static_cast<intptr_t>(sizeof(ZQVal)), -1};
        } else if (p.place == InNumbers) {
            cell.at = p.offset;
            of_numbers.push_back(a);
        } else {
            cell.at = reinterpret_cast<intptr_t>(placed_cell(p, globals, constants, out.numbers));
        }
    }
    for (const int a : of_numbers)
        out.code[a].cell.at = reinterpret_cast<intptr_t>(out.numbers.data() + out.code[a].cell.at);
}

}  // namespace

const char* x_set_name(int32_t op) {
    static const char* const names[] = {
#define ZQ_FORM_NAME(name, ...) "x_" #name,
        ZQ_FUSED_FORMS(ZQ_FORM_NAME)
#undef ZQ_FORM_NAME
    };
    return op >= x_FIRST && op < x_LIMIT ? names[op - x_FIRST] : nullptr;
}

bool is_one_cell_load(const INST& i) {
    switch (i.opcode) {
        case i_LD_LOCAL:
        case i_LD_GLOBAL:
            return i.op2 == 1;
        case i_LD_CONST:
        case i_LD_DEFVAL:
        case i_LD_NUM:
            return true;
        default:
            return false;
    }
}

void build_fused_code(const INST* code, int n, FusedCode& out, const ZQVal* globals,
                      const ZQVal* constants, bool every_marker) {
    out.code.assign(n + 1, FusedInst{});
    out.steps.clear();
    out.numbers.clear();
    out.handlers_set = false;
    std::vector<int32_t> form;
    choose_forms(code, n, out, form, every_marker);
    for (int a = 0; a < n; ++a) {
        FusedInst& f = out.code[a];
        // What is no instruction becomes 0, which none has: the loop then indexes its table
        // of handlers without a bounds check, and a loaded value that happens to equal a
        // form's opcode is not taken for one.
        const bool known = i_set_name(code[a].opcode) != nullptr;
        f.base = known ? code[a].opcode : static_cast<i_set>(0);
        f.opcode = known ? form[a] : 0;
        f.op1 = code[a].op1;
        f.op2 = code[a].op2;
        // A comparison before a conditional jump keeps, in its op2 (which no comparison reads),
        // the outcomes on which the jump is taken.
        if (is_relation(code[a].opcode) && a + 1 < n &&
            (code[a + 1].opcode == i_JMPF || code[a + 1].opcode == i_JMPT))
            f.op2 = jump_outcomes(code[a].opcode, code[a + 1].opcode);
        // A call taken with its routine's entry keeps its own address, which it pushes.
        if (f.opcode == x_CALL_ENTER) f.op2 = static_cast<uint32_t>(a);
        // A desde's step taken with its jump back keeps the distance to the test's exit jump.
        if (f.opcode == x_DESDE_LOOP) {
            const int jump = a + static_cast<int>(std::size(desde_step));
            f.op2 = static_cast<uint32_t>(jump + code[jump].op1 + desde_test_len - 1 - a);
        }
        if (code[a].opcode != i_JMP) continue;
        // A jump to a jump goes to the end of the chain (a few steps, so a loop of jumps
        // still runs as written).
        int to = a + code[a].op1;
        for (int steps = 0; steps < 8 && to >= 0 && to < n && code[to].opcode == i_JMP; ++steps)
            to += code[to].op1;
        f.op1 = to - a;
    }
    // The forms' cells first: they add numbers, whose cells must not move once placed.
    place_form_cells(code, n, out, globals, constants);
    place_whole_cells(out.steps, out.numbers, globals, constants);
}
