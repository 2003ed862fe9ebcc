#include "core/road_state.h"

namespace qv {

RoadState Road;

}  // namespace qv
