// Reading and writing the settings file "zqe2.ini" in the home directory.
#include <fstream>
#include <sstream>
#include <wx/filefn.h>
#include <wx/utils.h>

#include "util/atomic_file.h"
#include "app/parent_frame.h"
#include "app/settings_file.h"
#include "console/output_display.h"
#include "ui/settings_table.h"
#include "util/text_encoding.h"

namespace {

// The font numbers of the file are the toolkit's old codes; weights are kept as 90 to 92.
wxFont font_from_record(const FontRecord& r) {
    return wxFont(r.size, static_cast<wxFontFamily>(r.family), static_cast<wxFontStyle>(r.style),
                  static_cast<wxFontWeight>(r.weight), false, wxString::FromUTF8(r.face));
}

// Only the three named weights are translated to the file's codes (normal 90, light 91, bold 92);
// any other weight, such as wxFONTWEIGHT_SEMIBOLD, is written as its own number, 600.
int legacy_weight(wxFontWeight w) {
    switch (w) {
        case wxFONTWEIGHT_LIGHT:
            return 91;
        case wxFONTWEIGHT_BOLD:
            return 92;
        case wxFONTWEIGHT_NORMAL:
            return 90;
        default:
            return w;
    }
}

// The fields go in the order size, family, style, weight, face, as DEFAULT_FONT and
// font_from_record read them; only the weight is translated, and family and style are stored as
// the toolkit gives them.
FontRecord record_from_font(const wxFont& f) {
    return {f.GetPointSize(), f.GetFamily(), f.GetStyle(), legacy_weight(f.GetWeight()),
            f.GetFaceName().utf8_string()};
}

// A first start's font for the editors and the execution window: a monospace face every Debian
// desktop has (family 76, the toolkit's teletype), at a size that reads well on today's screens.
const FontRecord DEFAULT_FONT{11, 76, 90, 90, "DejaVu Sans Mono"};

// fn_str converts the path to the file system's encoding for the standard streams that open it.
std::string settings_path() {
    return std::string((wxGetHomeDir() + "/" + SETTINGS_FILE_NAME).fn_str());
}

std::string u8(const wxString& s) {
    return s.utf8_string();
}

}  // namespace

void ParentFrame::LoadDefaultSettings() {
    poner_opcion("WATCHLIST", "1");
    poner_opcion("NUMEROLINEA", "1");
    poner_opcion("INDENTACION", "1");
    poner_opcion("CWD", wxGetCwd());
    poner_opcion("IMPRIMIR_COLOR", "1");
}

void ParentFrame::LoadSettings() {
    // Read in binary so the bytes reach latin1_to_utf8 unchanged: the file is Latin-1 and is
    // parsed only after conversion to UTF-8.
    std::ifstream in(settings_path(), std::ios::binary);
    SettingsData data;
    // A missing or unreadable file leaves data empty: no watch expressions, options or recent
    // files, and both fonts come from DEFAULT_FONT.
    if (in) {
        std::ostringstream bytes;
        bytes << in.rdbuf();
        data = parse_settings(latin1_to_utf8(bytes.str()));
    }
    if (data.watch)
        for (const auto& e : *data.watch) watch_expressions.push_back(wxString::FromUTF8(e));
    // Every key of these sections is set as an option, whatever its name; nothing here checks that
    // it is known.
    for (const KeyValues* kv : {&data.ver, &data.impresion, &data.ventanas})
        for (const auto& [k, v] : *kv) poner_opcion(wxString::FromUTF8(k), wxString::FromUTF8(v));
    for (const auto& f : data.recent_files) recent.push(wxString::FromUTF8(f));
    SetTextFont(font_from_record(data.text_font.value_or(DEFAULT_FONT)));
    output_font_ = font_from_record(data.output_font.value_or(DEFAULT_FONT));
    // Set after the file's options, so a saved WATCHLIST value can never turn it off.
    poner_opcion("WATCHLIST", "1");
}

void ParentFrame::SaveSettings() {
    SettingsData data;
    // Made present even when there are no expressions, so an empty list is still written as a
    // list.
    data.watch.emplace();
    for (const wxString& e : expresiones_vigilancia()) data.watch->push_back(u8(e));
    data.text_font = record_from_font(text_font_);
    data.output_font = record_from_font(output_font_);
    // Only these four view options are saved; CWD and WATCHLIST, set by LoadDefaultSettings, are
    // not written back.
    for (const char* key : {"NUMEROLINEA", "INDENTACION", "IMPRIMIR_COLOR", "ZOOM"})
        data.ver.emplace_back(key, u8(opcion(key)));
    // Written only when docked: a file without it opens the screen in its own window.
    if (opcion("CONSOLA_ACOPLADA") == "1") data.ver.emplace_back("CONSOLA_ACOPLADA", "1");
    data.impresion.emplace_back("PRINTERCOMMAND", u8(printer_command));
    // Minimized windows are restored first, so the geometry below is read from the windows as
    // shown.
    if (output_display && output_display->IsIconized()) output_display->Maximize(false);
    if (IsIconized()) Maximize(false);
    const wxRect r = GetRect();
    // Without an execution window its position is saved as 0,0.
    const wxPoint exec = output_display ? output_display->GetPosition() : wxPoint(0, 0);
    data.ventanas = {
        {"MAINWIN_MAX", IsMaximized() ? "1" : "0"},   {"MAINWIN_WIDTH", std::to_string(r.width)},
        {"MAINWIN_HEIGHT", std::to_string(r.height)}, {"MAINWIN_X", std::to_string(r.x)},
        {"MAINWIN_Y", std::to_string(r.y)},           {"EXECWIN_X", std::to_string(exec.x)},
        {"EXECWIN_Y", std::to_string(exec.y)}};
    // VISOR_ALTO exists once the user has dragged the panel's border (altura_visor sets it), and
    // only then is it written.
    if (hay_opcion("VISOR_ALTO"))
        data.ventanas.emplace_back("VISOR_ALTO", u8(opcion("VISOR_ALTO")));
    // Walks every slot from the newest one, wrapping with the modulo, and skips empty ones; with
    // SLOTS of 4 and newest at 2, the order is 2, 3, 0, 1.
    const int first = recent.get_newest_file_index();
    for (int k = 0; k < RecentFiles::SLOTS; ++k) {
        const wxString& f = recent.get_recent_file_name((first + k) % RecentFiles::SLOTS);
        if (!f.empty()) data.recent_files.push_back(u8(f));
    }
    std::string bytes;
    // Back to Latin-1, the encoding LoadSettings expects.
    utf8_to_latin1(format_settings(data), bytes);
    write_file_atomically(settings_path(), bytes);
}
