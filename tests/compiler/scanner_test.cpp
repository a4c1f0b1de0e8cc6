// Token tables for the scanner: kinds, texts, columns and its own error messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>

#include "compiler/zqscanner.h"
#include "tests/compiler/test_support.h"

namespace {

// One token, as expected by a table or as read: its kind code and the text that getTokenString
// gives.
struct Tok {
    int kind;
    std::string text;
};

// Feeds lines from a text and keeps the tokens and the reported errors.
class Probe : public ZQScanner {
  public:
    // hold hands lines over where they lie, and shows those ahead, as a source held in
    // memory does.
    explicit Probe(const std::string& source, bool hold = false) : hold(hold) {
        // Each line keeps its '\n', and one is added when the last line lacks it. lineAt records
        // where each line starts in text, plus a closing entry at the end. For example, "ab\ncd"
        // gives the lines "ab\n" and "cd\n" with lineAt {0, 3, 6}, and an empty source gives no
        // lines with lineAt {0}.
        size_t start = 0;
        while (start < source.size()) {
            size_t end = source.find('\n', start);
            if (end == std::string::npos) end = source.size();
            lines.push_back(source.substr(start, end - start) + "\n");
            lineAt.push_back(text.size());
            text += lines.back();
            start = end + 1;
        }
        lineAt.push_back(text.size());
    }
    // line counts the lines handed out so far, so after the first line is read this reports 1: the
    // one-based number of the line last read.
    int lineNumber() override { return line; }
    // snprintf copies the next line, cut to maxLen - 1 bytes. The return is 0 once all lines are
    // out and 1 otherwise.
    int getNextLine(char* buffer, int maxLen) override {
        if (line >= static_cast<int>(lines.size())) return 0;
        snprintf(buffer, static_cast<size_t>(maxLen), "%s",
                 lines[static_cast<size_t>(line++)].c_str());
        return 1;
    }
    // Gives a view into text instead of a copy. It returns false when holding is off, at the end,
    // or when the line, without its '\n', is longer than kMaxSourceLine.
    bool heldLine(std::string_view* out) override {
        if (!hold || line >= static_cast<int>(lines.size()) ||
            lines[static_cast<size_t>(line)].size() > kMaxSourceLine + 1)
            return false;
        *out = std::string_view(text).substr(lineAt[static_cast<size_t>(line)],
                                             lines[static_cast<size_t>(line)].size());
        ++line;
        return true;
    }
    // Everything from the next unread line to the end of the source. It is empty when not holding
    // or after the last line.
    std::string_view heldAhead() override {
        if (!hold || line >= static_cast<int>(lines.size())) return {};
        return std::string_view(text).substr(lineAt[static_cast<size_t>(line)]);
    }
    // The skimmer passes whole lines only.
    void passHeld(int n, size_t bytes) override {
        // bytes must equal the exact length of the next n lines. The closing entry of lineAt lets
        // n reach the last line.
        EXPECT_EQ(lineAt[static_cast<size_t>(line)] + bytes, lineAt[static_cast<size_t>(line + n)]);
        line += n;
    }
    void raiseError(int l, int col, const char* topic, const char*, const char* format,
                    ...) override {
        // The message is formatted into 1024 bytes, and longer ones are cut. It is kept as
        // "line:col:topic:message", the same form that LexErrorCase expects. The argument after
        // the topic is ignored.
        char text[1024];
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof text, format, args);
        va_end(args);
        errors.push_back(std::to_string(l) + ":" + std::to_string(col) + ":" + topic + ":" + text);
    }
    // Tokens up to the end of the source, line ends left out unless asked for.
    std::vector<Tok> all(bool withEoln = false) {
        std::vector<Tok> out;
        // Stops at tk_EOF, which is not stored.
        for (int k = nextToken(); k != tk_EOF; k = nextToken()) {
            if (k != tk_EOLN || withEoln) out.push_back({k, getTokenString()});
        }
        return out;
    }

    // Errors in the order they were raised. The tests compare the first, or all of them.
    std::vector<std::string> errors;

  private:
    bool hold;
    std::vector<std::string> lines;
    std::string text;            // the lines one after another, for held lines
    std::vector<size_t> lineAt;  // where each starts in text, and its end
    // Index of the next line to hand out; lineNumber reports it.
    int line = 0;
};

// A UTF-8 source and the tokens it must give, line ends left out.
struct TokenCase {
    const char* source;
    std::vector<Tok> tokens;
};

class ScannerTokens : public testing::TestWithParam<TokenCase> {};

TEST_P(ScannerTokens, ProducesKindsAndTexts) {
    // Both the source and the expected texts go through L, so that "año" reaches the scanner, and
    // is compared, as Latin-1 bytes.
    Probe p(L(GetParam().source));
    const std::vector<Tok> got = p.all();
    // Stopping on a size mismatch keeps the loop below from indexing past the shorter vector.
    ASSERT_EQ(got.size(), GetParam().tokens.size()) << GetParam().source;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, GetParam().tokens[i].kind) << GetParam().source << " #" << i;
        EXPECT_EQ(got[i].text, L(GetParam().tokens[i].text)) << GetParam().source << " #" << i;
    }
    // The message after << is only built when the check fails, so front() is called only when an
    // error exists.
    EXPECT_TRUE(p.errors.empty()) << p.errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScannerTokens,
    testing::Values(
        TokenCase{"a<>b a<=b a==b a=b",
                  {{tk_IDENT, "a"},
                   {tk_NE, "<>"},
                   {tk_IDENT, "b"},
                   {tk_IDENT, "a"},
                   {tk_LE, "<="},
                   {tk_IDENT, "b"},
                   {tk_IDENT, "a"},
                   {tk_EQ, "=="},
                   {tk_IDENT, "b"},
                   {tk_IDENT, "a"},
                   {tk_ASSIGN, "="},
                   {tk_IDENT, "b"}}},
        TokenCase{"!x && y || z >= 1 > 2 < 3",
                  {{tk_NOT, "!"},
                   {tk_IDENT, "x"},
                   {tk_AND, "&&"},
                   {tk_IDENT, "y"},
                   {tk_OR, "||"},
                   {tk_IDENT, "z"},
                   {tk_GE, ">="},
                   {tk_NUMCONST, "1"},
                   {tk_GT, ">"},
                   {tk_NUMCONST, "2"},
                   {tk_LT, "<"},
                   {tk_NUMCONST, "3"}}},
        TokenCase{"{ : , ... / } [ ( - % * . + ^ ] ) ;",
                  {{tk_LBRACE, "{"},
                   {tk_COLON, ":"},
                   {tk_COMMA, ","},
                   {tk_ELLIPSIS, "..."},
                   {tk_DIV, "/"},
                   {tk_RBRACE, "}"},
                   {tk_LBRACKET, "["},
                   {tk_LPAREN, "("},
                   {tk_MINUS, "-"},
                   {tk_PERCENT, "%"},
                   {tk_STAR, "*"},
                   {tk_DOT, "."},
                   {tk_PLUS, "+"},
                   {tk_CARET, "^"},
                   {tk_RBRACKET, "]"},
                   {tk_RPAREN, ")"},
                   {tk_SEMICOLON, ";"}}},
        TokenCase{"1_000.5e-3 2E+5 12abc 7",
                  {{tk_NUMCONST, "1000.5e-3"},
                   {tk_NUMCONST, "2E5"},
                   {tk_NUMCONST, "12"},
                   {tk_IDENT, "abc"},
                   {tk_NUMCONST, "7"}}},
        TokenCase{R"("it's" 'say "hi"' "tab\there" "a\\" "q\"x" '')",
                  {{tk_STRCONST, "it's"},
                   {tk_STRCONST, "say \"hi\""},
                   {tk_STRCONST, "tab\there"},
                   {tk_STRCONST, "a\\"},
                   {tk_STRCONST, "q\"x"},
                   {tk_STRCONST, ""}}},
        TokenCase{"año Sino FIN _x x_1",
                  {{tk_IDENT, "año"},
                   {tk_IDENT, "Sino"},
                   {tk_IDENT, "FIN"},
                   {tk_IDENT, "_x"},
                   {tk_IDENT, "x_1"}}},
        TokenCase{"and archivo caso const constantes desde eval fin hasta inicio lib libext",
                  {{tk_AND, "and"},
                   {tk_ARCHIVO, "archivo"},
                   {tk_CASO, "caso"},
                   {tk_CONST, "const"},
                   {tk_CONST, "constantes"},
                   {tk_DESDE, "desde"},
                   {tk_EVAL, "eval"},
                   {tk_FIN, "fin"},
                   {tk_HASTA, "hasta"},
                   {tk_INICIO, "inicio"},
                   {tk_LIB, "lib"},
                   {tk_LIBEXT, "libext"}}},
        TokenCase{"matriz mientras not or paso sub subrutina programa ref registro repetir",
                  {{tk_VECTOR, "matriz"},
                   {tk_MIENTRAS, "mientras"},
                   {tk_NOT, "not"},
                   {tk_OR, "or"},
                   {tk_PASO, "paso"},
                   {tk_SUB, "sub"},
                   {tk_SUB, "subrutina"},
                   {tk_PROGRAMA, "programa"},
                   {tk_REF, "ref"},
                   {tk_REGISTRO, "registro"},
                   {tk_REPETIR, "repetir"}}},
        TokenCase{"retorna salir si sino tipos var variables vector",
                  {{tk_RETORNA, "retorna"},
                   {tk_SALIR, "salir"},
                   {tk_SI, "si"},
                   {tk_SINO, "sino"},
                   {tk_TIPOS, "tipos"},
                   {tk_VAR, "var"},
                   {tk_VAR, "variables"},
                   {tk_VECTOR, "vector"}}},
        // Prefixes and extensions of reserved words, and letters that begin none.
        TokenCase{"s su sinos fi fines a_nd vectores Var b zeta",
                  {{tk_IDENT, "s"},
                   {tk_IDENT, "su"},
                   {tk_IDENT, "sinos"},
                   {tk_IDENT, "fi"},
                   {tk_IDENT, "fines"},
                   {tk_IDENT, "a_nd"},
                   {tk_IDENT, "vectores"},
                   {tk_IDENT, "Var"},
                   {tk_IDENT, "b"},
                   {tk_IDENT, "zeta"}}},
        TokenCase{"sino si x sino   si y sino\tz",
                  {{tk_SINO_SI, "sino si"},
                   {tk_IDENT, "x"},
                   {tk_SINO_SI, "sino si"},
                   {tk_IDENT, "y"},
                   {tk_SINO, "sino"},
                   {tk_IDENT, "z"}}},
        TokenCase{"a /* x\ny */ b // c\nd /* a /* b */ e",
                  {{tk_IDENT, "a"}, {tk_IDENT, "b"}, {tk_IDENT, "d"}, {tk_IDENT, "e"}}},
        TokenCase{"\r\f\t x", {{tk_IDENT, "x"}}}));

// "sino" at a line end stays tk_SINO; it joins "si" only on the same line. The last line also
// yields tk_EOLN, since Probe always ends it with '\n'.
TEST(Scanner, LineEndsAreTokensAndSinoDoesNotLookPastTheLine) {
    Probe p("sino\nsi");
    const std::vector<Tok> got = p.all(true);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, tk_SINO);
    EXPECT_EQ(got[1].kind, tk_EOLN);
    EXPECT_EQ(got[2].kind, tk_SI);
    EXPECT_EQ(got[3].kind, tk_EOLN);
}

// In "\tab  cd" the tab is column 1, so "ab" starts at 2. "cd" follows b at 3 and two blanks at 4
// and 5, so it starts at 6.
TEST(Scanner, ColumnsCountFromOneAndTabsCountOne) {
    Probe p("\tab  cd");
    p.nextToken();
    EXPECT_EQ(p.getTokenPos(), 2u);
    p.nextToken();
    EXPECT_EQ(p.getTokenPos(), 6u);
}

// A 40-character name is returned as its first 32 characters.
TEST(Scanner, LongIdentifiersAreKnownByTheirFirst32Characters) {
    const std::string name(40, 'q');
    Probe p(name);
    p.nextToken();
    EXPECT_EQ(std::string(p.getTokenString()), std::string(32, 'q'));
}

// After the end, each further call gives tk_EOF again, with its own fixed text.
TEST(Scanner, EndOfSourceRepeats) {
    Probe p("x");
    p.all();
    EXPECT_EQ(p.nextToken(), tk_EOF);
    EXPECT_EQ(std::string(p.getTokenString()), "<fin de archivo>");
    EXPECT_EQ(p.nextToken(), tk_EOF);
}

struct LexErrorCase {
    const char* source;
    // In the same form that Probe::raiseError records.
    const char* error;  // line:col:topic:message
};

class ScannerErrors : public testing::TestWithParam<LexErrorCase> {};

// Only the first error is compared; a source may raise more after it.
TEST_P(ScannerErrors, ReportsWithLineColumnAndTopic) {
    Probe p(L(GetParam().source));
    p.all();
    ASSERT_FALSE(p.errors.empty()) << GetParam().source;
    EXPECT_EQ(p.errors.front(), L(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScannerErrors,
    testing::Values(
        LexErrorCase{"x = \"abc", "1:8:lex:Falta cerrar la cadena"},
        LexErrorCase{"x = 2.", "1:6:lex:Luego del punto decimal debe haber al menos un dígito"},
        LexErrorCase{"x = 2.e5", "1:6:lex:Luego del punto decimal debe haber al menos un dígito"},
        LexErrorCase{"x = 2e",
                     "1:6:lex:El número en notación científica requiere al menos un dígito para "
                     "el exponente"},
        LexErrorCase{"a */ b",
                     "1:4:lex:Se encontró cierre de comentario (`*/') que nunca fue abierto"},
        LexErrorCase{"/* a /* b */ c */",
                     "1:17:lex:Se encontró cierre de comentario (`*/') que nunca fue abierto"},
        LexErrorCase{"a & b", "1:3:lex:El carácter `&' (ASCII 38) no tiene significado en ZQ"},
        LexErrorCase{"x # y", "1:3:lex:El carácter `#' (ASCII 35) no tiene significado en ZQ"},
        LexErrorCase{"_", "1:1:lex:El carácter `_' (ASCII 95) no tiene significado en ZQ"},
        LexErrorCase{"a..b", "1:3:lex:El carácter `.' (ASCII 46) no tiene significado en ZQ"},
        LexErrorCase{"\x01",
                     "1:1:lex:El carácter ASCII 1 (no imprimible) no tiene significado en ZQ"},
        LexErrorCase{"x\n\ny /* abierto\n\n",
                     "4:1:lex:Falta cerrar comentario iniciado en la línea 3"}));

TEST(Scanner, ByteAbove127ThatIsNoLetterIsNotPrintable) {
    // The byte is passed raw, not through L, so the scanner sees byte 200. Only the expected
    // message is converted.
    Probe p(std::string("a \xC8 b"));
    p.all();
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors.front(),
              L("1:3:lex:El carácter ASCII 200 (no imprimible) no tiene significado en ZQ"));
}

// Where a token was read: its kind, line and column.
struct Place {
    int kind;
    int line;
    unsigned col;
    // The defaulted comparison lets std::find match kind, line and column together.
    bool operator==(const Place&) const = default;
};

// The first pass skims for `sub': whatever it stops at must be a token that reading every
// token finds at the same place, none of `sub', the words kept for future use and the end
// may be passed, and the errors must be the same.
class ScannerSkim : public testing::TestWithParam<std::string> {};

TEST_P(ScannerSkim, StopsOnlyWhereTokensStartAndNeverPassesSubOrAnError) {
    // Counts sub (which also covers subrutina), archivo, lib and the end. Skimming must stop at
    // each of them that a full read finds.
    const auto countKept = [](const std::vector<Place>& places) {
        int n = 0;
        for (const Place& p : places)
            n += p.kind == tk_SUB || p.kind == tk_ARCHIVO || p.kind == tk_LIB || p.kind == tk_EOF;
        return n;
    };
    // Each source is checked both with lines copied through getNextLine and with lines held in
    // place.
    for (const bool hold : {false, true}) {
        Probe full(GetParam(), hold);
        std::vector<Place> every;
        do {
            // The final tk_EOF is recorded too, at the place where the full read ended.
            every.push_back({full.nextToken(), full.lineNumber(), full.getTokenPos()});
        } while (every.back().kind != tk_EOF);
        Probe skimmed(GetParam(), hold);
        std::vector<Place> stops;
        do {
            // A false skim means the end, recorded at the place where skimming stopped, so it must
            // match the full read's end.
            const int kind = skimmed.skim() ? skimmed.nextToken() : tk_EOF;
            stops.push_back({kind, skimmed.lineNumber(), skimmed.getTokenPos()});
        } while (stops.back().kind != tk_EOF);

        const std::string which = GetParam() + (hold ? " (held)" : " (copied)");
        EXPECT_EQ(skimmed.errors, full.errors) << which;
        EXPECT_EQ(countKept(stops), countKept(every)) << which;
        auto at = every.begin();
        for (const Place& stop : stops) {
            // The search goes on from the previous match. This means the stops must appear among
            // every token in the same order.
            at = std::find(at, every.end(), stop);
            ASSERT_NE(at, every.end()) << which << ": a stop at " << stop.line << ":" << stop.col
                                       << " where no token starts";
        }
    }
}

// The sources cover each way a token or comment can start or end around "sub", including unclosed
// strings and comments, bytes above 127 and lines of 300 and more characters. Tests are named by
// index, since the sources are not valid test names.
INSTANTIATE_TEST_SUITE_P(
    Table, ScannerSkim,
    testing::Values("", "\n\n", "sub f()", "x = 1; sub g(a : numerico)", "subrutina h()",
                    "suba sub_ _sub", "_", "a _ b", "archivo", "lib", "libro libre", "sino si sub",
                    "sino\nsub", "sino sisub", "sinosi sub", "x = 1.5 sub", "x = 1. sub",
                    "1e5 1E-3 1e+2 sub", "1e sub", "12abc sub", "1_000_ sub", "a..b sub",
                    "a...b sub", "a.b.c sub", "a && b || c sub", "a & b", "a | b",
                    "/* sub */ x sub", "/* a\n sub */ x\nsub", "/* never closed\nsub",
                    "// sub\nsub", "x // a comment\n  sub", "a */ b sub", "a * / b sub",
                    "\"sub\" sub", "'a\"b' sub", "\"a\\\"b\" sub", "\"a\\\\\" sub",
                    "\"unclosed\nsub", "\"ends in \\\nsub", "'\\", "\xe9sub sub", "sub\xe9 sub",
                    "a\xf1o sub", "\xc8 sub", "x\x1a sub", "@ # $ ? ` ~ \\ sub", "\t\f\r sub",
                    "<= >= <> == = ! % ^ [ ] { } ( ) , : ; + - sub", "x\n\n  \n sub  \n",
                    "x sub" + std::string(300, ' ') + "sub", std::string(320, 'a') + "\nsub",
                    "last line without its end sub", "a\nb\n\nc d\n  sub f()\nx\n",
                    "a = 1\n" + std::string(40, '\n') + "sub", std::string(310, ' ') + "sub\nsub",
                    "x\n" + std::string(299, 'y') + "\nsub\n" + std::string(300, 'z') + "\nsub",
                    "// c\n\n/* a\nb */ x\n sino si\n  \"s\n  archivo", "a\n\"b\nlib\n"),
    [](const testing::TestParamInfo<std::string>& info) { return std::to_string(info.index); });

}  // namespace
