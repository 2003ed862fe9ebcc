/*
 * Reads ACT strip files one star line at a time through a single file handle that the three
 * functions share. OpenACT closes any open strip before opening the next, ReadACT moves through
 * it, and CloseACT releases it.
 */
#include "catalogues/act_reader.h"

#include "catalogues/act_records.h"
#include "catalogues/act_strips.h"
#include "catalogues/catalogue_roots.h"
#include "platform/host/files.h"

namespace qv {

namespace {

ReadOnlyFile stripFile;

}  // namespace

bool OpenACT(const std::string& path1, const std::string& path2, double stripRa, int x, int y) {
  CloseACT();
  const std::string name = ActStripFile(stripRa);
  // The prompt names the file under the second root, since OpenOnRoots asks only after an attempt
  // there has failed.
  const std::string root2 = path2.empty() ? path1 : path2;
  return OpenOnRoots(path1, path2, name, JoinRoot(root2, name), x, y,
                     [](const std::string& path) {
                       stripFile = ReadOnlyFile(path);
                       return stripFile.IsOpen();
                     });
}

void ReadACT(char magBand, StarDataType& star, bool& endOfData) {
  // End of data is set first, so a failed read returns with it already reported.
  endOfData = true;
  std::string line;
  do {
    if (!stripFile.ReadLine(line)) return;
  } while (IsBlankActLine(line));
  star = ActStar(line, magBand);
  endOfData = false;
}

void CloseACT() { stripFile.Close(); }

}  // namespace qv
