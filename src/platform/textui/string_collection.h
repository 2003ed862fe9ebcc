// A list of strings, optionally kept sorted without duplicates (the exposure list of the
// mid-exposure dialog, file lists). In a sorted collection Insert puts a string in its place
// in ascending byte order and refuses one that is already there.
#pragma once

#include <string>
#include <vector>

namespace qv::tui {

class StringCollection {
 public:
  explicit StringCollection(bool sorted = false) : sorted_(sorted) {}

  // Where the string went, or -1 when a sorted collection holds it already.
  int Insert(std::string text);
  void RemoveAt(int index);
  void Clear() { items_.clear(); }
  // The index of an equal string, or -1.
  int IndexOf(const std::string& text) const;

  int size() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  const std::string& at(int index) const { return items_.at(index); }
  const std::vector<std::string>& items() const { return items_; }
  bool sorted() const { return sorted_; }

 private:
  bool sorted_;
  std::vector<std::string> items_;
};

}  // namespace qv::tui
