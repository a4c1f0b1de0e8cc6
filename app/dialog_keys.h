// Keys and endings shared by the environment's own dialogs.
#pragma once

class wxDialog;
class wxSizer;

// Escape presses cancel_id's button and Enter presses ok_id's wherever the focus is, but on
// another button: a list or a spin control would otherwise keep Enter to itself.
void teclas_de_dialogo(wxDialog& dialog, int ok_id, int cancel_id);
// Ends the dialog with code: the modal loop when there is one, else it is hidden.
void terminar_dialogo(wxDialog& dialog, int code);
// The row of the buttons "Aceptar" (ok_id) and "Cancelar" (cancel_id), for a dialog that
// ends with wxID_OK or wxID_CANCEL; Enter and Escape press them as above.
wxSizer* aceptar_cancelar(wxDialog& dialog, int ok_id, int cancel_id);
