// A VOTable read as a stream of text, however its lines are broken: the names of the FIELDs
// of its first TABLE, then the cells of each row of its TABLEDATA. The binary forms of the data
// (BINARY, BINARY2, FITS) are refused with that reason. The XML is read by expat.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::import {

class VotableScanner {
 public:
  enum class Event {
    kMore,    // nothing more in the text added so far
    kFields,  // fields() holds the FIELD names, in order
    kRow,     // cells() holds a row's cells
    kEnd,     // the first table ended; nothing after it is read
    kError,   // error() says why the file cannot be read
  };

  VotableScanner();
  ~VotableScanner();
  VotableScanner(const VotableScanner&) = delete;
  VotableScanner& operator=(const VotableScanner&) = delete;

  // Adds the next piece of the file (a line with its line end).
  void Add(std::string_view text);
  Event Next();
  // After the whole file: why it held no table, or empty when it did.
  std::string FinishError() const;

  const std::vector<std::string>& fields() const { return fields_; }
  const std::vector<std::string>& cells() const { return cells_; }
  const std::string& error() const { return error_; }

  // What the XML parser found, in the order found (called by its handlers).
  void Start(std::string_view name, const char** attributes);
  void End(std::string_view name);
  void Text(std::string_view text);

 private:
  void Fail(const std::string& message);

  struct Parser;
  std::unique_ptr<Parser> parser_;
  bool sawVotable_ = false;
  bool inTable_ = false;
  bool tableData_ = false;
  bool inCell_ = false;
  bool ended_ = false;
  bool failed_ = false;
  std::vector<std::string> fields_;
  std::vector<std::string> row_;
  std::string cell_;
  // Events found but not yet taken, with the rows they carry; a line holds many rows at most.
  std::deque<Event> events_;
  std::deque<std::vector<std::string>> rows_;
  std::vector<std::string> cells_;
  std::string error_;
};

}  // namespace qv::import
