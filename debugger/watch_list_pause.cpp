// The panel's pages of the paused program: its variables and its chain of calls.
#include "debugger/calls_view.h"
#include "debugger/debug_source.h"
#include "debugger/variables_view.h"
#include "debugger/watch_list.h"
#include "debugger/watch_ids.h"

void WatchList::add_pause_pages() {
    variables_view = new VariablesView(notebook, source);
    // The calls page reports only the index of the chosen row; elegir_llamada reads the parked
    // program again before it trusts that index.
    calls_view = new CallsView(notebook, [this](int call) { elegir_llamada(call); });
    notebook->AddPage(variables_view, L"Variables");
    notebook->AddPage(calls_view, L"Llamadas");
}

void WatchList::mostrar_consola(bool show) {
    console_place->Show(show);
    Layout();
}

void WatchList::show_pause(const ParkedProgram& p, bool at_pause) {
    if (!p.exec) {
        // The ended() check clears both pages once after the program ends, so repeated updates
        // with no program don't reset the selection again.
        if (!variables_view->ended()) {
            variables_view->fin();
            calls_view->fin();
            selected_call = 0;
            if (source) source->mostrar_llamada(0);
        }
        return;
    }
    if (at_pause) {
        // Each pause starts in the call where the program stopped.
        variables_view->pausa(p.run);
        if (selected_call != 0 && source) source->mostrar_llamada(0);
        selected_call = 0;
    }
    const std::vector<DEB_Call> calls = llamadas_activas(p.exec, p.table);
    // If the chain has shrunk since the last choice (say call 3 was selected and only 2 calls
    // remain), the view falls back to call 0, where the program stopped.
    if (selected_call >= static_cast<int>(calls.size())) selected_call = 0;
    variables_view->mostrar(calls, p.table, selected_call);
    // The calls list is rebuilt only on a pause or when its length has changed; otherwise it is
    // left as it is.
    if (at_pause || calls_view->GetItemCount() != static_cast<int>(calls.size()))
        calls_view->mostrar(calls, selected_call);
}

void WatchList::elegir_llamada(int call) {
    const ParkedProgram p = source ? source->parked_program() : ParkedProgram{};
    if (!p.exec) return;
    const std::vector<DEB_Call> calls = llamadas_activas(p.exec, p.table);
    if (call < 0 || call >= static_cast<int>(calls.size())) return;
    selected_call = call;
    source->mostrar_llamada(call == 0 ? 0 : calls[static_cast<size_t>(call)].line);
    // The update event goes straight to UpdateMsg, so the panel's update handler runs at once for
    // the newly chosen call.
    wxCommandEvent now(wxEVT_COMMAND_ENTER, ID_WLIST_UPDATE);
    UpdateMsg(now);
}
