// The breakpoints of one editor window's program. The GUI thread only records changes; the
// worker, the one thread that touches loaded code, writes them into the line markers when it
// (re-)enters its loop, so an opcode is never rewritten under the running machine.
#pragma once

#include <atomic>
#include <mutex>
#include <set>

class ZQCode;

class Breakpoints {
  public:
    // --- GUI thread ---
    // line is 1-based.
    void set(unsigned line, bool on);
    void replace(std::set<unsigned> lines);

    // --- worker thread (or the GUI thread while no worker runs) ---
    // Every line marker of the loaded code becomes a breakpoint or a plain marker; true when
    // one changed, so that the machine reads the code anew.
    bool mark(ZQCode& code);
    // Outside the loop: marks the code again when the GUI has changed anything meanwhile
    // (true when a marker changed). The flag is sequentially consistent, as the machine's
    // state word: see WX_ZQExec.
    bool apply_changes(ZQCode& code) { return changed.load() && mark(code); }
    // Frees the loaded code; marking and freeing never overlap.
    void release_code(ZQCode& code);

  private:
    std::mutex lock;
    std::set<unsigned> lines;
    std::atomic<bool> changed{false};
};
