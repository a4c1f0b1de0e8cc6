#pragma once

#include <string>

#include "lang/zqcode.h"

class ZQExec;

// One line per instruction, "addr  i_NAME op1 op2", for tests and debugging.
std::string disassemble(const ZQCode& code);
std::string disassemble_inst(const INST& inst);

// The loaded code as the plain loop runs it: each fused form's name at its first instruction
// ("addr  x_NAME op1 op2"), a whole statement's steps after it in braces; with every_marker,
// as it runs while a pause hook is asked at every line marker.
std::string disassemble_fused(const ZQExec& exec, bool every_marker = false);
