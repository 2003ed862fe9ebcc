// The VOTable scanner's events: the fields once, then the rows, whatever a damaged file
// repeats.
#include "catalogues/import/votable_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::import {
namespace {

// Feeds the whole text in one Add and collects events until the scanner asks for more input,
// stopping after kEnd or kError so that nothing past them is recorded.
std::vector<VotableScanner::Event> EventsOf(const std::string& text) {
  VotableScanner scanner;
  scanner.Add(text);
  std::vector<VotableScanner::Event> events;
  // With all the text already added, kMore means the scanner has used it up, so it also ends the
  // loop.
  for (auto event = scanner.Next(); event != VotableScanner::Event::kMore; event = scanner.Next()) {
    events.push_back(event);
    if (event == VotableScanner::Event::kEnd || event == VotableScanner::Event::kError) break;
  }
  return events;
}

TEST(VotableScanner, ASecondTableDataAnnouncesNoFieldsAgain) {
  using Event = VotableScanner::Event;
  const std::string text =
      "<VOTABLE><RESOURCE><TABLE><FIELD name=\"ra\"/><DATA><TABLEDATA><TR><TD>1</TD></TR>"
      "<TABLEDATA><TR><TD>2</TD></TR></TABLEDATA></TABLEDATA></DATA></TABLE></RESOURCE></VOTABLE>";
  // The nested TABLEDATA adds its row as a second kRow, while kFields appears only once.
  EXPECT_EQ(EventsOf(text), (std::vector<Event>{Event::kFields, Event::kRow, Event::kRow, Event::kEnd}));
}

}  // namespace
}  // namespace qv::import
