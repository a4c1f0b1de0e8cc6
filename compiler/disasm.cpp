/*
 * Turns instruction arrays into text listings, one line per address. disassemble lists the
 * compiled code as emitted. disassemble_fused first builds the fused form that the plain loop runs
 * from the loaded program's code and constants, then lists that form with each whole statement's
 * steps. Both go through listing, which formats each record with disassemble_inst.
 */
#include "compiler/disasm.h"

#include <cstdio>

#include "lang/fused_code.h"
#include "lang/zqexec.h"

std::string disassemble_inst(const INST& inst) {
    const char* name = i_set_name(inst.opcode);
    // The plain set is tried before the fused set. An opcode in neither prints as '?' followed by
    // its number.
    if (!name) name = x_set_name(inst.opcode);
    char text[80];
    if (name) {
        std::snprintf(text, sizeof text, "%s %d %u", name, inst.op1, inst.op2);
    } else {
        std::snprintf(text, sizeof text, "?%d %d %u", static_cast<int>(inst.opcode), inst.op1,
                      inst.op2);
    }
    return text;
}

namespace {

// The code's listing, or with fused, the listing of the plain loop's records for it: the
// form at each address, with a whole statement's steps.
std::string listing(const INST* code, int n, const FusedCode* fused) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        char addr[16];
        std::snprintf(addr, sizeof addr, "%4d  ", i);
        out += addr;
        if (!fused) {
            out += disassemble_inst(code[i]);
            out += '\n';
            continue;
        }
        const FusedInst& f = fused->code[i];
        // A fused record is repacked as an INST so it prints exactly like a plain instruction.
        out += disassemble_inst(INST{static_cast<i_set>(f.opcode), f.op1, f.op2});
        if (is_whole_form(f.opcode)) {
            const char* sep = " {";
            // The loop has no count: it reads from f.whole.first and stops only at a step that
            // step_is_last marks.
            for (const WholeOp* w = fused->steps.data() + f.whole.first;; ++w) {
                out += sep;
                out += whole_step_name(w->step);
                sep = " ";
                if (step_is_last(w->step)) break;
            }
            out += "}";
        }
        out += '\n';
    }
    return out;
}

}  // namespace

std::string disassemble(const ZQCode& code) {
    return listing(code.getInst(0), code.nextAddr(), nullptr);
}

std::string disassemble_fused(const ZQExec& exec, bool every_marker) {
    FusedCode fused;
    const ZQVal* constants = exec.getConstPtr(0);
    build_fused_code(exec.getInst(0), exec.nextAddr(), fused,
                     constants + exec.getConstantsSize() + 1, constants, every_marker);
    // code is null here, because with fused set listing reads only the fused records.
    return listing(nullptr, exec.nextAddr(), &fused);
}
