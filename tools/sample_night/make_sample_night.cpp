// Writes the sample night into DIRECTORY: three FITS frames of one field with a minor planet
// and two fainter ones crossing it (CCD/), the measured one's element file and those of twenty other objects (ELM/), the field's
// stars as a GSC catalogue tree (CATALOG/GSC/...) and as a text catalogue with proper motions
// (SAMPLE.CAT), the settings QUELVARA.INI, SAMPLE.TXT with the object's true places, and the
// orbits of the three objects that cross the field in the MPC's format (MPCORB.DAT) with the
// orbit store made from it (ORBITS.QVO).
// The same bytes come out every time.
// Usage: make_sample_night DIRECTORY [REGIONS_TXT]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <optional>
#include <vector>

#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/orbit_position.h"
#include "ephem/orbit_type.h"
#include "ephem/orbits/orbit_import.h"
#include "ephem/orbits/orbit_lines.h"
#include "ephem/orbits/packed_designation.h"
#include "orbit_samples.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "platform/host/files.h"
#include "sample_files.h"
#include "sample_sky.h"

namespace {

using qv::OrbitType;
namespace sample = qv::sample;

// The provisional designations the sample gives the objects crossing the field (of the
// night's half-month, 2026 November 1-15; numbered far beyond any real designation of it).
const char* const kMoverDesignations[] = {"2026 VQ600", "2026 VQ601", "2026 VQ602"};


bool Write(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  if (qv::WriteFileReplacing(path, bytes)) return true;
  std::fprintf(stderr, "make_sample_night: cannot write %s\n", path.c_str());
  return false;
}

// The movers' elements as MPCORB.DAT lines, and the orbit store imported from them.
bool WriteOrbits(const std::string& directory, const std::vector<sample::Mover>& movers) {
  std::string lines;
  for (std::size_t k = 0; k < movers.size() && k < std::size(kMoverDesignations); ++k) {
    const OrbitType& orbit = movers[k].orbit;
    qv::samples::MinorPlanetElements x;
    x.packed = *qv::orbits::PackProvisional(kMoverDesignations[k]);
    x.name = kMoverDesignations[k];
    x.h = orbit.m0;
    x.g = orbit.kmag;
    x.epoch = qv::orbits::PackedDate(orbit.JDEpoch);
    x.a = orbit.q / (1.0 - orbit.e);
    const double n = qv::kGaussDegreesPerDay / (x.a * std::sqrt(x.a));
    x.meanAnomaly = std::fmod(n * (orbit.JDEpoch - orbit.Tp) + 720.0, 360.0);
    x.peri = std::fmod(orbit.w / qv::kDegToRad + 360.0, 360.0);
    x.node = std::fmod(orbit.o / qv::kDegToRad + 360.0, 360.0);
    x.incl = orbit.i / qv::kDegToRad;
    x.e = orbit.e;
    lines += qv::samples::MinorPlanetLine(x) + "\n";
  }
  if (!Write(directory + "MPCORB.DAT", lines)) return false;
  const qv::orbits::OrbitImportOutcome outcome =
      qv::orbits::ImportOrbitFiles(directory + "MPCORB.DAT", "", directory + "ORBITS.QVO", nullptr);
  if (!outcome.ok) std::fprintf(stderr, "make_sample_night: %s\n", outcome.error.c_str());
  return outcome.ok;
}

// Writes the element file and reads it back: the frames are drawn from what the file holds,
// so the program computes from the file exactly the places the frames show.
bool WriteElements(const std::string& directory, OrbitType orbit, OrbitType& readBack) {
  const std::string path = directory + "ELM/" + orbit.ShortName + ".ELM";
  std::filesystem::create_directories(directory + "ELM");
  if (!orbit.Write(path)) {
    std::fprintf(stderr, "make_sample_night: cannot write %s\n", path.c_str());
    return false;
  }
  readBack = OrbitType{};
  if (readBack.Read(path) || !readBack.Valid) {
    std::fprintf(stderr, "make_sample_night: %s does not read back\n", path.c_str());
    return false;
  }
  return true;
}

std::string Truth(const std::vector<sample::Frame>& frames) {
  std::string text =
      "Quelvara sample night: the minor planet QVS001 at the middle of each exposure\r\n"
      "(topocentric, J2000.0, from its elements in ELM/QVS001.ELM; pixels from the top left)\r\n"
      "\r\n"
      "frame          mid-exposure (UT)        RA (deg)      Dec (deg)       x        y\r\n";
  for (const sample::Frame& frame : frames) {
    float year = 0, month = 0, day = 0, hour = 0, minute = 0;
    qv::Date(frame.midJdUt, year, month, day, hour, minute);
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %04d-%02d-%02d %02d:%02d:%02d   %12.7f  %12.7f  %7.2f  %7.2f\r\n",
                  frame.fileName.c_str(), static_cast<int>(year), static_cast<int>(month),
                  static_cast<int>(day), static_cast<int>(hour), static_cast<int>(minute),
                  static_cast<int>(std::lround((minute - static_cast<int>(minute)) * 60.0)),
                  frame.objectRaDeg, frame.objectDeDeg, frame.objectX, frame.objectY);
    text += line;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_sample_night DIRECTORY [REGIONS_TXT]\n");
    return 2;
  }
  std::string directory = std::filesystem::absolute(argv[1]).lexically_normal().string();
  if (directory.back() != '/') directory += '/';
  const std::string regionsPath = argc == 3 ? argv[2] : QUELVARA_SOURCE_DIR "/data/gsc/regions.txt";
  const std::optional<std::string> regionsTxt = qv::ReadWholeFile(regionsPath);
  if (!regionsTxt) {
    std::fprintf(stderr, "make_sample_night: cannot read %s\n", regionsPath.c_str());
    return 1;
  }

  OrbitType object;
  if (!WriteElements(directory, sample::SampleObject(), object)) return 1;
  std::vector<sample::Mover> movers = {{object, sample::kObjectMag}};
  for (const OrbitType& other : sample::OtherObjects()) {
    OrbitType readBack;
    if (!WriteElements(directory, other, readBack)) return 1;
    for (std::size_t m = 0; m < std::size(sample::kFieldMoverMags); ++m) {
      // The element file keeps the short name right-aligned in its field.
      if (qv::Trim(readBack.ShortName) == "QVS40" + std::to_string(m + 1)) {
        movers.push_back({readBack, sample::kFieldMoverMags[m]});
      }
    }
  }

  if (!WriteOrbits(directory, movers)) return 1;
  const std::vector<sample::Frame> frames = sample::PlanFrames(object);
  const std::vector<sample::Star> stars = sample::MakeStars(frames, movers);
  for (std::size_t k = 0; k < frames.size(); ++k) {
    const auto pixels = sample::RenderFrame(frames[k], static_cast<int>(k), stars, movers);
    if (!Write(directory + "CCD/" + frames[k].fileName, sample::FitsFrameBytes(frames[k], pixels))) return 1;
  }
  for (const sample::CatalogueFile& file : sample::GscTree(stars, *regionsTxt)) {
    if (!Write(directory + "CATALOG/" + file.path, file.bytes)) return 1;
  }
  if (!Write(directory + "SAMPLE.CAT", sample::TextCatalogue(stars)) ||
      !Write(directory + "SAMPLE.TXT", Truth(frames)) ||
      !Write(directory + qv::kSettingsFileName, sample::SettingsFile(directory))) {
    return 1;
  }
  return 0;
}
