#include "app/auto_indent.h"

#include <wx/stc/stc.h>

void sangria_automatica(wxStyledTextCtrl& text, int ch) {
    if (ch != '\n') return;
    const int line = text.GetCurrentLine();
    if (line == 0) return;
    int indent = text.GetLineIndentation(line - 1);
    wxString above = text.GetLine(line - 1);
    above.Trim(true);
    if (above.EndsWith("{")) indent += text.GetIndent();
    if (indent == 0) return;
    text.SetLineIndentation(line, indent);
    text.GotoPos(text.GetLineIndentPosition(line));
}
