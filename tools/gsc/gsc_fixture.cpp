/*
 * Builds GSC region file bytes. A primary FITS block holds four cards, then a two-block ASCII
 * table header describing the 45-byte rows, then one GscRecord per entry. Blank fill up to a whole
 * 2880-byte block is optional.
 */
#include "gsc_fixture.h"

#include <cstdio>

namespace qv::fixtures {

namespace {

// One FITS block holds 36 cards of 80 bytes.
constexpr std::size_t kFitsBlock = 2880;
constexpr std::size_t kCard = 80;

// Cuts the text to 80 characters or pads it with blanks.
std::string Card(const std::string& text) {
  std::string card = text.substr(0, kCard);
  card.resize(kCard, ' ');
  return card;
}

// Adds the END card and pads the cards to exactly one block.
std::string Block(const std::vector<std::string>& cards) {
  std::string block;
  for (const std::string& card : cards) block += Card(card);
  block += Card("END");
  block.resize(kFitsBlock, ' ');
  return block;
}

std::string Printf(const char* format, auto... values) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

}  // namespace

// The numeric fields fill 40 characters and the plate fills five. substr drops whatever a value
// too wide for its field pushes past column 45.
std::string GscRecord(const GscEntry& e) {
  std::string record = Printf("%5d%9.5f%9.5f%5.1f%5.2f%4.2f%2d%1d", e.id, e.raDeg, e.deDeg,
                              e.posErr, e.mag, e.magErr, e.band, e.objectClass);
  std::string plate = e.plate.substr(0, 5);
  plate.resize(5, ' ');
  return (record + plate).substr(0, 45);
}

std::string GscRegionFileBytes(const std::vector<GscEntry>& entries, bool blockPadding) {
  std::string file = Block({"SIMPLE  =                    T", "BITPIX  =                    8",
                            "NAXIS   =                    0", "EXTEND  =                    T"});
  const std::vector<std::string> table = {
      "XTENSION= 'TABLE   '",
      "BITPIX  =                    8",
      "NAXIS   =                    2",
      "NAXIS1  =                   45",
      Printf("NAXIS2  = %20zu", entries.size()),
      "PCOUNT  =                    0",
      "GCOUNT  =                    1",
      "TFIELDS =                   10",
      "TTYPE1  = 'GSC_ID  '           / star number within the region",
      "TFORM1  = 'I5      '",
      "TTYPE2  = 'RA_DEG  '",
      "TFORM2  = 'F9.5    '",
      "TTYPE3  = 'DEC_DEG '",
      "TFORM3  = 'F9.5    '",
      "TTYPE4  = 'POS_ERR '",
      "TFORM4  = 'F5.1    '",
      "TTYPE5  = 'MAG     '",
      "TFORM5  = 'F5.2    '",
      "TTYPE6  = 'MAG_ERR '",
      "TFORM6  = 'F4.2    '",
      "TTYPE7  = 'MAG_BAND'",
      "TFORM7  = 'I2      '",
      "TTYPE8  = 'CLASS   '",
      "TFORM8  = 'I1      '",
      "TTYPE9  = 'PLATE_ID'",
      "TFORM9  = 'A4      '",
      "TTYPE10 = 'MULTIPLE'",
      "TFORM10 = 'A1      '",
  };
  // The table header fills the second and third blocks.
  std::string tableHeader;
  for (const std::string& card : table) tableHeader += Card(card);
  tableHeader += Card("END");
  // The 29 table cards take 2320 bytes. Padding to two blocks makes the whole header 8640 bytes.
  tableHeader.resize(2 * kFitsBlock, ' ');
  file += tableHeader;
  for (const GscEntry& entry : entries) file += GscRecord(entry);
  // Pads to the next block, e.g. three records give 8775 bytes, padded to 11520.
  if (blockPadding && file.size() % kFitsBlock != 0)
    file.resize(file.size() + kFitsBlock - file.size() % kFitsBlock, ' ');
  return file;
}

}  // namespace qv::fixtures
