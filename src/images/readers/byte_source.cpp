#include "images/readers/byte_source.h"

#include <algorithm>
#include <cstring>

namespace qv {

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
