#include "lang/whole_statements.h"

#include "lang/fused_code.h"

namespace {

// What the instructions read so far leave in one stack cell.
struct Pending {
    enum Kind { Value, Address, Element } kind;
    WholePlace place;  // Address, Element: where the variable is
    int32_t var;       // Address, Element: the variable's offset
    uint8_t indexes;   // Element: the indexes taken so far
    uint32_t start;    // Value: its first step; Element: its first index's
};

// The step of an arithmetic opcode with its right operand in a cell (Count for no such one).
WholeStep arith_step(i_set op) {
    switch (op) {
        case i_ADD:
            return WholeStep::Add;
        case i_SUB:
            return WholeStep::Sub;
        case i_MUL:
            return WholeStep::Mul;
        case i_MOD:
            return WholeStep::Mod;
        default:
            return WholeStep::Count;
    }
}

// The arithmetic steps by family: with a cell, on the top integer, storing in the variable,
// and after a push.
enum ArithFamily { WithCell, OnTop, Storing, AfterPush };
constexpr WholeStep arith_families[][4] = {
    {WholeStep::Add, WholeStep::AddTop, WholeStep::AddStore, WholeStep::PushAdd},
    {WholeStep::Sub, WholeStep::SubTop, WholeStep::SubStore, WholeStep::PushSub},
    {WholeStep::Mul, WholeStep::MulTop, WholeStep::MulStore, WholeStep::PushMul},
    {WholeStep::Mod, WholeStep::ModTop, WholeStep::ModStore, WholeStep::PushMod},
};

// The arithmetic step s (one with a cell) in the family given, or Count when s is no
// arithmetic with a cell.
WholeStep arith_in(WholeStep s, ArithFamily family) {
    for (const auto& row : arith_families)
        if (row[WithCell] == s) return row[family];
    return WholeStep::Count;
}

WholeOp load_step(const INST& i, std::vector<ZQVal>& numbers) {
    const CellPlace p = cell_place(i, numbers);
    return {WholeStep::Push, p.place, 0, p.offset, nullptr, nullptr};
}

}  // namespace

bool parse_whole_statement(const INST* code, int n, int at, WholeStatement& s,
                           std::vector<WholeOp>& steps, std::vector<ZQVal>& numbers) {
    s = WholeStatement{};
    s.line = code[at].opcode == i_LINE || code[at].opcode == i_LINE_RET;
    // The steps go straight after those of the code, and are taken back on failure.
    const size_t steps_before = steps.size();
    Pending stack[kWholeDepth];
    int depth = 0;
    int values = 0;      // the integers the steps leave
    bool worth = false;  // arithmetic or an element: more than the groups do
    const size_t numbers_before = numbers.size();
    Pending target{};  // an assignment's variable, a call's result cell
    const auto fail = [&]() {
        steps.resize(steps_before);
        numbers.resize(numbers_before);
        return false;
    };
    const auto finish = [&](int length, WholeStep end) {
        if (!worth || length > UINT8_MAX) return fail();
        // Arithmetic whose cell is the variable assigned stores its result there and ends.
        WholeOp& last = steps.back();
        const WholeStep store = arith_in(last.step, Storing);
        if (end == WholeStep::EndAssign && store != WholeStep::Count &&
            last.place == target.place && last.offset == target.var)
            last.step = store;
        else
            steps.push_back({end, target.place, 0, target.var, nullptr, nullptr});
        // A push and what the steps after it do with their cells run as one step, which
        // passes over them.
        const auto step_at = [&](size_t k) {
            return k < steps.size() ? steps[k].step : WholeStep::Count;
        };
        for (size_t k = steps_before; k < steps.size(); ++k) {
            if (steps[k].step != WholeStep::Push) continue;
            const WholeStep push_arith = arith_in(step_at(k + 1), AfterPush);
            if (step_at(k + 1) == WholeStep::Push && step_at(k + 2) == WholeStep::Elem2) {
                steps[k].step = WholeStep::PushPushElem2;
                k += 2;
            } else if (step_at(k + 1) == WholeStep::Elem) {
                steps[k].step = WholeStep::PushElem;
                ++k;
            } else if (push_arith != WholeStep::Count) {
                steps[k].step = push_arith;
                ++k;
            }
        }
        s.length = static_cast<uint8_t>(length);
        s.first = static_cast<uint32_t>(steps_before);
        return true;
    };
    // After its marker, a si or mientras statement jumps over the jump that leaves it.
    int from = at + s.line;
    if (s.line && from < n && code[from].opcode == i_JMP && code[from].op1 > 0 &&
        code[from].op1 < kWholeJump)
        from += code[from].op1;
    // What no statement starts with is turned down at once: the code is read at every address.
    if (from >= n || !(is_one_cell_load(code[from]) || code[from].opcode == i_LD_ADDR_LOCAL ||
                       code[from].opcode == i_LD_ADDR_GLOBAL || code[from].opcode == i_CHKSTK))
        return fail();
    // A call: its space check and its result cell, then its arguments.
    const bool call =
        from + 1 < n && code[from].opcode == i_CHKSTK && code[from + 1].opcode == i_LD_DEFVAL;
    if (call) {
        s.operand = static_cast<int32_t>(code[from].op2);
        target = {Pending::Value, InConstants, code[from + 1].op1, 0, 0};
        from += 2;
    }
    for (int k = from; k < n && steps.size() - steps_before < kWholeSteps - 1; ++k) {
        const INST& i = code[k];
        Pending* top = depth ? &stack[depth - 1] : nullptr;
        if (depth == kWholeDepth - 1 || values == kWholeDepth) return fail();
        if (is_one_cell_load(i)) {
            stack[depth++] = {Pending::Value, InFrame, 0, 0, static_cast<uint32_t>(steps.size())};
            steps.push_back(load_step(i, numbers));
            ++values;
        } else if (i.opcode == i_LD_ADDR_LOCAL || i.opcode == i_LD_ADDR_GLOBAL) {
            const CellPlace p = cell_place(i, numbers);
            stack[depth++] = {Pending::Address, p.place, p.offset, 0, 0};
        } else if (i.opcode == i_LD_INT && k + 1 < n && code[k + 1].opcode == i_ADDR_ADD && top &&
                   top->kind == Pending::Address) {
            // A record's field: the variable's address moved by the field's offset.
            top->var += i.op1;
            ++k;
        } else if (i.opcode == i_INDEX && i.op2 <= 1 && depth >= 2 && top->kind == Pending::Value &&
                   top[-1].kind != Pending::Value && top[-1].indexes < 2) {
            --depth;
            --top;
            if (top->kind == Pending::Address) top->start = top[1].start;
            top->kind = Pending::Element;
            ++top->indexes;
        } else if (i.opcode == i_LD_INDIRECT && i.op2 == 1 && top && top->kind != Pending::Value) {
            values += 1 - top->indexes;
            const WholeStep step = top->kind == Pending::Address ? WholeStep::Push
                                   : top->indexes == 1           ? WholeStep::Elem
                                                                 : WholeStep::Elem2;
            worth = worth || step != WholeStep::Push;
            // An element's value starts where its first index does.
            const uint32_t start =
                step == WholeStep::Push ? static_cast<uint32_t>(steps.size()) : top->start;
            steps.push_back({step, top->place, 0, top->var, nullptr, nullptr});
            *top = {Pending::Value, InFrame, 0, 0, start};
        } else if (arith_step(i.opcode) != WholeStep::Count && depth >= 2 &&
                   top->kind == Pending::Value && top[-1].kind == Pending::Value) {
            const WholeStep step = arith_step(i.opcode);
            if (top->start == steps.size() - 1 && steps.back().step == WholeStep::Push) {
                // The right operand is a cell: the step reads it.
                steps.back().step = step;
            } else if ((step == WholeStep::Add || step == WholeStep::Mul) &&
                       top[-1].start + 1 == top->start &&
                       steps[top[-1].start].step == WholeStep::Push) {
                // x + (...) is (...) + x on integers: the left cell becomes the operand.
                WholeOp left = steps[top[-1].start];
                steps.erase(steps.begin() + top[-1].start);
                left.step = step;
                steps.push_back(left);
            } else {
                steps.push_back(
                    {arith_in(step, OnTop), InFrame, 0, 0, nullptr, nullptr});
            }
            --depth;
            --values;
            worth = true;
        } else if (call) {
            // Arguments only, each a value, up to the call.
            if (i.opcode != i_CALL) return fail();
            for (int a = 0; a < depth; ++a)
                if (stack[a].kind != Pending::Value) return fail();
            s.form = static_cast<uint8_t>(WholeForm::Call);
            return finish(k - at + 1, WholeStep::EndCall);
        } else if (i.opcode == i_STORE && i.op2 == 1 && depth == 2 && top->kind == Pending::Value &&
                   top[-1].kind != Pending::Value) {
            s.form = static_cast<uint8_t>(top[-1].kind == Pending::Address ? WholeForm::Assign
                                                                           : WholeForm::AssignElem);
            target = top[-1];
            s.indexes = top[-1].indexes;
            return finish(k - at + 1, s.form == static_cast<uint8_t>(WholeForm::Assign)
                                          ? WholeStep::EndAssign
                                          : WholeStep::EndAssignElem);
        } else if (is_relation(i.opcode) && k + 1 < n &&
                   (code[k + 1].opcode == i_JMPF || code[k + 1].opcode == i_JMPT) && depth == 2 &&
                   top->kind == Pending::Value && top[-1].kind == Pending::Value) {
            s.form = static_cast<uint8_t>(WholeForm::Branch);
            s.operand = static_cast<int32_t>(jump_outcomes(i.opcode, code[k + 1].opcode));
            return finish(k - at + 2, WholeStep::EndBranch);
        } else {
            return fail();
        }
    }
    return fail();
}

bool is_relation(i_set op) {
    return op == i_EQ || op == i_NE || op == i_GT || op == i_GE || op == i_LT || op == i_LE;
}

uint32_t jump_outcomes(int32_t rel, int32_t jump) {
    constexpr uint32_t less = 1, equal = 2, greater = 4;
    uint32_t holds = 0;
    switch (rel) {
        case i_EQ:
            holds = equal;
            break;
        case i_NE:
            holds = less | greater;
            break;
        case i_GT:
            holds = greater;
            break;
        case i_GE:
            holds = greater | equal;
            break;
        case i_LT:
            holds = less;
            break;
        default:  // i_LE
            holds = less | equal;
    }
    return jump == i_JMPT ? holds : ~holds & (less | equal | greater);
}

CellPlace cell_place(const INST& i, std::vector<ZQVal>& numbers) {
    switch (i.opcode) {
        case i_LD_LOCAL:
        case i_LD_ADDR_LOCAL:
            return {InFrame, i.op1};
        case i_LD_GLOBAL:
        case i_LD_ADDR_GLOBAL:
            return {InGlobals, i.op1};
        case i_LD_NUM: {
            ZQVal number{};
            set_exact(&number, i.op1);
            numbers.push_back(number);
            return {InNumbers, static_cast<int32_t>(numbers.size() - 1)};
        }
        default:  // i_LD_CONST, i_LD_DEFVAL
            return {InConstants, i.op1};
    }
}

void place_whole_cells(std::vector<WholeOp>& steps, const std::vector<ZQVal>& numbers,
                       const ZQVal* globals, const ZQVal* constants) {
    for (WholeOp& op : steps) {
        const StepCell c = step_cell(op.step);
        const bool outside = c == StepCell::Placed || (c == StepCell::Cell && op.place != InFrame);
        op.label = whole_label(op.step, outside);
        if (!outside) continue;
        op.cell = placed_cell({op.place, op.offset}, globals, constants, numbers);
    }
}

const char* whole_step_name(WholeStep s) {
    constexpr const char* names[] = {
#define ZQ_WHOLE_STEP_NAME(name, ...) #name,
        ZQ_WHOLE_STEPS(ZQ_WHOLE_STEP_NAME)
#undef ZQ_WHOLE_STEP_NAME
    };
    return names[static_cast<int>(s)];
}
