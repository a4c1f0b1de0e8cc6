#include "lang/zqcode.h"

#include <cassert>
#include <cstdlib>

ZQCode::ZQCode(int capacity) {
    createCodeSeg(capacity);
    code_size = capacity;
}

ZQCode::~ZQCode() {
    destroyCodeSeg();
}

bool ZQCode::createCodeSeg(int capacity) {
    if (code || capacity < 1 || capacity > ZQCODE_MAX_INSTS) return false;
    code = static_cast<INST*>(std::calloc(capacity, sizeof(INST)));
    if (!code) return false;
    code_size = capacity;
    addr = 0;
    return true;
}

void ZQCode::destroyCodeSeg() {
    std::free(code);
    code = nullptr;
    code_size = 0;
    addr = 0;
}

INST* ZQCode::getInst(int i) const {
    assert(code != nullptr);
    return i >= 0 && i < code_size ? code + i : nullptr;
}

void ZQCode::shallowCopy(const ZQCode* other) {
    code = other->code;
    code_size = other->code_size;
    addr = other->addr;
    debug = other->debug;
}

namespace {

struct OpName {
    i_set op;
    const char* name;
};

const OpName op_names[] = {
#define ZQ_OPCODE_NAME(name, number) {i_##name, "i_" #name},
    ZQ_OPCODES(ZQ_OPCODE_NAME)
#undef ZQ_OPCODE_NAME
};

}  // namespace

const char* i_set_name(int32_t op) {
    for (const OpName& o : op_names)
        if (o.op == op) return o.name;
    return nullptr;
}
