/*
 * Holds the code segment as one zeroed heap array that emit fills from address 0. It also maps
 * opcode numbers to their names through a table built at compile time from the opcode list.
 */
#include "lang/zqcode.h"

#include <array>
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
    // A segment already held is never replaced, so destroyCodeSeg must come first.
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
    // An index out of range, negative ones included, gives null rather than a pointer past the
    // array.
    return i >= 0 && i < code_size ? code + i : nullptr;
}

void ZQCode::shallowCopy(const ZQCode* other) {
    code = other->code;
    code_size = other->code_size;
    addr = other->addr;
    debug = other->debug;
}

namespace {

// Indexed by opcode. Every opcode is below 256, where the loop's own forms start
// (lang/fused_code.h); one that is not stops this table from compiling.
constexpr auto op_names = [] {
    std::array<const char*, 256> names{};
#define ZQ_OPCODE_NAME(name, number) names[number] = "i_" #name;
    ZQ_OPCODES(ZQ_OPCODE_NAME)
#undef ZQ_OPCODE_NAME
    return names;
}();

}  // namespace

const char* i_set_name(int32_t op) {
    return op >= 0 && op < static_cast<int32_t>(op_names.size()) ? op_names[op] : nullptr;
}
