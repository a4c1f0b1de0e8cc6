/*
 * Implements the program editor on a styled text control: styling of the language, loading and
 * saving files in Latin-1 or UTF-8, indentation, a line-number margin, and markers for
 * breakpoints, the executing line, a waiting caller and an error. The file's encoding, held in
 * utf8, decides what text may be inserted: admits guards typing, pasting and every other
 * insertion. loading switches that guard and the save-state updates off while LoadFile replaces
 * the text.
 */
#include "app/mytext.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <wx/clipbrd.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "app/auto_indent.h"
#include "util/atomic_file.h"
#include "app/child_frame.h"
#include "app/editor_ids.h"
#include "ui/ids.h"
#include "app/parent_frame.h"
#include "ui/questions.h"
#include "util/filenames.h"
#include "util/text_encoding.h"

namespace {

// These words become keyword list 0 of the C++ lexer, which draws them in its style 5
// (KEYWORD_STYLE), set bold here.
const char* const KEYWORDS =
    "and archivo caso const constantes desde eval fin hasta inicio lib libext matriz mientras "
    "not or paso sub subrutina programa ref registro repetir retorna salir si sino tipos var "
    "variables vector numerico cadena logico";

// Plain text black on white; every other colour at least 4.5 times as dark as the white it is
// drawn on, as text must be to read well.
const wxColour STYLE_COLOURS[] = {
    {0, 0, 0},     {0, 125, 0},   {0, 125, 0},   {0, 125, 0},  {192, 0, 0}, {45, 45, 255},
    {163, 21, 21}, {127, 0, 127}, {0, 127, 127}, {96, 96, 96}, {0, 0, 0},   {0, 0, 0},
};
constexpr int KEYWORD_STYLE = 5;
// Three columns per indentation level, used for the tab width, the indent size and the indent
// commands.
constexpr int INDENT_STEP = 3;
// The control draws the line numbers this many pixels in from the margin's right edge.
constexpr int NUMBER_PADDING = 3;

// The open dialog lists only ".zq" files, so a name given without an extension gets that one.
wxString with_source_extension(const wxString& path) {
    // When change_extension reports success, the result is read from out; otherwise the chosen
    // path stands as typed.
    char out[FN_MAXPATH];
    return change_extension(out, path.fn_str(), ".zq", 0) ? wxString(out, *wxConvFileName) : path;
}

}  // namespace

mytext::mytext(ChildFrame* owner_, wxWindowID id, const wxPoint& pos, const wxSize& size,
               long style, const wxString& name)
    : wxStyledTextCtrl(owner_, id, pos, size, style, name), owner(owner_) {
    SetEOLMode(wxSTC_EOL_LF);
    SetTabWidth(INDENT_STEP);
    SetIndent(INDENT_STEP);
    SetUseTabs(true);
    SetTabIndents(true);
    SetBackSpaceUnIndents(true);
    SetPrintWrapMode(wxSTC_WRAP_WORD);
    SetPrintColourMode(wxSTC_PRINT_NORMAL);
    SetEdgeMode(wxSTC_EDGE_LINE);
    SetEdgeColumn(299);
    SetSelForeground(true, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    SetSelBackground(true, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    // Background markers tint the whole line; show_line_now and ShowErrorLine place them.
    MarkerDefine(MARKER_EXEC_LINE, wxSTC_MARK_BACKGROUND, wxNullColour, wxColour(32, 208, 32));
    MarkerDefine(MARKER_ERROR_LINE, wxSTC_MARK_BACKGROUND, wxNullColour, wxColour(255, 0, 0));
    // A paler green than the current line's: where a caller waits.
    MarkerDefine(MARKER_CALL_LINE, wxSTC_MARK_BACKGROUND, wxNullColour, wxColour(190, 235, 190));
    // Only text changes matter to the margin and the save state; styling would flood us.
    SetModEventMask(wxSTC_MOD_INSERTCHECK | wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT |
                    wxSTC_PERFORMED_UNDO | wxSTC_PERFORMED_REDO | wxSTC_PERFORMED_USER);
    SetMarginWidth(0, 0);
    // The empty start counts as saved, so IsModified stays false until the first edit.
    SetSavePoint();
    Bind(wxEVT_STC_UPDATEUI, &mytext::OnUpdateUI, this);
    Bind(wxEVT_STC_MODIFIED, &mytext::OnModify, this);
    Bind(wxEVT_STC_ZOOM, [this](wxStyledTextEvent& e) {
        calculate_margin();
        e.Skip();
    });
    Bind(wxEVT_KEY_DOWN, &mytext::OnKeyDown, this);
    Bind(wxEVT_CHAR, &mytext::OnChar, this);
    Bind(wxEVT_LEFT_DOWN, &mytext::OnClick, this);
    Bind(wxEVT_COMMAND_ENTER, &mytext::ShowLineMsg, this, ID_SHOW_LINE);
    Bind(wxEVT_STC_CHARADDED, [this](wxStyledTextEvent& e) {
        sangria_automatica(*this, e.GetKey());
        e.Skip();
    });
}

void mytext::aplicar_estilo(const wxFont& f) {
    StyleSetFont(wxSTC_STYLE_DEFAULT, f);
    // Not the desktop theme's colours: a dark theme would put the styles' colours on black.
    StyleSetForeground(wxSTC_STYLE_DEFAULT, *wxBLACK);
    StyleSetBackground(wxSTC_STYLE_DEFAULT, *wxWHITE);
    // StyleClearAll copies the default style into every style, so the per-style colours must be
    // set after it.
    StyleClearAll();
    for (int s = 0; s < static_cast<int>(std::size(STYLE_COLOURS)); ++s)
        StyleSetForeground(s, STYLE_COLOURS[s]);
    StyleSetBold(KEYWORD_STYLE, true);
    SetLexer(wxSTC_LEX_CPP);
    SetKeyWords(0, KEYWORDS);
    font = f;
}

// Changes only the font and keeps the colours and lexer that aplicar_estilo set. The line-number
// style gets the font too, so that calculate_margin measures digits in it.
void mytext::SetTextFont(const wxFont& f) {
    StyleSetFont(wxSTC_STYLE_DEFAULT, f);
    for (int s = 0; s < static_cast<int>(std::size(STYLE_COLOURS)); ++s) StyleSetFont(s, f);
    StyleSetFont(wxSTC_STYLE_LINENUMBER, f);
    StyleSetBold(KEYWORD_STYLE, true);
    font = f;
    calculate_margin();
}

void mytext::LoadFile(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in) {
        tell(this, "Error", L"No se encontró el archivo");
        HabilitarGuardar(false);
        return;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    const std::string bytes = buf.str();
    // Plain ASCII is taken as the language's Latin-1, so typed accents stay single bytes.
    utf8 = is_valid_utf8(bytes) && std::any_of(bytes.begin(), bytes.end(), [](char c) {
               return static_cast<unsigned char>(c) >= 0x80;
           });
    const std::string text = utf8 ? bytes : latin1_to_utf8(bytes);
    // loading keeps OnModify from filtering the text and from touching the save state during
    // ClearAll and the append.
    loading = true;
    file_name = path;
    ClearAll();
    AppendTextRaw(text.data(), static_cast<int>(text.size()));
    // Undoing past the load would empty the window.
    EmptyUndoBuffer();
    GotoPos(0);
    loading = false;
    calculate_margin();
    HabilitarGuardar(false);
}

void mytext::SaveFile(const wxString& path) {
    const wxCharBuffer raw = GetTextRaw();
    const std::string_view text(raw.data(), GetTextLength());
    std::string latin1;
    // A character Latin-1 cannot hold would be lost, so such a text is kept as UTF-8.
    const bool as_utf8 = utf8 || utf8_to_latin1(text, latin1) != std::string::npos;
    const WriteResult r =
        write_file_atomically(std::string(path.fn_str()), as_utf8 ? text : latin1);
    // Only a successful write moves the save point and adopts path as the file name; on failure
    // both stay as they were.
    if (r == WriteResult::ok) {
        utf8 = as_utf8;
        SetSavePoint();
        file_name = path;
        HabilitarGuardar(false);
        return;
    }
    const wxString prefix = r == WriteResult::cannot_create ? L"No se pudo crear el archivo "
                                                            : L"Falló la grabación en el archivo ";
    tell(this, "Error", prefix + "`" + path + "'");
}

bool mytext::SaveFile() {
    if (file_name.empty()) return guardar_como();
    SaveFile(file_name);
    // The result is read from IsModified, which the save point clears only after a successful
    // write.
    return !IsModified();
}

bool mytext::guardar_como() {
    const wxString chosen = choose_file(owner, "Guardar como", wxEmptyString, "*.zq", true);
    if (chosen.empty()) return false;
    const wxString path = with_source_extension(chosen);
    wxBusyCursor busy;
    if (wxFileExists(path)) {
        // An existing file that is running in an open editor gets a question that also mentions
        // stopping the execution.
        const wxString rest = IsExecuting(path)
                                  ? L"y está siendo ejecutado,\n¿desea detener la ejecución y "
                                    L"reemplazarlo?"
                                  : L", ¿desea reemplazarlo?";
        if (ask(GetParent(), L"Atención!", L"Ya existe un archivo con este nombre " + rest,
                wxYES_NO) != wxYES)
            return false;
    }
    SaveFile(path);
    return true;
}

void mytext::HabilitarGuardar(bool enable) {
    // Only the current editor sets the save button on the main window's tool bar; the menus
    // reached through owner are set in every case.
    if (owner->is_current()) owner->main_window()->tool_bar()->EnableTool(ID_GUARDAR, enable);
    owner->menus()->Enable(ID_GUARDAR, enable);
}

bool mytext::IsExecuting(const wxString& name) const {
    const ChildFrame* editor = owner->main_window()->open_editor(name);
    return editor && editor->programa_en_ejecucion();
}

void mytext::AddBreakPoint(int line) {
    MarkerDefine(MARKER_BREAKPOINT, wxSTC_MARK_CIRCLE, *wxBLACK, *wxRED);
    // One marker per line, so a single removal clears the line.
    if (!isMarked(line)) MarkerAdd(line, MARKER_BREAKPOINT);
    ++breakpoint_count;
}

void mytext::DelBreakPoint(int line) {
    MarkerDelete(line, MARKER_BREAKPOINT);
    --breakpoint_count;
}

bool mytext::isMarked(int line) {
    // MarkerGet returns a mask with one bit per marker number, so the breakpoint's bit is tested.
    return (MarkerGet(line) & (1 << MARKER_BREAKPOINT)) != 0;
}

void mytext::ShowLine(int line) {
    // The request is a queued ID_SHOW_LINE event carrying the line. ShowLineMsg handles it, moves
    // the marker, and then calls answer on the same gui_waits.
    owner->gui_waits().wait([this, line] {
        auto* event = new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_SHOW_LINE);
        event->SetInt(line);
        QueueEvent(event);
    });
}

void mytext::ShowLineMsg(wxCommandEvent& event) {
    show_line_now(event.GetInt());
    owner->gui_waits().answer();
}

void mytext::show_line_now(int line) {
    // A cur_line of -1 means no line is marked; the old marker is removed before the new one is
    // added, so at most one line carries it.
    if (cur_line != -1) MarkerDelete(cur_line, MARKER_EXEC_LINE);
    if (line != -1) {
        MarkerAdd(line, MARKER_EXEC_LINE);
        GotoLine(line);
        EnsureCaretVisible();
    }
    cur_line = line;
}

void mytext::HideLastLine() {
    show_line_now(-1);
}

void mytext::mark_call_line(int line) {
    // Follows the same pattern as show_line_now, with caller_line as the remembered line and -1
    // for none.
    if (caller_line != -1) MarkerDelete(caller_line, MARKER_CALL_LINE);
    caller_line = line;
    if (line == -1) return;
    MarkerAdd(line, MARKER_CALL_LINE);
    GotoLine(line);
    EnsureCaretVisible();
}

void mytext::ShowErrorLine(int line) {
    MarkerAdd(line, MARKER_ERROR_LINE);
    error_line_shown = true;
    error_line = line;
}

void mytext::HideErrorLine() {
    error_line_shown = false;
    MarkerDelete(error_line, MARKER_ERROR_LINE);
}

void mytext::cambiar_indentacion(int delta) {
    // Every line the selection touches changes, all in one undo step. Indentation never drops
    // below 0, so unindenting a line with 2 columns gives 0.
    const int first = LineFromPosition(GetSelectionStart());
    const int last = LineFromPosition(GetSelectionEnd());
    BeginUndoAction();
    for (int l = first; l <= last; ++l)
        SetLineIndentation(l, std::max(0, GetLineIndentation(l) + delta));
    EndUndoAction();
}

void mytext::indentar() {
    cambiar_indentacion(INDENT_STEP);
}

void mytext::desindentar() {
    cambiar_indentacion(-INDENT_STEP);
}

void mytext::ShowLineNumber(bool show) {
    show_line_numbers = show;
    if (show)
        calculate_margin();
    else
        SetMarginWidth(0, 0);
}

void mytext::calculate_margin() {
    if (!show_line_numbers) return;
    // For example, 1500 lines give a log10 of 3.17, so 4 digits; fewer than 1000 lines still
    // reserve 3. Four digits make a 40-pixel margin unless four 9s plus the padding measure wider.
    const int digits = std::max(3, static_cast<int>(std::log10(GetLineCount())) + 1);
    // Ten pixels a digit, or what the digits take at this zoom and in this font when more.
    const int drawn = TextWidth(wxSTC_STYLE_LINENUMBER, wxString('9', digits)) + NUMBER_PADDING;
    SetMarginType(0, wxSTC_MARGIN_NUMBER);
    SetMarginWidth(0, std::max(digits * 10, drawn));
}

void mytext::show_cur_pos() {
    const int p = GetCurrentPos();
    owner->show_cur_pos(LineFromPosition(p) + 1, GetColumn(p));
}

void mytext::OnUpdateUI(wxStyledTextEvent& event) {
    event.Skip();
    // The owner handles ID_UPDATE_CONTROLS synchronously on each update; the caret's line, counted
    // from 1, and its column are then shown.
    wxCommandEvent update(wxEVT_COMMAND_ENTER, ID_UPDATE_CONTROLS);
    owner->GetEventHandler()->ProcessEvent(update);
    show_cur_pos();
}

void mytext::OnModify(wxStyledTextEvent& event) {
    event.Skip();
    // INSERTCHECK arrives before the text goes in; ChangeInsertion with an empty string turns it
    // into an empty insertion.
    if (event.GetModificationType() & wxSTC_MOD_INSERTCHECK) {
        // Whatever the keys and the paste commands have not already refused: a drop, the
        // middle button's paste, a replacement.
        if (!loading && !admits(event.GetText())) ChangeInsertion(0, wxEmptyString);
        return;
    }
    // A refused insertion still reports an empty one.
    if (event.GetLength() > 0) owner->clear_notice();
    if (event.GetLinesAdded() != 0) calculate_margin();
    if (!loading) owner->actualizar_guardar();
}

bool mytext::admits(const wxString& inserted) {
    // A UTF-8 file takes any character. Otherwise anything above 0xFF is refused, and the first
    // such character is named in the notice.
    if (utf8) return true;
    const auto beyond = std::find_if(inserted.begin(), inserted.end(),
                                     [](wxUniChar c) { return c.GetValue() > 0xFF; });
    if (beyond == inserted.end()) return true;
    wxBell();
    const wxString what =
        L"«" + wxString(*beyond) + L"» no existe en Latin-1, la codificación de este archivo";
    // For example, a single typed character is reported as not inserted, while a longer pasted
    // text is reported as not inserted as a whole.
    owner->show_notice(inserted.length() == 1 ? what + ": no se insertó"
                                              : L"El texto no se insertó: " + what);
    return false;
}

wxString mytext::clipboard_text() {
    wxTextDataObject data;
    const wxClipboardLocker open;
    // A clipboard that cannot be opened, or holds no text, yields an empty string, which admits
    // accepts.
    if (!open || !wxTheClipboard->IsSupported(data.GetFormat()) || !wxTheClipboard->GetData(data))
        return {};
    return data.GetText();
}

void mytext::pegar() {
    if (admits(clipboard_text())) Paste();
}

void mytext::OnKeyDown(wxKeyEvent& event) {
    // Keys with Ctrl or Alt are also handed to the owner's handler, so its accelerators see them.
    if (event.ControlDown() || event.AltDown()) owner->GetEventHandler()->ProcessEvent(event);
    if (error_line_shown) HideErrorLine();
    const int mods = event.GetModifiers();
    // Only plain Ctrl+V and Shift+Insert count as paste, since the modifiers must match exactly.
    const bool paste = (mods == wxMOD_CONTROL && event.GetKeyCode() == 'V') ||
                       (mods == wxMOD_SHIFT && event.GetKeyCode() == WXK_INSERT);
    // Refused before the control clears the selection the text would replace; the window's
    // own look at the key has already let it go on.
    event.Skip(!paste || admits(clipboard_text()));
}

void mytext::OnChar(wxKeyEvent& event) {
    const wxChar32 typed = event.GetUnicodeKey();
    // WXK_NONE marks keys with no character; a refused character is dropped by not skipping the
    // event.
    if (typed != WXK_NONE && !admits(wxString(wxUniChar(typed)))) return;
    event.Skip();
}

void mytext::OnClick(wxMouseEvent& event) {
    if (error_line_shown) HideErrorLine();
    event.Skip();
}
