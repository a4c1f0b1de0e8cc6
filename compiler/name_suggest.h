// The name a mistyped one was clearly meant to be, for the notes of compile errors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether two names differ in the case of their letters alone (Latin-1).
bool same_but_case(std::string_view a, std::string_view b);

// The one candidate closest to typed, or empty. A candidate counts when it differs from typed
// in case alone, or, case aside, by an edit distance (a swap of neighbours is one edit) of at most 2 (at most 1 when typed has
// two or three letters, 0 when it has one); among those the closest wins, and a tie gives none: a
// wrong suggestion is worse than none. Candidates equal to typed are passed over.
std::string closest_name(std::string_view typed, const std::vector<std::string_view>& candidates);
