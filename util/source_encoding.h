// Sources and exercise files come in Latin-1 or in UTF-8 (with or without its mark); the
// language reads Latin-1.
#pragma once

#include <string>

// Where a UTF-8 text holds a character Latin-1 lacks.
struct EncodingProblem {
    int line = 0;
    int column = 0;          // counted in the Latin-1 characters before it, from 1
    long code = 0;           // the character's code point
    std::string as_written;  // its whole line, in UTF-8
};

// Takes a UTF-8 text to Latin-1 in place; any other text already is Latin-1. False, with
// the text unchanged, when a character cannot be held.
bool text_to_latin1(std::string* text, EncodingProblem* problem);

// The compiler's message for such a character (Latin-1).
std::string unicode_char_message(long code);
