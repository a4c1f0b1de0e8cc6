#pragma once

#include <string>
#include <string_view>

// Size of the buffer shared by all scanners for returned token texts.
constexpr unsigned kTokenTextSize = 320;

// One line of text walked character by character. The line is held behind a
// leading blank so that the index of a character is also its 1-based column.
class BaseScanner {
  public:
    BaseScanner() { set(""); }
    explicit BaseScanner(const char* text) { set(text); }
    virtual ~BaseScanner() = default;

    void set(const char* text) { set(std::string_view(text ? text : "")); }
    void set(std::string_view text);
    void restart();

    // Called for every character of the source, hence defined here to be inlined.
    int nextChar() { return position >= length ? kEolnChar : charAt(++position); }
    int seeNextChar() const { return position >= length ? kEolnChar : charAt(position + 1); }
    void backChar() {
        if (position > 0) --position;
    }

    unsigned curPos() const { return position; }
    unsigned lineLen() const { return length; }
    bool eoln() const { return position >= length; }
    const char* curString() const { return lineBuf.c_str() + 1; }
    std::string_view lineView() const { return std::string_view(lineBuf).substr(1); }

    unsigned getTokenPos() const { return tokenPos; }
    void setTokenPos(unsigned pos) { tokenPos = pos; }
    unsigned tokenLen() const { return position - tokenPos + 1; }
    // The characters of the line from the token's start up to the position, uncopied.
    std::string_view tokenView() const {
        return {lineBuf.data() + tokenPos, tokenPos == 0 || tokenPos > position ? 0 : tokenLen()};
    }

    // What the character readers return at the end of the line.
    static constexpr int kEolnChar = '\n';

  protected:
    // Raw access for the literal readers, which look at the character under the position.
    unsigned char charAt(unsigned i) const { return static_cast<unsigned char>(lineBuf[i]); }
    // Moves past the characters that satisfy is, up to the end of the line: the characters
    // of a name, the text of a comment. It works on copies, as the compiler must otherwise
    // assume that the line's characters alias the position.
    template <typename Is>
    void skipWhile(Is is) {
        const auto* text = reinterpret_cast<const unsigned char*>(lineBuf.data());
        unsigned p = position;
        while (p < length && is(text[p + 1])) ++p;
        position = p;
    }

  private:
    std::string lineBuf;
    unsigned position = 0;
    unsigned length = 0;
    unsigned tokenPos = 0;
};
