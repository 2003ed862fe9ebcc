// The file formats of the camera types, the global Image and its camera's reader, chosen by
// NewCCD.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "images/frame_reader.h"
#include "images/image.h"
#include "images/readers/file_reader.h"

namespace qv {

using PImageType = std::unique_ptr<ImageType>;

// The one loaded frame, owned by the application shell from start-up to exit.
extern PImageType Image;
// How Image is read: the reader of the camera type chosen by NewCCD, with the settings'
// optics as they were then (empty until NewCCD made the first Image).
extern FrameReader ImageReader;

// What the program knows of the files of one camera type.
struct CameraFormat {
  const char* mask;  // of the load dialog
  // Reads a file of the format (CB: every part file of the frame).
  FrameRead (*readFile)(const std::string& path, const ReaderDefaults& defaults,
                        const ReadChoices& choices);
  // Reads the bytes of a file; null where a frame lies in several files (CB).
  SourceReader readSource;
  bool standardScaling;  // see FrameReader
  bool beepWhenScaled;
  // The files carry no pixel size or no focal length: the frames take the settings'.
  bool pixelSizeFromSettings;
  bool focLenFromSettings;
};
const CameraFormat& FormatOf(CCDTypes type);

// The optics of the settings as the readers take them (pixel sizes in mm).
ReaderDefaults CameraDefaults(const InitDataType& init);

// Reads `path` as the camera of `settings` reads its frames: with the reader of its type, the
// settings' optics standing in for what the files do not carry. The window's loads (through
// ImageReader) and the night's frames read alike this way; each turns the time into UT after.
FrameRead ReadCameraFrame(const std::string& path, const InitDataType& settings, const ReadChoices& choices);

// Replaces `image` (and its rows) by a new, empty image for the camera type of the settings
// and makes ImageReader read as ReadCameraFrame does with these settings. TIFF frames take
// pixel size and focal length from the settings, HiSys and CB frames the focal length, from
// the start. With `setExt` the file mask of the load dialog (settings field CCDExt) follows
// the type: "*.ST4", "*.ST?", "*.PIC", "*.P??", "*.F*;*.XISF" (FITS and XISF) or "*.TIF".
void NewCCD(PImageType& image, InitDataType& init, bool setExt);

}  // namespace qv
