#pragma once

#include <string>
#include <string_view>

// Size of the buffer shared by all scanners for returned token texts.
constexpr unsigned kTokenTextSize = 320;

// One line of text walked character by character. Positions are 1-based columns: the
// character at position i is the line's (i - 1)th.
class BaseScanner {
  public:
    BaseScanner() = default;
    explicit BaseScanner(const char* text) { set(text); }
    // The line may be the scanner's own copy, which a copied scanner would not follow.
    BaseScanner(const BaseScanner&) = delete;
    BaseScanner& operator=(const BaseScanner&) = delete;
    virtual ~BaseScanner() = default;

    void set(const char* text) { set(std::string_view(text ? text : "")); }
    // Walks a copy of text.
    void set(std::string_view text);
    // Walks text where it lies, uncopied: its owner keeps it unchanged until the next set or
    // show. A compiled source's lines are shown from the source so, each by a call defined
    // here to be inlined.
    void show(std::string_view text) {
        line = text;
        restart();
    }
    void restart() {
        position = 0;
        tokenPos = 0;
        length = static_cast<unsigned>(line.size());
    }

    // Called for every character of the source, hence defined here to be inlined.
    int nextChar() { return position >= length ? kEolnChar : charAt(++position); }
    int seeNextChar() const { return position >= length ? kEolnChar : charAt(position + 1); }
    void backChar() {
        if (position > 0) --position;
    }

    unsigned curPos() const { return position; }
    unsigned lineLen() const { return length; }
    bool eoln() const { return position >= length; }
    // The line ended by a NUL, for an error report: a shown line is copied to have one.
    const char* curString() const;
    std::string_view lineView() const { return line; }

    unsigned getTokenPos() const { return tokenPos; }
    void setTokenPos(unsigned pos) { tokenPos = pos; }
    unsigned tokenLen() const { return position - tokenPos + 1; }
    // The characters of the line from the token's start up to the position, uncopied.
    std::string_view tokenView() const {
        if (tokenPos == 0 || tokenPos > position) return {};
        return {line.data() + tokenPos - 1, tokenLen()};
    }

    // What the character readers return at the end of the line.
    static constexpr int kEolnChar = '\n';

  protected:
    // Raw access for the literal readers, which look at the character under the position.
    unsigned char charAt(unsigned i) const { return static_cast<unsigned char>(line[i - 1]); }
    // To a position on the same line, to read on from there.
    void moveTo(unsigned pos) { position = pos; }
    // Moves past the characters that satisfy is, up to the end of the line: the characters
    // of a name, the text of a comment. It works on copies, as the compiler must otherwise
    // assume that the line's characters alias the position.
    template <typename Is>
    void skipWhile(Is is) {
        const auto* text = reinterpret_cast<const unsigned char*>(line.data());
        unsigned p = position;
        while (p < length && is(text[p])) ++p;
        position = p;
    }

  private:
    std::string_view line;
    std::string copy;                // the text of set, which line then views
    mutable std::string terminated;  // what curString last returned
    unsigned position = 0;
    unsigned length = 0;
    unsigned tokenPos = 0;
};
