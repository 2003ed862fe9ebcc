#include "reduction/measure_info.h"

namespace qv {

MeasureInfoType MeasureInfo;

}  // namespace qv
