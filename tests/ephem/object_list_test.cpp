// ObjList: the sorted lines of the scan tables. Run under the sanitizer build, these also
// show that the list frees every line it owns.
#include "ephem/object_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Sets only Name and Alt; the ordering tests rely on Alt being the key the list sorts on, and on
// Name telling the lines apart.
ObjectData Line(const std::string& name, double alt) {
  ObjectData line;
  line.Name = name;
  line.Alt = alt;
  return line;
}

// Walks the list in its own iteration order, so comparing the result with a vector checks the
// order as well as the contents.
std::vector<std::string> Names(const ObjList& list) {
  std::vector<std::string> names;
  for (const ObjectData& line : list) names.push_back(line.Name);
  return names;
}

TEST(ObjList, InsertRunsFromHighestToLowest) {
  ObjList list;
  list.Insert(Line("10", 10.0));
  list.Insert(Line("30", 30.0));
  list.Insert(Line("20", 20.0));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"30", "20", "10"}));
}

TEST(ObjList, InsertReverseRunsFromLowestToHighest) {
  ObjList list;
  list.InsertReverse(Line("3", 3.0));
  list.InsertReverse(Line("1", 1.0));
  list.InsertReverse(Line("2", 2.0));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"1", "2", "3"}));
}

// Ties go before the lines already there: "new" (20) lands ahead of "old" (20) whether the list
// runs descending or ascending.
TEST(ObjList, AmongEqualKeysTheNewestComesFirst) {
  ObjList descending;
  descending.Insert(Line("high", 50.0));
  descending.Insert(Line("old", 20.0));
  descending.Insert(Line("low", 5.0));
  descending.Insert(Line("new", 20.0));
  EXPECT_EQ(Names(descending), (std::vector<std::string>{"high", "new", "old", "low"}));

  ObjList ascending;
  ascending.InsertReverse(Line("low", 5.0));
  ascending.InsertReverse(Line("old", 20.0));
  ascending.InsertReverse(Line("high", 50.0));
  ascending.InsertReverse(Line("new", 20.0));
  EXPECT_EQ(Names(ascending), (std::vector<std::string>{"low", "new", "old", "high"}));
}

TEST(ObjList, LinesKeepTheirFields) {
  ObjList list;
  // The trailing spaces are part of the name and must come back unchanged.
  ObjectData line = Line("Ceres     ", 0.5);
  line.Ra = 1.25;
  line.mag = 7.5f;
  line.PAMotion = 3.0;
  list.Insert(line);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.begin()->Name, "Ceres     ");
  EXPECT_EQ(list.begin()->Ra, 1.25);
  EXPECT_EQ(list.begin()->mag, 7.5f);
  EXPECT_EQ(list.begin()->PAMotion, 3.0);
}

TEST(ObjList, ZapRemovesTheLineAndAllAfterIt) {
  ObjList list;
  for (int alt = 1; alt <= 5; ++alt) list.Insert(Line(std::to_string(alt), alt));
  // With 5,4,3,2,1 inserted, begin()+2 points at "3", so "3", "2" and "1" go and "5", "4" stay.
  list.Zap(list.begin() + 2);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"5", "4"}));
  // Zapping at end() has nothing after it and must remove nothing.
  list.Zap(list.end());
  EXPECT_EQ(list.size(), 2u);
}

TEST(ObjList, FreeEmptiesTheListForReuse) {
  ObjList list;
  // A hundred lines with ten-character names, so Free has owned strings to release before the list
  // is used again.
  for (int alt = 0; alt < 100; ++alt) list.InsertReverse(Line(std::string(10, 'x'), alt));
  list.Free();
  EXPECT_TRUE(list.empty());
  list.Insert(Line("again", 1.0));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"again"}));
}

}  // namespace
}  // namespace qv
