// The compiler on arbitrary source bytes, stopping at the first error and going on after
// errors: no crash, and clean compiles leave code whose jumps and calls land inside it.
#include <cstdint>
#include <string>

#include "compiler/tablemgr.h"
#include "compiler/zqparser_text.h"
#include "lang/zqexec.h"

namespace {

void check_code(const ZQExec& exec) {
    const int n = exec.nextAddr();
    for (int a = 0; a < n; ++a) {
        const INST& i = *exec.getInst(a);
        const bool jump = i.opcode == i_JMP || i.opcode == i_JMPF || i.opcode == i_JMPT;
        if (jump && (a + i.op1 < 0 || a + i.op1 > n)) __builtin_trap();
        if (i.opcode == i_CALL && (i.op1 < 0 || i.op1 >= n)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    for (int maxErrors : {1, 50}) {
        ZQExec exec(9000);
        exec.createStack(9000);
        TableMgr table(&exec);
        ZQParser_Text parser(source, &exec, &table, 1, maxErrors);
        if (parser.parse() && !parser.getError()) check_code(exec);
    }
    return 0;
}
