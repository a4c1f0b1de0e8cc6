// The symbol list's lookup, short lists searched in place and long ones through their index:
// the latest of equal names wins, a renamed symbol is found by the name it has now.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/simbolos.h"

namespace {

struct Case {
    const char* what;
    int distinct;    // names n0, n1 ... added first
    int duplicated;  // then that many of them added again, from n0 on
    int renamed;     // the last symbol added renamed to "otro" (-1: none)
};

class List {
  public:
    BaseSimbList list;
    std::vector<std::unique_ptr<Var>> owned;

    Var* add(const std::string& name) {
        owned.push_back(std::make_unique<Var>(name.c_str()));
        list.add(owned.back().get());
        return owned.back().get();
    }
};

// Sizes on both sides of the length from which a list is indexed, and past its regrowths.
TEST(SimbList, FindsTheLatestOfEqualNamesShortOrLong) {
    const Case cases[] = {
        {"empty", 0, 0, -1},
        {"one", 1, 0, -1},
        {"short", 8, 0, -1},
        {"first indexed", 9, 0, -1},
        {"regrown", 200, 0, -1},
        {"short, twice", 4, 4, -1},
        {"long, twice", 40, 40, -1},
        {"crossing with twins", 6, 6, -1},
        {"short, renamed", 3, 0, 1},
        {"long, renamed", 30, 0, 1},
        {"long twin renamed", 20, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List l;
        std::vector<Var*> latest;
        for (int i = 0; i < c.distinct; ++i) latest.push_back(l.add("n" + std::to_string(i)));
        for (int i = 0; i < c.duplicated; ++i) latest[i] = l.add("n" + std::to_string(i));
        ASSERT_EQ(l.list.getItemsInContainer(), c.distinct + c.duplicated);
        Var* renamed = nullptr;
        std::string oldName;
        if (c.renamed >= 0) {
            renamed = l.owned.back().get();
            oldName = renamed->getName();
            renamed->setName("otro");
        }
        for (int i = 0; i < c.distinct; ++i) {
            const std::string name = "n" + std::to_string(i);
            if (name == oldName) continue;
            EXPECT_EQ(l.list.findByName(SimbName(name)), latest[i]) << name;
        }
        EXPECT_EQ(l.list.findByName(SimbName("ausente")), nullptr);
        EXPECT_EQ(l.list.findByName(SimbName("")), nullptr);
        if (renamed) {
            // The old name finds an earlier twin still holding it, else nothing; the new name,
            // never added, is not looked for through the renamed symbol's old entry.
            Var* twin = nullptr;
            for (auto& v : l.owned)
                if (v.get() != renamed && v->getName() == oldName) twin = v.get();
            EXPECT_EQ(l.list.findByName(SimbName(oldName)), twin);
            EXPECT_EQ(l.list.findByName(SimbName("otro")), nullptr);
        }
        for (int i = 0; i < l.list.getItemsInContainer(); ++i)
            EXPECT_EQ(l.list.getByPos(i), l.owned[static_cast<size_t>(i)].get());
    }
}

// A short list tells names apart by length and ends before the rest: names that differ in
// one place only, at an end or inside, must each find their own symbol.
TEST(SimbList, ShortListsTellApartNamesThatDifferInOnePlace) {
    const std::vector<std::vector<std::string>> groups = {
        {"a", "b", "A"},
        {"ab", "ac", "bb", "b"},
        {"abc", "axc", "abd", "xbc"},
        {"abcd", "abxd", "axcd"},
        {"numerico", "numerica"},
        {"largo_nombre1", "largo_nombrE1"},
        {"x", "xx", "xxx", "xxxx"},
    };
    for (const auto& names : groups) {
        List l;
        for (const std::string& n : names) l.add(n);
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(l.list.findByName(SimbName(names[i])), l.owned[i].get()) << names[i];
        EXPECT_EQ(l.list.findByName(SimbName("ay")), nullptr);
    }
}

}  // namespace
