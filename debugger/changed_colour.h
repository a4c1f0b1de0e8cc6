// How every debugger page marks a value that changed since the previous pause: bold, in this
// colour.
#pragma once

#include <wx/colour.h>

// Dark red reads on the usual white list and stands apart from the selection colour.
inline const wxColour CHANGED_COLOUR(176, 0, 0);
// Values kept from a program that has ended.
inline const wxColour ENDED_COLOUR(150, 150, 150);
