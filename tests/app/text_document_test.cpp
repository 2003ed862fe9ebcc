/*
 * Checks how text files load for viewing and how their lines go to a printer. LoadTextDocument
 * keeps the raw bytes and splits them into lines, and widest measures lines with tabs expanded.
 * PrintText and SendHEXCode send output through a ByteWriter callback, so each test collects that
 * output in a string. Printer control codes are written as hex digit pairs, which HexCodeBytes
 * turns into raw bytes.
 */
#include "app/text_document.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace qv {
namespace {

// The writer holds a reference to bytes and always reports success, so the string must outlive the
// returned writer.
ByteWriter Into(std::string& bytes) {
  return [&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  };
}

// An empty file still loads, and the viewer shows three blank lines whose text is a single space,
// while widest stays 0. A file that does not exist gives no document.
TEST(LoadTextDocument, EmptyFileShowsThreeBlankLines) {
  testing::TempDir dir;
  const auto document = LoadTextDocument(dir.Write("empty.txt", ""));
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(document->lines, (std::vector<std::string>{" ", " ", " "}));
  EXPECT_EQ(document->widest, 0u);
  EXPECT_FALSE(LoadTextDocument(dir.path() + "missing.txt").has_value());
}

TEST(LoadTextDocument, LongLinesAreKeptWhole) {
  testing::TempDir dir;
  const auto document =
      LoadTextDocument(dir.Write("wide.txt", std::string(100, 'a') + "\r\n" +
                                                 std::string(303, 'b') + "\nlast"));
  ASSERT_TRUE(document.has_value());
  // Three lines of text plus the three blank " " lines that are always appended. CRLF and a lone
  // LF both end a line, and a last line without an end still counts.
  ASSERT_EQ(document->lines.size(), 6u);
  EXPECT_EQ(document->lines[1], std::string(303, 'b'));
  EXPECT_EQ(document->lines[2], "last");
  EXPECT_EQ(document->widest, 303u);
}

TEST(LoadTextDocument, KeepsTheFileByteForByte) {
  testing::TempDir dir;
  using namespace std::string_literals;
  // The list covers no line ends, LF, CRLF, lone CR, mixed ends, runs of blank lines and an
  // embedded NUL. The s suffix keeps the NUL, which a plain char literal would cut off.
  for (const std::string& contents : {""s, "lf\nonly\n"s, "crlf\r\nend\r\n"s, "old mac\rlines\r"s,
                                      "mixed\r\nends\nand\rno last end"s, "\n\n\nblank lines\n\n"s,
                                      "tab\there\0nul\n"s}) {
    const auto document = LoadTextDocument(dir.Write("file.txt", contents));
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->bytes, contents);
  }
}

TEST(LoadTextDocument, TabsCountAsTheColumnsTheyFill) {
  testing::TempDir dir;
  const auto document = LoadTextDocument(dir.Write("table.txt", "name\tmag\n12345678\tx\n"));
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(document->lines[0], "name\tmag");  // kept in the text, expanded only when shown
  // "12345678\tx": eight characters, the tab fills to column 16, then x, so 17 columns.
  EXPECT_EQ(document->widest, 17u);
}

TEST(ExpandTabs, FillsToTheNextMultipleOfEight) {
  const struct {
    std::string line, shown;
  } cases[] = {
      {"", ""},
      {"\t", std::string(8, ' ')},
      {"ab\tc", "ab      c"},
      {"1234567\tx", "1234567 x"},
      {"12345678\tx", "12345678        x"},
      {"a\t\tb", "a" + std::string(15, ' ') + "b"},
      {"no tabs", "no tabs"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandTabs(c.line), c.shown) << c.line;
}

// A trailing odd digit is dropped, as in "1B2", and a pair that is not hex gives a NUL byte.
TEST(SendHEXCode, PairsOfDigits) {
  EXPECT_EQ(HexCodeBytes("1b26"), "\x1b\x26");
  EXPECT_EQ(HexCodeBytes("1B2"), "\x1b");
  EXPECT_EQ(HexCodeBytes("ZZ"), std::string(1, '\0'));
  std::string bytes;
  EXPECT_TRUE(SendHEXCode(Into(bytes), "0D0A"));
  EXPECT_EQ(bytes, "\r\n");
}

// A 100-character line needs the small font, so it is sent before the line and the normal font
// after it. An 80-character line gets no font codes. Lines = 0 gives no page breaks, only the
// closing form feed.
TEST(PrintText, WideTextGetsTheSmallFont) {
  TPrinterCodes codes;
  codes.SmallFont = "01";
  codes.NormalFont = "02";
  codes.FF = "0C";
  codes.Lines = 0;
  std::string wide, narrow;
  PrintText(Into(wide), {std::string(100, 'x')}, codes);
  EXPECT_EQ(wide, "\x01" + std::string(100, 'x') + "\r\n\x02\x0C");
  PrintText(Into(narrow), {std::string(80, 'x')}, codes);
  EXPECT_EQ(narrow, std::string(80, 'x') + "\r\n\x0C");
}

TEST(PrintText, PageBreaksEverySixtyThreeLines) {
  TPrinterCodes codes;
  codes.FF = "0C";
  codes.Lines = 63;
  std::vector<std::string> lines(130, "line");
  lines.insert(lines.end(), 3, " ");  // as a file window holds them
  std::string bytes;
  PrintText(Into(bytes), lines, codes);
  std::vector<std::size_t> breaks;
  std::size_t line = 0;
  for (char c : bytes) {
    if (c == '\n') ++line;
    if (c == '\x0C') breaks.push_back(line);
  }
  EXPECT_EQ(breaks, (std::vector<std::size_t>{63, 126, 133}));
}

TEST(PrintText, AWriteErrorEndsTheLinesButTheCodesAreStillSent) {
  TPrinterCodes codes;
  codes.SmallFont = "01";
  codes.NormalFont = "02";
  codes.FF = "0C";
  std::string bytes;
  const ByteWriter failing = [&](std::string_view piece) {
    if (piece == "b") return false;  // the printer fails on the second line
    bytes.append(piece);
    return true;
  };
  PrintText(failing, {std::string(90, 'a'), "b", "c"}, codes);
  // Once the write of "b" fails, no further line or line end is sent, but the normal-font and
  // form-feed codes still follow.
  EXPECT_EQ(bytes, "\x01" + std::string(90, 'a') + "\r\n\x02\x0C");
}

}  // namespace
}  // namespace qv
