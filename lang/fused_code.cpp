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

bool is_arith(i_set op) {
    return op == i_ADD || op == i_SUB || op == i_MUL || op == i_MOD;
}

// The group that starts at at, or the instruction's own opcode; a whole statement found
// there goes in out.
int32_t group_at(const INST* code, int n, int at, FusedCode& out) {
    if (parse_whole_statement(code, n, at, out.statements[at], out.steps, out.numbers)) {
        switch (static_cast<WholeForm>(out.statements[at].form)) {
            case WholeForm::Assign:
                return x_WHOLE_ASSIGN;
            case WholeForm::AssignElem:
                return x_WHOLE_ASSIGN_ELEM;
            case WholeForm::Branch:
                return x_WHOLE_BRANCH;
            case WholeForm::Call:
                return x_WHOLE_CALL;
        }
    }
    const auto op = [&](int i) { return at + i < n ? code[at + i].opcode : i_HALT; };
    if (is_desde_test(code, n, at)) return x_DESDE_TEST;
    if (starts_with(code, n, at, desde_step)) {
        const int jump = at + static_cast<int>(std::size(desde_step));
        const int test = jump < n && code[jump].opcode == i_JMP ? jump + code[jump].op1 : -1;
        return test >= 0 && is_desde_test(code, n, test) ? x_DESDE_LOOP : x_DESDE_STEP;
    }
    const INST& i = code[at];
    if (i.opcode == i_CALL && i.op1 >= 0 && i.op1 < n && code[i.op1].opcode == i_ENTER)
        return x_CALL_ENTER;
    if ((i.opcode == i_LINE || i.opcode == i_LINE_RET) && op(1) == i_JMP) return x_LINE_JMP;
    if (i.opcode == i_NOT && (op(1) == i_JMPF || op(1) == i_JMPT)) return x_NOT_JUMP;
    if ((i.opcode == i_ADD || i.opcode == i_SUB || i.opcode == i_MUL) && op(1) == i_STORE &&
        code[at + 1].op2 == 1)
        return x_ARITH_STORE;
    if (i.opcode == i_CHKSTK && op(1) == i_LD_DEFVAL) return x_CHKSTK_DEFVAL;
    if (is_relation(i.opcode) && (op(1) == i_JMPF || op(1) == i_JMPT)) return x_REL_JUMP;
    if (i.opcode == i_INDEX && i.op2 == 1 && op(1) == i_LD_INDIRECT && code[at + 1].op2 == 1)
        return x_INDEX_LOAD;
    if (is_one_cell_load(i) && at + 3 < n && is_one_cell_load(code[at + 1]) && is_relation(op(2)) &&
        (op(3) == i_JMPF || op(3) == i_JMPT))
        return x_CMP_JUMP;
    if ((i.opcode == i_LD_ADDR_LOCAL || i.opcode == i_LD_ADDR_GLOBAL) && at + 2 < n &&
        is_one_cell_load(code[at + 1]) && op(2) == i_STORE && code[at + 2].op2 == 1)
        return x_STORE_COPY;
    const bool addr = i.opcode == i_LD_ADDR_LOCAL || i.opcode == i_LD_ADDR_GLOBAL;
    const auto one_cell = [&](int k, i_set o) {
        return at + k < n && code[at + k].opcode == o && code[at + k].op2 == 1;
    };
    if (addr && at + 5 < n && is_one_cell_load(code[at + 1]) && one_cell(2, i_INDEX) &&
        is_one_cell_load(code[at + 3]) && one_cell(4, i_INDEX) && one_cell(5, i_LD_INDIRECT))
        return x_ADDR_INDEX2_LOAD;
    if (addr && at + 4 < n && is_one_cell_load(code[at + 1]) && one_cell(2, i_INDEX) &&
        is_one_cell_load(code[at + 3]) && one_cell(4, i_STORE))
        return x_ELEM_STORE;
    if (addr && one_cell(1, i_LD_INDIRECT)) return x_ADDR_LOAD;
    if (addr && op(1) == i_LD_INT && op(2) == i_ADDR_ADD && one_cell(3, i_LD_INDIRECT))
        return x_ADDR_FIELD_LOAD;
    if (addr && at + 2 < n && is_one_cell_load(code[at + 1]) && op(2) == i_INDEX)
        return one_cell(2, i_INDEX) && one_cell(3, i_LD_INDIRECT) ? x_ADDR_INDEX_LOAD
                                                                  : x_ADDR_INDEX;
    if (addr && at + 1 < n && is_one_cell_load(code[at + 1])) return x_ADDR_AND_LOAD;
    if (!is_one_cell_load(i)) return i.opcode;
    if (is_arith(op(1))) return x_LOAD_ARITH;
    if (at + 2 < n && is_one_cell_load(code[at + 1]) && is_arith(op(2))) return x_LOAD2_ARITH;
    if (op(1) == i_INDEX)
        return one_cell(1, i_INDEX) && one_cell(2, i_LD_INDIRECT) ? x_LOAD_INDEX_LOAD
                                                                  : x_LOAD_INDEX;
    if (one_cell(1, i_STORE)) return x_LOAD_STORE;
    if (at + 1 < n && is_one_cell_load(code[at + 1])) return x_LOAD_LOAD;
    return i.opcode;
}

// The cells of the loads and addresses the groups read. The numbers' cells may still move
// while numbers are added, so theirs are placed last.
void place_group_cells(const INST* code, int n, FusedCode& out, const ZQVal* globals,
                       const ZQVal* constants) {
    out.cells.assign(n + 1, CellRef{0, 0});
    std::vector<int> of_numbers;
    for (int a = 0; a < n; ++a) {
        const INST& i = code[a];
        if (!is_one_cell_load(i) && i.opcode != i_LD_ADDR_LOCAL && i.opcode != i_LD_ADDR_GLOBAL)
            continue;
        const CellPlace p = cell_place(i, out.numbers);
        if (p.place == InFrame) {
            out.cells[a] = {static_cast<intptr_t>(p.offset) * static_cast<intptr_t>(sizeof(ZQVal)),
                            -1};
        } else if (p.place == InNumbers) {
            out.cells[a].at = p.offset;
            of_numbers.push_back(a);
        } else {
            out.cells[a].at =
                reinterpret_cast<intptr_t>(placed_cell(p, globals, constants, out.numbers));
        }
    }
    for (const int a : of_numbers)
        out.cells[a].at = reinterpret_cast<intptr_t>(out.numbers.data() + out.cells[a].at);
}

}  // namespace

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
                      const ZQVal* constants) {
    out.code.assign(code, code + n);
    out.statements.assign(n, WholeStatement{});
    out.steps.clear();
    out.numbers.clear();
    for (int a = 0; a < n; ++a) {
        // What is no instruction becomes 0, which none has: the loop then indexes its table
        // of handlers without a bounds check, and a loaded value that happens to equal a
        // group's opcode is not taken for one.
        out.code[a].opcode =
            static_cast<i_set>(i_set_name(code[a].opcode) ? group_at(code, n, a, out) : 0);
        // A comparison before a conditional jump keeps, in its op2 (which no comparison reads),
        // the outcomes on which the jump is taken.
        if (is_relation(code[a].opcode) && a + 1 < n &&
            (code[a + 1].opcode == i_JMPF || code[a + 1].opcode == i_JMPT))
            out.code[a].op2 = jump_outcomes(code[a].opcode, code[a + 1].opcode);
        if (out.code[a].opcode == static_cast<i_set>(x_CALL_ENTER))
            out.code[a].op2 = static_cast<uint32_t>(a);
        if (out.code[a].opcode == static_cast<i_set>(x_DESDE_LOOP)) {
            const int jump = a + static_cast<int>(std::size(desde_step));
            out.code[a].op2 = static_cast<uint32_t>(jump + code[jump].op1 + desde_test_len - 1 - a);
        }
        if (code[a].opcode != i_JMP) continue;
        // A jump to a jump goes to the end of the chain (a few steps, so a loop of jumps
        // still runs as written).
        int to = a + code[a].op1;
        for (int steps = 0; steps < 8 && to >= 0 && to < n && code[to].opcode == i_JMP; ++steps)
            to += code[to].op1;
        out.code[a].op1 = to - a;
    }
    // A line marker before one of these groups is taken into the group's dispatch.
    constexpr int32_t line_then[][2] = {{x_STORE_COPY, x_LINE_STORE_COPY},
                                        {x_CMP_JUMP, x_LINE_CMP_JUMP},
                                        {x_ADDR_AND_LOAD, x_LINE_ADDR_AND_LOAD},
                                        {i_RET, x_LINE_RET}};
    for (int a = 0; a + 1 < n; ++a) {
        if (code[a].opcode != i_LINE && code[a].opcode != i_LINE_RET) continue;
        if (out.code[a].opcode != code[a].opcode) continue;  // already heads a group
        for (const auto& [next, fused] : line_then)
            if (out.code[a + 1].opcode == next) out.code[a].opcode = static_cast<i_set>(fused);
    }
    out.code.push_back(INST{static_cast<i_set>(0), 0, 0});
    // The groups' cells first: they add numbers, whose cells must not move once placed.
    place_group_cells(code, n, out, globals, constants);
    place_whole_cells(out.steps, out.numbers, globals, constants);
}
