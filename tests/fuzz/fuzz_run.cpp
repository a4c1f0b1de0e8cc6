// Sources that compile, run for a bounded number of instructions. Programs that reach the
// file system or the shell (runcmd, set_stdin, set_stdout, libext) or wait (beep) are left
// out by their compiled code.
#include <cstdint>
#include <string>

#include "compiler/load_names.h"
#include "compiler/tablemgr.h"
#include "compiler/zqparser_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool reaches_outside(const ZQExec& exec) {
    for (int a = 0; a < exec.nextAddr(); ++a) {
        const INST& i = *exec.getInst(a);
        if (i.opcode == i_LIB_LOAD || i.opcode == i_LIB_SYM || i.opcode == i_CALL_EXT) return true;
        if (i.opcode != i_CALL_STDF) continue;
        switch (i.op1) {
            case sf_RUNCMD:
            case sf_SET_STDIN:
            case sf_SET_STDOUT:
            case sf_BEEP:
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    FuzzChannels channels;  // outlive the machine, which flushes them when it stops
    ZQExec exec(9000);
    exec.createStack(9000);
    TableMgr table(&exec);
    ZQParser_Text parser(source, &exec, &table, 1);
    if (!parser.parse() || parser.getError() || reaches_outside(exec)) return 0;
    exec.setLoadNamer(load_namer(&table));
    run_bounded(exec, channels);
    return 0;
}
