/*
 * Keeps at most one frame solution and matches it to a frame by path, observation date and size.
 * Keeping a new solution replaces the old one.
 */
#include "measurement/kept_frame_solution.h"

#include <optional>
#include <utility>

namespace qv {

namespace {

std::optional<KeptFrameSolution> keptSolution;

// All four must agree, so a frame reloaded under the same path but with another date or size
// counts as another frame.
bool SolutionIsFor(const KeptFrameSolution& solution, const ImageType& image) {
  return solution.path == image.Path && solution.date == image.Param.Date && solution.cols == image.cols() &&
         solution.rows == image.rows();
}

}  // namespace

KeptFrameSolution* KeptSolutionFor(const ImageType& image) {
  return keptSolution && SolutionIsFor(*keptSolution, image) ? &*keptSolution : nullptr;
}

KeptFrameSolution& KeepSolution(const ImageType& image, SolvedFrame solved) {
  // The designations start empty; FillTable fills them after the solution is kept.
  keptSolution = KeptFrameSolution{image.Path, image.Param.Date, image.cols(), image.rows(), std::move(solved), {}};
  return *keptSolution;
}

const SolvedFrame* KeptSolutionOf(const ImageType& image) {
  const KeptFrameSolution* kept = KeptSolutionFor(image);
  return kept != nullptr ? &kept->solved : nullptr;
}

bool TableMatchedOnImage(const ImageType& image, const ObjectsInfoType& table) {
  const KeptFrameSolution* kept = KeptSolutionFor(image);
  // Table entries are numbered from 1 and designations from 0, so entry i is compared with
  // designation i-1.
  if (kept == nullptr || table.No != static_cast<int>(kept->tableDesignations.size())) return false;
  for (int i = 1; i <= table.No; ++i)
    if (table.Designation[i] != kept->tableDesignations[i - 1]) return false;
  return true;
}

}  // namespace qv
