// Known Objects in Field: every object of the orbit store on the loaded frame at its
// mid-exposure time, brighter than a limit the observer sets, listed in a text file window.
#pragma once

#include <string>
#include <vector>

#include "images/image.h"
#include "observation/known_objects_list.h"

namespace qv {

// The command of the Ephem menu. A solved frame (Match Reference Stars) gives the field, the
// default magnitude limit (2 magnitudes fainter than the frame's own) and the objects' places
// on the frame; otherwise the frame's centre is the centre of its chart, its size comes from
// the focal length and pixel size, and the limit is 20. Esc stops the computation of a
// night's places. The list opens in a text window after a picture that marks the objects.
void KnownObjectsCommand();

// The marks of the known objects on a solved `image` (Match Reference Stars), brighter than
// the default limit: 2 magnitudes fainter than the frame's own. Empty, with `error` set, when
// the frame is not solved, the store cannot be read or the observer stopped; empty without
// an error when none lies on the frame.
std::vector<FrameMark> KnownObjectMarks(const ImageType& image, std::string& error);

}  // namespace qv
