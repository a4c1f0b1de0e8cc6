// Names the numeric variables that a program's load instructions read, for the notes of its
// run-time failures.
#pragma once

#include "lang/abort_note.h"

class TableMgr;

// A namer over the symbols of the compilation that made the running code; the table must
// live as long as the namer is used.
LoadNamer load_namer(const TableMgr* table);
