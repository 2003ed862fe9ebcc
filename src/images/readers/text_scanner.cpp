#include "images/readers/text_scanner.h"

namespace qv {

namespace {

constexpr int kEndOfText = 0x1A;  // Ctrl+Z
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool IsSeparator(int c) { return c == ' ' || c == '\t' || IsLineEnd(c); }

}  // namespace

TextScanner::TextScanner(ByteSource& source, std::uint64_t limit)
    : source_(source), position_(source.Position()), limit_(limit) {}

bool TextScanner::Fill() {
  bufferStart_ = position_;
  source_.Seek(position_);
  bufferLength_ = source_.Read(buffer_, sizeof buffer_);
  return bufferLength_ > 0;
}

int TextScanner::Peek() {
  if (position_ >= limit_) return -1;
  if (position_ < bufferStart_ || position_ >= bufferStart_ + bufferLength_) {
    if (!Fill()) return -1;
  }
  const int c = buffer_[position_ - bufferStart_];
  return c == kEndOfText ? -1 : c;
}

bool TextScanner::AtEnd() { return Peek() < 0; }

std::string TextScanner::ReadToLineEnd(std::size_t maxLength) {
  std::string text;
  for (int c = Peek(); c >= 0 && !IsLineEnd(c) && text.size() < maxLength; c = Peek()) {
    text += static_cast<char>(c);
    Skip();
  }
  return text;
}

bool TextScanner::ReadLine(std::string& line, std::size_t maxLength) {
  if (AtEnd()) {
    line.clear();
    return false;
  }
  line = ReadToLineEnd(maxLength);
  int c = Peek();
  while (c >= 0 && !IsLineEnd(c)) {  // the rest of a line too long to keep
    Skip();
    c = Peek();
  }
  if (c >= 0) {
    Skip();
    // CR LF and LF CR are one line end each.
    const int next = Peek();
    if (IsLineEnd(next) && next != c) Skip();
  }
  return true;
}

std::string TextScanner::ReadToken() {
  int c = Peek();
  while (c >= 0 && IsSeparator(c)) {
    Skip();
    c = Peek();
  }
  // No number is this long: a longer token fails to convert, and reading stops there.
  constexpr std::size_t kLongestToken = 256;
  std::string token;
  while (c >= 0 && !IsSeparator(c) && token.size() < kLongestToken) {
    token += static_cast<char>(c);
    Skip();
    c = Peek();
  }
  return token;
}

}  // namespace qv
