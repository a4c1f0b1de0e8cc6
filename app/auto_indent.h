// Indentation as the user types: a new line is indented by the blocks above it, and a line
// that starts with what closes a block or starts a branch ("}", "fin", "hasta", "sino",
// "caso") moves back to its construct as that word is typed.
#pragma once

class wxStyledTextCtrl;

// Called after the control has inserted the character ch typed by the user.
void sangria_automatica(wxStyledTextCtrl& text, int ch);
