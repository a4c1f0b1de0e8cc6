/*
 * Feeds the compiler's parser the editor's text one line per call and hands its errors to the
 * error display. Each line is narrowed to Latin-1 and capped in length, and a Ctrl-Z ends the
 * source. One empty line is returned past the last, so a text of 3 lines gives 4 calls that return
 * 1 before 0. reopenSource, which the constructor also runs, rewinds to the first line.
 */
#include "exec/zqparser_wx.h"

#include <cstring>
#include <string>

#include "compiler/zqparser_text.h"
#include "exec/error_display.h"
#include "exec/program_editor.h"

ZQParser_WX::ZQParser_WX(ErrorDisplay* errors, ProgramEditor* editor, ZQCode* code, TableMgr* table,
                         char debug)
    : ZQParser(code, table, debug), editor(editor), errors(errors) {
    reopenSource();
}

int ZQParser_WX::getNextLine(char* buffer, int size) {
    const int count = editor->line_count();
    // A size below 2 leaves no room for a character and the terminator.
    if (ended || line_index > count || size < 2) return 0;
    const wxString text = line_index < count ? editor->line_text(line_index) : wxString();
    ++line_index;
    // Programs are Latin-1; a character beyond it is reported where it stands.
    std::string kept;
    for (const wxUniChar c : text) {
        // The check comes before the append, so a long line keeps kMaxSourceLine + 1 characters.
        if (c == '\n' || c == '\r' || kept.size() > kMaxSourceLine) break;
        if (c.GetValue() > 0xFF) {
            raiseError(line_index, static_cast<int>(kept.size()) + 1, "lex", kept.c_str(),
                       "El car\xe1"
                       "cter Unicode U+%04lX no existe en Latin-1 y no puede usarse en ZQ",
                       static_cast<unsigned long>(c.GetValue()));
            break;
        }
        kept += static_cast<char>(c.GetValue());
    }
    // Ctrl-Z ends the source; the line it closes still counts.
    if (!kept.empty() && kept.back() == 26) {
        kept.back() = ' ';
        ended = true;
    }
    kept += '\n';
    // The copy is cut to size - 1 bytes, so a line longer than the buffer loses its newline.
    const size_t n = std::min(kept.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, kept.data(), n);
    buffer[n] = '\0';
    return 1;
}

int ZQParser_WX::showError(ZQErrorInfo* e) {
    own_error.setLineNumber(e->getLineNumber());
    own_error.setColNumber(e->getColNumber());
    own_error.setMessage(e->getMessage(), nullptr);
    own_error.setSourceWithError(e->getSourceWithError());
    own_error.setContext(e->getContext());
    own_error.setNote(e->getNote());
    errors->addMessage(own_error);
    return 0;
}

int ZQParser_WX::reopenSource() {
    line_index = 0;
    ended = false;
    return 1;
}
