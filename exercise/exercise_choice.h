// The exercise chosen by hand for each program of a folder, kept in that folder's file
// "zqe-ejercicios.ini" so that it is still chosen the next time: one line
// "PROGRAMA.zq=EJERCICIO.zqt" per program, the program's name within the folder and the
// exercise's path relative to the folder (or absolute when it lies elsewhere).
#pragma once

#include <map>
#include <string>
#include <string_view>

extern const char* const EXERCISE_CHOICES_FILE;

using ExerciseChoices = std::map<std::string, std::string>;

// Lines that are not "NAME=PATH" with both sides non-empty are passed over.
ExerciseChoices parse_exercise_choices(std::string_view text);
std::string format_exercise_choices(const ExerciseChoices& choices);

// The exercise kept for the program at program_path, as a full path; "" when none is.
std::string chosen_exercise_of(const std::string& program_path);
// Keeps the choice in the program's folder; false when the file cannot be written.
bool keep_chosen_exercise(const std::string& program_path, const std::string& exercise_path);
