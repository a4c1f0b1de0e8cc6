/*
 * Builds the desk-check table row by row and writes it as CSV. add_row maps each expression to its
 * column, creating the column the first time it is seen, so a row's values are only as long as its
 * highest column. value reads past that end as an empty string, and to_csv reads every column of
 * every row through it.
 */
#include "debugger/deb_desk_check.h"

#include <algorithm>

void DeskCheck::add_row(int line, const std::vector<std::string>& expressions,
                        const std::vector<std::string>& values) {
    Row row{line, {}};
    // Extra entries in the longer of the two lists are ignored.
    for (size_t i = 0; i < expressions.size() && i < values.size(); ++i) {
        const auto it = std::find(columns_.begin(), columns_.end(), expressions[i]);
        // The index is taken before push_back, so for a new expression it is the old size, which
        // is where the push places it; an expression repeated in one call keeps its later value.
        const size_t column = static_cast<size_t>(it - columns_.begin());
        if (it == columns_.end()) columns_.push_back(expressions[i]);
        // Example: columns {a, b} and a row that shows only b: values grows to 2, and a stays
        // empty.
        if (row.values.size() <= column) row.values.resize(column + 1);
        row.values[column] = values[i];
    }
    rows_.push_back(std::move(row));
}

void DeskCheck::clear() {
    columns_.clear();
    rows_.clear();
}

const std::string& DeskCheck::value(size_t row, size_t column) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    // at throws for a row out of range; a column past the row's end reads as empty.
    const std::vector<std::string>& values = rows_.at(row).values;
    return column < values.size() ? values[column] : none;
}

std::string csv_field(const std::string& text) {
    // Example: a"b becomes "a""b"; " x" is quoted for its leading blank.
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string DeskCheck::to_csv() const {
    // Bytes EF BB BF are the UTF-8 byte-order mark.
    std::string out = "\xEF\xBB\xBF" + csv_field(kLineColumn);
    for (const std::string& c : columns_) out += "," + csv_field(c);
    out += "\r\n";
    for (size_t r = 0; r < rows_.size(); ++r) {
        out += std::to_string(rows_[r].line);
        for (size_t c = 0; c < columns_.size(); ++c) out += "," + csv_field(value(r, c));
        out += "\r\n";
    }
    return out;
}
