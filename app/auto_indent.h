// A new line keeps the indentation of the line above it, one step more after a "{".
#pragma once

class wxStyledTextCtrl;

// Called after the control has inserted the character ch typed by the user.
void sangria_automatica(wxStyledTextCtrl& text, int ch);
