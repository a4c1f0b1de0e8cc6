// The exercise file (.zqt): lines that begin with "==" or "--" are markers, every other line
// is data ("\" before a data line that must begin with one of them, or with "\"). A file that
// breaks a rule is refused whole, with the line and the reason.
#pragma once

#include <string>
#include <string_view>

#include "exercise/exercise.h"

struct ExerciseError {
    int line = 0;         // 0: the file as a whole
    std::string message;  // Latin-1
};

// Reads the bytes of a file (Latin-1 or UTF-8, LF or CRLF).
bool read_exercise(std::string_view bytes, Exercise* out, ExerciseError* error);
// Reads the file at path; a file that cannot be read is an error of line 0.
bool load_exercise(const std::string& path, Exercise* out, ExerciseError* error);
// "FILE:LINE: MESSAGE" (Latin-1).
std::string exercise_error_text(const std::string& path, const ExerciseError& error);
