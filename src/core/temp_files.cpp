/*
 * Hands out the numbered temporary file names from one counter kept in this file.
 */
#include "core/temp_files.h"

#include "platform/base/numeric.h"

namespace qv {

namespace {
constexpr int kMaxTempFiles = 99;
int tempCount = 0;
}  // namespace

std::string CreateTempFileName(int n) {
  if (n < 0) {
    ++tempCount;
    // After 99 names the counter goes back to 1, so name 1 is handed out again.
    if (tempCount > kMaxTempFiles) tempCount = 1;
    n = tempCount;
  }
  return "~QVTMP" + ZeroPadInt(n, 2) + ".TMP";
}

int GetTempCount() { return tempCount; }

bool IsTempFileName(const std::string& fileName) {
  return fileName.rfind("~QVTMP", 0) == 0 && fileName.find(".TMP") != std::string::npos;
}

}  // namespace qv
