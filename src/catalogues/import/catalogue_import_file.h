// The conversion of a table file into a text catalogue file: the table streams through line
// by line, the catalogue is written beside its final name and takes that name only when the
// whole table converted, and a star that the table lists more than once is written once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "catalogues/import/table_import.h"

namespace qv::import {

struct ImportOutcome {
  bool ok = false;
  std::string error;  // when not ok: what went wrong, naming the line and column of the table
  ImportSummary summary;
};

// Converts the table `input` ("-" for the standard input) into the text catalogue `output`.
// `progress` (may be empty) is called now and then with the number of lines read so far.
// Memory: 9 bytes per star written (its identity, form and whether its magnitude was clipped,
// to find repeated stars at the end), twice that for a moment while they are sorted; the rows
// themselves are not kept.
ImportOutcome ImportCatalogueFile(const std::string& input, const std::string& output,
                                  const ImportOptions& options,
                                  const std::function<void(std::uint64_t)>& progress);

}  // namespace qv::import
