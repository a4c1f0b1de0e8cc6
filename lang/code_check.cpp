// The load-time proof over a code segment: an abstract run of every routine that follows,
// for each cell of the stack, only what kind of cell it is.
#include "lang/code_check.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>

#include "lang/stdf_sig.h"

namespace {

// Value cells (any tag) are Data. Raw ints carry their value when every path agrees. An
// address knows how many value cells it reaches. Top: paths disagree, usable by nothing.
enum class Kind : uint8_t { Data, Raw, Handle, Entry, Ptr, Top };

constexpr int32_t kUnknownRaw = INT32_MIN;
// Each pass can only lower what it learned; this bounds the passes of a pathological file.
constexpr int kMaxPasses = 64;

struct Cell {
    Kind kind = Kind::Data;
    int32_t n = 0;  // Raw: the value; Ptr: cells reachable from the address
    bool operator==(const Cell&) const = default;
};

Cell join(Cell a, Cell b) {
    if (a.kind != b.kind) return {Kind::Top, 0};
    if (a.kind == Kind::Raw && a.n != b.n) return {Kind::Raw, kUnknownRaw};
    if (a.kind == Kind::Ptr) return {Kind::Ptr, std::min(a.n, b.n)};
    return a;
}

// Cells that may be copied onto the operand stack: handles and entry points stay where
// their library declaration put them.
bool copyable(Cell c) {
    return c.kind == Kind::Data || c.kind == Kind::Raw || c.kind == Kind::Ptr;
}

// The cells above a frame link, position 1 first.
using Stack = std::vector<Cell>;

// Joins the cells of from into into (both read from the same end), keeping the shorter
// length; true when into changed.
bool join_into(Stack& into, const Stack& from, bool known) {
    if (!known) {
        into = from;
        return true;
    }
    Stack out(std::min(into.size(), from.size()));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = join(into[i], from[i]);
    if (out == into) return false;
    into = std::move(out);
    return true;
}

struct Routine {
    int entry;
    // The callers' cells below the return address, the nearest first: below[0] is frame
    // offset -2.
    Stack below;
    int params = -1;  // cells its returns remove besides the frame; -1 until one is reached
};

enum class Step { Next, Stop, Fail };

class Checker {
  public:
    Checker(const INST* code, int n, int n_const, int max_depth)
        : code(code), n(n), n_const(n_const), max_depth(max_depth), routine_at(n, -1) {}

    bool run(CodeFacts* facts) {
        if (n < 1 || code[0].opcode != i_ENTER) return false;
        routines.push_back({0, {}, -1});
        routine_at[0] = 0;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            changed = false;
            out = CodeFacts{};
            out.depth.assign(n, -1);
            out.routine.assign(n, -1);
            // Callees were found after their callers: taking them first lets what a return
            // teaches reach every caller in the same pass.
            const std::size_t known = routines.size();
            for (std::size_t r = known; r-- > 0;)
                if (!analyze(static_cast<int>(r))) return false;
            for (std::size_t r = known; r < routines.size(); ++r)
                if (!analyze(static_cast<int>(r))) return false;
            if (!changed) {
                if (facts) *facts = std::move(out);
                return true;
            }
        }
        return false;
    }

  private:
    const INST* code;
    const int n;
    const int n_const;
    const int max_depth;
    std::vector<Routine> routines;
    std::vector<int> routine_at;  // routine index by entry address
    Stack globals;                // main's cells at its calls, global address 0 first
    bool globals_known = false;
    bool changed = false;
    CodeFacts out;

    // Per routine walk.
    int cur = 0;
    std::unordered_map<int, Stack> at_target;
    std::vector<int> work;

    bool is_main() const { return cur == 0; }

    bool analyze(int r) {
        cur = r;
        const int entry = routines[r].entry;
        at_target.clear();
        work.clear();
        if (!own(entry)) return false;
        out.depth[entry] = 0;
        if (!merge(entry + 1, Stack{})) return false;
        while (!work.empty()) {
            const int a = work.back();
            work.pop_back();
            if (!walk(a, at_target[a])) return false;
        }
        return true;
    }

    bool own(int a) {
        if (out.routine[a] != -1 && out.routine[a] != routines[cur].entry) return false;
        out.routine[a] = routines[cur].entry;
        return true;
    }

    // A jump's target: the state there is the same on every path.
    bool merge(int a, const Stack& s) {
        if (a < 0 || a >= n) return false;
        auto it = at_target.find(a);
        if (it == at_target.end()) {
            at_target.emplace(a, s);
            work.push_back(a);
            return true;
        }
        Stack& have = it->second;
        if (have.size() != s.size()) return false;
        bool grew = false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const Cell j = join(have[i], s[i]);
            if (!(j == have[i])) {
                have[i] = j;
                grew = true;
            }
        }
        if (grew) work.push_back(a);
        return true;
    }

    bool walk(int a, Stack s) {
        for (bool first = true;; first = false) {
            if (a < 0 || a >= n) return false;
            if (!first && at_target.count(a)) return merge(a, s);
            if (routine_at[a] != -1 || !own(a)) return false;  // runs into another routine
            out.depth[a] = static_cast<int32_t>(s.size());
            const INST& i = code[a];
            if (i.opcode == i_JMP) return merge(a + i.op1, s);
            if (i.opcode == i_JMPF || i.opcode == i_JMPT) {
                if (s.empty() || s.back().kind != Kind::Data) return false;
                s.pop_back();
                if (!merge(a + i.op1, s)) return false;
                ++a;
                continue;
            }
            switch (step(i, s)) {
                case Step::Fail:
                    return false;
                case Step::Stop:
                    return true;
                case Step::Next:
                    ++a;
                    break;
            }
        }
    }

    // Consecutive value cells from position first (0-based) up to the end.
    static int32_t data_run(const Stack& s, std::size_t first) {
        int32_t e = 0;
        while (first + e < s.size() && s[first + e].kind == Kind::Data) ++e;
        return e;
    }

    // Loads of k cells at frame offset off (local) or global address off.
    Step load(Stack& s, int64_t off, uint32_t k, bool global) {
        if (k == 0) return Step::Next;
        std::vector<Cell> cells;
        if (!view(s, off, k, global, &cells)) return Step::Fail;
        for (const Cell& c : cells)
            if (!copyable(c)) return Step::Fail;
        return push(s, cells);
    }

    // The k cells a frame offset or a global address names, in address order.
    bool view(const Stack& s, int64_t off, int64_t k, bool global, std::vector<Cell>* cells) {
        if (global) {
            const Stack& g = is_main() ? s : globals;
            if (!is_main() && !globals_known) return false;
            if (off < 0 || off + k > static_cast<int64_t>(g.size())) return false;
            cells->assign(g.begin() + off, g.begin() + off + k);
            return true;
        }
        if (off >= 1) {
            if (off + k - 1 > static_cast<int64_t>(s.size())) return false;
            cells->assign(s.begin() + (off - 1), s.begin() + (off - 1 + k));
            return true;
        }
        // Below the return address: offset -2 is below[0], lower offsets further in.
        const Stack& below = routines[cur].below;
        if (is_main() || off > -2 || off + k - 1 > -2) return false;
        if (-2 - off >= static_cast<int64_t>(below.size())) return false;
        cells->clear();
        for (int64_t o = off; o < off + k; ++o) cells->push_back(below[-2 - o]);
        return true;
    }

    // The cells an address made from a frame offset or a global address may reach.
    Step address(Stack& s, int64_t off, bool global) {
        int32_t e = 0;
        if (global) {
            const Stack& g = is_main() ? s : globals;
            if ((!is_main() && !globals_known) || off < 0 || off >= static_cast<int64_t>(g.size()))
                return Step::Fail;
            e = data_run(g, static_cast<std::size_t>(off));
        } else if (off >= 1) {
            if (off > static_cast<int64_t>(s.size())) return Step::Fail;
            e = data_run(s, static_cast<std::size_t>(off - 1));
        } else {
            const Stack& below = routines[cur].below;
            if (is_main() || off > -2 || -2 - off >= static_cast<int64_t>(below.size()))
                return Step::Fail;
            for (int64_t j = -2 - off; j >= 0 && below[j].kind == Kind::Data; --j) ++e;
        }
        if (e < 1) return Step::Fail;
        return push(s, {{Kind::Ptr, e}});
    }

    // Deeper than the stack: the run has ended for want of room before.
    bool too_deep(const Stack& s, int64_t more) const {
        return static_cast<int64_t>(s.size()) + more > max_depth;
    }

    Step push(Stack& s, const std::vector<Cell>& cells) {
        if (too_deep(s, static_cast<int64_t>(cells.size()))) return Step::Stop;
        s.insert(s.end(), cells.begin(), cells.end());
        return Step::Next;
    }

    // k cells of data, counted before any is made: a file may ask for billions.
    Step push_data(Stack& s, int64_t k) {
        if (too_deep(s, k)) return Step::Stop;
        s.insert(s.end(), k, Cell{Kind::Data, 0});
        return Step::Next;
    }

    static bool pop_data(Stack& s, int64_t k) {
        if (k > static_cast<int64_t>(s.size())) return false;
        for (int64_t i = 0; i < k; ++i) {
            if (s.back().kind != Kind::Data) return false;
            s.pop_back();
        }
        return true;
    }

    Step call(Stack& s, int target) {
        if (target <= 0 || target >= n || code[target].opcode != i_ENTER) return Step::Fail;
        if (is_main()) {
            changed |= join_into(globals, s, globals_known);
            globals_known = true;
        }
        int r = routine_at[target];
        if (r == -1) {
            r = static_cast<int>(routines.size());
            routine_at[target] = r;
            Stack below(s.rbegin(), s.rend());
            routines.push_back({target, std::move(below), -1});
            changed = true;
        } else {
            Stack below(s.rbegin(), s.rend());
            changed |= join_into(routines[r].below, below, true);
        }
        const int p = routines[r].params;
        if (p < 0) return Step::Stop;  // no return known yet
        if (p > static_cast<int>(s.size())) return Step::Fail;
        s.resize(s.size() - p);
        return Step::Next;
    }

    Step ret(Stack& s, uint32_t cells) {
        if (is_main() || cells < s.size()) return Step::Fail;
        const int64_t p = static_cast<int64_t>(cells) - static_cast<int64_t>(s.size());
        Routine& r = routines[cur];
        if (p > static_cast<int64_t>(r.below.size())) return Step::Fail;
        if (r.params == -1) {
            r.params = static_cast<int>(p);
            changed = true;
        } else if (r.params != p) {
            return Step::Fail;
        }
        return Step::Stop;
    }

    Step stdf(Stack& s, const INST& i) {
        const StdfSig* sig = stdf_sig(i.op1);
        if (!sig) return Step::Stop;  // aborts "Funcion no definida"
        if (sig->id == sf_SET_STDIN || sig->id == sf_SET_STDOUT || sig->id == sf_RUNCMD)
            out.touches_files = true;
        const std::string_view args = sig->args;
        if (args == "*") {
            if (!pop_data(s, i.op2)) return Step::Fail;
        } else {
            if (args.size() > s.size()) return Step::Fail;
            const std::size_t first = s.size() - args.size();
            for (std::size_t a = 0; a < args.size(); ++a) {
                const Cell c = s[first + a];
                const bool ref = args[a] == 'R' || args[a] == 'K';
                const int64_t need = args[a] == 'K' ? i.op2 : 1;
                if (ref ? c.kind != Kind::Ptr || c.n < need : c.kind != Kind::Data)
                    return Step::Fail;
            }
            s.resize(first);
        }
        if (sig->result) return push(s, {{Kind::Data, 0}});
        return Step::Next;
    }

    Step step(const INST& i, Stack& s) {
        const int64_t d = static_cast<int64_t>(s.size());
        switch (i.opcode) {
            case i_ADD:
            case i_DIV:
            case i_MOD:
            case i_MUL:
            case i_POW:
            case i_SUB:
            case i_CONCAT:
            case i_EQ:
            case i_GT:
            case i_GE:
            case i_LT:
            case i_LE:
            case i_NE:
            case i_AND:
            case i_OR:
                if (!pop_data(s, 2)) return Step::Fail;
                return push(s, {{Kind::Data, 0}});
            case i_NEG:
            case i_NOT:
                return d >= 1 && s.back().kind == Kind::Data ? Step::Next : Step::Fail;
            case i_LD_DEFVAL:
            case i_LD_CONST:
                if (i.op1 < 0 || i.op1 >= n_const) return Step::Fail;
                return push(s, {{Kind::Data, 0}});
            case i_LD_NUM:
            case i_LD_NULLARRAY:
                return push(s, {{Kind::Data, 0}});
            case i_LD_INT:
                return push(s, {{Kind::Raw, i.op1}});
            case i_LD_ADDR_LOCAL:
                return address(s, i.op1, false);
            case i_LD_ADDR_GLOBAL:
                return address(s, i.op1, true);
            case i_LD_LOCAL:
                return load(s, i.op1, i.op2, false);
            case i_LD_GLOBAL:
                return load(s, i.op1, i.op2, true);
            case i_LD_INDIRECT:
                if (d < 1 || s.back().kind != Kind::Ptr || s.back().n < static_cast<int64_t>(i.op2))
                    return Step::Fail;
                s.pop_back();
                return push_data(s, i.op2);
            case i_STORE: {
                const int64_t k = i.op2;
                if (d < k + 1) return Step::Fail;
                const Cell target = s[d - 1 - k];
                if (target.kind != Kind::Ptr || target.n < k || !pop_data(s, k)) return Step::Fail;
                s.pop_back();
                return Step::Next;
            }
            case i_ADDR_ADD: {
                if (d < 2) return Step::Fail;
                const Cell by = s[d - 1], at = s[d - 2];
                if (by.kind != Kind::Raw || by.n == kUnknownRaw || at.kind != Kind::Ptr ||
                    by.n < 0 || by.n >= at.n)
                    return Step::Fail;
                s.pop_back();
                s.back().n -= by.n;
                return Step::Next;
            }
            case i_POP:
                if (i.op2 > s.size()) return Step::Fail;
                s.resize(s.size() - i.op2);
                return Step::Next;
            case i_DUP: {
                if (i.op1 > 0 || -static_cast<int64_t>(i.op1) >= d) return Step::Fail;
                const Cell c = s[d - 1 + i.op1];
                if (!copyable(c)) return Step::Fail;
                return push(s, {c});
            }
            case i_REPLICATE: {
                if (i.op1 <= 0 || i.op2 == 0) return Step::Next;
                if (i.op2 > s.size()) return Step::Fail;
                const int64_t cells = static_cast<int64_t>(i.op1) * i.op2;
                if (d + cells > max_depth) return Step::Stop;
                const Stack group(s.end() - i.op2, s.end());
                for (const Cell& c : group)
                    if (!copyable(c)) return Step::Fail;
                for (int32_t r = 0; r < i.op1; ++r) s.insert(s.end(), group.begin(), group.end());
                return Step::Next;
            }
            case i_CHKSTK:
            case i_LINE:
            case i_LINE_BREAK:
            case i_LINE_RET:
                return Step::Next;
            case i_DIM:
                if (!pop_data(s, static_cast<int64_t>(i.op2) + 2)) return Step::Fail;
                return push(s, {{Kind::Data, 0}});
            case i_INDEX: {
                if (d < 2 || s[d - 1].kind != Kind::Data || s[d - 2].kind != Kind::Ptr)
                    return Step::Fail;
                s.pop_back();
                const int64_t k = i.op2 ? i.op2 : 1;
                if (k > INT32_MAX) return Step::Fail;
                s.back().n = static_cast<int32_t>(k);
                return Step::Next;
            }
            case i_CALL:
                return call(s, i.op1);
            case i_RET:
                return ret(s, i.op2);
            case i_HALT:
                return Step::Stop;
            case i_CALL_STDF:
                return stdf(s, i);
            case i_LIB_LOAD:
                if (i.op1 < 0 || i.op1 >= n_const) return Step::Fail;
                out.calls_native = true;
                return push(s, {{Kind::Handle, 0}});
            case i_LIB_SYM: {
                std::vector<Cell> lib;
                if (i.op1 < 0 || i.op1 >= n_const || !view(s, i.op2, 1, true, &lib) ||
                    lib[0].kind != Kind::Handle)
                    return Step::Fail;
                return push(s, {{Kind::Entry, 0}});
            }
            case i_CALL_EXT: {
                // The routine takes and leaves what its library decides; what follows is
                // the library's business.
                std::vector<Cell> entry;
                if (!view(s, i.op1, 1, true, &entry) || entry[0].kind != Kind::Entry)
                    return Step::Fail;
                out.calls_native = true;
                return Step::Stop;
            }
            case i_ENTER:
                return Step::Fail;  // only as the first instruction of a routine
            default:
                return Step::Stop;  // aborts "Instruccion no valida"
        }
    }
};

}  // namespace

abort_reason check_code(const INST* code, int n_inst, int n_const, int stack_cells,
                        CodeFacts* facts) {
    Checker c(code, n_inst, n_const, stack_cells);
    return c.run(facts) ? ar_NONE : ar_NOT_ZQX;
}
