/*
 * Splits both outputs into lines under the mode, then walks the two lists side by side and reports
 * the first position where they differ or where one list has run out, or nothing when every line
 * matches. In exact mode each line keeps its break, so a missing final newline alone makes the
 * outputs differ. In flexible mode trailing blanks, CRs and empty trailing lines are ignored.
 */
#include "exercise/output_compare.h"

#include <string_view>
#include <vector>

namespace {

// The text's lines. Exact: each with its line break, so a missing last one differs.
// Flexible: without trailing blanks or a CR, trailing empty lines dropped.
std::vector<std::string_view> lines_of(std::string_view text, CompareMode mode) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t nl = text.find('\n', start);
        // A last line with no break runs to the end of the text; any other line includes its '\n'.
        const size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
        std::string_view line = text.substr(start, end - start);
        if (mode == CompareMode::flexible) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r' ||
                                     line.back() == ' ' || line.back() == '\t'))
                line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end;
    }
    if (mode == CompareMode::flexible)
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

std::optional<OutputDifference> compare_output(const std::string& expected,
                                               const std::string& obtained, CompareMode mode) {
    const std::vector<std::string_view> want = lines_of(expected, mode);
    const std::vector<std::string_view> got = lines_of(obtained, mode);
    for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
        if (i < want.size() && i < got.size() && want[i] == got[i]) continue;
        OutputDifference d;
        d.line = static_cast<int>(i) + 1;
        if (i < want.size()) d.expected = std::string(want[i]);
        if (i < got.size()) d.obtained = std::string(got[i]);
        return d;
    }
    return std::nullopt;
}
