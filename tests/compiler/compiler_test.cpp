// Symbols, types and the symbol table; how the compiler copes with limits and bad input.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "lang/zqx_disk.h"
#include "tests/compiler/test_support.h"

namespace {

// Looks the name up in every scope and takes it to be a variable.
TipoDato* typeOf(Compilation& c, const char* var) {
    return static_cast<Var*>(c.table.find(var, ss_ALL))->getType();
}

TEST(Types, SizesAreCountedInCells) {
    Compilation c(
        "tipos R : registro { n : numerico; s : cadena; v : vector [10] numerico }\n"
        "  S : registro { r : R; x : numerico }\nvar r : R\n  s : S\ninicio\nfin");
    ASSERT_EQ(c.error(), 0);
    // R's vector of 10 adds one cell, not ten, so R is 3 cells. S holds R plus x, so it is 3 + 1 =
    // 4.
    EXPECT_EQ(typeOf(c, "r")->getSize(), 3);
    EXPECT_EQ(typeOf(c, "s")->getSize(), 4);
}

TEST(Types, EquivalenceIsStructuralAndStrictAboutFixedSizes) {
    Compilation c(
        "var a : vector [3] numerico\n  b : vector [5] numerico\n  o : vector [*] numerico\n"
        "  p : registro { a : numerico }\n  q : registro { b : numerico }\n"
        "  m : matriz [2, 3] cadena\ninicio\nfin");
    ASSERT_EQ(c.error(), 0);
    TipoDato* a = typeOf(c, "a");
    TipoDato* b = typeOf(c, "b");
    TipoDato* o = typeOf(c, "o");
    // With 0, vectors of 3 and 5 are equivalent. With 1, fixed sizes must match, except against an
    // open [*] array.
    EXPECT_TRUE(b->typeEquiv(a, 0));
    EXPECT_FALSE(b->typeEquiv(a, 1));
    EXPECT_TRUE(a->typeEquiv(o, 1)) << "an open array accepts any size";
    EXPECT_TRUE(b->typeEquiv(o, 1));
    EXPECT_TRUE(typeOf(c, "q")->typeEquiv(typeOf(c, "p"), 1)) << "field names do not count";
    auto* m = static_cast<TDArray*>(typeOf(c, "m"));
    EXPECT_EQ(m->getDim(), 2);
    // matriz [2, 3] is a vector of 2 whose elements are vectors of 3.
    EXPECT_EQ(static_cast<TDArray*>(m->getElementsType())->getDim(), 3);
}

TEST(Symbols, ParametersSitBelowTheFrameAndTheResultBelowThem) {
    Compilation c(
        "inicio\nfin\nsub f(a : numerico; ref b : cadena; c : registro { x, y : numerico }) "
        "retorna numerico\ninicio\nretorna a\nfin");
    ASSERT_EQ(c.error(), 0);
    auto* f = static_cast<ProcInfo*>(c.table.find("f", ss_ALL));
    // The parameters take 4 cells: a 1, ref b 1, and the two-field record c 2. They are laid out
    // upward so that c ends at -2. The result sits at -6, just below a.
    EXPECT_EQ(static_cast<Var*>(f->paramAt(0))->address(), -5);
    EXPECT_EQ(static_cast<Var*>(f->paramAt(1))->address(), -4);
    EXPECT_EQ(static_cast<Var*>(f->paramAt(2))->address(), -3);
    EXPECT_EQ(f->getRetAddr(), -6);
    EXPECT_EQ(f->getParamsSize(), 4);
}

TEST(Symbols, ScopesAndPredefinedNames) {
    Compilation c(
        "var x, TRUE : numerico\ninicio\nTRUE = 2\nleer(x)\nfin\n"
        "sub leer(ref n : numerico)\nvar x : cadena\ninicio\nx = \"local\"\nn = 1\nfin");
    ASSERT_EQ(c.error(), 0) << c.firstError().getMessage();
    // Predefined names are case-sensitive: SI is found, Si and true are not. The program's own
    // variable TRUE is accepted and assignable.
    EXPECT_EQ(c.table.find("SI", ss_ALL)->tipo(), to_VAR);
    EXPECT_EQ(c.table.find("Si", ss_ALL), nullptr);
    EXPECT_EQ(c.table.find("true", ss_ALL), nullptr);
    // The call to leer reaches the program's subroutine, not the standard function.
    EXPECT_EQ(c.code().find("i_CALL_STDF 500"), std::string::npos) << "the program's leer wins";
    Compilation dup("var f : numerico\ninicio\nfin\nsub f()\ninicio\nfin");
    // A variable and a subroutine with the same name collide.
    EXPECT_EQ(std::string(dup.firstError().getMessage()), L("`f' está duplicado"));
}

TEST(Symbols, EqualLiteralsShareOnePoolEntry) {
    Compilation c(
        "var a : numerico\n  s : cadena\ninicio\na = 5 + 5 + 0\ns = \"Ab\" + \"ab\" + \"Ab\"\nfin");
    ASSERT_EQ(c.error(), 0);
    int fives = 0;
    int zeros = 0;
    int strings = 0;
    for (int i = 0; i < c.exec.getConstantsSize(); ++i) {
        const ZQVal* v = c.exec.getConstPtr(i);
        if (v->tipo == s_NUM) {
            fives += num_of(v) == 5;
            zeros += num_of(v) == 0;
        }
        if (v->tipo == s_STR) strings += std::string(v->str) == "Ab" || std::string(v->str) == "ab";
    }
    // Both 5s share one entry. 0 reuses numerico's default. "Ab" is stored once and "ab"
    // separately, which gives 2.
    EXPECT_EQ(fives, 1);
    EXPECT_EQ(zeros, 1) << "the literal 0 shares numerico's default";
    EXPECT_EQ(strings, 2) << "texts differing in case are two constants";
}

// Short integers are converted by the compiler itself, other numbers by strtold: a literal
// compiles to the same object as its value written with a decimal point, which strtold reads.
TEST(Symbols, NumberLiteralsHaveTheirExactValue) {
    // The lambda compiles one assignment and serializes the whole object, so any difference in the
    // stored constant shows.
    auto object = [](const std::string& literal) {
        Compilation c("var a : numerico\ninicio\na = " + literal + "\nfin");
        EXPECT_EQ(c.error(), 0) << literal;
        std::string bytes;
        ZQX_Disk(&c.exec).toBytes(bytes);
        return bytes;
    };
    // These literals cover leading zeros, an underscore separator, sizes around 18 and 19 digits,
    // and 18446744073709551617, which is more than 2^64 and so fits no 64-bit integer.
    for (const char* literal : {"7", "007", "1_000", "123456789012345678", "999999999999999999",
                                "1234567890123456789", "18446744073709551617"})
        EXPECT_EQ(object(literal), object(std::string(literal) + ".0")) << literal;
}

TEST(Limits, AFullCodeSegmentIsACompileError) {
    std::string source = "var x : numerico\ninicio\n";
    for (int i = 0; i < 20; ++i) source += "x = x + 1\n";
    source += "fin\n";
    // The 40 passed here is the code size in bytes that the message reports. Twenty increments do
    // not fit in it.
    Compilation c(source, 1, 1, 40);
    ASSERT_EQ(c.error(), 1);
    EXPECT_STREQ(c.firstError().getContext(), "memoria");
    EXPECT_EQ(std::string(c.firstError().getMessage()),
              L("El tamaño asignado para el código es muy pequeño. Actualmente es 40 bytes"));
}

TEST(Limits, AFullConstantPoolIsACompileError) {
    std::string source = "var x : numerico\ninicio\n";
    // The literals 1000 through 1599 are all distinct, so each needs its own entry in a 500-byte
    // pool.
    for (int i = 0; i < 600; ++i) source += "x = " + std::to_string(i + 1000) + "\n";
    source += "fin\n";
    Compilation c(source, 1, 1, 9000, 500);
    ASSERT_EQ(c.error(), 1);
    EXPECT_STREQ(c.firstError().getContext(), "memoria");
    EXPECT_EQ(std::string(c.firstError().getMessage()),
              L("La memoria asignada para las constantes literales es muy pequeña. Actualmente "
                "es 500 bytes"));
}

TEST(Limits, DeepNestingIsRefusedWithAClearError) {
    // As deep as one line of at most 299 characters goes.
    const std::string deep(280, '(');
    // The first case is 9 + 280 + 1 = 290 characters, within one line. The five sources nest
    // parentheses, unary minus, si blocks, vector types and registro types far beyond 200 levels.
    // Each must fail with exactly one "memoria" error.
    const std::string cases[] = {
        "inicio\nimprimir(" + deep + "1\nfin",
        "inicio\nimprimir(" + std::string(280, '-') + "1)\nfin",
        "var x : numerico\ninicio\n" +
            [] {
                std::string s;
                for (int i = 0; i < 3000; ++i) s += "si (TRUE) {\n";
                return s;
            }() +
            "fin",
        "tipos T : " +
            [] {
                std::string s;
                for (int i = 0; i < 3000; ++i) s += "vector [1]\n";
                return s;
            }() +
            "numerico\ninicio\nfin",
        "tipos T : " +
            [] {
                std::string s;
                for (int i = 0; i < 3000; ++i) s += "registro { a :\n";
                return s;
            }(),
    };
    for (const std::string& source : cases) {
        Compilation c(source);
        ASSERT_EQ(c.error(), 1);
        EXPECT_STREQ(c.firstError().getContext(), "memoria");
        EXPECT_EQ(std::string(c.firstError().getMessage()),
                  L("El programa anida demasiadas expresiones, sentencias o tipos; el límite es "
                    "200 niveles"));
    }
}

TEST(Errors, AnOwnerThatContinuesGetsEveryIndependentError) {
    Compilation c("var a : numerico\ninicio\na = \"x\"\nimprimir(q)\na = 1\nfin", 10);
    ASSERT_EQ(c.error(), 1);
    ASSERT_EQ(c.parser->errors().size(), 2u);
    EXPECT_EQ(c.parser->errors()[0].getLineNumber(), 3);
    EXPECT_EQ(c.parser->errors()[1].getLineNumber(), 4);
    EXPECT_EQ(std::string(c.parser->errors()[1].getMessage()), L("`q' no está definido"));
}

TEST(Errors, AScannerErrorInTheFirstPassIsTheOnlyOneReported) {
    Compilation c("var a : numerico\ninicio\na = \"x\"\na = 1 # 2\nfin");
    ASSERT_EQ(c.parser->errors().size(), 1u);
    EXPECT_EQ(c.firstError().getLineNumber(), 4);
    EXPECT_STREQ(c.firstError().getContext(), "lex");
}

TEST(Errors, ANulByteIsReportedWhereItIs) {
    Compilation c(std::string("inicio\nimprimir(1)\0 x\nfin", 24));
    ASSERT_EQ(c.error(), 1);
    EXPECT_EQ(c.firstError().getLineNumber(), 2);
    EXPECT_EQ(c.firstError().getColNumber(), 12);
    EXPECT_EQ(std::string(c.firstError().getMessage()),
              L("El carácter ASCII 0 (no imprimible) no tiene significado en ZQ"));
}

// NUL bytes are searched for once through the whole source rather than in every line: each
// line's first one is still reported, and one beyond a long line's last column is not.
TEST(Errors, EveryLinesFirstNulByteIsReported) {
    using namespace std::string_literals;
    const std::string longLine = std::string(305, ' ') + "\0"s;
    Compilation c("inicio\n\0a\0\nx = 1\nb\0\n"s + longLine + "\n\0\nfin"s, 10);
    const std::pair<int, int> expected[] = {{2, 1}, {4, 2}, {5, 300}, {6, 1}};
    ASSERT_EQ(c.parser->errors().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(c.parser->errors()[i].getLineNumber(), expected[i].first) << i;
        EXPECT_EQ(c.parser->errors()[i].getColNumber(), expected[i].second) << i;
    }
}

// A statement past column 299 would otherwise be dropped and the program run without it.
TEST(Errors, ALineLongerThan299CharactersIsAnErrorAtItsLine) {
    // 11 + 288 = 299 characters fit exactly. Any extra character, even a space or a comment, fails
    // at column 300.
    const std::string full = "imprimir(1)" + std::string(288, ' ');
    ASSERT_EQ(full.size(), 299u);
    EXPECT_EQ(Compilation("inicio\n" + full + "\nfin").error(), 0);
    for (const char* tail : {" ", "; imprimir(2)", "// comentario"}) {
        Compilation c("inicio\n" + full + tail + "\nfin");
        ASSERT_EQ(c.error(), 1);
        EXPECT_EQ(c.firstError().getLineNumber(), 2);
        EXPECT_EQ(c.firstError().getColNumber(), 300);
        EXPECT_STREQ(c.firstError().getContext(), "lex");
        EXPECT_EQ(std::string(c.firstError().getMessage()),
                  L("La línea 2 tiene más de 299 caracteres"));
    }
}

// The program's name names only the main routine: predefined names and types stay usable.
TEST(Symbols, AProgramNamedLikeAPredefinedNameCompilesAsAnyOther) {
    const char* body =
        "\nvar n : numerico\n  s : cadena\n  b : logico\ninicio\n"
        "n = strlen(\"abc\")\nb = TRUE\nimprimir(n)\nfin";
    // Each predefined name used as the program's name must produce exactly the code that "demo"
    // does.
    const std::string plain = Compilation(std::string("programa demo") + body).code();
    for (const char* name : {"numerico", "cadena", "logico", "imprimir", "strlen", "TRUE"}) {
        Compilation c(std::string("programa ") + name + body);
        ASSERT_EQ(c.error(), 0) << name << ": " << c.firstError().getMessage();
        EXPECT_EQ(c.code(), plain) << name;
    }
    Compilation call("programa demo\ninicio\ndemo()\nfin");
    // The program's name is not a callable symbol, so calling demo() is an undefined name.
    EXPECT_EQ(std::string(call.firstError().getMessage()), L("`demo' no está definido"));
}

}  // namespace
