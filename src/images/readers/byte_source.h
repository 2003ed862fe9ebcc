// Where a reader takes its bytes from: a file, or bytes already in memory (tests and the
// fuzz targets). Reads never go past the end: they say how many bytes they delivered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/files.h"

namespace qv {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `count` bytes into `buffer`; returns how many were read (fewer at the end).
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  // Moves to `offset` from the start; a position beyond the end leaves nothing to read.
  virtual void Seek(std::uint64_t offset) = 0;
  virtual std::uint64_t Position() const = 0;
  virtual bool AtEnd() const = 0;
};

// Every byte of `source`, from its start.
std::string ReadAll(ByteSource& source);

// Behaves as the same bytes in memory would: after a seek past the end nothing is read.
class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(const std::string& path) : file_(path) {}
  bool IsOpen() const { return file_.IsOpen(); }
  std::size_t Read(void* buffer, std::size_t count) override;
  void Seek(std::uint64_t offset) override;
  std::uint64_t Position() const override;
  bool AtEnd() const override { return beyondEnd_ || file_.AtEnd(); }

 private:
  ReadOnlyFile file_;
  // A seek the file could not follow (a position beyond what the host can address): the
  // source stands there with nothing to read.
  bool beyondEnd_ = false;
  std::uint64_t beyondPosition_ = 0;
};

// Reads from bytes the caller keeps alive for the life of the source.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(void* buffer, std::size_t count) override;
  void Seek(std::uint64_t offset) override { position_ = offset; }
  std::uint64_t Position() const override { return position_; }
  bool AtEnd() const override { return position_ >= bytes_.size(); }

 private:
  std::string_view bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace qv
