#include "ephem/element_file.h"

#include <cmath>
#include <cstdint>

#include "core/text_utils.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

constexpr int kEccentricityDecimals = 7;
// The file writes the magnitude code with one decimal; a code written by hand with more is
// still the code of the nearest m0 (half a tenth, and a margin for the binary fractions).
constexpr double kMagnitudeCodeRounding = 0.05 + 1e-6;

// A number written with width and decimals, with a blank before it even when it fills the
// width, so that the reader can always tell it from the number before it.
std::string NumberField(double value, int width, int decimals) {
  std::string field = FormatReal(value, width, decimals);
  if (field.front() != ' ') field.insert(field.begin(), ' ');
  return field;
}

std::string PadRight(const std::string& text, std::size_t width) {
  std::string padded = LimitLength(text, width);
  padded.append(width - padded.size(), ' ');
  return padded;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  std::string padded = LimitLength(text, width);
  padded.insert(0, width - padded.size(), ' ');
  return padded;
}

void RemoveTrailingBlanks(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

// The characters of a fixed-position text field: stops at the end of the line.
std::string TextField(const std::string& line, std::size_t start, std::size_t length) {
  return start < line.size() ? line.substr(start, length) : std::string();
}

// The written value of an eccentricity: e with the field's 7 decimals, except that an e
// below 1 stays below 1 (0.99999996 is written as 0.9999999, not 1.0000000, which would read
// back as a parabola) and one above 1 stays above 1.
double EccentricityAsWritten(double e) {
  // The largest and smallest values of the field on either side of 1.
  constexpr double kBelowOne = 0.9999999;
  constexpr double kAboveOne = 1.0000001;
  const double written = ParseReal(FormatReal(e, 10, kEccentricityDecimals)).value;
  if (e < 1.0 && written >= 1.0) return kBelowOne;
  if (e > 1.0 && written <= 1.0) return kAboveOne;
  return e;
}

}  // namespace

std::string ElementLine(const OrbitType& elements) {
  std::string line = PadRight(elements.Name, kElementNameLength);
  line += PadLeft(elements.ShortName, kElementNameLength);
  line += elements.Comet ? '1' : '0';
  line += NumberField(elements.Tp, 16, 7);
  line += NumberField(elements.q, 13, 9);
  line += NumberField(EccentricityAsWritten(elements.e), 10, kEccentricityDecimals);
  line += NumberField(elements.i, 11, 8);
  line += NumberField(elements.w, 11, 8);
  line += NumberField(elements.o, 11, 8);
  line += NumberField(MagnitudeCode(elements.m0, elements.kmag), 10, 1);
  line += NumberField(elements.T0, 7, 1);
  line += NumberField(elements.JDEpoch, 14, 5);
  line += ' ';
  line += elements.Source;
  return line;
}

bool ParseElementLine(const std::string& line, OrbitType& elements) {
  elements.Name = TextField(line, 0, kElementNameLength);
  elements.ShortName = TextField(line, kElementNameLength, kElementNameLength);
  TokenReader reader(TextField(line, 2 * kElementNameLength, std::string::npos));

  std::int64_t cometFlag = 0;
  if (!reader.ReadInt(cometFlag)) return false;
  for (double* field : {&elements.Tp, &elements.q, &elements.e, &elements.i, &elements.w,
                        &elements.o}) {
    if (!reader.ReadReal(*field)) return false;
  }
  double magnitudeCode = 0.0;
  double equinox = 0.0;
  if (!reader.ReadReal(magnitudeCode) || !reader.ReadReal(equinox)) return false;
  // A code that no m0 and kmag give (a damaged number, -515565) would be written back as
  // another one each time the file is saved: such a line is damaged.
  float m0 = 0.0f, kmag = 0.0f;
  DecodeMagnitudeCode(magnitudeCode, m0, kmag);
  if (!(std::fabs(MagnitudeCode(m0, kmag) - magnitudeCode) <= kMagnitudeCodeRounding)) {
    return false;
  }
  if (!(equinox >= kMinEquinoxYear && equinox <= kMaxEquinoxYear)) return false;
  elements.T0 = static_cast<float>(equinox);
  if (!reader.ReadReal(elements.JDEpoch)) return false;
  // One blank separates the numbers from the source text.
  const std::string rest = reader.Remainder();
  elements.Source = LimitLength(rest.empty() ? rest : rest.substr(1), kElementSourceLength);
  // The cut may leave CRs of a damaged line at the end, which would read back as the line end
  // of the file the program writes: they go as they would there.
  while (!elements.Source.empty() &&
         (elements.Source.back() == '\r' || elements.Source.back() == '\n')) {
    elements.Source.pop_back();
  }

  elements.Comet = cometFlag == 1;
  elements.m0 = m0;
  elements.kmag = kmag;
  RemoveTrailingBlanks(elements.Name);
  elements.InitVectors();
  return true;
}

std::optional<std::string> OrbitType::Read(const std::string& fileName) {
  const std::string path = FindIgnoringCase(fileName).value_or(fileName);
  ReadOnlyFile file(path);
  if (!file.IsOpen()) {
    Valid = false;
    return "\x03" "Cannot open " + fileName + ".";
  }
  std::string line;
  file.ReadLine(line);
  // A line that parses but gives no orbit (q <= 0, a negative eccentricity) is refused here,
  // so that neither the ephemeris nor the scans meet it.
  Valid = ParseElementLine(line, *this) && HasComputableOrbit();
  if (Valid) Path = path;
  return std::nullopt;
}

bool OrbitType::Write(const std::string& fileName) {
  ShortName = PadLeft(ShortName, kElementNameLength);
  return WriteFileReplacing(fileName, ElementLine(*this) + kCrLf);
}

}  // namespace qv
