/*
 * Implements reading from a host file and from memory, and reading a whole source in chunks. The
 * file source remembers a seek the host refused, then reads nothing and reports the asked
 * position, as the memory source would.
 */
#include "images/readers/byte_source.h"

#include <algorithm>
#include <cstring>

namespace qv {

std::size_t FileByteSource::Read(void* buffer, std::size_t count) {
  return beyondEnd_ ? 0 : file_.Read(buffer, count);
}

void FileByteSource::Seek(std::uint64_t offset) {
  // A failed seek counts as beyond the end only when the file did not still land on the offset.
  beyondEnd_ = !file_.Seek(offset) && file_.Position() != offset;
  beyondPosition_ = offset;
}

std::uint64_t FileByteSource::Position() const {
  return beyondEnd_ ? beyondPosition_ : file_.Position();
}

std::string ReadAll(ByteSource& source) {
  std::string bytes;
  constexpr std::size_t kChunk = 1 << 20;
  source.Seek(0);
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kChunk);
    const std::size_t got = source.Read(bytes.data() + had, kChunk);
    bytes.resize(had + got);
    if (got == 0) return bytes;
  }
}

std::size_t MemoryByteSource::Read(void* buffer, std::size_t count) {
  if (position_ >= bytes_.size()) return 0;
  const std::size_t available = bytes_.size() - static_cast<std::size_t>(position_);
  const std::size_t n = std::min(count, available);
  if (n == 0) return 0;  // an empty buffer may be null, which memcpy must not be given
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

}  // namespace qv
