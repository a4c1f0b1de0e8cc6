#include "compiler/name_suggest.h"

#include <algorithm>
#include <array>

namespace {

unsigned char lower(unsigned char c) {
    const bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return upper ? static_cast<unsigned char>(c + 0x20) : c;
}

constexpr int kFar = 3;

// Levenshtein distance of the lower-case forms, counted up to kFar: names are short (the
// scanner keeps 32 characters), so one row of the table suffices.
int distance(std::string_view a, std::string_view b) {
    if (a.size() > 64 || b.size() > 64) return kFar;
    const int la = static_cast<int>(a.size()), lb = static_cast<int>(b.size());
    if (std::abs(la - lb) >= kFar) return kFar;
    std::array<int, 65> row{};
    for (int j = 0; j <= lb; ++j) row[static_cast<size_t>(j)] = j;
    for (int i = 1; i <= la; ++i) {
        int diagonal = row[0];
        row[0] = i;
        int best = row[0];
        for (int j = 1; j <= lb; ++j) {
            const int above = row[static_cast<size_t>(j)];
            const int cost =
                lower(static_cast<unsigned char>(a[static_cast<size_t>(i - 1)])) ==
                        lower(static_cast<unsigned char>(b[static_cast<size_t>(j - 1)]))
                    ? 0
                    : 1;
            row[static_cast<size_t>(j)] =
                std::min({above + 1, row[static_cast<size_t>(j - 1)] + 1, diagonal + cost});
            diagonal = above;
            best = std::min(best, row[static_cast<size_t>(j)]);
        }
        if (best >= kFar) return kFar;
    }
    return std::min(row[static_cast<size_t>(lb)], kFar);
}

}  // namespace

bool same_but_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size() || a == b) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string closest_name(std::string_view typed, const std::vector<std::string_view>& candidates) {
    // Any two names of one letter are one edit apart: only case tells which was meant.
    const int limit = typed.size() >= 4 ? 2 : typed.size() > 1 ? 1 : 0;
    int best = kFar;
    std::string_view found;
    bool tie = false;
    for (const std::string_view c : candidates) {
        if (c.empty() || c == typed) continue;
        const int d = same_but_case(typed, c) ? 0 : distance(typed, c);
        if (d > limit || d > best) continue;
        if (d == best) {
            // The same name met in two scopes is one candidate.
            tie = tie || c != found;
            continue;
        }
        best = d;
        found = c;
        tie = false;
    }
    return tie || found.empty() ? std::string() : std::string(found);
}
