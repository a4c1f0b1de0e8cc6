#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

// What a symbol is, as reported by tipo().
enum TipoObj {
    to_VAR = 16,
    to_TIPO = 32,
    to_PROC = 48,
    to_DLPROC = 64,
    to_LIBEXT = 80,
};

// Root of everything the compiler names: variables, constants, types, subroutines.
class BaseSimb {
  public:
    explicit BaseSimb(const char* name) { setName(name); }
    BaseSimb(const BaseSimb&) = delete;
    BaseSimb& operator=(const BaseSimb&) = delete;
    virtual ~BaseSimb() = default;

    virtual int tipo() const = 0;

    const char* getName() const { return name.c_str(); }
    std::string_view nameView() const { return name; }
    void setName(const char* n) { name = n ? n : ""; }
    void confirm() { confirmed = true; }
    bool is_confirmed() const { return confirmed; }

  private:
    std::string name;
    bool confirmed = false;
};

// A growable array of pointers; it never owns what they point to.
template <typename T>
class MArray {
  public:
    void Add(T item) { items.push_back(item); }
    void Delete(int i) { items.erase(items.begin() + i); }
    int count() const { return static_cast<int>(items.size()); }
    T operator[](int i) const { return items[static_cast<size_t>(i)]; }
    T& back() { return items.back(); }

  private:
    std::vector<T> items;
};

// A name being looked up, hashed at most once however many lists are searched for it: short
// lists are searched without the hash.
class SimbName {
  public:
    explicit SimbName(std::string_view text) : text(text) {}

    size_t hash() const {
        if (!hashed) {
            value = std::hash<std::string_view>{}(text);
            hashed = true;
        }
        return value;
    }

    std::string_view text;

  private:
    mutable size_t value = 0;
    mutable bool hashed = false;
};

// An ordered list of symbols. Symbols themselves live in the symbol table's store, so the
// list only refers to them. A long list finds names through a hash index, so compiling
// takes time in proportion to the program; most lists (a subroutine's parameters and
// variables) are short, and are searched in place, with no allocation per name.
class BaseSimbList {
  public:
    void add(BaseSimb* s);
    BaseSimb* getByPos(int i) const {
        return i >= 0 && i < getItemsInContainer() ? entries[static_cast<size_t>(i)].simb : nullptr;
    }
    int getItemsInContainer() const { return static_cast<int>(entries.size()); }
    // The most recently added of equal names wins; names compare exactly.
    BaseSimb* findByName(const char* name) const { return findByName(SimbName(name)); }
    BaseSimb* findByName(const SimbName& name) const;

  private:
    // Lists up to this long are searched from their end without an index.
    static constexpr size_t kUnindexed = 8;

    // The name a symbol had when added is its key, kept in keys: a list of a subroutine's
    // one-letter names holds them all in place, with no allocation per symbol.
    struct Entry {
        BaseSimb* simb;
        uint32_t keyAt;
        uint32_t keyLength;
        size_t hash;  // of the key, once the list is indexed
    };
    std::string_view keyOf(const Entry& e) const { return {keys.data() + e.keyAt, e.keyLength}; }

    int latestWithKey(const SimbName& name) const;
    // Apart from the search of short lists, which then saves no registers for their calls.
    [[gnu::noinline]] int latestIndexed(const SimbName& name) const;
    [[gnu::cold, gnu::noinline]] BaseSimb* findRenamed(const SimbName& name) const;
    void rebuildIndex(size_t slotCount);
    void index(size_t i);

    std::vector<Entry> entries;
    std::string keys;
    // Open addressing over entries: 1 + the index of the latest entry with a key, 0 for an
    // empty slot; at most half full. Empty while the list is short.
    std::vector<int> slots;
};

// Where a name was used before its declaration, so a late error points at the use.
class RefUndef {
  public:
    explicit RefUndef(const char* ident) : ident(ident) {}
    const char* getUndefIdent() const { return ident.c_str(); }
    void setSourcePos(int l, int c) {
        line = l;
        col = c;
    }
    int getLine() const { return line; }
    int getCol() const { return col; }

  private:
    std::string ident;
    int line = 0;
    int col = 0;
};
