/*
 * Builds the GUI side of the execution window and keeps it drawn. The constructor assembles the
 * tool bar, the screen panel, the screen and a hidden input box, picks colours and a font wide
 * enough for the tool bar, and binds timers, tools, keys and the command events that the worker
 * queues through post(). The worker never touches widgets: it posts an id with an int and a
 * string, and the handlers bound here carry it out on the GUI thread. Drawing takes print_lock and
 * pending redraws take region_lock, while scroll_view and update_scrollbar keep the view in step
 * with the kept rows. acoplar moves the panel between this frame and a host window, and
 * init_screen sizes it for either place.
 */
#include "console/output_display.h"

#include <algorithm>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "console/console_host.h"
#include "ui/pictures.h"
#include "ui/settings_table.h"
#include "console/colour_mgr.h"
#include "console/console_ids.h"
#include "console/input_box.h"
#include "console/latin1.h"
#include "console/screen.h"
#include "console/screen_panel.h"

// The calls of GTK 3 this needs; the toolkit links it, its headers are not needed.
extern "C" {
// Declared by hand with C linkage so that mantener_visible can restack the native window without
// the GTK headers.
struct _GdkWindow;
_GdkWindow* gtk_widget_get_window(GtkWidget* widget);
void gdk_window_raise(_GdkWindow* window);
}

namespace {

// The history list's size; its width also counts in the tool-bar width that SetFont checks against
// 80 columns.
constexpr int HISTORY_WIDTH = 250, HISTORY_HEIGHT = 25;
// Logical pixels; the pictures are drawn at the screen's scale.
constexpr int TOOL_PICTURE_SIZE = 24;
constexpr int EXTRA_HEIGHT = 0;

}  // namespace

OutputDisplay::OutputDisplay(wxWindow* parent, ConsoleHost* host, const wxFont& output_font)
    : wxFrame(parent, ID_OUTPUT_DISPLAY, TITLE, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxWANTS_CHARS),
      key_timer(this, ID_KEY_TIMER),
      refresh_timer(this, ID_REFRESH_TIMER),
      redisplay_timer(this, ID_REDISPLAY_TIMER),
      host(host) {
    crear_tool_bar();
    // A 3-pixel line across the top, with the panel placed 2 pixels down so that it sits below it.
    separator = new wxStaticLine(this, wxID_ANY, wxPoint(0, 0), wxSize(10, 3));
    panel = new ScreenPanel(this, wxID_ANY, wxPoint(0, 2), wxDefaultSize,
                            wxWANTS_CHARS | wxBORDER_NONE | wxVSCROLL | wxALWAYS_SHOW_SB);
    screen_ = new Screen(panel, this);
    input = new InputBox(panel, ID_INPUT_BOX);
    // Hidden and disabled until leer_linea places it at the cursor for a line read.
    input->Hide();
    input->Disable();

    const ColourMgr colours;
    // The system colours are mapped to the palette's numbers so that screen cells and widgets
    // share one colour; a result of 0 falls back to white or black.
    int bg = colours.GetZQColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    int fg = colours.GetZQColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    if (bg == 0) bg = colours.GetZQColour(*wxWHITE);
    if (fg == 0) fg = colours.GetZQColour(*wxBLACK);
    background = colours.GetWXColour(bg).value_or(*wxWHITE);
    foreground = colours.GetWXColour(fg).value_or(*wxBLACK);
    SetBackgroundColour(background);
    panel->SetBackgroundColour(background);
    screen_->set_background(background);
    screen_->SetColour(fg, bg);

    // The point size grows one step at a time until SetFont accepts it, so 80 columns are at least
    // as wide as the tool bar.
    wxFont f = output_font;
    while (!SetFont(f)) f.SetPointSize(f.GetPointSize() + 1);

    history_choice->Disable();
    screen_->Cls();
    SetMenuBar(new wxMenuBar);
    // The stop command of the main window works here too, where a program waits for input.
    wxAcceleratorEntry stop_keys[] = {{wxACCEL_CTRL | wxACCEL_ALT, WXK_F2, ID_KILL_TOOL},
                                      {wxACCEL_CTRL, WXK_F2, ID_KILL_TOOL}};
    // Both Ctrl+Alt+F2 and Ctrl+F2 raise the kill tool's command.
    SetAcceleratorTable(wxAcceleratorTable(2, stop_keys));

    Bind(wxEVT_TIMER, &OutputDisplay::Refresh_timer, this, ID_REFRESH_TIMER);
    Bind(wxEVT_TIMER, &OutputDisplay::time_out, this, ID_KEY_TIMER);
    Bind(wxEVT_TIMER, &OutputDisplay::redisplay, this, ID_REDISPLAY_TIMER);
    Bind(wxEVT_BUTTON, &OutputDisplay::poner_resultado, this, ID_INPUT_BUTTON);
    Bind(wxEVT_TEXT_ENTER, &OutputDisplay::poner_resultado, this, ID_INPUT_BOX);
    // On the box itself too: docked in the main window, its events no longer pass through
    // here (handled there, they go no further).
    input->text()->Bind(wxEVT_TEXT_ENTER, &OutputDisplay::poner_resultado, this);
    input->text()->Bind(wxEVT_KEY_DOWN, &OutputDisplay::on_input_key, this);
    Bind(wxEVT_TOOL, &OutputDisplay::kill, this, ID_KILL_TOOL);
    Bind(wxEVT_TOOL, &OutputDisplay::hide, this, ID_HIDE_TOOL);
    Bind(wxEVT_CHAR, &OutputDisplay::OnKeyPressed, this);
    Bind(wxEVT_CLOSE_WINDOW, &OutputDisplay::on_close, this);
    Bind(wxEVT_SET_FOCUS, &OutputDisplay::OnSetFocus, this);
    Bind(wxEVT_CHOICE, &OutputDisplay::on_cmb_selected, this, ID_HISTORY_LIST);
    history_choice->Bind(wxEVT_KILL_FOCUS, &OutputDisplay::on_inputcmb_focus, this);
    // The worker's requests arrive here as queued command events, one id for each operation.
    Bind(wxEVT_COMMAND_ENTER, &OutputDisplay::leer_linea, this, ID_READ_LINE);
    Bind(wxEVT_COMMAND_ENTER, &OutputDisplay::readkey, this, ID_READ_KEY);
    Bind(wxEVT_COMMAND_ENTER, &OutputDisplay::show_msg, this, ID_SHOW_MSG);
    Bind(wxEVT_COMMAND_ENTER, &OutputDisplay::StartTimer, this, ID_START_TIMER);
    Bind(wxEVT_COMMAND_ENTER, &OutputDisplay::ShowWinMsg, this, ID_SHOW_WIN);
    Bind(wxEVT_COMMAND_ENTER, &OutputDisplay::OnExecEnd, this, ID_EXEC_END);
    Bind(wxEVT_COMMAND_ENTER, &OutputDisplay::redisplay, this, ID_REDISPLAY);
    Bind(wxEVT_COMMAND_ENTER, &OutputDisplay::EnableExec, this, ID_ENABLE_EXEC);
    Bind(wxEVT_COMMAND_ENTER, &OutputDisplay::DisableExec, this, ID_DISABLE_EXEC);
    Bind(wxEVT_COMMAND_ENTER, &OutputDisplay::refresh_all_msg, this, ID_REFRESH_ALL);
}

OutputDisplay::~OutputDisplay() {
    // The screen is freed by hand; the widgets made with this frame as parent go with it.
    delete screen_;
}

void OutputDisplay::crear_tool_bar() {
    tools = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL);
    tools->SetMargins(2, 2);
    tools->SetToolBitmapSize(wxSize(TOOL_PICTURE_SIZE, TOOL_PICTURE_SIZE));
    tools->AddTool(ID_KILL_TOOL, "", dibujo("terminar", TOOL_PICTURE_SIZE),
                   dibujo_apagado("terminar", TOOL_PICTURE_SIZE), wxITEM_NORMAL,
                   L"Terminar ejecución");
    tools->AddTool(ID_HIDE_TOOL, "", dibujo("cerrar", TOOL_PICTURE_SIZE),
                   dibujo_apagado("cerrar", TOOL_PICTURE_SIZE), wxITEM_NORMAL, "Ocultar ventana");
    history_label = new wxStaticText(tools, wxID_ANY, "    Datos previos: ");
    tools->AddControl(history_label);
    history_choice = new wxChoice(tools, ID_HISTORY_LIST, wxDefaultPosition,
                                  wxSize(HISTORY_WIDTH, HISTORY_HEIGHT));
    tools->AddControl(history_choice);
    end_hint = new wxStaticText(tools, wxID_ANY, "    Ctrl-D: fin de los datos");
    tools->AddControl(end_hint);
    tools->Realize();
    end_hint->Hide();
    // There is no run yet, so the stop tool starts greyed.
    tools->EnableTool(ID_KILL_TOOL, false);
}

bool OutputDisplay::SetFont(const wxFont& f) {
    // Calls that come before the screen exists only set the frame's own font.
    if (!screen_) return wxFrame::SetFont(f);
    const wxFont previous = screen_->GetFont();
    screen_->SetFont(f);
    const int line_width = screen_->GetCharWidth() * Screen::columns;
    // Two tools, three packings, the history list, its label and 10 pixels of slack; a font whose
    // 80 columns are narrower restores the previous font and is refused.
    const int tools_width = 2 * tools->GetToolSize().GetWidth() + 3 * tools->GetToolPacking() +
                            HISTORY_WIDTH + history_label->GetSize().GetWidth() + 10;
    if (line_width < tools_width) {
        if (previous.IsOk()) screen_->SetFont(previous);
        return false;
    }
    font = f;
    input->text()->SetFont(font);
    input->text()->Refresh();
    init_screen();
    // A line read in progress gets its box moved and resized to the new cell size.
    if (reading_line_flag) prepare_inputbox();
    return true;
}

wxSize OutputDisplay::screen_size() const {
    // The scroll bar of the kept rows stands beside the 80 columns.
    int bar = panel->GetSize().GetWidth() - panel->GetClientSize().GetWidth();
    // Before the panel has a measured border, the system's scroll-bar width is used.
    if (bar <= 0) bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, panel);
    // For example, cells of 10 by 20 pixels give 800 + 4 + bar wide and 500 + 15 high.
    return {screen_->GetCharWidth() * Screen::columns + 4 + std::max(bar, 0),
            screen_->GetCharHeight() * Screen::rows + EXTRA_HEIGHT + 15};
}

void OutputDisplay::init_screen() {
    SetClientSize(screen_size());
    const wxSize client = GetClientSize();
    // Docked, only a minimum width is set and the host lays the panel out; undocked, the panel
    // fills the client area below the separator.
    if (docked) {
        panel->SetMinSize(wxSize(screen_size().GetWidth(), -1));
        panel->GetParent()->Layout();
    } else {
        panel->SetSize(0, 2, client.GetWidth(), client.GetHeight() - 2);
    }
    separator->SetSize(0, 0, client.GetWidth(), 3);
    // The window is placed only once: at the saved position, with -1 taken as 0, or else centred.
    // The option then stops font changes or docking from moving it again.
    if (opcion("EXECWIN_LOCATED").empty()) {
        const auto x = opcion_entera("EXECWIN_X"), y = opcion_entera("EXECWIN_Y");
        if (x && y)
            Move(*x == -1 ? 0 : *x, *y == -1 ? 0 : *y);
        else
            CentreOnScreen(wxBOTH);
        poner_opcion("EXECWIN_LOCATED", "1");
    }
}

void OutputDisplay::acoplar(wxWindow* place) {
    // Docking when already docked, or undocking when not, does nothing.
    if ((place != nullptr) == docked) return;
    // Hide() does not touch shown, so the earlier view state is carried over into the new place.
    const bool was_shown = shown;
    docked = place != nullptr;
    if (docked) {
        Hide();
        panel->Reparent(place);
        if (wxSizer* sizer = place->GetSizer()) sizer->Add(panel, 1, wxEXPAND);
    } else {
        if (wxSizer* sizer = panel->GetParent()->GetSizer()) sizer->Detach(panel);
        panel->Reparent(this);
        // Clears the docked minimum width so that it no longer holds the panel.
        panel->SetMinSize(wxDefaultSize);
    }
    init_screen();
    show_win(was_shown);
    panel->Refresh();
}

void OutputDisplay::mantener_visible() {
    if (docked || !IsShown()) return;
    // Raise would hand this window the keys; only its place in the stack changes here.
    if (GtkWidget* widget = GetHandle())
        if (_GdkWindow* window = gtk_widget_get_window(widget)) gdk_window_raise(window);
}

void OutputDisplay::show_win(bool show) {
    // Docked, the frame stays hidden; only the flag and the host's command follow the request.
    if (docked) {
        shown = show;
        if (host) host->enable_ver_outscreen(show);
        if (reading_line_flag) input->Refresh();
        return;
    }
    Show(show);
    shown = show;
    if (host) host->enable_ver_outscreen(show);
    if (reading_line_flag) input->Refresh();
    if (show) Raise();
}

void OutputDisplay::ShowWinMsg(wxCommandEvent& event) {
    // The flag is cleared first so that a later request can be posted again; a window already
    // shown is left as it is.
    show_posted = false;
    if (!IsShown()) show_win(event.GetInt() == 1);
}

void OutputDisplay::paint_screen(wxDC& dc, const wxRect& box) {
    {
        // The worker cannot change cells halfway through this drawing.
        const std::lock_guard l(print_lock);
        screen_->privRefresh(dc, box);
    }
    // The screen's paint can cover the text box, which is redrawn after it.
    if (reading_line_flag) input->text()->Refresh();
}

void OutputDisplay::redisplay(wxEvent&) {
    wxRect box;
    {
        // New regions added by the worker after this point go into the next redisplay.
        const std::lock_guard l(region_lock);
        box = pending_region.GetBox();
        pending_region.Clear();
    }
    // Output that arrives while the view is scrolled back brings it to the live screen, which
    // redraws everything.
    if (!box.IsEmpty() && screen_->back() > 0) {
        scroll_view(0);
        return;
    }
    update_scrollbar();
    screen_->Refresh(box);
}

void OutputDisplay::Refresh_timer(wxTimerEvent&) {
    update_scrollbar();
    screen_->RefreshAll();
}

int OutputDisplay::kept_rows() const {
    const std::lock_guard l(print_lock);
    return screen_->history_size();
}

void OutputDisplay::update_scrollbar() {
    const int kept = kept_rows();
    // Position is kept minus back, with a 25-row thumb over kept + 25 rows: 100 kept rows with
    // back 10 give position 90 of 125, and back 0 puts the thumb at the bottom.
    panel->SetScrollbar(wxVERTICAL, kept - screen_->back(), Screen::rows, kept + Screen::rows);
}

void OutputDisplay::scroll_view(int back) {
    {
        const std::lock_guard l(print_lock);
        // Asking for 500 rows back with 120 kept shows 120.
        screen_->set_back(std::clamp(back, 0, screen_->history_size()));
    }
    update_scrollbar();
    // The input box belongs to the live screen.
    if (reading_line_flag) {
        input->Show(screen_->back() == 0);
        if (screen_->back() == 0) input->text()->SetFocus();
    }
    screen_->RefreshAll();
}

void OutputDisplay::start_refresh_timer() {
    // A one-shot of 3 ms that is not restarted while it runs, so that a burst of requests yields
    // one refresh.
    if (!refresh_timer.IsRunning()) refresh_timer.StartOnce(3);
}

void OutputDisplay::refresh_all_msg(wxCommandEvent&) {
    update_scrollbar();
    screen_->RefreshAll();
    // Releases the worker waiting in clear() only after the full redraw.
    refresh_slot.answer();
}

void OutputDisplay::post(int id, int value, const wxString& text) {
    auto* event = new wxCommandEvent(wxEVT_COMMAND_ENTER, id);
    event->SetInt(value);
    // The event gets its own copy of the text, because it crosses threads.
    event->SetString(text.Clone());
    // The queue takes ownership of the heap event, and the handler runs later on the GUI thread.
    wxQueueEvent(this, event);
}
