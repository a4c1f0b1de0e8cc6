/*
 * Keeps, in a file in each program's folder, which exercise was chosen for each program. It parses
 * and formats NAME=PATH lines and resolves a kept path against the folder. To keep a choice, it
 * reads the whole file into a map, adds or replaces one entry, and writes the file back
 * atomically.
 */
#include "exercise/exercise_choice.h"

#include <filesystem>

#include "exercise/file_bytes.h"
#include "util/atomic_file.h"

const char* const EXERCISE_CHOICES_FILE = "zqe-ejercicios.ini";

namespace {

namespace fs = std::filesystem;

fs::path absolute(const std::string& path) {
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    // If fs::absolute fails, the given path is normalised as it stands.
    return (ec ? fs::path(path) : full).lexically_normal();
}

fs::path choices_file(const std::string& program_path) {
    return absolute(program_path).parent_path() / EXERCISE_CHOICES_FILE;
}

ExerciseChoices read_choices(const fs::path& file) {
    std::string bytes, error;
    if (!read_file_bytes(file.string(), &bytes, &error)) return {};
    return parse_exercise_choices(bytes);
}

}  // namespace

ExerciseChoices parse_exercise_choices(std::string_view text) {
    ExerciseChoices choices;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // The last line need not end with a line break.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t eq = line.find('=');
        // The line is split at the first '=', so a path may itself hold '='. A later duplicate
        // name overwrites an earlier one.
        if (eq == 0 || eq == std::string_view::npos || eq + 1 == line.size()) continue;
        choices[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
    }
    return choices;
}

std::string format_exercise_choices(const ExerciseChoices& choices) {
    std::string text;
    // std::map yields the names in sorted order, so the file is always written sorted.
    for (const auto& [program, exercise] : choices) text += program + "=" + exercise + "\n";
    return text;
}

std::string chosen_exercise_of(const std::string& program_path) {
    const fs::path file = choices_file(program_path);
    const ExerciseChoices choices = read_choices(file);
    const auto it = choices.find(fs::path(program_path).filename().string());
    if (it == choices.end()) return "";
    // An absolute kept path replaces the folder under operator/, so both kinds of entry resolve to
    // a full path.
    const fs::path exercise = file.parent_path() / it->second;
    return exercise.lexically_normal().string();
}

bool keep_chosen_exercise(const std::string& program_path, const std::string& exercise_path) {
    const fs::path file = choices_file(program_path);
    const fs::path folder = file.parent_path();
    const fs::path exercise = absolute(exercise_path);
    const fs::path relative = exercise.lexically_relative(folder);
    // Example: with folder /a/b, exercise /a/b/ej/x.zqt gives ej/x.zqt and is kept relative;
    // /a/c/x.zqt gives ../c/x.zqt and is kept absolute.
    const bool inside = !relative.empty() && *relative.begin() != "..";
    // A name that would break the line it is written on is not kept.
    const std::string program = fs::path(program_path).filename().string();
    const std::string kept = inside ? relative.string() : exercise.string();
    // '=' is refused only in the program name, because parsing splits at the first '='.
    if (program.find_first_of("=\r\n") != std::string::npos ||
        kept.find_first_of("\r\n") != std::string::npos)
        return false;
    // Entries for the other programs are read and written back unchanged.
    ExerciseChoices choices = read_choices(file);
    choices[program] = kept;
    return write_file_atomically(file.string(), format_exercise_choices(choices)) ==
           WriteResult::ok;
}
