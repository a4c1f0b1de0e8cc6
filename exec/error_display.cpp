#include "exec/error_display.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/textctrl.h>

#include "exec/program_editor.h"

namespace {
enum { ID_VER_FUENTE = 10, ID_FOCUS_TIMER = 12, ID_AYUDA_ERROR = 13 };
constexpr int kFocusDelayMs = 5;
// The pane holds a message of three lines and a note of two below it without scrolling.
constexpr int kPaneHeight = 100;
constexpr int kButtonsY = kPaneHeight + 5;
}  // namespace

ErrorDisplay::ErrorDisplay(wxWindow* parent, wxWindowID id, const wxString& title,
                           ProgramEditor* editor)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxSTAY_ON_TOP),
      editor(editor),
      focus_timer(this, ID_FOCUS_TIMER) {
    SetClientSize(400, kButtonsY + 25);
    pane = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(400, kPaneHeight),
                          wxTE_MULTILINE | wxTE_READONLY);
    ver_fuente = new wxButton(this, ID_VER_FUENTE, "Ver fuente", wxPoint(0, kButtonsY));
    help_button = new wxButton(this, ID_AYUDA_ERROR, "Ayuda", wxPoint(0, kButtonsY));
    Bind(wxEVT_BUTTON, &ErrorDisplay::ir, this, ID_VER_FUENTE);
    Bind(wxEVT_BUTTON, &ErrorDisplay::ayuda, this, ID_AYUDA_ERROR);
    Bind(wxEVT_CLOSE_WINDOW, &ErrorDisplay::OnClose, this);
    // The dialog has no Cancel button for the toolkit to press on Escape: it closes as the
    // close box does.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            Close();
        else
            event.Skip();
    });
    Bind(wxEVT_TIMER, &ErrorDisplay::OnFocusTimer, this, ID_FOCUS_TIMER);
}

void ErrorDisplay::addMessage(const ZQErrorInfo& e) {
    const std::lock_guard<std::mutex> hold(record_lock);
    last_error = e;
}

std::optional<ZQErrorInfo> ErrorDisplay::getLastError() const {
    const std::lock_guard<std::mutex> hold(record_lock);
    return last_error;
}

void ErrorDisplay::clear() {
    pane->Clear();
}

wxString ErrorDisplay::message_text() const {
    return pane->GetValue();
}

void ErrorDisplay::Show(int m) {
    const std::optional<ZQErrorInfo> e = getLastError();
    if (!e) return;
    // The button works on the record shown, whatever a later report stores meanwhile.
    shown = *e;
    const char* message = shown.getMessage();
    pane->Clear();
    pane->AppendText("Error : " + wxString(message ? message : "", wxConvISO8859_1) + "\n");
    if (!shown.getNote().empty())
        pane->AppendText("Nota: " + wxString(shown.getNote().c_str(), wxConvISO8859_1) + "\n");
    // A text longer than the pane shows its start, the message, rather than its end.
    pane->ShowPosition(0);
    SetTitle(m == ERROR_MODE_COMPILE ? L"Error de compilación" : L"Error de ejecución");
    mode = m;
    CentreOnScreen(wxBOTH);
    init_buttons();
    ShowModal();
}

void ErrorDisplay::init_buttons() {
    // The desktop's buttons may be taller than the 25 pixels the layout leaves below the pane.
    const wxSize client(
        400, std::max(kButtonsY + 25, kButtonsY + ver_fuente->GetSize().GetHeight() + 4));
    // Resizing the hidden dialog again after a showing leaves it one pixel wide under some
    // window managers (the toolkit loses the frame's width): resize only when needed.
    if (GetClientSize() != client) SetClientSize(client);
    ver_fuente->Show();
    // The two buttons side by side, centred as the one button was.
    constexpr int gap = 10;
    const int width = ver_fuente->GetSize().GetWidth() + gap + help_button->GetSize().GetWidth();
    const int left = (GetClientSize().GetWidth() - width) / 2;
    ver_fuente->Move(left, kButtonsY);
    help_button->Move(left + ver_fuente->GetSize().GetWidth() + gap, kButtonsY);
    ver_fuente->SetFocus();
}

void ErrorDisplay::ir(wxCommandEvent&) {
    // A run that failed before its first line marker has no line: the start of the text.
    editor->show_error_at(std::max(shown.getLineNumber() - 1, 0), shown.getColNumber());
    focus_timer.StartOnce(kFocusDelayMs);
    EndModal(0);
}

void ErrorDisplay::ayuda(wxCommandEvent&) {
    // The help window is modeless: it opens once this dialog no longer holds the input.
    EndModal(0);
    const char* topic = shown.getContext();
    editor->show_help(topic ? wxString(topic, wxConvISO8859_1) : wxString());
}

void ErrorDisplay::OnClose(wxCloseEvent&) {
    focus_timer.StartOnce(kFocusDelayMs);
    EndModal(0);
}

void ErrorDisplay::OnFocusTimer(wxTimerEvent&) {
    GetParent()->Raise();
    editor->focus_text();
}
