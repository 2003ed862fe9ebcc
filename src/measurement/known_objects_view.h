// A picture of the known objects on the loaded frame: a chart of the field (north up) beside
// the frame, every known object marked and labelled with its designation on the chart and,
// when the frame is solved, on the frame as well. Esc, Enter or a click ends it.
#pragma once

#include <vector>

#include "ephem/orbits/field_objects.h"
#include "images/image.h"
#include "observation/frame_solving.h"
#include "observation/known_objects_list.h"

namespace qv {

// `solved` (may be null) gives the frame's catalogue stars for the chart and the objects'
// places on the frame.
void ShowKnownObjects(const ImageType& image, const std::vector<orbits::KnownObject>& objects, const FrameField& field,
                      const SolvedFrame* solved);

}  // namespace qv
