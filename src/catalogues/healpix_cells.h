// HEALPix cells of the sky in the nested numbering: the cell of a direction, the centre and
// outline of a cell, and the cells that can hold points of a disc. The Gaia store files its
// stars under these cells.
//
// Source: K. M. Gorski et al., "HEALPix: a framework for high-resolution discretization and
// fast analysis of data distributed on the sphere", ApJ 622, 759 (2005), sections 4 and 5.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

// A direction as a unit vector in equatorial rectangular coordinates.
using UnitVector = std::array<double, 3>;

// Unit vector of right ascension `ra_deg` and declination `de_deg` (degrees).
UnitVector DirectionOf(double ra_deg, double de_deg);

// Number of cells at `level` (0 to 29): 12 * 4^level.
std::int64_t HealpixCellCount(int level);

// The nested number of the cell at `level` that holds direction `u` (need not be of unit
// length, must not be zero). A direction on a border belongs to one of the cells beside it.
std::int64_t HealpixCell(int level, const UnitVector& u);

// The point of cell `cell` at `level` with face coordinates (x, y) within the cell, each 0
// to 1: (0.5, 0.5) is the centre, (0, 0) ... (1, 1) are the corners.
UnitVector HealpixCellPoint(int level, std::int64_t cell, double x, double y);

// Angular radius (radians) of a circle about the cell's centre that holds the whole cell.
double HealpixCellRadius(int level, std::int64_t cell);

// The cells at `level` that can hold points within `radius_rad` of direction `centre`, in
// ascending order. It may name a few cells beyond the disc, never leaves one out.
std::vector<std::int64_t> HealpixCellsNear(int level, const UnitVector& centre,
                                           double radius_rad);

}  // namespace qv
