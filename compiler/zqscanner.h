#pragma once

#include <string>
#include <string_view>

#include "compiler/basescanner.h"
#include "compiler/token.h"

// Size of the buffer handed to getNextLine: a line of up to 300 characters plus its end.
constexpr int kLineBufSize = 302;
// Characters of a source line that the language admits; a line provider hands over one more
// when the line is longer, so that the scanner reports it rather than drop its end.
constexpr size_t kMaxSourceLine = 299;
// Longest alternate token text (string values, number digits), without the terminator.
constexpr unsigned kAltTextMax = 303;
// Identifiers are known by this many leading characters.
constexpr unsigned kIdentMax = 32;

// Turns ZQ source lines into tokens. Subclasses supply the lines, their numbers and
// the error reporting; the scanner never stops by itself after an error.
class ZQScanner : public BaseScanner {
  public:
    ZQScanner() = default;
    explicit ZQScanner(const char* text) : BaseScanner(text) {}

    int nextToken();
    int getTokenKind() const { return tokenKind; }
    int isSymbolicForm() const { return symbolicForm; }

    // The token's text: the alternate text when one is in force, else the characters of
    // the line; valid until the next call (one buffer shared by all scanners).
    const char* getTokenString();
    // The same text, uncopied: valid while the token is current.
    std::string_view tokenText() const {
        return (alterFlag ? altView : tokenView()).substr(0, kTokenTextSize - 1);
    }
    void alterTokenString(const char* text) { alterToCopy(text ? text : ""); }
    void setAlterFlag(int flag) { alterFlag = flag != 0; }
    int getAlterFlag() const { return alterFlag; }

    // Passes the tokens that a reader looking for `sub' alone needs only to pass: everything
    // but `sub', the words kept for future use, `sino' (which may join the next word) and what
    // nextToken reads with more than a glance (errors, numbers with a fraction or an exponent,
    // comments that may span lines, letters beyond ASCII). Lines are fetched as nextToken
    // fetches them. True before a token that nextToken must read; false at the end of the
    // source, which is then the current token. Passed tokens leave nothing behind.
    bool skim();

    int readStrConst(char delimiter);
    int readNumConst();
    int readIdent();

    virtual int lineNumber() = 0;
    virtual void raiseError(int line, int col, const char* topic, const char* sourceLine,
                            const char* format, ...) __attribute__((format(printf, 6, 7))) = 0;
    virtual int getNextLine(char* buffer, int maxLen) = 0;
    // A provider holding the whole source may hand over its next line where it lies, line
    // end included, sparing the copies of getNextLine; the text stays there unchanged while
    // the scanner lives. It does so only for a line that needs no report (too long, holding
    // a NUL), and false leaves the line to getNextLine.
    virtual bool heldLine(std::string_view* /*line*/) { return false; }
    // Such a provider may also show the text after the current line where it lies, up to
    // the first NUL, for the skimmer to pass whole lines without a call for each; passHeld
    // then moves it past lines as that many calls of heldLine would have.
    virtual std::string_view heldAhead() { return {}; }
    virtual void passHeld(int /*lines*/, size_t /*bytes*/) {}
    // Whether the current line is one a provider handed over, so a view of it stays valid.
    bool lineHeld() const { return !held.empty() && lineView().data() == held.data(); }

  protected:
    int tokenKind = 0;
    int symbolicForm = 0;

  private:
    void lexError(const char* format, int a, int b = 0);
    bool fetchLine();
    bool copyLine();
    int skipBlockComment();
    int endOfSource();
    // Where skimRun stopped: at a token nextToken must read, else after a line end or at the
    // end it was given.
    struct SkimRun {
        const unsigned char* at;
        bool token;
    };
    SkimRun skimRun(const unsigned char* q, const unsigned char* end);
    bool skimAhead();
    int badChar(int c);
    int readSinoSi();
    [[gnu::cold, gnu::noinline]] int readOddIdent();
    int identKind(std::string_view text);
    void readDigits(std::string& out);

    void alterToCopy(std::string_view text);
    // A text that lives as long as the program (a line end, the end of the source) is shown
    // without a copy.
    void alterToFixed(std::string_view fixed) {
        altView = fixed;
        alterFlag = true;
    }

    std::string_view held;  // the line last handed over by heldLine
    std::string altText;
    std::string_view altView;  // altText or a fixed text
    bool alterFlag = false;
};

// Letters of identifiers: the locale's letters plus the Latin-1 enye in both cases.
bool zq_is_letter(int c);
