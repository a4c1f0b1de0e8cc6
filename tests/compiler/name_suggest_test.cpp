// The suggestion of a name for a mistyped one: one clear candidate or none.
#include "compiler/name_suggest.h"

#include <gtest/gtest.h>

namespace {

TEST(NameSuggest, OneClearlyClosestCandidateOrNone) {
    const struct {
        const char* typed;
        std::vector<std::string_view> candidates;
        const char* expected;
    } cases[] = {
        {"mientas", {"mientras", "si", "desde"}, "mientras"},  // a letter left out
        {"mientars", {"mientras", "hasta"}, "mientras"},       // neighbours swapped
        {"imprmir", {"imprimir", "leer"}, "imprimir"},
        {"contadorr", {"contador"}, "contador"},  // a letter too many
        {"cnotdaro", {"contador"}, ""},           // three swaps
        {"sumx", {"suma", "sumo"}, ""},           // a tie gives none
        {"sumx", {"suma", "suma"}, "suma"},       // one name in two scopes
        {"sqtr", {"sqrt", "str"}, ""},            // swap and drop tie at 1
        {"total", {"totales"}, "totales"},        // two edits, five letters
        {"abc", {"abd", "xyz"}, "abd"},           // short: one edit
        {"abc", {"axy"}, ""},                     // short: two edits is far
        {"y", {"x"}, ""},                         // one letter: only case
        {"X", {"x", "y"}, "x"},
        {"MIENTRAS", {"mientras", "mientes"}, "mientras"},  // case beats any edit
        {"Nombre", {"nombre", "hombre"}, "nombre"},
        {"true", {"TRUE", "FALSE"}, "TRUE"},
        {"x", {"x"}, ""},  // itself is no suggestion
        {"acumulador", {"contador"}, ""},
        {"a\xf1o", {"a\xd1o"}, "a\xd1o"},  // Latin-1 letters have case
    };
    for (const auto& c : cases) {
        EXPECT_EQ(closest_name(c.typed, c.candidates), c.expected) << c.typed;
    }
}

TEST(NameSuggest, CaseAloneTellsNamesApart) {
    EXPECT_TRUE(same_but_case("Inicio", "inicio"));
    EXPECT_TRUE(same_but_case("FIN", "fin"));
    EXPECT_FALSE(same_but_case("fin", "fin"));
    EXPECT_FALSE(same_but_case("fines", "fin"));
    EXPECT_FALSE(same_but_case("fon", "FIN"));
}

}  // namespace
