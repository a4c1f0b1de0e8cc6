#include "app/block_indent.h"

#include <vector>

namespace {

enum class Tok { open_brace, close_brace, semicolon, word, other };

struct Token {
    Tok kind;
    std::string_view text;
};

// A construct still open, with the indentation of the line that opened it.
struct Open {
    enum Kind { brace, si_brace, eval_brace, inicio, repetir } kind;
    int indent;
    int line;
    bool is_brace() const { return kind == brace || kind == si_brace || kind == eval_brace; }
};

bool letter(char c) {
    // Bytes from 0x80 are the accented letters of either encoding.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

int leading_columns(std::string_view line, int tab_width) {
    int col = 0;
    for (const char c : line) {
        if (c == ' ')
            ++col;
        else if (c == '\t')
            col += tab_width - col % tab_width;
        else
            break;
    }
    return col;
}

// What one line did to the open constructs.
struct LineEffect {
    int indent = 0;
    bool has_first = false;
    Token first{Tok::other, {}};
    // A construct opened on this line is still open at its end.
    bool opened = false;
    // Indentation of the outermost construct, opened on an earlier line, that a token after
    // the line's first one closed.
    std::optional<int> closed_earlier;
};

// Reads the text a line at a time, as the scanner does (comments and strings hold no
// keywords), keeping the constructs still open.
class Blocks {
  public:
    explicit Blocks(int tab_width) : tab_width(tab_width) {}

    LineEffect take(std::string_view line);
    const std::vector<Open>& open() const { return stack; }

  private:
    void token(const Token& t, bool first, LineEffect& out);
    void push(Open::Kind kind, const LineEffect& out);
    template <class Pred>
    void close(Pred matches, bool first, LineEffect& out);

    int tab_width;
    std::vector<Open> stack;
    bool in_comment = false;
    int line_number = -1;
    // "hasta" closes a "desde" header of the same line before it closes a "repetir".
    int desde_headers = 0;
    // The first word of the statement being read, and of the one before it (for a "{" that
    // starts a line of its own).
    std::string_view head, previous_head;
};

LineEffect Blocks::take(std::string_view line) {
    ++line_number;
    LineEffect out;
    out.indent = leading_columns(line, tab_width);
    if (!head.empty()) previous_head = head;
    head = {};
    desde_headers = 0;
    size_t i = 0;
    const auto emit = [&](Tok kind, size_t start) {
        const Token t{kind, line.substr(start, i - start)};
        token(t, !out.has_first, out);
        if (!out.has_first) {
            out.has_first = true;
            out.first = t;
        }
    };
    while (i < line.size()) {
        if (in_comment) {
            const size_t end = line.find("*/", i);
            if (end == std::string_view::npos) break;
            in_comment = false;
            i = end + 2;
            continue;
        }
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        const size_t start = i;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
            ++i;
        } else if (c == '/' && next == '/') {
            break;
        } else if (c == '/' && next == '*') {
            in_comment = true;
            i += 2;
        } else if (c == '"' || c == '\'') {
            for (++i; i < line.size() && line[i] != c; ++i)
                if (line[i] == '\\') ++i;
            ++i;
            emit(Tok::other, start);
        } else if (letter(c) || digit(c)) {
            while (i < line.size() && (letter(line[i]) || digit(line[i]) || line[i] == '.')) ++i;
            emit(letter(c) ? Tok::word : Tok::other, start);
        } else {
            ++i;
            emit(c == '{'   ? Tok::open_brace
                 : c == '}' ? Tok::close_brace
                 : c == ';' ? Tok::semicolon
                            : Tok::other,
                 start);
        }
    }
    for (const Open& o : stack)
        if (o.line == line_number) out.opened = true;
    return out;
}

void Blocks::token(const Token& t, bool first, LineEffect& out) {
    const bool starts_statement = head.empty();
    switch (t.kind) {
        case Tok::open_brace: {
            const std::string_view owner = starts_statement ? previous_head : head;
            push(owner == "si"     ? Open::si_brace
                 : owner == "eval" ? Open::eval_brace
                                   : Open::brace,
                 out);
            desde_headers = 0;
            head = {};
            return;
        }
        case Tok::close_brace:
            close([](const Open& o) { return o.is_brace(); }, first, out);
            head = {};
            return;
        case Tok::semicolon:
            head = {};
            return;
        case Tok::other:
            if (starts_statement) head = t.text;
            return;
        case Tok::word:
            break;
    }
    if (starts_statement) head = t.text;
    if (t.text == "inicio") {
        push(Open::inicio, out);
    } else if (t.text == "repetir") {
        push(Open::repetir, out);
        head = {};
    } else if (t.text == "desde") {
        ++desde_headers;
    } else if (t.text == "fin") {
        close([](const Open& o) { return o.kind == Open::inicio; }, first, out);
    } else if (t.text == "hasta") {
        if (desde_headers > 0)
            --desde_headers;
        else
            close([](const Open& o) { return o.kind == Open::repetir; }, first, out);
    }
}

void Blocks::push(Open::Kind kind, const LineEffect& out) {
    stack.push_back({kind, out.indent, line_number});
}

// Closes the innermost construct that matches, with whatever was left open inside it; a
// closer that matches nothing open changes nothing.
template <class Pred>
void Blocks::close(Pred matches, bool first, LineEffect& out) {
    for (size_t k = stack.size(); k-- > 0;) {
        if (!matches(stack[k])) continue;
        const Open closed = stack[k];
        stack.resize(k);
        if (!first && closed.line < line_number) out.closed_earlier = closed.indent;
        return;
    }
}

// Feeds every line but the last to blocks and returns the last one.
std::string_view all_but_last_line(std::string_view text, Blocks& blocks) {
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1)
        blocks.take(text.substr(start, nl - start));
    return text.substr(start);
}

const Open* innermost(const std::vector<Open>& open, bool (*matches)(const Open&)) {
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (matches(*it)) return &*it;
    return nullptr;
}

}  // namespace

bool is_closing_word(std::string_view word) {
    return word == "fin" || word == "hasta" || word == "sino" || word == "caso";
}

int indent_after(std::string_view text, const IndentStyle& style) {
    Blocks blocks(style.tab_width);
    const LineEffect last = blocks.take(all_but_last_line(text, blocks));
    if (last.opened) return last.indent + style.step;
    if (last.closed_earlier) return *last.closed_earlier;
    const bool branch = last.has_first && (last.first.text == "sino" || last.first.text == "caso");
    return last.indent + (branch ? style.step : 0);
}

std::optional<int> closing_indent(std::string_view text, const IndentStyle& style) {
    Blocks blocks(style.tab_width);
    const std::string_view line = all_but_last_line(text, blocks);
    const std::vector<Open> open = blocks.open();
    const LineEffect last = blocks.take(line);
    if (!last.has_first) return std::nullopt;
    const Token& t = last.first;
    const auto brace = [](const Open& o) { return o.is_brace(); };
    const Open* opener = nullptr;
    if (t.kind == Tok::close_brace) {
        opener = innermost(open, brace);
    } else if (t.kind != Tok::word || !is_closing_word(t.text)) {
        return std::nullopt;
    } else if (t.text == "fin") {
        opener = innermost(open, [](const Open& o) { return o.kind == Open::inicio; });
    } else if (t.text == "hasta") {
        opener = innermost(open, [](const Open& o) { return o.kind == Open::repetir; });
    } else {
        // A branch: "sino" of a "si" lines up with the "si"; the cases of an "eval", and its
        // "sino", one step in from the "eval".
        const Open* block = innermost(open, brace);
        if (block && block->kind == Open::eval_brace) return block->indent + style.step;
        if (block && block->kind == Open::si_brace && t.text == "sino") return block->indent;
        return std::nullopt;
    }
    if (!opener) return std::nullopt;
    return opener->indent;
}
