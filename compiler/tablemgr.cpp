#include "compiler/tablemgr.h"

#include <cassert>
#include <cstring>

TableMgr::TableMgr(ZQ_RTStack* pool) : pool(pool) {}

TableMgr::~TableMgr() = default;

BaseSimb* TableMgr::find(const SimbName& name, SearchScope scope) const {
    BaseSimb* s = cur ? cur->find(name) : nullptr;
    const bool wide = scope == ss_GLOBAL || scope == ss_ALL;
    if (!s && wide && mainProc) s = mainProc->find(name);
    if (!s && (wide || cur == mainProc)) s = procs.findByName(name);
    // The program's name only keeps declarations from reusing it: no use of a name reaches
    // the main routine, so a program named like a predefined name still sees that name.
    if (s == mainProc && scope == ss_ALL) s = nullptr;
    if (!s && scope == ss_ALL && stdNames) s = stdNames->find(name, ss_ALL);
    return s;
}

ProcInfo* TableMgr::appendProc(ProcInfo* p) {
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

namespace {

// The hash key of a constant: its tag and its value's bytes; equal numbers (0 and -0
// included) share a key, as const_eq has them equal.
std::string const_key(TipoSimple type, const void* value) {
    std::string key(1, static_cast<char>(type));
    switch (type) {
        case s_NUM: {
            long double x = *static_cast<const long double*>(value);
            if (x == 0) x = 0;
            char bits[10];
            std::memcpy(bits, &x, sizeof bits);  // the x87 format's ten bytes
            key.append(bits, sizeof bits);
            break;
        }
        case s_BOOL:
            key += *static_cast<const char*>(value);
            break;
        default:
            key += static_cast<const char*>(value);
            break;
    }
    return key;
}

std::string cell_key(const ZQVal* c) {
    if (c->tipo == s_NUM) {
        const long double x = num_of(c);
        return const_key(s_NUM, &x);
    }
    return const_key(c->tipo, c->tipo == s_BOOL ? static_cast<const void*>(&c->b)
                                                : static_cast<const void*>(c->str));
}

}  // namespace

int TableMgr::locateGblConst(TipoSimple type, const void* value) const {
    assert(value != nullptr);
    for (; indexed < pool->getConstantsSize(); ++indexed) {
        const ZQVal* c = pool->getConstPtr(indexed);
        constIndex.emplace(cell_key(c), indexed);
    }
    const auto it = constIndex.find(const_key(type, value));
    return it != constIndex.end() && const_eq(type, value, pool->getConstPtr(it->second))
               ? it->second
               : -1;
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
