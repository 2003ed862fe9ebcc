// The measuring primitives of the image object: the algorithms work on any pixel source.
#include "images/image.h"
#include "reduction/centroid.h"
#include "reduction/intensity.h"

namespace qv {

void ImageType::Centeroid(int X, int Y, int dX, int dY, float Bk, double& xc, double& yc,
                          double& S, int& N) const {
  qv::Centeroid(*this, X, Y, dX, dY, Bk, Param.Bkground, xc, yc, S, N);
}

double ImageType::Intensity(int X, int Y, int dX, int dY, float Bk) const {
  return qv::Intensity(*this, X, Y, dX, dY, Bk);
}

}  // namespace qv
