#include "compiler/basesimb.h"

#include <cstring>

BaseSimb* BaseSimbList::findByName(const char* name) const {
    const auto it = latest.find(std::string_view(name));
    if (it == latest.end()) return nullptr;
    if (std::strcmp(it->second->getName(), name) == 0) return it->second;
    // Its symbol was renamed after it was added: the list decides.
    for (int i = items.count() - 1; i >= 0; --i) {
        if (std::strcmp(items[i]->getName(), name) == 0) return items[i];
    }
    return nullptr;
}
