/*
 * Builds a function that takes a running program, an instruction address and a routine's address,
 * and returns the name of the numeric variable that the load at that address reads, or an empty
 * string. It recognises three loads: a global load, a local load, and an indirect load right after
 * a local one, which reads through a by-reference parameter. The symbol is found by scanning the
 * main program's or the routine's symbols (proc_at maps the routine address) for a number variable
 * at that address with a matching scope.
 */
#include "compiler/load_names.h"

#include "compiler/tablemgr.h"
#include "lang/zqexec.h"

namespace {

bool is_number(const Var* v) {
    const TDSimple* t = as_simple(v->getType());
    return t && t->getTipoSimple() == s_NUM;
}

// The variable of p at that address with one of the two scopes; a record's first field or an
// array shares its address with no number, so only numbers are named.
const Var* var_at(const ProcInfo* p, int address, AddrScope a, AddrScope b) {
    if (!p) return nullptr;
    for (int i = 0; i < p->getSymbCount(); ++i) {
        const BaseSimb* s = p->paramAt(i);
        if (s->tipo() != to_VAR) continue;
        const auto* v = static_cast<const Var*>(s);
        const AddrScope scope = v->getAddrScope();
        // Constants and non-number variables are passed over even at a matching address.
        if (v->address() == address && (scope == a || scope == b) && v->getTipoVida() == tv_VAR &&
            is_number(v))
            return v;
    }
    return nullptr;
}

const ProcInfo* proc_at(const TableMgr* table, int routine) {
    for (int i = 0; i < table->getProcCount(); ++i) {
        const ProcInfo* p = table->procAt(i);
        // Only subroutines compiled from this program are matched against the routine address.
        if (p->is_local_zq() && p->address() == routine) return p;
    }
    return nullptr;
}

}  // namespace

LoadNamer load_namer(const TableMgr* table) {
    return [table](const ZQExec& e, int addr, int routine) -> std::string {
        // With no table, or an address outside the loaded code, no name is given.
        if (!table || addr < 0 || addr >= e.nextAddr()) return "";
        const INST* code = e.getInst(0);
        const INST& load = code[addr];
        const Var* v = nullptr;
        if (load.opcode == i_LD_GLOBAL && load.op2 == 1) {
            v = var_at(table->getMainProc(), load.op1, as_GLOBAL, as_GLOBAL);
        } else if (load.opcode == i_LD_LOCAL && load.op2 == 1) {
            v = var_at(proc_at(table, routine), load.op1, as_LOCAL, as_PARAM_VAL);
            // Locals and by-value parameters are tried first; as_PARAM_DEF is searched only when
            // they give nothing.
            if (!v) v = var_at(proc_at(table, routine), load.op1, as_PARAM_DEF, as_PARAM_DEF);
        } else if (load.opcode == i_LD_INDIRECT && load.op1 == 0 && load.op2 == 1 && addr > 0 &&
                   code[addr - 1].opcode == i_LD_LOCAL && code[addr - 1].op2 == 1) {
            v = var_at(proc_at(table, routine), code[addr - 1].op1, as_PARAM_REF, as_PARAM_REF);
        }
        return v ? v->getName() : "";
    };
}
