/*
 * Resolves names through the scopes of one compilation and records its subroutines and pooled
 * constants. find looks in the current subroutine first. With a wide scope it then looks in the
 * main routine and the subroutine list, and with ss_ALL finally in the predefined-names table. New
 * subroutines become current, so the declarations that follow land in them.
 */
#include "compiler/tablemgr.h"

#include <cassert>

TableMgr::TableMgr(ZQ_RTStack* pool) : pool(pool) {}

TableMgr::~TableMgr() = default;

BaseSimb* TableMgr::find(const SimbName& name, SearchScope scope) const {
    BaseSimb* s = cur ? cur->find(name) : nullptr;
    const bool wide = scope == ss_GLOBAL || scope == ss_ALL;
    if (!s && wide && mainProc) s = mainProc->find(name);
    // From another subroutine, subroutine names are visible only with a wide scope; from the main
    // routine, a local search reaches them too.
    if (!s && (wide || cur == mainProc)) s = procs.findByName(name);
    // The program's name only keeps declarations from reusing it: no use of a name reaches
    // the main routine, so a program named like a predefined name still sees that name.
    if (s == mainProc && scope == ss_ALL) s = nullptr;
    if (!s && scope == ss_ALL && stdNames) s = stdNames->find(name, ss_ALL);
    return s;
}

ProcInfo* TableMgr::appendProc(ProcInfo* p) {
    // The address is the count before adding, so the first subroutine gets 0 and the second gets
    // 1.
    p->setAddress(procs.getItemsInContainer());
    procs.add(p);
    cur = p;
    return p;
}

ProcInfo* TableMgr::newProc(const char* name) {
    return appendProc(make<ProcInfo>(name));
}

DLProc* TableMgr::newDLProc(const char* name) {
    auto* p = make<DLProc>(name);
    appendProc(p);
    return p;
}

int TableMgr::locateGblConst(TipoSimple type, const void* value) const {
    assert(value != nullptr);
    constIndex.catchUp(*pool);
    return constIndex.find(type, value, *pool);
}

int TableMgr::addGblConst(TipoSimple type, const void* value) {
    const int found = locateGblConst(type, value);
    if (found >= 0) return found;
    const int index = pool->getConstantsSize();
    if (index >= pool->getStackSize()) return -1;
    ZQVal cell{};
    if (!mk_val(type, value, &cell)) return -1;
    pool->addConst(&cell);
    return index;
}

void TableMgr::createStdNamesTable() {
    if (stdNames) return;
    stdNames = std::make_unique<TableMgr>(pool);
    stdNames->setModuleName("$ZQ");
    ProcInfo* main = stdNames->newProc("$main");
    main->setAsMain();
    stdNames->setMainProc(main);
}
