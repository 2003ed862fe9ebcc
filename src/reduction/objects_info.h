// The measurement table: the chart centre, the reference stars picked on a chart and the
// measured object, with the offsets that predict where the next star lies on the image.
#pragma once

#include <cstdint>
#include <string>

#include "core/shared_types.h"

namespace qv {

// At most this many reference stars; entry No + 1 is the object.
inline constexpr int kMaxReferenceStars = 12;

// A proper motion of this size or more (either component) means the catalogue gave none.
inline constexpr float kNoProperMotion = 100.0f;

// A catalogue star as the chart hands it to the table.
struct SelectedStar {
  std::string designation;  // at most 16 characters
  double ra = 0, de = 0;    // J2000.0, epoch 2000.0: hours, degrees
  float pmRa = -1000, pmDe = -1000;  // seconds of time per year, arcseconds per year
  float mag = -1000;
  int chartX = 0, chartY = 0;        // screen position on the chart (pixels)
};

struct ObjectsInfoType {
  std::int16_t No = 0;
  std::uint16_t Pixels = 0;
  float Sigma = 0;
  float ObjSigmas = 0;
  // The error of the object's place (pixels, 1 sigma per axis): the profile fit's own, else a
  // centroid's from the star's width and S/N; 0: unknown.
  float ObjPosErr = 0;
  StringVector Designation{};
  IntVector x0{}, y0{}, dx{}, dy{};
  Vector x{}, y{}, Ra{}, De{}, RaObs{}, DeObs{};
  SingleVector pmRa{}, pmDe{}, mag{}, magObs{}, Intens{};

  // No reference stars any more.
  void Clear() { No = 0; }

  // Entry 0 from the chart centre (hours, degrees), as the first selection on a new chart
  // does; the table is emptied.
  void StartChart(double centreRa, double centreDe, int centreX, int centreY);

  // Appends a reference star with its offset from the previous entry, the chart positions
  // scaled by `chartToImage`. False (nothing changes) when the table is full.
  bool AddStar(const SelectedStar& star, double chartToImage);

  // Removes reference star i (1..No); its offsets pass to the star after it so the chain of
  // offsets stays valid.
  void RemoveStar(int i);

  // The offsets rebuilt from the measured image positions: star 1 relative to the object,
  // every other star relative to the star before it.
  void RebuildOffsets();

  // Sets RaObs/DeObs to the catalogue positions carried to the epoch of the image (Julian
  // date `imageJD`, seconds not used); stars without proper motion stay where they are.
  // Entry 0 gets the image centre as its pixel position.
  void CarryToImageEpoch(double imageJD, int cols, int rows);
};

extern ObjectsInfoType ObjInfo;

}  // namespace qv
