#include "ephem/orbits/orbit_import.h"

#include <filesystem>

#include "core/gzip_lines.h"
#include "ephem/orbits/orbit_store.h"

namespace qv::orbits {

namespace {

// zlib's read buffer: large reads keep a 300 MB file quick to stream.
constexpr unsigned kReadBufferBytes = 1u << 18;
// Progress is reported every so many lines.
constexpr std::uint64_t kProgressEveryLines = 20000;
// The preamble of MPCORB.DAT runs to about 43 lines; one far longer means there was none.
constexpr std::size_t kMaxPreambleLines = 200;

bool IsBlank(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

class Importer {
 public:
  Importer(const std::function<bool(double)>& progress, std::uint64_t totalBytes,
           bool takeCutShortFile)
      : progress_(progress), totalBytes_(totalBytes), takeCutShortFile_(takeCutShortFile) {}

  // Reads one file into the builder; false with `error` set when it cannot be read or the
  // import was stopped.
  bool Read(const std::string& path, bool comets, std::string& error) {
    GzipLines reader(path, kReadBufferBytes);
    if (!reader.opened()) {
      error = "Can't open " + path;
      return false;
    }
    std::string line;
    std::uint64_t lineNumber = 0;
    // MPCORB.DAT opens with a preamble that ends in a row of dashes; an extract has none. When
    // the first line is no orbit, the lines are held back until the dashes come; if they do
    // not come soon, there was no preamble and the held lines are read as orbits after all.
    std::vector<std::string> heldBack;
    bool mayHavePreamble = false;
    auto readHeldBack = [&]() {
      const std::uint64_t first = lineNumber + 1 - heldBack.size();
      for (std::size_t i = 0; i < heldBack.size(); ++i) Take(path, first + i, heldBack[i], comets);
      heldBack.clear();
      mayHavePreamble = false;
    };
    while (reader.Next(line)) {
      ++lineNumber;
      if ((lineNumber - 1) % kProgressEveryLines == 0 && !Report(doneBytes_ + reader.Offset())) {
        error = "The import was stopped";
        return false;
      }
      if (!reader.lastLineEnded()) {
        if (!reader.Error().empty()) break;  // a gzip stream cut short: its error follows
        cutShort_ = true;
        if (!takeCutShortFile_) {
          error = path + " ends inside line " + std::to_string(lineNumber) +
                  ": the file is cut short";
          return false;
        }
        Refuse(path, lineNumber, LineFault::kCutShort);
        break;
      }
      if (!comets && lineNumber == 1) {
        mayHavePreamble = DecodeMinorPlanetLine(line).fault != LineFault::kNone;
      }
      if (mayHavePreamble) {
        if (IsMinorPlanetHeaderEnd(line)) {
          heldBack.clear();
          mayHavePreamble = false;
          continue;
        }
        heldBack.push_back(line);
        if (heldBack.size() > kMaxPreambleLines) readHeldBack();
        continue;
      }
      Take(path, lineNumber, line, comets);
    }
    readHeldBack();
    error = reader.Error();
    if (!error.empty()) {
      error = path + ": " + error;
      return false;
    }
    doneBytes_ += reader.Offset();
    return true;
  }

  OrbitStoreBuilder& builder() { return builder_; }
  OrbitImportSummary& summary() { return summary_; }
  bool cutShort() const { return cutShort_; }

 private:
  bool Report(std::uint64_t bytes) {
    if (!progress_ || totalBytes_ == 0) return true;
    return progress_(std::min(1.0, static_cast<double>(bytes) / totalBytes_));
  }

  void Take(const std::string& path, std::uint64_t lineNumber, const std::string& line,
            bool comets) {
    if (IsBlank(line)) return;
    const DecodedLine decoded = comets ? DecodeCometLine(line) : DecodeMinorPlanetLine(line);
    LineFault fault = decoded.fault;
    if (fault == LineFault::kNone && !builder_.Add(decoded.orbit)) fault = LineFault::kDesignation;
    if (fault != LineFault::kNone) {
      Refuse(path, lineNumber, fault);
      return;
    }
    ++(comets ? summary_.comets : summary_.minorPlanets);
  }

  void Refuse(const std::string& path, std::uint64_t lineNumber, LineFault fault) {
    ++summary_.refused[static_cast<std::size_t>(fault)];
    if (summary_.namedRefusals.size() < kNamedRefusals) {
      summary_.namedRefusals.push_back(FileName(path) + " line " + std::to_string(lineNumber) +
                                       ": " + LineFaultText(fault));
    }
  }

  const std::function<bool(double)>& progress_;
  std::uint64_t totalBytes_;
  std::uint64_t doneBytes_ = 0;
  bool takeCutShortFile_;
  bool cutShort_ = false;
  OrbitStoreBuilder builder_;
  OrbitImportSummary summary_;
};

std::uint64_t FileBytes(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

OrbitImportOutcome ImportOrbitFiles(const std::string& minorPlanetFile,
                                    const std::string& cometFile, const std::string& storePath,
                                    const std::function<bool(double)>& progress,
                                    bool takeCutShortFile) {
  OrbitImportOutcome outcome;
  if (minorPlanetFile.empty() && cometFile.empty()) {
    outcome.error = "No orbit file to import";
    return outcome;
  }
  const std::uint64_t total =
      (minorPlanetFile.empty() ? 0 : FileBytes(minorPlanetFile)) +
      (cometFile.empty() ? 0 : FileBytes(cometFile));
  Importer importer(progress, total, takeCutShortFile);
  const bool read =
      (minorPlanetFile.empty() || importer.Read(minorPlanetFile, false, outcome.error)) &&
      (cometFile.empty() || importer.Read(cometFile, true, outcome.error));
  outcome.cutShort = importer.cutShort();
  if (!read) {
    outcome.summary = importer.summary();
    return outcome;
  }
  OrbitImportSummary& summary = importer.summary();
  summary.repeated = importer.builder().Finish();
  summary.stored = importer.builder().size();
  if (summary.stored == 0) {
    outcome.error = "No orbit could be read";
    outcome.summary = summary;
    return outcome;
  }
  if (std::optional<std::string> error = importer.builder().Write(storePath)) {
    outcome.error = *error;
    outcome.summary = summary;
    return outcome;
  }
  summary.epochs = CountEpochs(importer.builder().records());
  if (progress) progress(1.0);
  outcome.summary = summary;
  outcome.ok = true;
  return outcome;
}

}  // namespace qv::orbits
