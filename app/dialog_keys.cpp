/*
 * Gives the environment's dialogs their Enter and Escape keys and a ready "Aceptar"/"Cancelar" row
 * whose buttons end the dialog through terminar_dialogo, modal or not.
 */
#include "app/dialog_keys.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

void teclas_de_dialogo(wxDialog& dialog, int ok_id, int cancel_id) {
    dialog.SetAffirmativeId(ok_id);
    dialog.SetEscapeId(cancel_id);
    if (auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(ok_id))) ok->SetDefault();
    // The char hook sees keys before the focused control, so Enter reaches the OK button even from
    // a list or a spin control.
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog, ok_id](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        // A focused button answers Enter itself.
        const bool on_button = dynamic_cast<wxButton*>(wxWindow::FindFocus()) != nullptr;
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
            !on_button) {
            // A disabled OK button leaves Enter to the focused control.
            if (wxWindow* ok = dialog.FindWindow(ok_id); ok && ok->IsEnabled()) {
                wxCommandEvent click(wxEVT_BUTTON, ok_id);
                click.SetEventObject(ok);
                ok->GetEventHandler()->ProcessEvent(click);
                return;
            }
        }
        // Other keys, and Enter with modifiers, go on to the focused control.
        event.Skip();
    });
}

void terminar_dialogo(wxDialog& dialog, int code) {
    // Set first, so that a modeless dialog, which is only hidden, still reports its code.
    dialog.SetReturnCode(code);
    if (dialog.IsModal())
        dialog.EndModal(code);
    else
        dialog.Hide();
}

wxSizer* aceptar_cancelar(wxDialog& dialog, int ok_id, int cancel_id) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(&dialog, ok_id, "Aceptar"), 0, wxRIGHT, 10);
    row->Add(new wxButton(&dialog, cancel_id, "Cancelar"));
    dialog.Bind(
        wxEVT_BUTTON, [&dialog](wxCommandEvent&) { terminar_dialogo(dialog, wxID_OK); }, ok_id);
    dialog.Bind(
        wxEVT_BUTTON, [&dialog](wxCommandEvent&) { terminar_dialogo(dialog, wxID_CANCEL); },
        cancel_id);
    // Only after the buttons exist, since it looks up the OK button to make it the default.
    teclas_de_dialogo(dialog, ok_id, cancel_id);
    return row;
}
