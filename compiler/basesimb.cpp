#include "compiler/basesimb.h"

BaseSimb* BaseSimbList::findByName(const SimbName& name) const {
    const auto it = latest.find(name);
    if (it == latest.end()) return nullptr;
    if (it->second->nameView() == name.text) return it->second;
    // Its symbol was renamed after it was added: the list decides.
    for (int i = items.count() - 1; i >= 0; --i) {
        if (items[i]->nameView() == name.text) return items[i];
    }
    return nullptr;
}
