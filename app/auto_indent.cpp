#include "app/auto_indent.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <wx/stc/stc.h>

#include "app/block_indent.h"

namespace {

bool word_char(int ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch >= 0x80;
}

// The text from the start up to the end of the line, as the control holds it.
wxCharBuffer text_through(wxStyledTextCtrl& text, int line) {
    return text.GetTextRangeRaw(0, text.GetLineEndPosition(line));
}

std::string_view view(const wxCharBuffer& bytes) {
    return {bytes.data(), bytes.length()};
}

// Where a line would start without a closing word of its own.
int plain_indent(wxStyledTextCtrl& text, int line, const IndentStyle& style) {
    return line == 0 ? 0 : indent_after(view(text_through(text, line - 1)), style);
}

}  // namespace

void sangria_automatica(wxStyledTextCtrl& text, int ch) {
    const IndentStyle style{text.GetIndent(), text.GetTabWidth()};
    const int line = text.GetCurrentLine();
    if (ch == '\n') {
        if (line == 0) return;
        // Enter before a "}" or a "fin" takes it to its own line, lined up with its block.
        const int indent = closing_indent(view(text_through(text, line)), style)
                               .value_or(plain_indent(text, line, style));
        text.SetLineIndentation(line, indent);
        text.GotoPos(text.GetLineIndentPosition(line));
        return;
    }
    if (ch != '}' && !word_char(ch)) return;
    // Only the line's first word or brace, while it is being typed, moves the line.
    const int start = text.GetLineIndentPosition(line), caret = text.GetCurrentPos();
    const wxCharBuffer typed = text.GetTextRangeRaw(start, caret);
    const std::string_view first = view(typed);
    const bool in_first_word = std::all_of(first.begin(), first.end(), [](char c) {
        return word_char(static_cast<unsigned char>(c));
    });
    if (first.empty() || (first != "}" && !in_first_word)) return;
    int indent;
    if (const auto closing = closing_indent(view(text_through(text, line)), style)) {
        indent = *closing;
    } else if (word_char(ch)) {
        // A closing word that has just become another one ("fin" going on to "final") gives
        // the line back the indentation it had.
        std::string before(view(text.GetTextRangeRaw(start, text.WordEndPosition(start, true))));
        const int typed_length = caret - text.PositionBefore(caret);
        before.erase(first.size() - typed_length, typed_length);
        if (!is_closing_word(before)) return;
        indent = plain_indent(text, line, style);
    } else {
        return;
    }
    if (indent != text.GetLineIndentation(line)) text.SetLineIndentation(line, indent);
}
