// The main window's tool bar: every tool of the menus, grouped as the menus are, with pictures
// that are drawn for the screen's scale and a disabled state that is plainly off.
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "shell_fixture.h"
#include "ui/ids.h"
#include "ui/pictures.h"

namespace {

// The tools in order and the menu each belongs to (zoom in and out stand for "&Zoom...").
struct ToolRow {
    int id;
    const char* menu;
};
const ToolRow TOOL_ROWS[] = {
    {ID_NUEVO, "&Archivo"},     {ID_ABRIR, "&Archivo"},      {ID_CERRAR, "&Archivo"},
    {ID_GUARDAR, "&Archivo"},   {ID_IMPRIMIR, "&Archivo"},   {ID_DESHACER, "&Edición"},
    {ID_REHACER, "&Edición"},   {ID_COPIAR, "&Edición"},     {ID_CORTAR, "&Edición"},
    {ID_PEGAR, "&Edición"},     {ID_INDENTAR, "&Edición"},   {ID_DESINDENTAR, "&Edición"},
    {ID_BUSCAR, "&Edición"},    {ID_ZOOM_IN, "&Ver"},        {ID_ZOOM_OUT, "&Ver"},
    {ID_VER_WLIST, "&Ver"},     {ID_SHOW_OUTSCREEN, "&Ver"}, {ID_COMPILAR, "Eje&cutar"},
    {ID_EJECUTAR, "Eje&cutar"}, {ID_COMPROBAR, "Eje&cutar"}, {ID_TERMINAR, "Eje&cutar"},
    {ID_BREAK_POINT, "Eje&cutar"},
    {ID_AYUDA, "Ay&uda"},
};

// The top-level menu holding the item `id` of a menu bar, or "" when none does.
wxString menu_of(wxMenuBar* bar, int id) {
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (bar->GetMenu(i)->FindItem(id)) return bar->GetMenuLabel(i);
    return "";
}

bool all_grey(const wxImage& image) {
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        if (p[0] != p[1] || p[1] != p[2]) return false;
    return true;
}

bool drawn(const wxImage& image) {
    if (!image.HasAlpha()) return true;
    const unsigned char* a = image.GetAlpha();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        if (a[i]) return true;
    return false;
}

TEST_F(ShellTest, ToolsComeInTheMenusGroupsWithASeparatorBetweenMenus) {
    start();
    wxToolBar* bar = main->tool_bar();
    wxMenuBar* menus = active()->GetMenuBar();
    std::vector<int> ids;
    std::vector<bool> separator_before;
    bool pending = false;
    for (size_t pos = 0; pos < bar->GetToolsCount(); ++pos) {
        const wxToolBarToolBase* t = bar->GetToolByPos(pos);
        if (t->IsSeparator()) {
            EXPECT_FALSE(pending) << "two separators in a row at " << pos;
            pending = true;
            continue;
        }
        ids.push_back(t->GetId());
        separator_before.push_back(pending);
        pending = false;
    }
    EXPECT_FALSE(pending) << "a separator at the end";
    ASSERT_EQ(ids.size(), std::size(TOOL_ROWS));
    for (size_t i = 0; i < ids.size(); ++i) {
        const ToolRow& row = TOOL_ROWS[i];
        EXPECT_EQ(ids[i], row.id) << i;
        if (row.id != ID_ZOOM_IN && row.id != ID_ZOOM_OUT) {
            EXPECT_EQ(menu_of(menus, row.id), wxString::FromUTF8(row.menu)) << row.id;
        }
        const bool new_menu = i > 0 && std::string(row.menu) != TOOL_ROWS[i - 1].menu;
        EXPECT_EQ(separator_before[i], new_menu) << row.id;
    }
}

TEST_F(ShellTest, ToolPicturesAreDrawnForTheScaleAndGreyWhenDisabled) {
    start();
    wxToolBar* bar = main->tool_bar();
    for (const ToolRow& row : TOOL_ROWS) {
        const wxToolBarToolBase* t = bar->FindById(row.id);
        ASSERT_TRUE(t) << row.id;
        const wxBitmapBundle& normal = t->GetNormalBitmapBundle();
        const wxBitmapBundle& disabled = t->GetDisabledBitmapBundle();
        ASSERT_TRUE(normal.IsOk()) << row.id;
        ASSERT_TRUE(disabled.IsOk()) << row.id;
        // At twice the scale the picture is drawn again at 48 pixels, not blown up from 24.
        for (const int size : {24, 48}) {
            const wxImage on = normal.GetBitmap(wxSize(size, size)).ConvertToImage();
            const wxImage off = disabled.GetBitmap(wxSize(size, size)).ConvertToImage();
            EXPECT_EQ(on.GetSize(), wxSize(size, size)) << row.id;
            EXPECT_TRUE(drawn(on)) << row.id;
            EXPECT_TRUE(drawn(off)) << row.id;
            EXPECT_FALSE(all_grey(on)) << row.id;
            EXPECT_TRUE(all_grey(off)) << row.id;
        }
    }
}

}  // namespace
