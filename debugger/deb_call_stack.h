// The chain of active calls of a paused program, read from its stack: each call's frame, the
// routine it runs and the line it is at. The debugger's evaluator reads variables in any of
// them, and the debugger's windows show the chain and each call's variables.
#pragma once

#include <string>
#include <vector>

class ProcInfo;
class TableMgr;
class TipoDato;
class Var;
class ZQExec;

// One active call. fp is its frame link's cell, routine the code address of its routine.
struct DEB_Call {
    int fp = 0;
    int routine = 0;
    int line = 0;
    const ProcInfo* proc = nullptr;  // null when the table has no routine at that address
};

// Innermost first, the main program last. Empty unless exec is paused with a live stack.
// A frame whose links do not read as the machine writes them ends the chain there.
std::vector<DEB_Call> llamadas_activas(const ZQExec* exec, const TableMgr* tables);

// The routine written in the program whose code starts at address, or null.
const ProcInfo* rutina_en(const TableMgr* tables, int address);

// The name a call is shown by: the routine's, the main program's "principal" when the
// program has no name.
std::string nombre_rutina(const DEB_Call& call);

// The variables a call shows, in declaration order: its parameters then its locals for a
// routine, the globals for the main program. Named constants, types and libraries are not
// variables.
std::vector<const Var*> variables_de(const ProcInfo* proc);

// A type as a declaration writes it: its name, or for an unnamed one "vector [3] numerico",
// "matriz [2, 2] numerico", "vector [*] numerico", "registro".
std::string texto_tipo(TipoDato* type);
