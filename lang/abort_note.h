// The values behind the failure that ended a run, told after its message: what the machine
// knows of them at the failing instruction, read from the machine as the failure left it.
#pragma once

#include <functional>
#include <string>

#include "lang/zqcode.h"

class ZQExec;

// The name of the plain numeric variable that the load instruction at code address addr
// reads, for a failure in the routine at code address routine; empty when there is none or
// it is unknown (an object file keeps no names).
using LoadNamer = std::function<std::string(const ZQExec& e, int addr, int routine)>;

// A short Spanish text in Latin-1, or empty when the machine knows nothing worth telling.
// Reads only; call it after the failure and before the machine stops.
std::string abort_note(const ZQExec& e, const LoadNamer& name_of = {});
