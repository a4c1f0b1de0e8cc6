/*
 * Lists the system's fixed-width faces and finds which of them a face name ends up drawn with.
 * fixed_width_faces asks the toolkit's enumerator for fixed-width names and drops "console".
 * face_drawn_for first looks for the name itself, ignoring case, in such a list, then looks for
 * the family that fontconfig's matching puts in its place, so a name like "courier" can land on a
 * listed face under another name.
 */
#include "app/font_faces.h"

#include <fontconfig/fontconfig.h>
#include <memory>
#include <wx/fontenum.h>

namespace {

// The family the font configuration matches a name to, as the toolkit's text drawing does.
wxString configured_family(const wxString& face) {
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          FcPatternDestroy);
    if (!pattern) return {};
    const wxScopedCharBuffer name = face.utf8_str();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.data()));
    // Both substitution steps must run before FcFontMatch, or aliases and default properties would
    // not be applied to the pattern.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return wxString::FromUTF8(reinterpret_cast<const char*>(family));
}

}  // namespace

wxArrayString fixed_width_faces() {
    wxArrayString out;
    for (const wxString& face : wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, true))
        if (face != "console") out.push_back(face);
    return out;
}

wxString face_drawn_for(const wxString& face, const wxArrayString& faces) {
    for (const wxString& candidate : {face, configured_family(face)}) {
        const int i = faces.Index(candidate, false);
        if (!candidate.empty() && i != wxNOT_FOUND) return faces[i];
    }
    return {};
}
