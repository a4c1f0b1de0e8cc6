// The desk-check table of one run: one row per pause, the line and the display text of every
// watched expression there. A column is added the first time an expression is seen, so the
// list may change during the run without losing earlier rows.
#pragma once

#include <string>
#include <vector>

// The name of the table's first column, the line of each pause, in UTF-8: the environment's
// page and its export and zq's trace all call it so.
inline constexpr char kLineColumn[] = "L\xC3\xADnea";

class DeskCheck {
  public:
    struct Row {
        int line = 0;
        std::vector<std::string> values;  // by column; shorter when columns came later
    };

    // Texts in UTF-8; expressions[i] showed values[i].
    void add_row(int line, const std::vector<std::string>& expressions,
                 const std::vector<std::string>& values);
    void clear();
    const std::vector<std::string>& columns() const { return columns_; }
    const std::vector<Row>& rows() const { return rows_; }
    // The value of a column in a row, empty where the expression was not watched.
    const std::string& value(size_t row, size_t column) const;

    // The table as a spreadsheet reads it: UTF-8 with its byte-order mark, comma-separated,
    // CR LF line ends, a field quoted when it holds a comma, a quote, a line end or blanks at
    // either end, its quotes doubled. The first row is the header.
    std::string to_csv() const;

  private:
    std::vector<std::string> columns_;
    std::vector<Row> rows_;
};

// One field of a CSV row, quoted only when a spreadsheet needs it.
std::string csv_field(const std::string& text);
