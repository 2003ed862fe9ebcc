/*
 * Stores strings in a vector. In sorted mode, Insert finds the place by binary search and rejects
 * duplicates; IndexOf searches linearly in both modes.
 */
#include "platform/textui/string_collection.h"

#include <algorithm>

namespace qv::tui {

int StringCollection::Insert(std::string text) {
  if (!sorted_) {
    items_.push_back(std::move(text));
    // An unsorted collection appends and accepts duplicates.
    return size() - 1;
  }
  const auto it = std::lower_bound(items_.begin(), items_.end(), text);
  // An equal string could only stand at the lower bound, so one comparison finds a duplicate.
  if (it != items_.end() && *it == text) return -1;
  const int index = static_cast<int>(it - items_.begin());
  items_.insert(it, std::move(text));
  return index;
}

void StringCollection::RemoveAt(int index) {
  // An index out of range is ignored.
  if (index >= 0 && index < size()) items_.erase(items_.begin() + index);
}

int StringCollection::IndexOf(const std::string& text) const {
  const auto it = std::find(items_.begin(), items_.end(), text);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

}  // namespace qv::tui
