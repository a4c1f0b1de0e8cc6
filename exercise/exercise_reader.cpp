/*
 * Parses an exercise file. The bytes are converted to Latin-1, split into lines with a trailing CR
 * dropped, and fed one by one to a Reader. The Reader tracks which part it is in: before the
 * title, the statement, the options, or inside a case and which of its blocks. The first broken
 * rule stops reading and fills the error with its line and message. finish then checks what only
 * the whole file can show: the title, the last case's salida block, and at least one case.
 */
#include "exercise/exercise_reader.h"

#include <map>

#include "exercise/file_bytes.h"
#include "util/source_encoding.h"

namespace {

// Upper bounds for the options pasos, segundos and memoria. Each fits in parse_count's 13 digits,
// and the last two fit in int.
constexpr int64_t kMaxSteps = 1'000'000'000'000;
constexpr int kMaxSeconds = 86'400;
constexpr int kMaxMemoryMiB = 1 << 20;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The first word of s, and s after it, trimmed.
std::string_view first_word(std::string_view s, std::string_view* rest) {
    s = trimmed(s);
    size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
    *rest = trimmed(s.substr(end));
    return s.substr(0, end);
}

std::string quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

bool parse_count(std::string_view text, int64_t high, int64_t* value) {
    // At most 13 digits keeps n below 10^13, so the int64 cannot overflow. Signs, blanks and 0 are
    // refused, but leading zeros are not: 007 gives 7.
    if (text.empty() || text.size() > 13) return false;
    int64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > high) return false;
    *value = n;
    return true;
}

class Reader {
  public:
    Reader(Exercise* out, ExerciseError* error) : ex(out), error(error) {}

    bool line(int number, std::string_view text) {
        at = number;
        // Markers are tested before the escape, so only an unescaped line can be a marker. A data
        // line loses one leading backslash, so a line written \== is the data ==.
        if (text.substr(0, 2) == "==") return section(text.substr(2));
        if (text.substr(0, 2) == "--") return block(text.substr(2));
        if (!text.empty() && text.front() == '\\') text.remove_prefix(1);
        return data(text);
    }

    bool finish() {
        if (!seen_title) return fail(0, "falta la l\xednea '== ejercicio T\xcdTULO' al comienzo");
        // Closes the last case, so it too must have had a salida block.
        if (!close_case()) return false;
        if (ex->cases.empty()) return fail(0, "el ejercicio no tiene casos ('== caso NOMBRE')");
        // Each pass drops one line break while the line it ends is blank; for example, A followed
        // by three breaks becomes A with one.
        while (!ex->statement.empty() && ex->statement.back() == '\n' &&
               trimmed(last_line(ex->statement)).empty())
            ex->statement.pop_back();
        return true;
    }

  private:
    enum class Part { before, statement, options, in_case };
    enum Block { none = -1, entrada, argumentos, salida };

    static std::string_view last_line(const std::string& s) {
        // Callers make sure s ends with a line break. That break is left out, so the line before
        // it is returned.
        const std::string_view v(s.data(), s.size() - 1);
        const size_t nl = v.rfind('\n');
        return nl == std::string_view::npos ? v : v.substr(nl + 1);
    }

    bool fail(int line, std::string message) {
        error->line = line;
        error->message = std::move(message);
        return false;
    }
    // Reports the line currently being read.
    bool fail(std::string message) { return fail(at, std::move(message)); }

    bool section(std::string_view marker) {
        std::string_view rest;
        const std::string_view word = first_word(marker, &rest);
        // The title is handled before close_case: while no title has been seen, no case can be
        // open.
        if (word == "ejercicio") {
            if (seen_title) return fail("'== ejercicio' repetido: va una sola vez, al comienzo");
            if (rest.empty()) return fail("falta el t\xedtulo del ejercicio");
            seen_title = true;
            ex->title = rest;
            part = Part::statement;
            return true;
        }
        if (!seen_title) return fail("el archivo debe empezar con '== ejercicio T\xcdTULO'");
        // Any later section ends the current case, which must have had its salida block.
        if (!close_case()) return false;
        if (word == "opciones") {
            if (!rest.empty()) return fail("'== opciones' no lleva texto en su l\xednea");
            part = Part::options;
            return true;
        }
        if (word == "caso") return open_case(rest);
        return fail("marcador desconocido: " + quoted(std::string("==") + std::string(marker)));
    }

    bool open_case(std::string_view rest) {
        ExerciseCase c;
        std::string_view name = rest;
        std::string_view after;
        // A first word oculto marks the case hidden, and the name is what follows it; "== caso
        // oculto" alone has no name.
        if (first_word(rest, &after) == "oculto") {
            c.hidden = true;
            name = after;
        }
        if (name.empty()) return fail("falta el nombre del caso");
        c.name = name;
        c.line = at;
        // names maps each case name to its marker line, for the duplicate-name message.
        const auto [it, added] = names.emplace(c.name, at);
        if (!added) {
            return fail("el nombre de caso " + quoted(c.name) + " ya se us\xf3 en la l\xednea " +
                        std::to_string(it->second));
        }
        ex->cases.push_back(std::move(c));
        part = Part::in_case;
        block_now = none;
        // Each case starts with no block open and none seen.
        has_block[entrada] = has_block[argumentos] = has_block[salida] = false;
        return true;
    }

    bool close_case() {
        // Passes when no case is open or the open case has salida. The error points at the case's
        // marker line, not at the current line.
        if (part != Part::in_case || has_block[salida]) return true;
        const ExerciseCase& c = ex->cases.back();
        return fail(c.line, "el caso " + quoted(c.name) + " no tiene '-- salida'");
    }

    bool block(std::string_view marker) {
        const std::string_view name = trimmed(marker);
        static const char* const names[] = {"entrada", "argumentos", "salida"};
        int which = none;
        // The checks run as unknown name, then outside a case, then repeated block; the first that
        // applies is reported.
        for (int b = entrada; b <= salida; ++b)
            if (name == names[b]) which = b;
        if (which == none)
            return fail("marcador desconocido: " + quoted("--" + std::string(marker)));
        if (part != Part::in_case)
            return fail(quoted("-- " + std::string(name)) + " fuera de un caso");
        if (has_block[which]) {
            return fail("el caso " + quoted(ex->cases.back().name) + " ya tiene " +
                        quoted("-- " + std::string(name)));
        }
        has_block[which] = true;
        block_now = which;
        return true;
    }

    bool data(std::string_view text) {
        switch (part) {
            case Part::before:
                // Blank lines may come before the title.
                if (trimmed(text).empty()) return true;
                return fail("el archivo debe empezar con '== ejercicio T\xcdTULO'");
            case Part::statement:
                // Statement lines are kept as written, blank ones too, each with its line break.
                ex->statement.append(text);
                ex->statement += '\n';
                return true;
            case Part::options:
                return option(trimmed(text));
            case Part::in_case:
                break;
        }
        ExerciseCase& c = ex->cases.back();
        switch (block_now) {
            case entrada:
                c.input.append(text);
                c.input += '\n';
                return true;
            case salida:
                c.expected.append(text);
                c.expected += '\n';
                return true;
            case argumentos:
                // One argument per line, untrimmed; a blank line gives an empty argument.
                c.args.emplace_back(text);
                return true;
            default:
                // Blank lines between the case marker and its first block are allowed.
                if (trimmed(text).empty()) return true;
                return fail(
                    "texto fuera de un bloque: se esperaba '-- entrada', '-- argumentos' "
                    "o '-- salida'");
        }
    }

    bool option(std::string_view text) {
        if (text.empty()) return true;
        std::string_view value;
        const std::string_view name = first_word(text, &value);
        CheckLimits& l = ex->limits;
        int64_t n = 0;
        if (name == "comparar") {
            if (value == "exacto") {
                l.compare = CompareMode::exact;
            } else if (value == "flexible") {
                l.compare = CompareMode::flexible;
            } else {
                return fail("'comparar' admite 'exacto' o 'flexible', no " + quoted(value));
            }
            return true;
        }
        // The three numeric options share one parse and one range message.
        const struct {
            const char* name;
            int64_t high;
        } counts[] = {{"pasos", kMaxSteps}, {"segundos", kMaxSeconds}, {"memoria", kMaxMemoryMiB}};
        for (const auto& count : counts) {
            if (name != count.name) continue;
            if (!parse_count(value, count.high, &n)) {
                return fail(quoted(name) + " debe ser un entero entre 1 y " +
                            std::to_string(count.high) + ", no " + quoted(value));
            }
            if (name == "pasos") l.steps = n;
            // These casts hold because kMaxSeconds and kMaxMemoryMiB fit in int.
            if (name == "segundos") l.seconds = static_cast<int>(n);
            if (name == "memoria") l.memory_mib = static_cast<int>(n);
            return true;
        }
        return fail("opci\xf3n desconocida: " + quoted(text) +
                    " (se admiten comparar, pasos, segundos y memoria)");
    }

    Exercise* ex;
    ExerciseError* error;
    // at is the number of the line being read; fail uses it when no line is given.
    int at = 0;
    Part part = Part::before;
    bool seen_title = false;
    int block_now = none;
    bool has_block[3] = {};
    std::map<std::string, int> names;
};

}  // namespace

// out is reset first; on failure it holds whatever was read up to the error.
bool read_exercise(std::string_view bytes, Exercise* out, ExerciseError* error) {
    *out = Exercise();
    std::string text(bytes);
    EncodingProblem p;
    // An encoding problem is reported with its own line.
    if (!text_to_latin1(&text, &p)) {
        error->line = p.line;
        error->message = unicode_char_message(p.code);
        return false;
    }
    Reader reader(out, error);
    int number = 0;
    // Lines are numbered from 1. A last line without a break is still read, and a final break adds
    // no empty line.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!reader.line(++number, line)) return false;
        start = next;
    }
    return reader.finish();
}

bool load_exercise(const std::string& path, Exercise* out, ExerciseError* error) {
    std::string bytes;
    error->line = 0;
    return read_file_bytes(path, &bytes, &error->message) && read_exercise(bytes, out, error);
}

std::string exercise_error_text(const std::string& path, const ExerciseError& error) {
    // read_file_bytes's message already names the file, so it is shown alone. Other messages get
    // the path, and the line when there is one, put before them.
    if (error.line == 0 && error.message.rfind("no se puede leer", 0) == 0) return error.message;
    return path + (error.line > 0 ? ":" + std::to_string(error.line) : "") + ": " + error.message;
}
