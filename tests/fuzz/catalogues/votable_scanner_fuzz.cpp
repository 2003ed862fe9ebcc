// Feeds arbitrary bytes to the VOTable scanner in pieces whose breaks the first byte picks (a
// VOTable's lines may be broken anywhere). The events must come in their order: the fields
// once, before any row; nothing after the end or an error; an error says why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogues/import/votable_scanner.h"

using qv::import::VotableScanner;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pieceBytes = 1 + data[0] % 64;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  VotableScanner scanner;
  bool sawFields = false, finished = false;
  while (!input.empty() && !finished) {
    scanner.Add(input.substr(0, pieceBytes));
    input.remove_prefix(std::min(pieceBytes, input.size()));
    for (VotableScanner::Event event = scanner.Next(); event != VotableScanner::Event::kMore;
         event = scanner.Next()) {
      if (event == VotableScanner::Event::kFields) {
        if (sawFields) __builtin_trap();
        sawFields = true;
      } else if (event == VotableScanner::Event::kRow) {
        if (!sawFields) __builtin_trap();
      } else if (event == VotableScanner::Event::kError) {
        if (scanner.error().empty()) __builtin_trap();
        finished = true;
        break;
      } else {
        finished = true;
        break;
      }
    }
  }
  if (!finished) scanner.FinishError();
  return 0;
}
