// The desk-check table: columns that follow a list changing during the run, and the CSV a
// spreadsheet reads back as the same cells.
#include <gtest/gtest.h>

#include "debugger/deb_desk_check.h"

namespace {

TEST(DeskCheck, QuotesAFieldOnlyWhenASpreadsheetNeedsIt) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"", ""},
        {"12.5", "12.5"},
        {"TRUE", "TRUE"},
        {"\"hola\"", "\"\"\"hola\"\"\""},
        {"a,b", "\"a,b\""},
        {"l\xC3\xADnea", "l\xC3\xADnea"},
        {"dos\nlineas", "\"dos\nlineas\""},
        {"cr\r", "\"cr\r\""},
        {" borde", "\" borde\""},
        {"borde ", "\"borde \""},
        {"en medio", "en medio"},
        {"\\n", "\\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(csv_field(c.text), c.field) << c.text;
}

TEST(DeskCheck, ColumnsFollowTheListAndMissingCellsStayEmpty) {
    DeskCheck d;
    d.add_row(5, {"i", "s"}, {"1", "0"});
    d.add_row(6, {"s", "x,y"}, {"1", "\"a\""});  // i deleted, a new expression added
    d.add_row(7, {}, {});
    EXPECT_EQ(d.columns(), (std::vector<std::string>{"i", "s", "x,y"}));
    ASSERT_EQ(d.rows().size(), 3u);
    EXPECT_EQ(d.value(1, 0), "");
    EXPECT_EQ(d.value(1, 1), "1");
    EXPECT_EQ(d.value(2, 2), "");
    EXPECT_EQ(d.to_csv(),
              "\xEF\xBB\xBFL\xC3\xADnea,i,s,\"x,y\"\r\n"
              "5,1,0,\r\n"
              "6,,1,\"\"\"a\"\"\"\r\n"
              "7,,,\r\n");
    d.clear();
    EXPECT_TRUE(d.columns().empty());
    EXPECT_TRUE(d.rows().empty());
    EXPECT_EQ(d.to_csv(), "\xEF\xBB\xBFL\xC3\xADnea\r\n");
}

}  // namespace
