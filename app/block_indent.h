// The indentation that ZQ's blocks give a line: "{" ... "}", "inicio" ... "fin", "repetir" ...
// "hasta", and the branches "sino" of a "si" and "caso"/"sino" of an "eval". Plain rules over
// the text, without a window, for the editor's automatic indentation.
#pragma once

#include <optional>
#include <string_view>

struct IndentStyle {
    int step;       // columns of one level
    int tab_width;  // columns of a tab in the leading blanks
};

// The indentation of a new line that follows the last line of text: one step in after a line
// that opens a block or starts a branch, back to the opener's after a line that closes, later
// in it, a block opened before it, else that of the last line.
int indent_after(std::string_view text, const IndentStyle& style);

// When the last line of text starts with "}", "fin", "hasta", "sino" or "caso": the
// indentation that lines it up with its construct (the line that opened the block, or one step
// in from an "eval"). Nothing when it starts otherwise or no open construct matches.
std::optional<int> closing_indent(std::string_view text, const IndentStyle& style);

// Whether a line starting with this word is lined up with its construct.
bool is_closing_word(std::string_view word);
