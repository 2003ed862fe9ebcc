// The header of a FITS image: the structure cards in their fixed order, then the keywords
// the program understands, up to END.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <optional>
#include <utility>
#include <vector>

#include "core/text_utils.h"
#include "ephem/constants.h"
#include "ephem/precession.h"
#include "images/readers/fits_card.h"
#include "images/readers/fits_image.h"
#include "images/readers/fits_keywords.h"
#include "images/readers/fits_optics.h"
#include "images/readers/fits_pointing.h"
#include "images/readers/header_dates.h"
#include "images/image_numbers.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"
#include "core/angle_units.h"

namespace qv {

namespace {

// The start of the block after `position`: where the data behind a header begin.
std::uint64_t BlockAfter(std::uint64_t position) {
  return (position + kFitsBlockLength - 1) / kFitsBlockLength * kFitsBlockLength;
}

}  // namespace

std::optional<FrameRead> ReadFitsHeader(const std::string& path, ByteSource& source,
                                        const ReaderDefaults& defaults,
                                        const ReadChoices& choices, FrameRead& frame,
                                        FitsLayout& layout) {
  // Defaults for everything the header may leave out.
  frame.path = LimitLength(path, kPathLength);
  HeaderFacts facts;
  BeginHeader(frame, defaults, facts);
  ParamType& param = frame.param;

  std::optional<FrameRead> stop;
  const auto refuse = [&](ImageErrorType err) {
    stop = Refused(path, err);
    return false;
  };
  std::string key, value, comment;

  // The structure of the image, checked in the order its cards come.
  const auto takeBitpix = [&](std::optional<std::int64_t> bitpix) {
    if (!bitpix) return refuse(NotFITSErr);
    param.Bits = static_cast<std::uint8_t>(*bitpix & 0xFF);
    layout.bitpix = static_cast<int>(std::clamp<std::int64_t>(*bitpix, -1000, 1000));
    const bool known = *bitpix == 8 || *bitpix == 16 || *bitpix == 32 || *bitpix == 64 ||
                       *bitpix == -32 || *bitpix == -64;
    // Every type FITS knows is read; any other value is a damaged header, not a type.
    return known || refuse(FITSBitpixErr);
  };
  // The frame size: more than the model holds is too large; no pixels at all is no image.
  const auto takeSize = [&](std::optional<std::int64_t> n, int limit, Word& size) {
    if (!n || *n > limit) return refuse(SizeErr);
    if (*n < 1) return refuse(NotFITSErr);
    size = static_cast<Word>(*n);
    return true;
  };
  const auto takePlanes = [&](std::optional<std::int64_t> planes) {
    if (!planes) return refuse(NotFITSErr);
    if (*planes > 1) {
      if (!choices.plane) {
        stop = Asking({ReaderQuestion::WhichPlane, *planes});
        return false;
      }
      // An answer outside the planes ends the reading without a further message.
      const std::int64_t plane = *choices.plane;
      if (plane < 0 || plane >= *planes) {
        stop = FrameRead{};
        stop->refusal = ReadRefusal{ReadRefusal::NothingToTell, OpenErr, path};
        return false;
      }
      layout.plane = plane;
      layout.offset = plane * param.rows * param.cols * (std::abs(layout.bitpix) / 8);
    }
    return true;
  };
  // The cards after the structure, up to END.
  const auto readKeywords = [&]() {
    bool conversionError = false;
    bool endSeen = false;
    while (!source.AtEnd() && !conversionError && !endSeen) {
      ReadCard(source, key, value, comment);
      endSeen = key == "END";
      if (!endSeen)
        conversionError = !TakeKeyword(frame, layout, key, value, comment, facts);
    }
    return (!conversionError && endSeen) || refuse(NotFITSErr);
  };
  // The structure cards of an image HDU in their fixed order, from BITPIX on.
  const auto readStructure = [&](std::int64_t& naxis) {
    ReadCard(source, key, value);
    if (key != "BITPIX") return refuse(NotFITSErr);
    const auto bitpix = IntegerOf(value);
    if (!bitpix) return refuse(NotFITSErr);
    ReadCard(source, key, value);
    const auto axes = IntegerOf(value);
    if (key != "NAXIS" || !axes) return refuse(NotFITSErr);
    naxis = *axes;
    // An empty primary HDU announces its image in an extension.
    if (naxis == 0 && layout.hdu == 1) return true;
    if (!takeBitpix(bitpix)) return false;
    if (naxis < 2 || naxis > 4) return refuse(FITSAxisErr);
    const auto readSize = [&](const char* name, int limit, Word& size) {
      ReadCard(source, key, value);
      if (key != name) return refuse(NotFITSErr);
      return takeSize(IntegerOf(value), limit, size);
    };
    if (!readSize("NAXIS1", maxCols, param.cols) || !readSize("NAXIS2", maxRows, param.rows))
      return false;
    if (naxis == 3) {
      ReadCard(source, key, value);
      if (key != "NAXIS3") return refuse(NotFITSErr);
      if (!takePlanes(IntegerOf(value))) return false;
    }
    return true;
  };

  // From the start: the caller may read the same source again with the answer to a question.
  source.Seek(0);
  ReadCard(source, key, value);
  if (key != "SIMPLE" || value != "T") return Refused(path, NotFITSErr);
  std::int64_t naxis = 0;
  if (!readStructure(naxis) || !readKeywords()) return stop;
  if (naxis == 0) {
    // The image lies in the first extension: an IMAGE, or a binary table that holds a
    // tile-compressed image described by its Z keywords.
    layout.hdu = 2;
    source.Seek(BlockAfter(source.Position()));
    ReadCard(source, key, value);
    if (key != "XTENSION") return Refused(path, FITSAxisErr);
    const std::string extension = Trim(value);
    if (extension == "IMAGE") {
      if (!readStructure(naxis) || !readKeywords()) return stop;
    } else if (extension == "BINTABLE") {
      if (!readKeywords()) return stop;
      if (!facts.zImage) return Refused(path, FITSAxisErr);
      if (!takeBitpix(facts.zBitpix)) return stop;
      if (!facts.zNaxis) return Refused(path, NotFITSErr);
      // Four axes are not taken here: cfitsio would need all of them sound.
      if (*facts.zNaxis < 2 || *facts.zNaxis > 3) return Refused(path, FITSAxisErr);
      if (!takeSize(facts.zNaxis1, maxCols, param.cols) ||
          !takeSize(facts.zNaxis2, maxRows, param.rows))
        return stop;
      const std::int64_t planes = *facts.zNaxis >= 3 ? facts.zNaxis3.value_or(0) : 1;
      if (planes < 1 || !CompressionIsSound(facts, param.cols, param.rows, planes))
        return Refused(path, NotFITSErr);
      if (*facts.zNaxis == 3 && !takePlanes(facts.zNaxis3)) return stop;
      layout.compressed = true;
      layout.planes = planes;
    } else {
      return Refused(path, FITSAxisErr);
    }
  }
  layout.dataStart = BlockAfter(source.Position());

  ConcludeHeader(frame, defaults, facts);
  return std::nullopt;
}

}  // namespace qv
