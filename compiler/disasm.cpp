#include "compiler/disasm.h"

#include <cstdio>

#include "lang/fused_code.h"
#include "lang/zqexec.h"

std::string disassemble_inst(const INST& inst) {
    const char* name = i_set_name(inst.opcode);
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

std::string listing(const INST* code, int n, const FusedCode* fused) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        char addr[16];
        std::snprintf(addr, sizeof addr, "%4d  ", i);
        out += addr;
        out += disassemble_inst(code[i]);
        const int32_t op = code[i].opcode;
        if (fused && is_whole_form(op)) {
            const WholeStatement& s = fused->statements[i];
            const char* sep = " {";
            for (const WholeOp* w = fused->steps.data() + s.first;; ++w) {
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
    return listing(fused.code.data(), exec.nextAddr(), &fused);
}
