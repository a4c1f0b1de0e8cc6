// The notes that follow compile errors: what the parser's state says the user meant, told in
// a short Spanish sentence. A note is given only where it cannot mislead.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/name_suggest.h"
#include "compiler/zq_words.h"
#include "compiler/zqparser.h"

namespace {

// Returns false for a null text. Otherwise it compares only the prefix's length, so a text equal
// to the prefix matches too.
bool starts(const char* text, const char* prefix) {
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// ASCII bytes are tested by table, others by zq_is_letter. Digits count, so a caller starting a
// word must exclude them.
bool is_name_char(unsigned char c) {
    return (c < 128 && zq_words::kIdentAscii[c]) || zq_is_letter(c);
}

// The unaccented letter of an accented Latin-1 one, or 0 when it has none.
char plain_letter(unsigned char c) {
    static const char kPlain[] =
        "AAAAAAACEEEEIIII"
        "DNOOOOO"
        "xOUUUUY"
        "\0\0"
        "aaaaaaaceeeeiiii"
        "dnooooo"
        "xouuuuy"
        "\0y";
    // Returns 0 for every byte below 0xC0 and for each listed byte; any other byte indexes kPlain
    // from 0xC0.
    if (c < 0xC0 || c == 0xD7 || c == 0xF7 || c == 0xD0 || c == 0xF0 || c == 0xDE || c == 0xDF ||
        c == 0xFE || c == 0xC6 || c == 0xE6)
        return 0;
    return kPlain[c - 0xC0];
}

// The words of a source line outside strings and comments, with their columns.
struct Word {
    std::string_view text;
    int col;
};
std::vector<Word> words_of(std::string_view line) {
    std::vector<Word> words;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '"' || c == '\'') {
            const size_t end = line.find(static_cast<char>(c), i + 1);
            if (end == std::string_view::npos) break;
            i = end + 1;
        } else if (c == '/' && i + 1 < line.size() && (line[i + 1] == '/' || line[i + 1] == '*')) {
            break;
        } else if (is_name_char(c) && !zq_words::isDigit(c)) {
            size_t j = i;
            while (j < line.size() && is_name_char(static_cast<unsigned char>(line[j]))) ++j;
            // Columns are 1-based like the scanner's positions: a word at index 4 gets col 5.
            words.push_back({line.substr(i, j - i), static_cast<int>(i) + 1});
            i = j;
        } else {
            ++i;
        }
    }
    return words;
}

// The reserved word that a name spells in other case, or empty.
std::string_view reserved_in_other_case(std::string_view name) {
    // Walks every reserved word; the first one that same_but_case accepts is returned.
    for (const zq_words::RsvWord& w : zq_words::RsvWords)
        if (same_but_case(name, w.word)) return w.word;
    return {};
}

// Only lowercase ASCII letters make it false, so digits, underscores and an empty name count as
// upper.
bool all_upper(std::string_view name) {
    for (const char c : name)
        if (c >= 'a' && c <= 'z') return false;
    return true;
}

std::string case_note(std::string_view word) {
    return "Las palabras reservadas se escriben en min\xfasculas: `" + std::string(word) + "'";
}

// Whether a line reads as a statement: a statement's word, or a name followed by what
// follows the name of an assignment or a call.
bool reads_as_statement(std::string_view line) {
    const std::vector<Word> words = words_of(line);
    if (words.empty()) return false;
    const Word& first = words.front();
    // A leading reserved word decides alone: only the listed statement words make the line a
    // statement.
    if (const zq_words::RsvWord* r = zq_words::find_rsv_word(first.text)) {
        switch (r->tk) {
            case tk_SI:
            case tk_MIENTRAS:
            case tk_DESDE:
            case tk_REPETIR:
            case tk_EVAL:
            case tk_SALIR:
            case tk_RETORNA:
                return true;
            default:
                return false;
        }
    }
    // After the first word and any spaces or tabs, a lone `=' reads as an assignment, and `(', `['
    // or `.' as a call, index or field access. E.g. `x = 1' is a statement, `x == 1' is not.
    size_t after = static_cast<size_t>(first.col - 1) + first.text.size();
    while (after < line.size() && (line[after] == ' ' || line[after] == '\t')) ++after;
    if (after >= line.size()) return false;
    const char next = line[after];
    return (next == '=' && (after + 1 >= line.size() || line[after + 1] != '=')) || next == '(' ||
           next == '[' || next == '.';
}

}  // namespace

// Gathers names visible from the current subroutine. These are its symbols, the main program's
// symbols, the table's non-main subroutines, and the same from the standard names table. Reserved
// words are added when keywords is set. Names that are empty or start with `$' are dropped.
std::vector<std::string_view> ZQParser::names_in_scope(bool keywords) const {
    std::vector<std::string_view> names;
    auto symbols_of = [&names](const ProcInfo* p) {
        if (!p) return;
        for (int i = 0; i < p->getSymbCount(); ++i) names.push_back(p->paramAt(i)->nameView());
    };
    auto procs_of = [&names](const TableMgr* t) {
        for (int i = 0; t && i < t->getProcCount(); ++i)
            if (!t->procAt(i)->is_main()) names.push_back(t->procAt(i)->nameView());
    };
    symbols_of(table->curProc());
    if (table->curProc() != table->getMainProc()) symbols_of(table->getMainProc());
    procs_of(table);
    if (const TableMgr* std = table->getStdNamesTable()) {
        symbols_of(std->getMainProc());
        procs_of(std);
    }
    if (keywords)
        for (const zq_words::RsvWord& w : zq_words::RsvWords) names.push_back(w.word);
    std::erase_if(names, [](std::string_view n) { return n.empty() || n.front() == '$'; });
    return names;
}

// A reserved word typed in other case takes precedence over any near name. Reserved words are
// candidates only at a statement's start.
std::string ZQParser::undefined_note(const char* name, bool statementStart) const {
    const std::string_view typed = name ? name : "";
    if (const std::string_view word = reserved_in_other_case(typed); !word.empty())
        return case_note(word);
    const std::string found = closest_name(typed, names_in_scope(statementStart));
    if (found.empty()) return "";
    // A name that differs only by case from an all-uppercase one gets that note. Any other near
    // name becomes a question.
    if (same_but_case(typed, found) && all_upper(found))
        return "`" + found + "' se escribe en may\xfasculas";
    return "\xbfQuiso decir `" + found + "'?";
}

std::string ZQParser::mismatch_note(const char* topic, TipoDato* required, TipoDato* found) const {
    // A condition that goes on with `=': the comparison was meant.
    if (tokenKind == tk_ASSIGN && required == tLog) return "Para comparar se usa `=='";
    static const char* const kValueTopics[] = {"sent.asig", "decl.vars", "sent.llamada_sub",
                                               "sent.retorna"};
    bool valueTopic = false;
    // The conversion notes apply only under the listed topics.
    for (const char* t : kValueTopics) valueTopic = valueTopic || std::strcmp(topic, t) == 0;
    if (!valueTopic || !required || !found) return "";
    const TDSimple* r = as_simple(required->getInnerType());
    const TDSimple* f = as_simple(found->getInnerType());
    // Both types must be simple. Notes exist only for the numeric and string pair, in either
    // direction; any other pair gets none.
    if (!r || !f) return "";
    if (r->getTipoSimple() == s_NUM && f->getTipoSimple() == s_STR)
        return "Un valor `cadena' se convierte en `numerico' con val(...)";
    if (r->getTipoSimple() == s_STR && f->getTipoSimple() == s_NUM)
        return "Un valor `numerico' se convierte en `cadena' con str(...)";
    return "";
}

std::string ZQParser::lex_note(const char* message, int col, std::string_view line) const {
    if (starts(message, "Falta cerrar la cadena")) {
        // Takes the quote at the token's start, the one that opened the string. Any other byte
        // there, or a position outside the line, gives the double quote.
        const unsigned pos = getTokenPos();
        const char quote = pos >= 1 && pos <= line.size() && line[pos - 1] == '\'' ? '\'' : '"';
        return std::string("Cierre la cadena con `") + quote +
               "' en la misma l\xednea: una cadena no sigue en la l\xednea siguiente";
    }
    if (!starts(message,
                "El car\xe1"
                "cter") ||
        col < 1 || static_cast<size_t>(col) > line.size())
        return "";
    // col is 1-based; at is the byte's index in the line.
    const size_t at = static_cast<size_t>(col) - 1;
    const unsigned char c = static_cast<unsigned char>(line[at]);
    // A byte gets the note only beside a name character, so a stray symbol standing alone is not
    // called a letter.
    const bool inName =
        (at > 0 && is_name_char(static_cast<unsigned char>(line[at - 1]))) ||
        (at + 1 < line.size() && is_name_char(static_cast<unsigned char>(line[at + 1])));
    // The multiplication and division signs are no letters.
    if (c < 0xC0 || c == 0xD7 || c == 0xF7 || !inName) return "";
    std::string note =
        std::string("La letra `") + static_cast<char>(c) + "' no puede ser parte de un nombre";
    // Adds the unaccented letter when plain_letter has one.
    if (const char plain = plain_letter(c)) note += std::string("; escriba `") + plain + "'";
    return note;
}

// The checks run in order and the first that applies returns. Most apply only when the error is
// placed at the current token.
std::string ZQParser::note_for(const char* topic, const char* message, int line, int col,
                               std::string_view source) {
    // Lexical errors get only lex_note's notes.
    if (std::strcmp(topic, "lex") == 0) return lex_note(message, col, source);
    // The token at the error, when the error is placed at it.
    const bool atToken = line == lineNumber() && col == static_cast<int>(getTokenPos());
    // A stray `sino', or one written after the `}' as other languages have it.
    if (atToken && (tokenKind == tk_SINO || tokenKind == tk_SINO_SI) &&
        (std::strcmp(topic, "sent.sentencias") == 0 || prevToken == tk_RBRACE))
        return "El `sino' va dentro de las llaves del `si', antes de su `}': si (...) { ... sino "
               "... }";
    // A `}' the parser marked as stray, met where statements were expected.
    if (atToken && tokenKind == tk_RBRACE && strayBrace &&
        std::strcmp(topic, "sent.sentencias") == 0)
        return "Esta `}' no cierra ninguna `{'";
    // A reserved word the parser asked for, misspelt.
    if (atToken && tokenKind == tk_IDENT && starts(message, "Se requiere `")) {
        // The asked-for word is read from the message, up to its closing quote. A note is given
        // only when that word is reserved.
        const std::string_view what =
            std::string_view(message).substr(std::strlen("Se requiere `"));
        const std::string_view word = what.substr(0, what.find('\''));
        if (zq_words::find_rsv_word(word)) {
            const std::string typed(tokenText());
            if (same_but_case(typed, word)) return case_note(word);
            // A one-candidate closest_name decides whether the typed name is near that word.
            if (closest_name(typed, {word}) == word)
                return "\xbfQuiso decir `" + std::string(word) + "'?";
        }
    }
    // An `=' where `)' was required, as in a condition, means a comparison was meant.
    if (atToken && tokenKind == tk_ASSIGN && starts(message, "Se requiere `)'"))
        return "Para comparar se usa `=='";
    // The opposite case: a `==' where `=' was required means an assignment was meant.
    if (atToken && tokenKind == tk_EQ && starts(message, "Se requiere `='"))
        return "Para asignar se usa `='";
    // openBraces holds the lines of the open `{'s. The last, the innermost, is named when `fin',
    // `sub' or the file's end comes first.
    if (atToken && !openBraces.empty() && starts(message, "Se requiere `}'") &&
        (tokenKind == tk_FIN || tokenKind == tk_EOF || tokenKind == tk_SUB))
        return "La `{' abierta en la l\xednea " + std::to_string(openBraces.back()) +
               " no se cerr\xf3 con su `}'";
    // The message is matched exactly. The main program and a subroutine get different notes, the
    // latter naming the subroutine.
    if (atToken && tokenKind == tk_EOF &&
        std::strcmp(message, "El cuerpo del subprograma debe terminarse con `fin'") == 0) {
        const ProcInfo* p = table->curProc();
        if (!p || p->is_main()) return "Falta `fin' al final del programa";
        return "Falta `fin' al final de la subrutina `" + std::string(p->getName()) + "'";
    }
    // In a parameter list, a `,' where `)' was required ends a group that needs `;'.
    if (atToken && tokenKind == tk_COMMA && std::strcmp(topic, "lista.params") == 0 &&
        starts(message, "Se requiere `)'"))
        return "Los par\xe1metros de distinto grupo se separan con `;': (a : numerico; b : cadena)";
    // Any error at a `;' in a parameter list gets the note on separating names of one type.
    if (atToken && tokenKind == tk_SEMICOLON && std::strcmp(topic, "lista.params") == 0)
        return "Los nombres de un mismo tipo se separan con `,': (a, b : numerico)";
    // Call arguments separated by `;', under the call or standard function topics.
    if (atToken && tokenKind == tk_SEMICOLON && starts(message, "Se requiere `)'") &&
        (std::strcmp(topic, "sent.llamada_sub") == 0 || std::strcmp(topic, "stdf") == 0))
        return "Los argumentos de una llamada se separan con `,'";
    const bool bodyWithoutInicio =
        std::strcmp(message, "El cuerpo del subprograma requiere `inicio'") == 0;
    // A word of this line or the one before that spells a reserved word in other case, and
    // names nothing: the parser took it for a name.
    std::vector<Word> words = words_of(source);
    if (endLine == line - 1)
        for (const Word& w : words_of(endLineText)) words.push_back(w);
    for (const Word& w : words) {
        const std::string_view word = reserved_in_other_case(w.text);
        // Only a word that names no symbol in any scope gets the case note, so a declared name
        // spelt like a reserved word is left alone.
        if (!word.empty() && !table->find(std::string(w.text).c_str(), ss_ALL))
            return case_note(word);
    }
    // Where a routine's declarations or body begin, a name is a misspelt word of those.
    if (atToken && tokenKind == tk_IDENT && bodyWithoutInicio && !reads_as_statement(source)) {
        const std::string found = closest_name(
            tokenText(), {"inicio", "var", "variables", "const", "constantes", "tipos", "libext"});
        if (!found.empty()) return "\xbfQuiso decir `" + found + "'?";
    }
    if (atToken && tokenKind == tk_IDENT &&
        std::strcmp(message, "Se espera cabecera de subrutina") == 0) {
        const std::string found = closest_name(tokenText(), {"sub", "subrutina"});
        if (!found.empty()) return "\xbfQuiso decir `" + found + "'?";
    }
    // Applies when `inicio' was required, or when declarations were being read and the line at the
    // token reads as a statement.
    if (bodyWithoutInicio || (declaringVars && atToken && reads_as_statement(source))) {
        // A misspelt `inicio' the parser took for a variable's name.
        for (const Word& w : words) {
            if (same_but_case(w.text, "inicio")) return case_note("inicio");
            if (closest_name(w.text, {"inicio"}) == "inicio") return "\xbfQuiso decir `inicio'?";
        }
        // With no misspelling found, a line that does not read as a statement gets no note.
        if (!reads_as_statement(source)) return "";
        const ProcInfo* p = table->curProc();
        // Otherwise the missing `inicio' is reported for the main program or for the current
        // subroutine.
        return !p || p->is_main() ? "Falta `inicio' antes de la primera sentencia del programa"
                                  : "Falta `inicio' antes de la primera sentencia de la subrutina";
    }
    // Any other error gets an empty note.
    return "";
}
