// Cells of CSV, tab- and blank-separated lines: quotes, doubled quotes, padding, empty cells,
// and quotes that do not pair up.
#include "catalogues/import/delimited_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::import {
namespace {

// Empty cells are kept for the comma and the tab, including a trailing one after a final
// delimiter. Padding around a cell is trimmed, and quotes are removed, with doubled quotes
// becoming one.
TEST(DelimitedRow, SplitsCells) {
  struct Case {
    std::string line;
    char delimiter;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {"a,b,c", ',', {"a", "b", "c"}},
      {"a,,c,", ',', {"a", "", "c", ""}},
      {"", ',', {""}},
      {"\"Gaia DR3 1\",2.5", ',', {"Gaia DR3 1", "2.5"}},
      {"\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},
      {"\"a,b\" , c", ',', {"a,b", "c"}},
      {"  83.8186\t-05.3897 \t\t10.5", '\t', {"83.8186", "-05.3897", "", "10.5"}},
      {"\t", '\t', {"", ""}},
      {"1;2;\"3;4\"", ';', {"1", "2", "3;4"}},
      // ECSV's blanks: any run of them separates, "" is an empty cell.
      {"  1 2.5   \"\" \"Gaia DR3 1\"  x ", ' ', {"1", "2.5", "", "Gaia DR3 1", "x"}},
      {"", ' ', {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> cells;
    std::string scratch;
    // The cells are string_views. They are copied into strings for the comparison while the line
    // and scratch still live.
    ASSERT_TRUE(SplitRow(c.line, c.delimiter, cells, scratch)) << c.line;
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()), c.cells) << c.line;
  }
}

TEST(DelimitedRow, QuotesThatDoNotPairUpAreRefused) {
  // After a closing quote only the delimiter or the end of the line may follow, and an opening
  // quote must be closed.
  for (const char* line : {"\"open", "a,\"b", "\"a\"b,c", "\"a\"\""}) {
    std::vector<std::string_view> cells;
    std::string scratch;
    EXPECT_FALSE(SplitRow(line, ',', cells, scratch)) << line;
  }
  for (const char* line : {"1 \"open", "1 \"a\"b 2"}) {
    std::vector<std::string_view> cells;
    std::string scratch;
    EXPECT_FALSE(SplitRow(line, ' ', cells, scratch)) << line;
  }
}

TEST(DelimitedRow, DelimiterOfTheHeader) {
  EXPECT_EQ(DetectDelimiter("RA_ICRS\tDE_ICRS\tSource"), '\t');
  EXPECT_EQ(DetectDelimiter("source_id,ra,dec"), ',');
  EXPECT_EQ(DetectDelimiter("Source;RA_ICRS;DE_ICRS"), ';');
  // A semicolon inside quotes does not count, so the comma is taken.
  EXPECT_EQ(DetectDelimiter("\"a;b\",ra,dec"), ',');
}

}  // namespace
}  // namespace qv::import
