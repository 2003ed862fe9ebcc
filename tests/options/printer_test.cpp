// File > Printer Setup: codes of whole bytes in hexadecimal digits, the line count as a byte.
#include "options/printer_dialog.h"
#include "options_fixture.h"

namespace qv {
namespace {

class PrinterTest : public OptionsTest {};

TEST_F(PrinterTest, ShowsTheCodesAndStoresWhatIsTyped) {
  TPrinterCodes codes;
  Later([&] {
    EXPECT_TRUE(Shows("Lines per Page:")) << Screen();
    EXPECT_TRUE(Shows("63"));
    EXPECT_TRUE(Shows("Form Feed:"));
  });
  Fill("60");
  Fill("0F");
  Fill("12");
  Fill("0C");
  Ok();
  PrinterSetup(codes);
  EXPECT_EQ(codes.Lines, 60);
  EXPECT_EQ(codes.SmallFont, "0F");
  EXPECT_EQ(codes.NormalFont, "12");
  EXPECT_EQ(codes.FF, "0C");
}

TEST_F(PrinterTest, CodesTakeOnlyHexadecimalDigitsKeptAsCapitals) {
  TPrinterCodes codes;
  Tab();
  Fill("1b2G-Ex");
  Ok();
  PrinterSetup(codes);
  EXPECT_EQ(codes.SmallFont, "1B2E");
}

TEST_F(PrinterTest, ACodeOfHalfABytesIsRefused) {
  TPrinterCodes codes;
  codes.FF = "0C";
  Tab(3);
  Fill("1B2");
  Ok();
  ExpectBox("Form Feed: the code is pairs of hexadecimal digits (0-9, A-F).");
  Fill("1B2F");
  Ok();
  PrinterSetup(codes);
  EXPECT_EQ(codes.FF, "1B2F");
}

TEST_F(PrinterTest, AnEmptyLineCountStoresZeroAndOneAboveAByteIsRefused) {
  TPrinterCodes codes;
  Fill("300");
  Ok();
  Later([&] {  // the box names the field on the line above
    const int message = RowOf("Value not in the range 0 to 255.");
    ASSERT_GT(message, 0) << Screen();
    EXPECT_NE(Row(message - 1).find("Lines per Page:"), std::string::npos) << Screen();
  });
  ExpectBox("Value not in the range 0 to 255.");
  Key(CharacterKey(25));
  Ok();
  PrinterSetup(codes);
  EXPECT_EQ(codes.Lines, 0);
}

TEST_F(PrinterTest, ACodeOfNoHexadecimalDigitIsRefusedNamingTheField) {
  TPrinterCodes codes;
  codes.FF = "0C";
  Tab(3);
  Fill("ZZ");
  Ok();
  ExpectBox("Form Feed: the code is pairs of hexadecimal digits (0-9, A-F).");
  Type("0D");
  Ok();
  PrinterSetup(codes);
  EXPECT_EQ(codes.FF, "0D");
}

TEST_F(PrinterTest, CancelKeepsTheCodes) {
  TPrinterCodes codes;
  Fill("12");
  Cancel();
  PrinterSetup(codes);
  EXPECT_EQ(codes.Lines, 63);
}

}  // namespace
}  // namespace qv
