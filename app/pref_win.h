// The preferences dialog: the editors' text font, the execution window's font and the
// printing options, applied together when confirmed.
#pragma once

#include <wx/dialog.h>
#include <wx/notebook.h>

class FontWin;
class ParentFrame;
class PrintPrefWin;

class PrefWin : public wxDialog {
  public:
    enum { ID_ACEPTAR = 100, ID_CANCELAR = 200 };

    explicit PrefWin(ParentFrame* main);

    // Loads the main window's fonts into the font pages and shows the dialog modally.
    void ShowWin();

    wxNotebook* pages() const { return notebook; }
    FontWin* text_page() const { return texto; }
    FontWin* output_page() const { return salida; }
    PrintPrefWin* print_page() const { return impresion; }

  private:
    // Nothing is applied when the execution window refuses the output font.
    void on_aceptar(wxCommandEvent&);
    void on_cancelar(wxCommandEvent&);

    ParentFrame* main;
    wxNotebook* notebook;
    FontWin* texto;
    FontWin* salida;
    PrintPrefWin* impresion;
};
