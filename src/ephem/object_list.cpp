#include "ephem/object_list.h"

#include <algorithm>
#include <utility>

namespace qv {

void ObjList::Insert(ObjectData line) {
  // Past every line with a greater key, before the first whose key is not greater.
  const auto position = std::find_if(lines_.begin(), lines_.end(), [&](const ObjectData& x) {
    return !(x.Alt > line.Alt);
  });
  lines_.insert(position, std::move(line));
}

void ObjList::InsertReverse(ObjectData line) {
  // Past every line with a smaller key, before the first whose key is not smaller.
  const auto position = std::find_if(lines_.begin(), lines_.end(), [&](const ObjectData& x) {
    return !(x.Alt < line.Alt);
  });
  lines_.insert(position, std::move(line));
}

void ObjList::Zap(const_iterator first) { lines_.erase(first, lines_.cend()); }

void ObjList::Free() {
  lines_.clear();
  lines_.shrink_to_fit();
}

}  // namespace qv
