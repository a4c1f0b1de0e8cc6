#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>

#include "lang/exact_int.h"
#include "lang/fused_code.h"
#include "lang/fused_forms.h"
#include "lang/fused_groups.h"
#include "lang/fpu.h"
#include "lang/stdf_call.h"
#include "lang/zqexec.h"

namespace {

// Invalid operations stay masked (a trap would end the environment), so their NaN result is
// the signal: the run ends with "Durante calculo matematico".
inline bool is_invalid(long double x) {
    return x != x;
}

// The two top cells are numbers (as are the cells of every program the compiler checked; a
// loaded file's value tags are tested where a payload is read).
inline bool nums(const ZQVal* t) {
    return (t[-1].tipo == s_NUM) & (t->tipo == s_NUM);
}

inline bool is_simple(const ZQVal* v) {
    return v->tipo == s_NUM || v->tipo == s_BOOL;
}

// Cells whose copy is the whole cell; a desde loop copies its variable's address each turn.
inline bool is_plain(const ZQVal* v) {
    return is_simple(v) || v->tipo == s_ADDR;
}

// Pushes a copy of a plain cell onto the top t; false (nothing done) when v needs the general
// copy or the stack is full.
inline bool push_plain(ZQVal*& t, const ZQVal* end, const ZQVal* v) {
    if (!is_plain(v) || t + 1 >= end) return false;
    *++t = *v;
    return true;
}

// Drops the n cells at the top t. Most own nothing: their tags are read together and the
// rare owner frees what it holds. Cells past the top may keep a tag that owns nothing, as
// the stores leave theirs: every push overwrites its cell whole.
inline __attribute__((always_inline)) void drop_cells(ZQVal*& t, uint32_t n) {
    ZQVal* const stop = t - n;
    // Two at a time, after the odd one: a return drops its locals, links and parameters.
    const ZQVal* c = t;
    unsigned tags = n & 1 ? (c--)->tipo : 0;
    for (; c > stop; c -= 2) tags |= c->tipo | c[-1].tipo;
    if (__builtin_expect(tags & TS_OWNS_HEAP, 0))
        while (t > stop) rm_val(t--);
    t = stop;
}

// Readies variable dst to take a number or a boolean: frees what it owns. False, nothing
// done, when it holds an array, which only the general store replaces. A cell that owns
// something is never the plain value stored over it, so that value may be read afterwards.
inline __attribute__((always_inline)) bool clear_for_store(ZQVal* dst) {
    if (__builtin_expect(dst->tipo & TS_OWNS_HEAP, 0)) {
        if (dst->tipo == s_CLUSTER) return false;
        rm_val_owned(dst);
    }
    return true;
}

// Stores v, which fits_whole, in variable dst, freeing what it owns; false, nothing done, when
// dst holds an array. A variable that holds a whole number already takes only the integer: the
// next turn of a loop reads it back sooner from that store than from set_whole's, whose 16
// bytes are packed in a vector register first.
inline __attribute__((always_inline)) bool store_whole(ZQVal* dst, int64_t v) {
    if (is_whole(dst)) {
        dst->whole = v;
        return true;
    }
    if (!clear_for_store(dst)) return false;
    set_whole(dst, v);
    return true;
}

// Copies the k cells from first onto the top t, which has room for them, when all are
// plain; false, nothing done, otherwise.
inline __attribute__((always_inline)) bool push_plain_cells(ZQVal*& t, const ZQVal* first,
                                                            uint32_t k) {
    for (uint32_t i = 0; i < k; ++i)
        if (!is_plain(first + i)) return false;
    for (uint32_t i = 0; i < k; ++i) t[1 + i] = first[i];
    t += k;
    return true;
}

}  // namespace

inline void ZQExec::push_copy(const ZQVal* v) {
    if (!push_plain(top, base + stack_size, v)) push_from(v);
}

inline void ZQExec::push_cells(const ZQVal* first, uint32_t k) {
    if (k == 1) return push_copy(first);
    if (!room_for(top, k)) return end_for_space();
    for (uint32_t i = 0; i < k && abort_code == ar_NONE; ++i) push_copy(first + i);
}

// The general store; the loop moves a single number or boolean itself.
inline void ZQExec::store(uint32_t k) {
    ZQVal* dst = top[-static_cast<int64_t>(k)].addr;
    for (int64_t i = k - 1; i >= 0; --i) {
        if (!zqval_assign(dst + i, top, &retired)) return abort(ar_DYN_TO_STATIC);
        --top;
    }
    --top;  // the address
    retired.sweep_if_due(base + constants_size, top);
}

void ZQExec::replicate(int32_t n, uint32_t k) {
    if (n <= 0 || k == 0) return;
    const int64_t cells = static_cast<int64_t>(n) * k;
    if (cells > stack_size) return abort(ar_NO_MEMORY);
    if (!room_for(top, static_cast<unsigned>(cells))) return end_for_space();
    const ZQVal* first = top - k + 1;
    for (int32_t j = 0; j < n; ++j)
        for (uint32_t i = 0; i < k && abort_code == ar_NONE; ++i) push_copy(first + i);
}

void ZQExec::dim(uint32_t k) {
    const int64_t kk = k;
    if (top[-kk].tipo != s_NUM || top[-kk - 1].tipo != s_NUM) return abort(ar_TYPE_EXPECTED);
    const int64_t count = trunc_cell(&top[-kk]);
    if (count < 1) return abort(ar_BAD_DIM);
    if (k == 0 || count > ZQ_MAX_CLUSTER_CELLS / kk) return abort(ar_NO_MEMORY);
    const bool dynamic = trunc_cell(&top[-kk - 1]) != 0;
    ZQVal_Cluster* c = dim_cluster(static_cast<int>(k), static_cast<int>(count), dynamic);
    if (!c) return abort(ar_NO_MEMORY);
    --top;  // the count; the flag's cell takes the array
    top->tipo = s_CLUSTER;
    top->cluster = c;
}

void ZQExec::lib_load(const ZQVal* name) {
    if (refuses("libext: al comprobar un ejercicio no se cargan bibliotecas externas")) return;
    if (name->tipo != s_STR) return abort(ar_LIB_LOAD);
    void* handle = dlopen(name->str, RTLD_LAZY);
    if (!handle) return abort(ar_LIB_LOAD);
    if (!has_room(1)) return abort(ar_STACK_OVERFLOW);
    ++top;
    top->tipo = s_ADDR;
    top->ptr = handle;
}

void ZQExec::lib_sym(const ZQVal* name, const ZQVal* handle) {
    if (name->tipo != s_STR || handle->tipo != s_ADDR) return abort(ar_LIB_SYM);
    const std::string symbol = std::string("_zq_") + name->str;
    void* entry = dlsym(handle->ptr, symbol.c_str());
    if (!entry) return abort(ar_LIB_SYM);
    if (!has_room(1)) return abort(ar_STACK_OVERFLOW);
    ++top;
    top->tipo = s_ADDR;
    top->ptr = entry;
}

void ZQExec::call_ext(void* entry) {
    reinterpret_cast<void (*)(ZQExec*)>(entry)(this);
    // An external routine reports its failure by recording it; the run ends there.
    if (abort_code != ar_NONE) abort(abort_code);
}

// The loop keeps PC and top in registers. Anything that may read or move them (the
// helpers, the standard subroutines, an abort) runs between a write-back and a reload.
#define PROTECT(x)  \
    do {            \
        write_pc(); \
        top = t;    \
        x;          \
        read_pc();  \
        t = top;    \
    } while (0)

// A failure detected by the instruction itself: recorded, and PC stays on the instruction.
#define FAIL(r)          \
    do {                 \
        write_pc();      \
        top = t;         \
        sync_line();     \
        return abort(r); \
    } while (0)

// A space check that failed ends the run, and PC stays on the instruction.
// The end of a handler: a single instruction leaves; the plain loop goes on to the next instruction's
// handler from here, unless the state word has left st_RUNNING.
#define NEXT                                                                     \
    do {                                                                         \
        ++pc;                                                                    \
        if constexpr (Loop) {                                                    \
            if (state.load(std::memory_order_relaxed) != st_RUNNING) goto leave; \
            op = pc->opcode;                                                     \
            goto* pc->handler;                                                   \
        }                                                                        \
        goto leave;                                                              \
    } while (0)

// The end of a handler that runs straight on and calls nothing that could change the state
// word: the plain loop goes on without looking at it. Every loop of a program passes a jump
// back or a call, which do look, so a stop from outside is seen within a few instructions
// (returns come no more often than calls).
#define NEXT_STRAIGHT               \
    do {                            \
        ++pc;                       \
        if constexpr (Loop) {       \
            op = pc->opcode;        \
            goto* pc->handler;      \
        }                           \
        goto leave;                 \
    } while (0)

// The end of a conditional jump's handler, pc at the jump: taken back, it may close a loop
// and looks at the state word; forward or not taken, it goes straight on.
#define JUMP_IF(taken)                  \
    do {                                \
        if (taken) {                    \
            const int32_t by = pc->op1; \
            pc += by - 1;               \
            if (by <= 0) NEXT;          \
        }                               \
        NEXT_STRAIGHT;                  \
    } while (0)

// The one way back: a form that meets a case it does not handle goes on in the base
// instruction it stands at, which runs as though the form were not there. The rule that makes
// this sound: a form changes nothing (no cell, no top, no pc) before the point where it
// commits to finishing.
#define BACK_TO_BASE        \
    do {                    \
        op = base_op(0);    \
        goto dispatch;      \
    } while (0)

// The end of form f's handler, as the list of forms says it ends.
#define DONE(f)                                                  \
    do {                                                         \
        if constexpr (form_end(f) == FormEnd::Straight) {        \
            NEXT_STRAIGHT;                                       \
        }                                                        \
        NEXT;                                                    \
    } while (0)

// A handler of the loop: its case, and its label for the plain loop's dispatch.
#define CASE(op) \
    case op:     \
    L_##op

#define FAIL_CHKSTK()           \
    do {                        \
        write_pc();             \
        top = t;                \
        sync_line();            \
        return end_for_space(); \
    } while (0)

namespace {

// Binary arithmetic on the two top numbers; false (nothing changed) for an invalid result.
// Exact integers whose result fits take the integer path (iop false when it does not fit).
template <typename IntOp, typename Op>
inline bool arith(ZQVal* t, IntOp iop, Op op) {
    int64_t x, y, exact;
    if (exact_cell(t - 1, &x) && exact_cell(t, &y) && iop(x, y, &exact)) {
        set_exact(t - 1, exact);
        return true;
    }
    const long double r = op(num_of(&t[-1]), num_of(t));
    if (is_invalid(r)) return false;
    set_num(t - 1, r);
    return true;
}

// Division has no integer path: its quotients are seldom whole.
inline bool int_none(int64_t, int64_t, int64_t*) {
    return false;
}

// i_ADD, i_SUB or i_MUL on the two top numbers, the result in the lower cell; false, nothing
// changed, for an invalid result.
inline __attribute__((always_inline)) bool add_sub_mul(int32_t op, ZQVal* t) {
    if (op == i_ADD) return arith(t, int_arith<i_ADD>, std::plus<long double>());
    if (op == i_SUB) return arith(t, int_arith<i_SUB>, std::minus<long double>());
    return arith(t, int_arith<i_MUL>, std::multiplies<long double>());
}

// A load followed by integer arithmetic, as in i * j or k % 7: the arithmetic instruction op
// on the top cell and the cell the load would push, when both are exact integers and so is
// the result (false, nothing done, otherwise). Failures are left to the two instructions.
inline __attribute__((always_inline)) bool load_and_arith(i_set op, ZQVal* top,
                                                          const ZQVal* operand) {
    if (op != i_ADD && op != i_SUB && op != i_MUL && op != i_MOD) return false;
    int64_t x, y, r;
    if (top->tipo != s_NUM || operand->tipo != s_NUM || !exact_cell(top, &x) ||
        !exact_cell(operand, &y))
        return false;
    const bool exact = op == i_ADD   ? int_arith<i_ADD>(x, y, &r)
                       : op == i_SUB ? int_arith<i_SUB>(x, y, &r)
                       : op == i_MUL ? int_arith<i_MUL>(x, y, &r)
                                     : int_arith<i_MOD>(x, y, &r);
    if (!exact) return false;
    set_exact(top, r);
    return true;
}

// A relation between two numbers, on integers when both are exact.
template <typename Rel>
inline __attribute__((always_inline)) bool num_rel(const ZQVal* a, const ZQVal* b, Rel rel) {
    int64_t x, y;
    if (exact_cell(a, &x) && exact_cell(b, &y)) return rel(x, y);
    return rel(num_of(a), num_of(b));
}

// A comparison of the two top cells, numbers inline and other tags through cmp; the
// boolean (negated for the complementary relation) takes the lower cell. False, nothing
// done, for cells of two tags or of no comparable one.
template <typename Rel>
inline bool compare(ZQVal* t, Rel rel, int (*cmp)(const ZQVal*, const ZQVal*), bool negate) {
    int r;
    if (nums(t)) {
        r = num_rel(t - 1, t, rel);
    } else {
        if (t->tipo != t[-1].tipo || (t->tipo != s_STR && t->tipo != s_BOOL)) return false;
        r = cmp(t - 1, t);
        rm_val(t);
        rm_val(t - 1);
    }
    t[-1].tipo = s_BOOL;
    t[-1].b = static_cast<char>(r != negate);
    return true;
}

// Whether a jump with the given outcomes (jump_outcomes) is taken for cells x and y: 1 or 0
// when both hold numbers, -1 when one does not. Whole numbers are told by their tags alone.
inline __attribute__((always_inline)) int jump_on_numbers(uint32_t outcomes, const ZQVal* x,
                                                          const ZQVal* y) {
    if (is_whole(x) && is_whole(y)) return jump_taken(outcomes, x->whole, y->whole);
    if (x->tipo != s_NUM || y->tipo != s_NUM) return -1;
    return jump_taken(outcomes, num_of(x), num_of(y));
}

}  // namespace

// One dispatch per instruction (the plain loop takes a desde's test and step group as one),
// written once: Loop runs until the state word leaves st_RUNNING, otherwise exactly one
// instruction runs (the debugger's evaluator), which costs the plain loop nothing.
template <bool Loop>
void ZQExec::run() {
    ZQVal* const b = base;
    const ZQVal* const end = base + stack_size;
    // The plain loop runs the records of the fused code, a single instruction the code as
    // loaded; both count addresses in instructions from their first, and the machine's PC,
    // which everything else reads, is always the code's own.
    using Inst = std::conditional_t<Loop, FusedInst, INST>;
    INST* const code0 = code_start;
    Inst* const first = [&] {
        if constexpr (Loop)
            return fused.code.data();
        else
            return code0;
    }();
    Inst* pc = first + (PC - code0);
    auto write_pc = [&]() __attribute__((always_inline)) { PC = code0 + (pc - first); };
    auto read_pc = [&]() __attribute__((always_inline)) { pc = first + (PC - code0); };
    ZQVal* t = top;
    // The frame's and the globals' first cells, held here as the cells' stores would make
    // the loop reload FP and GB from the machine at every use.
    ZQVal* fpb = b + FP;
    ZQVal* const gbb = b + GB;
    // room_for on the stack's end held here: the cells' stores would make it reload the
    // machine's fields at every test. No failure is recorded while the plain loop runs (each
    // handler that may record one leaves through FAIL, or through NEXT, which sees the state
    // word the failure changed), so the loop does not test for one. The plain loop holds the
    // end less the spare cells; a single instruction, one a call, takes them off
    // at each test it makes instead.
    const ZQVal* const room_end = Loop ? end - 100 : end;
    auto room = [&](const ZQVal* at, unsigned n) __attribute__((always_inline)) {
        return room_end - at >= static_cast<long>(n) + (Loop ? 0 : 100) &&
               (Loop || abort_code == ar_NONE);
    };
    // The plain loop keeps the last line marker it ran, and sets the machine's line and
    // routine from it only where they may be read: at a failure, on leaving, and before an
    // external routine, which is handed the machine. No helper of the loop reads them.
    const Inst* marker = nullptr;
    auto mark_line = [&]() __attribute__((always_inline)) {
        if constexpr (Loop) {
            marker = pc;
        } else {
            line = static_cast<int>(pc->op2);
            routine = pc->op1;
        }
    };
    auto sync_line = [&]() __attribute__((always_inline)) {
        if (Loop && marker) {
            line = static_cast<int>(marker->op2);
            routine = marker->op1;
        }
    };
    auto push_copy = [&](const ZQVal* v) __attribute__((always_inline)) {
        if (!push_plain(t, end, v)) PROTECT(push_from(v));
    };
    // The op2 cells from src; one cell, by far the most common load, without a space check.
    auto load_cells = [&](const ZQVal* src) __attribute__((always_inline)) {
        if (pc->op2 == 1)
            push_copy(src);
        else if (!room(t, pc->op2) || !push_plain_cells(t, src, pc->op2))
            PROTECT(push_cells(src, pc->op2));
    };
    // The element of the array in cell arr that i_INDEX (element size k) would address, or
    // null when the cells leave that to the instruction (it then fails as it should).
    auto element = [&](const ZQVal* arr, const ZQVal* idx, uint32_t k)
                       __attribute__((always_inline))
                           ->ZQVal* {
        // A fractional index is left to i_INDEX, which truncates it.
        return is_whole(idx) ? element_at(arr, idx->whole, k) : nullptr;
    };
    // The cell that the load or address k instructions past pc reaches (the frame's cell of
    // a local), as the code's loading placed it. Forms run in the plain loop only.
    auto cell = [&](int k) __attribute__((always_inline)) {
        if constexpr (Loop)
            return cell_at(pc[k].cell, fpb);
        else
            return static_cast<ZQVal*>(nullptr);
    };
    // The opcode of the instruction k past pc as loaded, where a form may stand.
    auto base_op = [&](int k) __attribute__((always_inline)) {
        if constexpr (Loop)
            return pc[k].base;
        else
            return pc[k].opcode;
    };
    // The desde test group at pc in one go, when it holds the compiler's plain cells (false,
    // nothing done, otherwise). Ascending (the flag on top): past the end is above it;
    // descending: not at or above it, as i_LT has it.
    auto run_desde_test = [&]() __attribute__((always_inline)) {
        const ZQVal* var = t[-4].addr;
        if (var->tipo != s_NUM || t[-2].tipo != s_NUM || t->tipo != s_BOOL) return false;
        const bool past = t->b ? num_rel(var, t - 2, std::greater<>())
                               : !num_rel(var, t - 2, std::greater_equal<>());
        pc += desde_test_len - 1;
        if (past) pc += pc->op1 - 1;
        return true;
    };
    // The pause hook, at the marker at pc, with the machine's fields as they stand there.
    auto ask_pause = [&]() {
        write_pc();
        top = t;
        sync_line();
        return line_pause->pause_at(*this, *PC);
    };
    // The whole statement starting at pc, in its record.
    auto statement = [&]() __attribute__((always_inline)) {
        if constexpr (Loop)
            return &pc->whole;
        else
            return static_cast<const WholeStatement*>(nullptr);
    };
    // Past whole_room the stack might lack the room a whole statement's instructions take,
    // which they then find out.
    const ZQVal* const whole_room = Loop ? end - (kWholeDepth + 101) : b;
    // A whole statement's state.
    const WholeStatement* ws = nullptr;
    const WholeOp* wop = nullptr;
    int64_t whole_v[kWholeDepth];
    int64_t* wsp = whole_v;
    const ZQVal* wc = nullptr;
    int64_t wx = 0;
    // Each step's handlers: for a step with a cell, its frame's and its placed cell's.
    static void* const whole_labels[kWholeLabels] = {
#define WHOLE_LABELS_Cell(name) &&W_##name##_frame, &&W_##name##_cell,
#define WHOLE_LABELS_Placed(name) &&W_##name, &&W_##name,
#define WHOLE_LABELS_None(name) &&W_##name, &&W_##name,
#define WHOLE_LABELS(name, cell, last) WHOLE_LABELS_##cell(name)
        ZQ_WHOLE_STEPS(WHOLE_LABELS)
#undef WHOLE_LABELS
#undef WHOLE_LABELS_None
#undef WHOLE_LABELS_Placed
#undef WHOLE_LABELS_Cell
    };
    // The plain loop jumps from each instruction's code straight to the next one's (the
    // compiler copies the jump into every handler), which the processor predicts far better
    // than the single jump of a switch. A single instruction needs no table.
    static void* const* const labels = ({
        static void* t[x_LIMIT];
        for (void*& l : t) l = &&L_default;
#define OPCODE_LABEL(name, ...) t[i_##name] = &&L_i_##name;
#define FORM_LABEL(name, ...) t[x_##name] = &&L_x_##name;
        ZQ_OPCODES(OPCODE_LABEL)
        ZQ_FUSED_FORMS(FORM_LABEL)
#undef FORM_LABEL
#undef OPCODE_LABEL
        t;
    });
    if constexpr (Loop) {
        if (!fused.handlers_set) {
            for (FusedInst& i : fused.code) i.handler = labels[i.opcode];
            for (WholeOp& step : fused.steps) step.handler = whole_labels[step.label];
            fused.handlers_set = true;
        }
    }
    {
        if constexpr (Loop) {
            if (state.load(std::memory_order_relaxed) != st_RUNNING) goto leave;
        }
        int32_t op = pc->opcode;
        // A single instruction runs the code as loaded, where the forms' opcodes are no
        // instructions.
        if constexpr (!Loop) {
            if (op >= x_FIRST) op = 0;
        }
        // A group whose cells do not fit its fast path runs as its first instruction.
    dispatch:
        if constexpr (Loop) goto* labels[op];
        switch (op) {
            CASE(x_LOAD_ARITH): {
                if (t + 1 < end && load_and_arith(base_op(1), t, cell(0))) {
                    ++pc;
                    DONE(x_LOAD_ARITH);
                }
                BACK_TO_BASE;
            }
            CASE(x_LOAD2_ARITH): {
                ZQVal r = *cell(0);
                if (t + 2 < end && load_and_arith(base_op(2), &r, cell(1))) {
                    *++t = r;
                    pc += 2;
                    DONE(x_LOAD2_ARITH);
                }
                BACK_TO_BASE;
            }
            CASE(x_ARITH_STORE): {
                ZQVal* dst = t[-2].addr;
                op = base_op(0);
                if (op != i_MUL && is_whole(t - 1) && is_whole(t)) {
                    // A sum or a difference straight from the operands to the variable, as a
                    // whole statement stores it.
                    int64_t r = t[-1].whole;
                    if ((op == i_ADD ? whole_arith<i_ADD>(r, t->whole) : whole_arith<i_SUB>(r, t->whole)) &&
                        store_whole(dst, r)) {
                        t -= 3;
                        ++pc;
                        DONE(x_ARITH_STORE);
                    }
                }
                if (!nums(t) || dst->tipo == s_CLUSTER || !add_sub_mul(op, t)) BACK_TO_BASE;
                clear_for_store(dst);  // no array: tested above
                *dst = t[-1];
                t -= 3;
                ++pc;
                DONE(x_ARITH_STORE);
            }
            CASE(x_CHKSTK_DEFVAL):
                if (room(t, pc->op2) && push_plain(t, end, b + pc[1].op1)) {
                    ++pc;
                    DONE(x_CHKSTK_DEFVAL);
                }
                BACK_TO_BASE;
            CASE(x_STORE_COPY): {
                const ZQVal* v = cell(1);
                ZQVal* dst = cell(0);
                if (t + 2 < end && is_simple(v) && clear_for_store(dst)) {
                    *dst = *v;
                    pc += 2;
                    DONE(x_STORE_COPY);
                }
                BACK_TO_BASE;
            }
            CASE(x_CMP_JUMP): {
                const ZQVal* x = cell(0);
                const ZQVal* y = cell(1);
                const int taken = t + 2 < end ? jump_on_numbers(pc[2].op2, x, y) : -1;
                if (taken >= 0) {
                    pc += 3;
                    JUMP_IF(taken);
                }
                BACK_TO_BASE;
            }
            CASE(x_LOAD_LOAD): {
                const ZQVal* x = cell(0);
                const ZQVal* y = cell(1);
                if (t + 2 < end && is_plain(x) && is_plain(y)) {
                    t[1] = *x;
                    t[2] = *y;
                    t += 2;
                    pc += 1;
                    DONE(x_LOAD_LOAD);
                }
                BACK_TO_BASE;
            }
            CASE(x_ADDR_LOAD):
            CASE(x_ADDR_FIELD_LOAD): {
                const int32_t field = op == x_ADDR_FIELD_LOAD ? pc[1].op1 : 0;
                const ZQVal* v = cell(0) + field;
                if (room(t + 1, 1) && is_plain(v)) {
                    *++t = *v;
                    pc += op == x_ADDR_FIELD_LOAD ? 3 : 1;
                    DONE(x_ADDR_LOAD);
                }
                BACK_TO_BASE;
            }
            CASE(x_REL_JUMP): {
                const int taken = jump_on_numbers(pc->op2, t - 1, t);
                if (taken < 0) BACK_TO_BASE;
                ++pc;
                t -= 2;
                JUMP_IF(taken);
            }
            CASE(x_INDEX_LOAD): {
                ZQVal* elem = element(t[-1].addr, t, 1);
                if (elem && room(t - 1, 1) && is_plain(elem)) {
                    *--t = *elem;
                    ++pc;
                    DONE(x_INDEX_LOAD);
                }
                BACK_TO_BASE;
            }
            CASE(x_ADDR_INDEX): {
                ZQVal* elem = t + 2 < end ? element(cell(0), cell(1), pc[2].op2) : nullptr;
                if (elem) {
                    ++t;
                    t->tipo = s_ADDR;
                    t->addr = elem;
                    pc += 2;
                    DONE(x_ADDR_INDEX);
                }
                BACK_TO_BASE;
            }
            CASE(x_ADDR_INDEX_LOAD): {
                // Its i_INDEX is of one cell.
                ZQVal* elem = t + 2 < end ? element(cell(0), cell(1), 1) : nullptr;
                if (elem && room(t + 1, 1) && is_plain(elem)) {
                    *++t = *elem;
                    pc += 3;
                    DONE(x_ADDR_INDEX_LOAD);
                }
                BACK_TO_BASE;
            }
            CASE(x_ADDR_AND_LOAD): {
                const ZQVal* v = cell(1);
                if (t + 2 < end && is_plain(v)) {
                    t[1].tipo = s_ADDR;
                    t[1].addr = cell(0);
                    t[2] = *v;
                    t += 2;
                    ++pc;
                    DONE(x_ADDR_AND_LOAD);
                }
                BACK_TO_BASE;
            }
            CASE(x_ELEM_STORE): {
                const ZQVal* arr = cell(0);
                ZQVal* elem = t + 3 < end ? element(arr, cell(1), 1) : nullptr;
                const ZQVal* v = cell(3);
                if (elem && is_simple(v) && clear_for_store(elem)) {
                    *elem = *v;
                    pc += 4;
                    DONE(x_ELEM_STORE);
                }
                BACK_TO_BASE;
            }
            CASE(x_ADDR_INDEX2_LOAD): {
                const ZQVal* arr = cell(0);
                const ZQVal* row = t + 2 < end ? element(arr, cell(1), 1) : nullptr;
                const ZQVal* elem = row ? element(row, cell(3), 1) : nullptr;
                if (elem && room(t + 1, 1) && is_plain(elem)) {
                    *++t = *elem;
                    pc += 5;
                    DONE(x_ADDR_INDEX2_LOAD);
                }
                BACK_TO_BASE;
            }
            CASE(x_LOAD_INDEX): {
                ZQVal* elem = t + 1 < end ? element(t->addr, cell(0), pc[1].op2) : nullptr;
                if (elem) {
                    t->addr = elem;
                    ++pc;
                    DONE(x_LOAD_INDEX);
                }
                BACK_TO_BASE;
            }
            CASE(x_LOAD_INDEX_LOAD): {
                // Its i_INDEX is of one cell.
                ZQVal* elem = t + 1 < end ? element(t->addr, cell(0), 1) : nullptr;
                if (elem && room(t, 1) && is_plain(elem)) {
                    *t = *elem;
                    pc += 2;
                    DONE(x_LOAD_INDEX_LOAD);
                }
                BACK_TO_BASE;
            }
            CASE(x_LOAD_STORE): {
                const ZQVal* v = cell(0);
                if (t + 1 < end && is_simple(v) && clear_for_store(t->addr)) {
                    *t->addr = *v;
                    --t;
                    ++pc;
                    DONE(x_LOAD_STORE);
                }
                BACK_TO_BASE;
            }
            // The desde groups run whole only on the plain cells the compiler gives them, and
            // with the room their own space checks would demand.
            CASE(x_DESDE_TEST):
                if (t[-4].tipo == s_ADDR && room(t + 1, 1) && run_desde_test()) {
                    DONE(x_DESDE_TEST);
                }
                BACK_TO_BASE;
            CASE(x_DESDE_STEP):
                if (t[-4].tipo == s_ADDR && room(t + 1, 1) && t[-1].tipo == s_NUM &&
                    t[-4].addr->tipo == s_NUM) {
                    step_number(t[-4].addr, t - 1, 1);
                    pc += std::size(desde_step) - 1;
                    // The jump back to the test, and the test, in the same dispatch (the code
                    // ends with an entry past the last instruction).
                    Inst* const jump = pc + 1;
                    if (jump->opcode == i_JMP &&
                        jump[jump->op1].opcode == static_cast<i_set>(x_DESDE_TEST)) {
                        pc = jump + jump->op1;
                        if (!run_desde_test()) pc = jump - 1;
                    }
                    DONE(x_DESDE_STEP);
                }
                BACK_TO_BASE;
            CASE(x_DESDE_LOOP): {
                // The step, the jump back and the test in one go, on whole numbers.
                ZQVal* var = t[-4].addr;
                if (t[-4].tipo == s_ADDR && is_whole(var) && is_whole(t - 1) && is_whole(t - 2) &&
                    t->tipo == s_BOOL && room(t + 1, 1)) {
                    const int64_t x = var->whole + t[-1].whole;
                    if (__builtin_expect(fits_whole(x), 1))
                        var->whole = x;
                    else
                        set_exact(var, x);
                    Inst* const exit = pc + static_cast<int32_t>(pc->op2);
                    const bool past = t->b ? x > t[-2].whole : x < t[-2].whole;
                    pc = past ? exit + exit->op1 - 1 : exit;
                    DONE(x_DESDE_LOOP);
                }
                BACK_TO_BASE;
            }
            CASE(i_ADD):
            CASE(i_SUB):
            CASE(i_MUL):
                if (!nums(t)) FAIL(ar_TYPE_EXPECTED);
                if (!add_sub_mul(op, t)) FAIL(ar_MATH);
                --t;
                NEXT_STRAIGHT;
            CASE(i_DIV):
                if (!nums(t)) FAIL(ar_TYPE_EXPECTED);
                if (num_of(t) == 0) FAIL(ar_DIV_ZERO);
                if (!arith(t, int_none, std::divides<long double>())) FAIL(ar_MATH);
                --t;
                NEXT_STRAIGHT;
            CASE(i_MOD): {
                // A divisor strictly between -1 and 1 truncates to 0: the same failure as 0.
                if (!nums(t)) FAIL(ar_TYPE_EXPECTED);
                const int64_t x = trunc_cell(&t[-1]), y = trunc_cell(t);
                if (y == 0) FAIL(ar_DIV_ZERO);
                set_exact(t - 1, remainder_of(x, y));
                --t;
                NEXT_STRAIGHT;
            }
            CASE(i_POW): {
                if (!nums(t)) FAIL(ar_TYPE_EXPECTED);
                const double r =
                    std::pow(static_cast<double>(num_of(&t[-1])), static_cast<double>(num_of(t)));
                if (std::isnan(r)) FAIL(ar_MATH);
                set_num(t - 1, r);
                --t;
                NEXT_STRAIGHT;
            }
            CASE(i_NEG):
                if (t->tipo != s_NUM) FAIL(ar_TYPE_EXPECTED);
                set_num(t, -num_of(t));
                NEXT_STRAIGHT;
            CASE(i_CONCAT): {
                if (t->tipo != s_STR || t[-1].tipo != s_STR) FAIL(ar_TYPE_EXPECTED);
                // The left operand is a temporary that owns its string: it grows in place.
                char* s = zqval_strappend(t[-1].str, t->str);
                if (!s) FAIL(ar_NO_MEMORY);
                t[-1].str = s;
                rm_val(t);
                --t;
                NEXT_STRAIGHT;
            }
            CASE(i_EQ):
            CASE(i_NE):
                if (!compare(t, std::equal_to<>(), zqval_eq, op == i_NE)) FAIL(ar_TYPE_EXPECTED);
                --t;
                NEXT_STRAIGHT;
            CASE(i_GT):
            CASE(i_LE):
                if (!compare(t, std::greater<>(), zqval_gt, op == i_LE)) FAIL(ar_TYPE_EXPECTED);
                --t;
                NEXT_STRAIGHT;
            CASE(i_GE):
            CASE(i_LT):
                if (!compare(t, std::greater_equal<>(), zqval_ge, op == i_LT))
                    FAIL(ar_TYPE_EXPECTED);
                --t;
                NEXT_STRAIGHT;
            CASE(i_AND):
                if (t->tipo != s_BOOL || t[-1].tipo != s_BOOL) FAIL(ar_TYPE_EXPECTED);
                t[-1].b = static_cast<char>(t[-1].b & t->b);
                --t;
                NEXT_STRAIGHT;
            CASE(i_OR):
                if (t->tipo != s_BOOL || t[-1].tipo != s_BOOL) FAIL(ar_TYPE_EXPECTED);
                t[-1].b = static_cast<char>(t[-1].b | t->b);
                --t;
                NEXT_STRAIGHT;
            CASE(i_NOT):
                if (t->tipo != s_BOOL) FAIL(ar_TYPE_EXPECTED);
                t->b = t->b == 0;
                NEXT_STRAIGHT;
            CASE(x_NOT_JUMP):
                if (t->tipo != s_BOOL) FAIL(ar_TYPE_EXPECTED);
                t->b = t->b == 0;
                ++pc;
                JUMP_IF((t--)->b == (base_op(0) == i_JMPT));
            CASE(i_LD_DEFVAL):
            CASE(i_LD_CONST):
                push_copy(b + pc->op1);
                NEXT;
            CASE(i_LD_NUM):
                if (t + 1 < end) {
                    ++t;
                    set_exact(t, pc->op1);
                } else {
                    PROTECT(abort(ar_STACK_OVERFLOW));
                }
                NEXT;
            CASE(i_LD_ADDR_LOCAL):
            CASE(i_LD_ADDR_GLOBAL):
                if (t + 1 >= end) FAIL(ar_STACK_OVERFLOW);
                ++t;
                t->tipo = s_ADDR;
                t->addr = (op == i_LD_ADDR_LOCAL ? fpb : gbb) + pc->op1;
                NEXT_STRAIGHT;
            CASE(i_LD_GLOBAL):
                load_cells(gbb + pc->op1);
                NEXT;
            CASE(i_LD_LOCAL):
                load_cells(fpb + pc->op1);
                NEXT;
            CASE(i_LD_INDIRECT):
                if (!room(t, pc->op2)) FAIL_CHKSTK();
                load_cells((t--)->addr);
                NEXT;
            CASE(i_LD_INT):
                if (t + 1 >= end) FAIL(ar_STACK_OVERFLOW);
                ++t;
                set_raw(t, pc->op1);
                NEXT_STRAIGHT;
            CASE(i_STORE):
                if (pc->op2 == 1 && is_simple(t) && clear_for_store(t[-1].addr)) {
                    *t[-1].addr = *t;
                    t -= 2;
                } else {
                    PROTECT(store(pc->op2));
                }
                NEXT;
            CASE(i_ADDR_ADD):
                t[-1].addr += t->raw;
                --t;
                NEXT_STRAIGHT;
            CASE(i_POP):
                drop_cells(t, pc->op2);
                NEXT_STRAIGHT;
            CASE(i_DUP):
                push_copy(t + pc->op1);
                NEXT;
            CASE(i_REPLICATE):
                PROTECT(replicate(pc->op1, pc->op2));
                NEXT;
            CASE(i_CHKSTK):
                if (!room(t, pc->op2)) PROTECT(end_for_space());
                NEXT;
            CASE(i_LD_NULLARRAY):
                if (t + 1 >= end) FAIL(ar_STACK_OVERFLOW);
                ++t;
                t->tipo = s_CLUSTER;
                t->cluster = nullptr;
                NEXT_STRAIGHT;
            CASE(i_DIM):
                PROTECT(dim(pc->op2));
                NEXT;
            CASE(i_INDEX): {
                const ZQVal* arr = t[-1].addr;
                if (arr->tipo != s_CLUSTER) FAIL(ar_TYPE_EXPECTED);
                if (!arr->cluster) FAIL(ar_NOT_DIMENSIONED);
                if (t->tipo != s_NUM) FAIL(ar_TYPE_EXPECTED);
                const int64_t idx = trunc_cell(t);
                const int64_t size = arr->cluster->get_size();
                // One-cell elements, by far the most common, need no division.
                if (pc->op2 <= 1) {
                    if (idx < 1 || idx > size) FAIL(ar_INDEX);
                    t[-1].addr = arr->cluster->cells + (idx - 1);
                } else {
                    const int64_t k = pc->op2;
                    if (idx < 1 || idx > size / k) FAIL(ar_INDEX);
                    t[-1].addr = arr->cluster->cells + k * (idx - 1);
                }
                --t;
                NEXT_STRAIGHT;
            }
            CASE(i_JMP):
                pc += pc->op1 - 1;
                NEXT;
            CASE(i_JMPF):
                if (t->tipo != s_BOOL) FAIL(ar_TYPE_EXPECTED);
                JUMP_IF(!(t--)->b);
            CASE(i_JMPT):
                if (t->tipo != s_BOOL) FAIL(ar_TYPE_EXPECTED);
                JUMP_IF((t--)->b);
            CASE(i_CALL_STDF):
                // inc and dec run at every turn of a desde loop, int at its start, intercambiar
                // in sorts.
                if (pc->op1 == sf_INC || pc->op1 == sf_DEC) {
                    if (!stdf_inc_dec(t - 1, pc->op1 == sf_INC ? 1 : -1)) FAIL(ar_TYPE_EXPECTED);
                    --t;
                } else if (pc->op1 == sf_INT && is_whole(t)) {
                    // A desde's bounds and step go through int(): a whole number stays as it is.
                } else if (pc->op1 == sf_INTERCAMBIAR) {
                    swap_cells(t[-1].addr, t->addr, pc->op2);
                    rm_val(t--);
                    rm_val(t--);
                } else {
                    PROTECT(exec_stdf(static_cast<STDF_ID>(pc->op1)));
                }
                NEXT;
            CASE(i_CALL):
                if (t + 1 >= end) FAIL(ar_STACK_OVERFLOW);
                ++t;
                set_raw(t, static_cast<int32_t>(pc - first));
                pc = first + pc->op1 - 1;
                NEXT;
            CASE(x_CALL_ENTER): {
                // The call, the routine's entry and its first local's initial value, with one
                // space check for all (the call's own checks when it fails).
                Inst* const entry = first + pc->op1;
                if (!room(t, entry->op2 + 2)) BACK_TO_BASE;
                set_raw(t + 1, static_cast<int32_t>(pc->op2));
                set_raw(t + 2, FP);
                t += 2;
                FP = static_cast<int>(t - b);
                fpb = t;
                pc = entry;
                if (pc[1].opcode == i_LD_DEFVAL && is_plain(b + pc[1].op1)) {
                    *++t = b[pc[1].op1];
                    ++pc;
                }
                DONE(x_CALL_ENTER);
            }
            CASE(i_RET): {
                const uint32_t n = pc->op2 + 2;
                const int link = fpb[0].raw;
                pc = first + fpb[-1].raw;
                FP = link;
                fpb = b + FP;
                drop_cells(t, n);
                // The caller's line marker after the call, in the same dispatch (the plain
                // loop's code ends with an entry past the last instruction).
                if (Loop && pc[1].opcode == i_LINE_RET) {
                    ++pc;
                    mark_line();
                }
                NEXT_STRAIGHT;
            }
            CASE(i_HALT):
                setState(st_STOPPED);
                NEXT;
            CASE(i_ENTER):
                if (!room(t, pc->op2)) FAIL_CHKSTK();
                ++t;
                set_raw(t, FP);
                FP = static_cast<int>(t - b);
                fpb = t;
                NEXT;
            CASE(i_LINE_BREAK):
                if (Loop && line_pause) goto L_x_LINE_PAUSE;
                [[fallthrough]];
            CASE(i_LINE):
            CASE(i_LINE_RET):
                mark_line();
                // The plain loop runs the statement's first instruction in the same dispatch
                // (its code ends past the last instruction with one that is none).
                if constexpr (Loop) {
                    op = (++pc)->opcode;
                    goto dispatch;
                }
                NEXT;
            CASE(x_LINE_PAUSE):
                // The host's hook decides. The pause takes effect once the marker has run, so
                // a resume does not stop at it again.
                mark_line();
                if (line_pause && ask_pause()) {
                    setState(st_PAUSED);
                    NEXT;
                }
                op = (++pc)->opcode;
                goto dispatch;
            // A whole statement: its steps, then its end by its form (below the handlers).
            CASE(x_WHOLE_ASSIGN):
            CASE(x_WHOLE_ASSIGN_ELEM):
            CASE(x_WHOLE_BRANCH):
            CASE(x_WHOLE_CALL):
                ws = statement();
                if (t > whole_room) goto whole_fallback;
                wop = fused.steps.data() + ws->first;
                wsp = whole_v;
                goto* wop->handler;
            whole_fallback:
                // The statement's instructions, one by one from its first (past its marker).
                if (ws->line) {
                    mark_line();
                    ++pc;
                }
                BACK_TO_BASE;
            // The marker, then straight into the handler of what follows it.
#define LINE_THEN(group, next) \
    CASE(group):               \
        mark_line();           \
        op = (++pc)->opcode;   \
        goto L_##next
            LINE_THEN(x_LINE_STORE_COPY, x_STORE_COPY);
            LINE_THEN(x_LINE_CMP_JUMP, x_CMP_JUMP);
            LINE_THEN(x_LINE_ADDR_AND_LOAD, x_ADDR_AND_LOAD);
            LINE_THEN(x_LINE_RET, i_RET);
#undef LINE_THEN
            CASE(x_LINE_JMP):
                // A jump forward closes no loop: the state word is seen at the loop's own.
                mark_line();
                {
                    const int32_t by = pc[1].op1;
                    pc += by;
                    if (by > 0) NEXT_STRAIGHT;
                    NEXT;
                }
            CASE(i_LIB_LOAD):
                PROTECT(lib_load(b + pc->op1));
                NEXT;
            CASE(i_LIB_SYM):
                PROTECT(lib_sym(b + pc->op1, gbb + pc->op2));
                NEXT;
            CASE(i_CALL_EXT): {
                const ZQVal* entry = gbb + pc->op1;
                if (entry->tipo != s_ADDR || !entry->ptr) FAIL(ar_LIB_SYM);
                sync_line();
                PROTECT(call_ext(entry->ptr));
                NEXT;
            }
            // The steps of whole statements (lang/whole_statements), on the integers of whole_v.
#define WHOLE_NEXT goto* (++wop)->handler
// Into the cell of the next step, which a step that takes it over passes.
#define WHOLE_NEXT_CELL \
    ++wop;              \
    wc = wop->place == InFrame ? fpb + wop->offset : wop->cell
#define WHOLE_TAKE                                 \
    do {                                           \
        if (!is_whole(wc)) goto whole_fallback;    \
        wx = wc->whole;                            \
    } while (0)
// The two ways into a step with a cell: the frame's, at its offset, or one placed for the run.
#define WHOLE_CELL_STEP(name)   \
    W_##name##_frame:           \
    wc = fpb + wop->offset;     \
    goto W_##name;              \
    W_##name##_cell:            \
    wc = wop->cell;             \
    W_##name:
// An arithmetic step (arith changes the left operand, false to leave the statement to its
// instructions): its cell's integer, or the integer on top, is the right operand. The store
// form, an assignment's last step, stores the result in its cell; the push form takes its
// own cell's integer as the left operand and the next step's as the right one.
#define WHOLE_ARITH_STEP(name, arith)                  \
    WHOLE_CELL_STEP(name)                              \
    WHOLE_TAKE;                                        \
    goto W_do_##name;                                  \
    W_##name##Top:                                    \
    wx = *--wsp;                                       \
    W_do_##name:                                       \
    if (!arith(wsp[-1], wx)) goto whole_fallback;      \
    WHOLE_NEXT;                                        \
    WHOLE_CELL_STEP(name##Store)                      \
    WHOLE_TAKE;                                        \
    {                                                  \
        int64_t result = wsp[-1];                      \
        if (!arith(result, wx)) goto whole_fallback;   \
        wx = result;                                   \
    }                                                  \
    goto W_store_in_cell;                              \
    WHOLE_CELL_STEP(Push##name) {                     \
        WHOLE_TAKE;                                    \
        int64_t left = wx;                             \
        WHOLE_NEXT_CELL;                               \
        WHOLE_TAKE;                                    \
        if (!arith(left, wx)) goto whole_fallback;     \
        *wsp++ = left;                                 \
        WHOLE_NEXT;                                    \
    }
            WHOLE_CELL_STEP(Push)
                WHOLE_TAKE;
                *wsp++ = wx;
                WHOLE_NEXT;
            WHOLE_ARITH_STEP(Add, whole_arith<i_ADD>)
            WHOLE_ARITH_STEP(Sub, whole_arith<i_SUB>)
            WHOLE_ARITH_STEP(Mul, whole_arith<i_MUL>)
            WHOLE_ARITH_STEP(Mod, whole_arith<i_MOD>)
            WHOLE_CELL_STEP(PushElem) {
                WHOLE_TAKE;
                WHOLE_NEXT_CELL;
                wc = whole_element(wc, wx);
                if (!wc) goto whole_fallback;
                WHOLE_TAKE;
                *wsp++ = wx;
                WHOLE_NEXT;
            }
            WHOLE_CELL_STEP(PushPushElem2) {
                WHOLE_TAKE;
                const int64_t row = wx;
                WHOLE_NEXT_CELL;
                WHOLE_TAKE;
                WHOLE_NEXT_CELL;
                wc = whole_element(wc, row);
                if (wc) wc = whole_element(wc, wx);
                if (!wc) goto whole_fallback;
                WHOLE_TAKE;
                *wsp++ = wx;
                WHOLE_NEXT;
            }
            W_store_in_cell:
                // The cell holds a whole number: only its integer changes (as in store_whole),
                // to wx, the result kept out of the stack of integers (the next turn of a loop
                // reads the variable back).
                if (ws->line) mark_line();
                const_cast<ZQVal*>(wc)->whole = wx;
                pc += ws->length - 1;
                DONE(x_WHOLE_ASSIGN);
            WHOLE_CELL_STEP(Elem)
                wc = whole_element(wc, wsp[-1]);
                if (!wc) goto whole_fallback;
                WHOLE_TAKE;
                wsp[-1] = wx;
                WHOLE_NEXT;
            WHOLE_CELL_STEP(Elem2)
                wc = whole_element(wc, wsp[-2]);
                if (wc) wc = whole_element(wc, wsp[-1]);
                if (!wc) goto whole_fallback;
                WHOLE_TAKE;
                --wsp;
                wsp[-1] = wx;
                WHOLE_NEXT;
            // Every integer of the steps fits_whole.
            WHOLE_CELL_STEP(EndAssign) {
                if (!store_whole(const_cast<ZQVal*>(wc), whole_v[0])) goto whole_fallback;
                if (ws->line) mark_line();
                pc += ws->length - 1;
                DONE(x_WHOLE_ASSIGN);
            }
            WHOLE_CELL_STEP(EndAssignElem) {
                ZQVal* dst = whole_element(wc, whole_v[0]);
                if (dst && ws->indexes == 2) dst = whole_element(dst, whole_v[1]);
                if (!dst || !store_whole(dst, whole_v[ws->indexes])) goto whole_fallback;
                if (ws->line) mark_line();
                pc += ws->length - 1;
                DONE(x_WHOLE_ASSIGN_ELEM);
            }
            W_EndBranch:
                if (ws->line) mark_line();
                pc += ws->length - 1;
                JUMP_IF(jump_taken(ws->operand, whole_v[0], whole_v[1]));
            W_EndCall:
                // The space check, the result cell and the arguments; then the call itself.
                if (!room(t, ws->operand) || !is_plain(wop->cell)) goto whole_fallback;
                if (ws->line) mark_line();
                *++t = *wop->cell;
                for (const int64_t* a = whole_v; a < wsp; ++a) set_whole(++t, *a);
                pc += ws->length - 1;
                op = pc->opcode;
                if (op == x_CALL_ENTER) goto L_x_CALL_ENTER;
                goto L_i_CALL;
#undef WHOLE_NEXT
#undef WHOLE_NEXT_CELL
#undef WHOLE_TAKE
#undef WHOLE_CELL_STEP
#undef WHOLE_ARITH_STEP
            default:
            L_default:
                FAIL(ar_BAD_INST);
        }
    }
leave:
    write_pc();
    top = t;
    sync_line();
}

void ZQExec::execOneInst() {
    run<false>();
}

void ZQExec::run_loop() {
    if (unstarted) {
        unstarted = false;
        if (!chkstk(0)) return;
    }
    const bool every = line_pause && every_marker;
    if (fused_stale || fused_for_every_marker != every) {
        build_fused_code(code, addr, fused, base + GB, base, every);
        fused_stale = false;
        fused_for_every_marker = every;
    }
    run<true>();
}
