/*
 * Turns VOTable text, fed in pieces, into a queue of events. Add passes each piece to expat, whose
 * handlers call Start, End and Text. These track the position in the document with the flags,
 * collect FIELD names and TD cells, and queue kFields, kRow, kEnd or kError, with each row's cells
 * kept in rows_. Next takes the events in order and moves a row's cells into cells_. Once failed_
 * or ended_ is set, the parser is stopped and later text is ignored.
 */
#include "catalogues/import/votable_scanner.h"

#include <expat.h>

namespace qv::import {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// An element's name without its namespace prefix ("vot:TR" is TR).
std::string_view LocalName(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

VotableScanner& ScannerOf(void* data) { return *static_cast<VotableScanner*>(data); }

}  // namespace

struct VotableScanner::Parser {
  XML_Parser xml = XML_ParserCreate(nullptr);
  ~Parser() { XML_ParserFree(xml); }
};

VotableScanner::VotableScanner() : parser_(std::make_unique<Parser>()) {
  XML_SetUserData(parser_->xml, this);
  // The handlers are captureless lambdas, so they convert to expat's function pointers; they reach
  // the scanner through the user data set just above.
  XML_SetElementHandler(
      parser_->xml, [](void* data, const XML_Char* name, const XML_Char** attributes) { ScannerOf(data).Start(name, attributes); },
      [](void* data, const XML_Char* name) { ScannerOf(data).End(name); });
  XML_SetCharacterDataHandler(parser_->xml, [](void* data, const XML_Char* text, int length) {
    ScannerOf(data).Text(std::string_view(text, static_cast<std::size_t>(length)));
  });
}

VotableScanner::~VotableScanner() = default;

void VotableScanner::Add(std::string_view text) {
  if (failed_ || ended_) return;
  // Stopping the parser from Fail or End makes XML_Parse return an error as well; the flags,
  // checked after the call, keep that from being reported as broken XML.
  if (XML_Parse(parser_->xml, text.data(), static_cast<int>(text.size()), XML_FALSE) == XML_STATUS_ERROR && !failed_ &&
      !ended_) {
    Fail("The XML of the VOTable is broken at its line " + std::to_string(XML_GetCurrentLineNumber(parser_->xml)) + ": " +
         XML_ErrorString(XML_GetErrorCode(parser_->xml)) + ".");
  }
}

VotableScanner::Event VotableScanner::Next() {
  // With no event queued, kError or kEnd is returned again on every later call, and kMore asks for
  // more text.
  if (events_.empty()) return failed_ ? Event::kError : ended_ ? Event::kEnd : Event::kMore;
  const Event event = events_.front();
  events_.pop_front();
  // rows_ holds one entry for each queued kRow, in the same order, so the front row belongs to
  // this event.
  if (event == Event::kRow) {
    cells_ = std::move(rows_.front());
    rows_.pop_front();
  }
  return event;
}

void VotableScanner::Fail(const std::string& message) {
  if (failed_) return;
  failed_ = true;
  error_ = message;
  events_.push_back(Event::kError);
  // Stopping keeps expat from calling the handlers for the rest of the current buffer.
  XML_StopParser(parser_->xml, XML_FALSE);
}

void VotableScanner::Start(std::string_view qualified, const char** attributes) {
  if (failed_ || ended_) return;
  const std::string_view name = LocalName(qualified);
  if (name == "VOTABLE") {
    sawVotable_ = true;
    return;
  }
  if (!sawVotable_) return Fail("An XML file that is no VOTable is not read.");
  if (name == "TABLE") {
    inTable_ = true;
    return;
  }
  if (!inTable_) return;
  if (name == "FIELD" && !tableData_) {
    std::string fieldName, id;
    for (const char** a = attributes; a[0] != nullptr; a += 2) {
      if (std::string_view(a[0]) == "name") fieldName = a[1];
      if (std::string_view(a[0]) == "ID") id = a[1];
    }
    // The name attribute is used, else ID, else an empty name, so each FIELD keeps its place in
    // the order.
    fields_.push_back(fieldName.empty() ? id : fieldName);
    return;
  }
  if (name == "BINARY" || name == "BINARY2" || name == "FITS") {
    return Fail("A VOTable with " + std::string(name) +
                " data is not read: only TABLEDATA is (save the table with TABLEDATA).");
  }
  if (name == "TABLEDATA") {
    // The fields are announced once: a second TABLEDATA (no VOTable has one, a damaged file
    // may) only carries more rows.
    if (tableData_) return;
    tableData_ = true;
    if (fields_.empty()) return Fail("The VOTable's table has no FIELD.");
    events_.push_back(Event::kFields);
    return;
  }
  if (!tableData_) return;
  if (name == "TR") row_.clear();
  if (name == "TD") {
    inCell_ = true;
    cell_.clear();
  }
}

void VotableScanner::End(std::string_view qualified) {
  if (failed_ || ended_) return;
  const std::string_view name = LocalName(qualified);
  // The end of the first TABLE, or of VOTABLE, ends the scan; rows queued before it are still
  // delivered ahead of kEnd.
  if ((name == "TABLE" && inTable_) || name == "VOTABLE") {
    ended_ = true;
    events_.push_back(Event::kEnd);
    XML_StopParser(parser_->xml, XML_FALSE);
    return;
  }
  if (!tableData_) return;
  if (name == "TD") {
    inCell_ = false;
    row_.emplace_back(Trim(cell_));
  }
  if (name == "TR") {
    rows_.push_back(std::move(row_));
    row_.clear();
    events_.push_back(Event::kRow);
  }
}

void VotableScanner::Text(std::string_view text) {
  // Expat may deliver a cell's text in several pieces, hence the append; text outside a TD is
  // dropped.
  if (inCell_) cell_.append(text);
}

std::string VotableScanner::FinishError() const {
  if (failed_) return error_;
  if (!sawVotable_) return "An XML file that is no VOTable is not read.";
  if (!tableData_) return "The VOTable holds no TABLEDATA.";
  return "";
}

}  // namespace qv::import
