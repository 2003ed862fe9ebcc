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

class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(const std::string& path) : file_(path) {}
  bool IsOpen() const { return file_.IsOpen(); }
  std::size_t Read(void* buffer, std::size_t count) override { return file_.Read(buffer, count); }
  void Seek(std::uint64_t offset) override { file_.Seek(offset); }
  std::uint64_t Position() const override { return file_.Position(); }
  bool AtEnd() const override { return file_.AtEnd(); }

 private:
  ReadOnlyFile file_;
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
