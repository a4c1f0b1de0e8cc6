/*
 * Keeps the breakpoint lines under a mutex and rewrites the line-marker opcodes of loaded code to
 * match them. An atomic flag tells the worker whether the set changed since its last marking.
 */
#include "exec/breakpoints.h"

#include "lang/zqcode.h"

void Breakpoints::set(unsigned line, bool on) {
    const std::lock_guard<std::mutex> hold(lock);
    if (on)
        lines.insert(line);
    else
        lines.erase(line);
    changed.store(true);
}

void Breakpoints::replace(std::set<unsigned> marked) {
    const std::lock_guard<std::mutex> hold(lock);
    lines = std::move(marked);
    changed.store(true);
}

bool Breakpoints::mark(ZQCode& code) {
    const std::lock_guard<std::mutex> hold(lock);
    // The flag is cleared under the lock before the scan, so any later set or replace raises it
    // again for the next apply_changes.
    changed.store(false, std::memory_order_relaxed);
    bool marked = false;
    for (int i = 0; i < code.nextAddr(); ++i) {
        INST* inst = code.getInst(i);
        if (inst->opcode != i_LINE && inst->opcode != i_LINE_BREAK) continue;
        // A marker's op2 is compared against the stored line numbers.
        const i_set op = lines.count(inst->op2) ? i_LINE_BREAK : i_LINE;
        marked |= op != inst->opcode;
        inst->opcode = op;
    }
    return marked;
}

void Breakpoints::release_code(ZQCode& code) {
    const std::lock_guard<std::mutex> hold(lock);
    code.destroyCodeSeg();
}
