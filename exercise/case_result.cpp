/*
 * Turns a case result into the words that reports show: the verdict's name, and a one-line detail.
 * For a wrong output, the detail quotes the first differing line of each side, with CR and LF
 * written out. For a run-time error or a refusal, it puts the line number first when one is known.
 */
#include "exercise/case_result.h"

namespace {

// A line of output as the detail shows it: in quotes, with a CR, and a line break that only
// one side has (an exact comparison keeps them), written out.
std::string shown_line(const std::optional<std::string>& line, bool both_end) {
    // An absent line means that side's output ended before this line.
    if (!line) return "(fin de la salida)";
    std::string text = *line;
    // When both sides end with a line break, the break is dropped from each, since it does not
    // differ. When only one side has it, it stays and shows as \n: for example, 3 with a break
    // against 3 without shows as "3\n" against "3".
    if (both_end) text.pop_back();
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + '"';
}

bool ends_line(const std::optional<std::string>& line) {
    return line && !line->empty() && line->back() == '\n';
}

}  // namespace

const char* verdict_word(Verdict v) {
    switch (v) {
        case Verdict::correcto:
            return "correcto";
        case Verdict::incorrecto:
            return "incorrecto";
        case Verdict::error_de_ejecucion:
            return "error de ejecuci\xf3n";
        case Verdict::no_compila:
            return "no compila";
        case Verdict::limite_de_pasos:
            return "l\xedmite de pasos";
        case Verdict::limite_de_tiempo:
            return "l\xedmite de tiempo";
        case Verdict::salida_demasiado_larga:
            return "salida demasiado larga";
        case Verdict::no_permitido:
            return "no permitido";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

std::string result_detail(const CaseResult& r) {
    switch (r.verdict) {
        case Verdict::correcto:
            return "";
        case Verdict::incorrecto: {
            if (!r.difference) return "";
            const OutputDifference& d = *r.difference;
            const bool both = ends_line(d.expected) && ends_line(d.obtained);
            return "l\xednea " + std::to_string(d.line) + ": se esperaba " +
                   shown_line(d.expected, both) + ", se obtuvo " + shown_line(d.obtained, both);
        }
        case Verdict::error_de_ejecucion:
        case Verdict::no_permitido:
            if (r.line > 0) return "l\xednea " + std::to_string(r.line) + ": " + r.message;
            return r.message;
        // no_compila and the limit verdicts carry their whole text in message.
        default:
            return r.message;
    }
}
