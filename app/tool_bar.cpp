// The main window's tool bar: 23 tools with their pictures, tooltips and status-bar texts,
// in the groups of the menus they belong to.
#include "ui/ids.h"
#include "ui/pictures.h"
#include "app/parent_frame.h"

namespace {

// Logical pixels; the toolkit renders the SVG pictures at the screen's scale.
constexpr int TOOL_SIZE = 24;

// Defaults let each TOOLS entry give only what it needs; {0} alone makes a separator.
struct Tool {
    int id;  // 0: a separator between two menus' groups
    // Name handed to dibujo and dibujo_apagado at TOOL_SIZE.
    const char* picture = nullptr;
    const wchar_t* tooltip = L"";
    const wchar_t* status_text = L"";
    // The two wxITEM_CHECK tools keep a pressed state; ver_wlist toggles ID_VER_WLIST's to match
    // the panel.
    wxItemKind kind = wxITEM_NORMAL;
    // Empty for every tool except the watch-list one.
    const wchar_t* label = L"";
};

// Entries appear on the bar in this order, and the ids are those of the menu commands, as
// ver_wlist's menu_bar->Check(ID_VER_WLIST) shows.
const Tool TOOLS[] = {
    {ID_NUEVO, "nuevo", L"Nuevo", L"Nuevo"},
    {ID_ABRIR, "abrir", L"Abrir", L"Abrir archivo"},
    {ID_CERRAR, "cerrar", L"Cerrar", L"Salir del editor"},
    {ID_GUARDAR, "guardar", L"Guardar", L"Guardar archivo"},
    {ID_IMPRIMIR, "imprimir", L"Imprimir", L"Imprimir"},
    {0},
    {ID_DESHACER, "deshacer", L"Deshacer", L"Deshacer"},
    {ID_REHACER, "rehacer", L"Rehacer", L"Rehacer"},
    {ID_COPIAR, "copiar", L"Copiar", L"Copiar"},
    {ID_CORTAR, "cortar", L"Cortar", L"Cortar"},
    {ID_PEGAR, "pegar", L"Pegar", L"Pegar"},
    {ID_INDENTAR, "indentar", L"Indentar", L"Agregar indentación"},
    {ID_DESINDENTAR, "desindentar", L"Desindentar", L"Quitar indentación"},
    {ID_BUSCAR, "buscar", L"Buscar", L"Buscar"},
    {0},
    {ID_ZOOM_IN, "zoom_in", L"Aumentar zoom", L"Aumentar zoom"},
    {ID_ZOOM_OUT, "zoom_out", L"Disminuir zoom", L"Disminuir zoom"},
    {ID_VER_WLIST, "wlist", L"Ver visor de expresiones", L"", wxITEM_CHECK,
     L"Mostrar/ocultar visor de expresiones"},
    {ID_SHOW_OUTSCREEN, "consola", L"Ventana de ejecución", L"", wxITEM_CHECK},
    {0},
    {ID_COMPILAR, "compilar", L"Compilar", L"Compilar"},
    {ID_EJECUTAR, "ejecutar", L"Ejecutar", L"Ejecutar"},
    {ID_COMPROBAR, "comprobar", L"Comprobar (F9)", L"Comprobar con el ejercicio"},
    {ID_TERMINAR, "terminar", L"Terminar", L"Terminar"},
    {ID_BREAK_POINT, "parada", L"Punto de parada", L"Punto de parada"},
    {0},
    {ID_AYUDA, "ayuda", L"Ayuda", L"Ayuda"},
};

}  // namespace

void ParentFrame::crear_tool_bar() {
    toolbar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    toolbar->SetMargins(2, 2);
    toolbar->SetToolBitmapSize(wxSize(TOOL_SIZE, TOOL_SIZE));
    for (const Tool& t : TOOLS) {
        if (!t.id) {
            toolbar->AddSeparator();
            continue;
        }
        // The second picture is the greyed-out one the bar shows for a disabled tool.
        toolbar->AddTool(t.id, t.label, dibujo(t.picture, TOOL_SIZE),
                         dibujo_apagado(t.picture, TOOL_SIZE), t.kind, t.tooltip, t.status_text);
    }
    // Terminar starts greyed out, drawn with its dibujo_apagado picture.
    toolbar->EnableTool(ID_TERMINAR, false);
    // Must come after the last AddTool: the toolkit lays the tools out only when Realize is
    // called.
    toolbar->Realize();
}
