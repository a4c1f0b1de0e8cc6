#include "compiler/name_suggest.h"

#include <algorithm>
#include <array>

namespace {

unsigned char lower(unsigned char c) {
    const bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return upper ? static_cast<unsigned char>(c + 0x20) : c;
}

constexpr int kFar = 3;

// Edit distance of the lower-case forms, a swap of two neighbours counting as one edit (the
// commonest slip of typing), counted up to kFar. Names are short (the scanner keeps 32
// characters): longer texts are far from everything.
int distance(std::string_view a, std::string_view b) {
    constexpr size_t kLongest = 64;
    if (a.size() > kLongest || b.size() > kLongest) return kFar;
    const size_t la = a.size(), lb = b.size();
    if ((la > lb ? la - lb : lb - la) >= static_cast<size_t>(kFar)) return kFar;
    auto same = [&](size_t i, size_t j) {
        return lower(static_cast<unsigned char>(a[i])) == lower(static_cast<unsigned char>(b[j]));
    };
    // Three rows of the table: the one before the last, the last and the current one.
    std::array<std::array<int, kLongest + 1>, 3> rows{};
    for (size_t j = 0; j <= lb; ++j) rows[1][j] = static_cast<int>(j);
    for (size_t i = 1; i <= la; ++i) {
        auto& before = rows[0];
        auto& last = rows[1];
        auto& row = rows[2];
        row[0] = static_cast<int>(i);
        int best = row[0];
        for (size_t j = 1; j <= lb; ++j) {
            row[j] =
                std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
            if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1))
                row[j] = std::min(row[j], before[j - 2] + 1);
            best = std::min(best, row[j]);
        }
        if (best >= kFar) return kFar;
        std::rotate(rows.begin(), rows.begin() + 1, rows.end());
    }
    return std::min(rows[1][lb], kFar);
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
