// The band across the top of the about box and the credits: the banner picture, and its
// background colour on to the dialog's right edge, however wide the dialog's texts make it.
#pragma once

class wxWindow;

// Added to a vertical sizer with wxEXPAND.
wxWindow* banner_band(wxWindow* parent);
