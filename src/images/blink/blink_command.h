// Blink Images: two to four frames of one field, each aligned on the first by one or two
// marked stars and drawn once into a video page of its own, shown in turn by switching the
// visible page. The first frame is in Image again afterwards, with the parameters it had.
#pragma once

namespace qv {

// BlinkImages.
void BlinkImagesCommand();

}  // namespace qv
