// quelvara-reduce --movers on the sample night: the three objects crossing the field found,
// named by the designations of the orbit store and written in one block each to the five
// report files, the ADES file valid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/reduce_tool/reduce_tool.h"
#include "core/settings.h"
#include "movers/temporary_designations.h"
#include "platform/host/files.h"
#include "reports/ades_report.h"
#include "reports/report_lines.h"
#include "support/ades_psv_check.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

class MoversReduceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string command = std::string(MAKE_SAMPLE_NIGHT) + " '" + directory_.path() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  int Reduce(std::vector<std::string> args, std::string& out, std::string& err) {
    const std::string dir = directory_.path();
    std::vector<std::string> all = {"-s", dir + kSettingsFileName, "-o", dir + "out"};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back(dir + "CCD/*.FIT");
    std::ostringstream o, e;
    const int status = RunReduceTool(all, o, e, false);
    out = o.str();
    err = e.str();
    return status;
  }

  // The designations of the observation lines of CREPORT.TXT, in their order.
  std::vector<std::string> ObjectsOfLines() const {
    std::vector<std::string> objects;
    std::istringstream in(ReadWholeFile(directory_.path() + "out/" + CReportFileName).value_or(""));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() == 80 && line[14] == 'C') objects.push_back(line.substr(0, 12));
    }
    return objects;
  }

  testing::TempDir directory_;
};

TEST_F(MoversReduceTest, TheSampleNightsThreeMoversAreNamedAndReportedInBlocks) {
  std::string out, err;
  ASSERT_EQ(Reduce({"--movers"}, out, err), 0) << out << err;
  for (const char* name : {"2026 VQ600", "2026 VQ601", "2026 VQ602"}) EXPECT_NE(out.find(name), std::string::npos) << out;
  EXPECT_NE(out.find("chance tracklets expected"), std::string::npos) << out;
  // Three frames of each, in blocks: one object after the other.
  const std::vector<std::string> objects = ObjectsOfLines();
  ASSERT_EQ(objects.size(), 9u) << out;
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i], objects[i / 3 * 3]) << i;
  EXPECT_NE(objects[0], objects[3]);
  EXPECT_NE(objects[3], objects[6]);
  for (const char* file : {ReportFileName, AReportFileName, LogFileName})
    EXPECT_TRUE(FileExists(directory_.path() + "out/" + file)) << file;
  const testing::AdesPsvCheck ades = testing::CheckAdesPsvFile(directory_.path() + "out/" + AdesFileName);
  EXPECT_TRUE(ades.faults.empty()) << ades.faults.front();
  EXPECT_EQ(ades.rows.size(), 9u);
  for (const testing::AdesRowValues& row : ades.rows) EXPECT_EQ(row.count("provID"), 1u);
  // Every mover is known: no temporary designation was spent.
  EXPECT_FALSE(FileExists(directory_.path() + movers::kDesignationCounterName));
}

TEST_F(MoversReduceTest, WithoutTheStoreTheMoversGetTemporaryDesignations) {
  std::string out, err;
  ASSERT_EQ(Reduce({"--store", directory_.path() + "NONE.QVO"}, out, err), 0) << out << err;
  EXPECT_NE(err.find("no orbit store"), std::string::npos) << err;
  EXPECT_NE(out.find("QV00001"), std::string::npos) << out;
  EXPECT_EQ(ObjectsOfLines().size(), 9u) << out;
  EXPECT_TRUE(FileExists(directory_.path() + movers::kDesignationCounterName));
  // --all-known needs the store.
  EXPECT_EQ(Reduce({"--all-known", "--store", directory_.path() + "NONE.QVO"}, out, err), 2);
}

}  // namespace
}  // namespace qv
