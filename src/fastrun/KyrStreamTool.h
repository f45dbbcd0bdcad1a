#pragma once

#include <cstdint>
#include <memory>
#include <string>

class KyrOrxStream;

/// A writer or reader of a parameter block: gets the buffer stream and the caller's data.
using KyrStreamToolFunction = void (*)(KyrOrxStream& stream, void* data);

/// One stream of the modeler used as a byte buffer: made in memory or on a file, filled and read
/// back through a caller's function inside a versioned block, copied into and out of another
/// stream, and compared byte by byte with another tool's buffer.
///
/// Parameter block (FillBuffer / InterpretBuffer), every label "":
///   header block of version 1 { short 1, long stream format version of the writing software
///   (KyrOrxStreamVersionOfKyrPartSaved), stream control record (KyrOrxStreamControl, fresh),
///   then the caller's data }.
/// Equal software and equal caller data therefore give equal bytes.
///
/// Copy out (WriteBufferToDestination): ULong length L (0 without buffer), then, when L is not 0,
/// the L bytes of the buffer appended raw.
///
/// Buffer kinds (GetBufferType): kMemoryType (in memory, written then read), kFileWritingType
/// (its bytes are saved to the file when the buffer is deleted: replaced, or the tool destroyed),
/// kFileReadingType (the file's bytes, read whole when the buffer is made). The initial size of
/// a memory buffer is a capacity hint; this platform's streams grow as they are written.
class KyrStreamTool {
 public:
  static constexpr int kFileReadingType = 28;
  static constexpr int kFileWritingType = 11;
  static constexpr int kMemoryType = 66;

  /// A tool without buffer.
  KyrStreamTool();
  /// Deletes the buffer (a file-writing buffer is saved first; a failure to save is flushed
  /// and reported to the null report).
  virtual ~KyrStreamTool();
  KyrStreamTool(const KyrStreamTool&) = delete;
  KyrStreamTool& operator=(const KyrStreamTool&) = delete;

  /// Deletes the buffer held and makes an empty in-memory buffer with room for `initialSize`
  /// bytes (see KyrMathStreamImpl::ReserveBytes): it grows first when byte `initialSize` + 1 is
  /// written.
  void CreateBufferForWriteAndRead(uint64_t initialSize);
  /// Deletes the buffer held and makes an empty buffer whose bytes go to `fileName` when it is
  /// deleted. Null report and no buffer for a null or empty name.
  void CreateBufferForFileWriting(const char* fileName);
  /// Deletes the buffer held and makes a buffer reading the bytes of `fileName`. Throws
  /// KyrOrxStreamError 9 (the tool then has no buffer) when the file cannot be read; null report
  /// and no buffer for a null or empty name.
  void CreateBufferForFileReading(const char* fileName);

  /// Writes the parameter block into the buffer, after what it holds: `writer` is called with
  /// the buffer and `data` inside the block, with a fresh control and the software's stream
  /// version current; the buffer's own control and level are given back afterwards. Null
  /// report and nothing written without buffer or writer. Errors of `writer` pass through.
  void FillBuffer(KyrStreamToolFunction writer, void* data);
  /// Reads the parameter block from the first byte of the buffer: `reader` is called with the
  /// buffer and `data` with the recorded control and version current; the buffer's own control
  /// and level are given back afterwards. Null report and nothing read without buffer or
  /// reader; KyrOrxStreamError for a damaged block.
  void InterpretBuffer(KyrStreamToolFunction reader, void* data);

  /// Writes the length and the bytes of the buffer into `destination` (see the class comment),
  /// with the destination's control. KyrOrxStreamError 8 when `destination` is not writing.
  void WriteBufferToDestination(KyrOrxStream& destination) const;
  /// Deletes the buffer held, then reads a length and that many bytes from `source` into a new
  /// in-memory buffer (none for the length 0). The length is checked against the bytes left in
  /// `source`'s innermost frame before anything is made: KyrOrxStreamError 1 (end of data) when
  /// they are fewer, and the tool then has no buffer.
  void ReadBufferFromSource(KyrOrxStream& source);

  /// TRUE (1) when both tools have a buffer and the two hold the same bytes; FALSE (0) when
  /// either has none.
  static unsigned char BuffersAreIdentical(const KyrStreamTool& a, const KyrStreamTool& b);
  /// The number of leading bytes the two buffers have in common; 0 when either has none.
  static uint32_t GetNumberOfStartingEqualBytes(const KyrStreamTool& a, const KyrStreamTool& b);

  /// Deletes the buffer held, if any (a file-writing buffer is saved to its file first:
  /// KyrOrxStreamError 9 when that fails, and the tool has no buffer then).
  void DeleteBuffer();

  /// The buffer stream, null when none.
  KyrOrxStream* GetBuffer() const { return buffer_.get(); }
  /// The kind of the buffer (kMemoryType, kFileWritingType, kFileReadingType), 0 when none.
  int GetBufferType() const { return buffer_ ? type_ : 0; }
  /// The number of bytes in the buffer, 0 when none.
  uint64_t GetLength() const;

 private:
  void MakeBuffer(int type);

  std::unique_ptr<KyrOrxStream> buffer_;
  int type_ = 0;
  std::string fileName_;
};
