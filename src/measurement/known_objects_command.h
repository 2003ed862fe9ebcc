// Known Objects in Field: every object of the orbit store on the loaded frame at its
// mid-exposure time, brighter than a limit the observer sets, listed in a text file window.
#pragma once

namespace qv {

// The command of the Ephem menu. The frame's centre is the centre of its chart, its size
// comes from the focal length and pixel size; Esc stops the computation of a night's places.
void KnownObjectsCommand();

}  // namespace qv
