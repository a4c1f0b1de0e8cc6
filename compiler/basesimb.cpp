#include "compiler/basesimb.h"

void BaseSimbList::add(BaseSimb* s) {
    if (entries.empty()) entries.reserve(kUnindexed);
    const std::string_view name = s->nameView();
    entries.push_back(
        {s, static_cast<uint32_t>(keys.size()), static_cast<uint32_t>(name.size()), 0});
    keys += name;
    if (entries.size() <= kUnindexed) return;
    if (2 * entries.size() > slots.size()) {
        rebuildIndex(slots.empty() ? 4 * kUnindexed : 2 * slots.size());
    } else {
        index(entries.size() - 1);
    }
}

void BaseSimbList::rebuildIndex(size_t slotCount) {
    slots.assign(slotCount, 0);
    for (size_t i = 0; i < entries.size(); ++i) index(i);
}

// Entered in the order added, so a later entry takes the slot of an earlier equal key.
void BaseSimbList::index(size_t i) {
    Entry& e = entries[i];
    e.hash = std::hash<std::string_view>{}(keyOf(e));
    const size_t mask = slots.size() - 1;
    for (size_t s = e.hash & mask;; s = (s + 1) & mask) {
        if (slots[s] != 0) {
            const Entry& other = entries[static_cast<size_t>(slots[s] - 1)];
            if (other.hash != e.hash || keyOf(other) != keyOf(e)) continue;
        }
        slots[s] = static_cast<int>(i) + 1;
        return;
    }
}

namespace {

// Names in a list mostly differ in length or at an end (a subroutine's `a', `b', `i', a
// program's `f1', `f2'): those are told apart first. The rest is compared here too, as names
// are short, so that a search of a short list makes no call.
template <typename Key>
inline bool same_key(const Key& key, std::string_view text) {
    const size_t n = text.size();
    if (key.size() != n) return false;
    if (n == 0) return true;
    if (key[0] != text[0] || key[n - 1] != text[n - 1]) return false;
    for (size_t k = 1; k + 1 < n; ++k)
        if (key[k] != text[k]) return false;
    return true;
}

}  // namespace

int BaseSimbList::latestWithKey(const SimbName& name) const {
    if (!slots.empty()) return latestIndexed(name);
    for (size_t i = entries.size(); i-- > 0;)
        if (same_key(keyOf(entries[i]), name.text)) return static_cast<int>(i);
    return -1;
}

int BaseSimbList::latestIndexed(const SimbName& name) const {
    const size_t mask = slots.size() - 1;
    for (size_t s = name.hash() & mask;; s = (s + 1) & mask) {
        const int i = slots[s] - 1;
        if (i < 0) return -1;
        const Entry& e = entries[static_cast<size_t>(i)];
        if (e.hash == name.hash() && keyOf(e) == name.text) return i;
    }
}

BaseSimb* BaseSimbList::findByName(const SimbName& name) const {
    const int i = latestWithKey(name);
    if (i < 0) return nullptr;
    if (BaseSimb* s = entries[static_cast<size_t>(i)].simb; same_key(s->nameView(), name.text))
        return s;
    return findRenamed(name);
}

// Its symbol was renamed after it was added: the list decides.
BaseSimb* BaseSimbList::findRenamed(const SimbName& name) const {
    for (size_t j = entries.size(); j-- > 0;)
        if (entries[j].simb->nameView() == name.text) return entries[j].simb;
    return nullptr;
}
