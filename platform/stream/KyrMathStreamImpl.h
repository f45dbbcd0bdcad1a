#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class KyrMathBox;

/// One field as the stream saw it, kept by the field trace (see KyrMathStreamImpl::SetFieldTrace):
/// its label, its kind letter, where its payload starts and its payload bytes as they are in the
/// stream.
struct KyrStreamFieldTrace {
  std::string label;
  char kind = 0;
  std::size_t at = 0;  ///< offset of the payload in the stream
  std::vector<uint8_t> bytes;
};

/// Mark returned by OpenReadStreamHeader and given back to CloseReadStreamHeader.
struct KyrStreamHeaderMark {
  int version = 0;      ///< the version the writer gave the header
  std::size_t end = 0;  ///< offset just past the header's block
};

/// The labelled primitive stream: the byte engine under every record of the modeler.
///
/// A stream is either writing (it grows a byte buffer) or reading (it walks a byte buffer it
/// was given). Fields are written and read back in the same order; each field carries a one-byte
/// kind so that a reader asking the wrong kind gets a clear error instead of garbage. The label of
/// a field is not stored: it only names the field in the field trace and in errors.
///
/// Byte layout of a field (all integers little-endian, doubles IEEE-754 binary64):
///   kind byte, then the payload:
///   'h' Short   2 bytes signed        'l' Long   4 bytes signed     'u' ULong 4 bytes unsigned
///   'c' UChar   1 byte                'b' Boolean 1 byte (0 or 1)   'd' Double 8 bytes
///   'H' array of Short: 4-byte count then 2 bytes per value
///   'U' array of ULong: 4-byte count then 4 bytes per value
///   'x' box: 1 byte emptiness (1 empty), then six doubles (low x y z, high x y z)
///   'L' surface limits: 1 byte emptiness, then four doubles (low u v, high u v) and four longs
///       (start patch u v, end patch u v)
///   '{' header block: 2-byte version, 4-byte length of what follows up to the block's end
/// An array call's count is stored so that a reader asking another count gets an error; the
/// records still carry their own count in another field, as the modeler's records do.
///
/// Frames: a record (opened by the object stream, KyrOrxStreamImpl) and a header block
/// (OpenWriteStreamHeader) both bound what a reader may read; closing a frame skips what the
/// reader left unread. GetNumberOfBytesToRead is the number of bytes left in the innermost frame.
///
/// Errors: every read checks the bytes left in the innermost frame and in the buffer, and raises
/// KyrOrxStreamError (end of data, kind mismatch, count out of range); nothing is read past the
/// buffer.
class KyrMathStreamImpl {
 public:
  KyrMathStreamImpl();
  virtual ~KyrMathStreamImpl();
  KyrMathStreamImpl(const KyrMathStreamImpl&) = delete;
  KyrMathStreamImpl& operator=(const KyrMathStreamImpl&) = delete;

  // Session.
  /// Starts writing into an empty buffer (what was there is dropped).
  void StartWriting();
  /// Starts reading `size` bytes at `data` (copied: the caller's buffer may go).
  void StartReading(const uint8_t* data, std::size_t size);
  /// Starts reading `bytes`, taken over by the stream (no copy).
  void StartReading(std::vector<uint8_t>&& bytes);
  /// True while writing, false while reading.
  bool IsWriting() const { return writing_; }
  /// The bytes written so far (or the buffer being read).
  const std::vector<uint8_t>& GetBytes() const { return buffer_; }
  /// Hands the buffer to the caller and leaves the stream empty.
  std::vector<uint8_t> TakeBytes();
  /// The read position (bytes from the start of the buffer).
  std::size_t GetPosition() const { return position_; }

  // Level and options.
  /// The stream level: the version of the stream implementation the data follow. Writers decide
  /// what to write by it and readers what to read.
  int GetLevel() const { return level_; }
  void SetLevel(int level) { level_ = level; }
  /// The option bits of the stream (set by the stream control before writing; read back from the
  /// container header when reading).
  uint32_t GetOptions() const { return options_; }
  void SetOptions(uint32_t options) { options_ = options; }
  /// Whether any of `bits` is set in the option word.
  bool HasOption(uint32_t bits) const { return (options_ & bits) != 0; }
  /// Whether the numbered compact or CSV option is active (`option` 0 to 31; false otherwise).
  /// Off unless SetCSVActivated turned it on.
  bool IsCSVActivated(int option) const;
  void SetCSVActivated(int option, bool on);

  // Labelled primitives. `label` names the field (may be empty, never null).
  void WriteShort(short value, const char* label);
  void WriteLong(int32_t value, const char* label);
  void WriteULong(uint32_t value, const char* label);
  void WriteUChar(unsigned char value, const char* label);
  void WriteBoolean(bool value, const char* label);
  void WriteDouble(double value, const char* label);
  /// Writes `count` shorts (count 0 writes an empty array).
  void WriteShortArray(const short* values, int count, const char* label);
  void WriteULongArray(const uint32_t* values, int count, const char* label);
  void WriteBox(const KyrMathBox& box, const char* label);
  /// Writes a string as one field: kind 's', its length in bytes (u32), then its bytes.
  void WriteString(const std::string& value, const char* label);

  /// Readers: each reads the next field, which must be of its kind, into `value`.
  void ReadShort(short& value, const char* label);
  void ReadLong(int32_t& value, const char* label);
  void ReadULong(uint32_t& value, const char* label);
  void ReadUChar(unsigned char& value, const char* label);
  void ReadBoolean(bool& value, const char* label);
  void ReadDouble(double& value, const char* label);
  /// Reads an array of exactly `count` shorts into `values` (room for `count`); a stored count
  /// that differs raises the count error.
  void ReadShortArray(short* values, int count, const char* label);
  void ReadULongArray(uint32_t* values, int count, const char* label);
  void ReadBox(KyrMathBox& box, const char* label);
  /// Reads a string written by WriteString (a length beyond the bytes left is the end-of-data
  /// error).
  void ReadString(std::string& value, const char* label);

  // Surface limits as one field (start/end parameters and patch numbers). The single-patch
  // geometry of this platform writes patch numbers 0.
  /// Writes the limits' four parameters, its emptiness and four patch numbers.
  void WriteSurLimitsField(double startU, double startV, double endU, double endV, bool empty,
                           const int32_t patches[4], const char* label);
  void ReadSurLimitsField(double& startU, double& startV, double& endU, double& endV, bool& empty,
                          int32_t patches[4], const char* label);

  // Header blocks: a nested frame around a group of fields, so that a reader may skip what it
  // does not know.
  /// Opens a header block of `version`; fields written until the matching close belong to it.
  void OpenWriteStreamHeader(int version);
  /// Closes the innermost header block (its length is filled in).
  void CloseWriteStreamHeader();
  /// Opens the next field as a header block and answers its version and end. `expected` is the
  /// version the reader knows (kept in the mark; a reader compares it with the version read).
  KyrStreamHeaderMark OpenReadStreamHeader(int expected);
  /// Closes the header block opened by OpenReadStreamHeader: skips what was not read.
  void CloseReadStreamHeader(const KyrStreamHeaderMark& mark);

  /// Bytes left to read in the innermost frame (record or header block); in a stream without
  /// frame, the bytes left in the buffer. 0 while writing.
  uint32_t GetNumberOfBytesToRead() const;

  // Whole buffers as raw bytes (KyrMathStreamImpl_Buffer.cpp): byte buffers kept inside other
  // records, copied and compared without interpretation.
  /// The number of bytes in the buffer (written so far, or given to read).
  uint64_t GetLength() const { return buffer_.size(); }
  /// The largest room ReserveBytes gives (64 MiB): a larger hint reserves this much.
  static constexpr uint64_t kMaxReservedBytes = uint64_t{1} << 26;
  /// Gives the buffer room for `size` bytes in all (at most kMaxReservedBytes), so that it
  /// grows first when byte `size` + 1 is written; nothing when it has that room already. Each
  /// growth of a writing buffer is told to KyrMathStreamStackReallocate.
  void ReserveBytes(uint64_t size);
  /// Appends the whole buffer of `source` to this writing stream as raw bytes (no kind byte, no
  /// length); the misuse error when this stream is reading.
  void WriteStream(const KyrMathStreamImpl& source);
  /// Reads the next `length` raw bytes of this reading stream and appends them to the writing
  /// stream `destination`. The end-of-data error, before anything is copied, when fewer than
  /// `length` bytes remain in the innermost frame.
  void ReadStream(KyrMathStreamImpl& destination, uint32_t length);
  /// Whether the two buffers hold the same bytes (same length, same content).
  bool IsEqualTo(const KyrMathStreamImpl& other) const;
  /// The number of leading bytes the two buffers have in common (at most the shorter length,
  /// kept to 32 bits).
  uint32_t GetNumberOfStartingEqualBytes(const KyrMathStreamImpl& other) const;

  // Field trace (dumps and tests): while a trace vector is set, every field written or read is
  // appended to it with its label.
  void SetFieldTrace(std::vector<KyrStreamFieldTrace>* trace) { trace_ = trace; }

 protected:
  // Raw access for the object stream (frames of records, the container header). Each raw read
  // checks the innermost frame and the buffer.
  void PutBytes(const void* data, std::size_t size);
  /// Gives the write buffer room for `size` more bytes at once (no cap), the growth told to
  /// KyrMathStreamStackReallocate as PutBytes tells it.
  void ReserveToWrite(std::size_t size);
  void GetBytesRaw(void* data, std::size_t size);
  /// Opens a frame ending at `end` (an absolute offset; must not exceed the enclosing frame).
  void PushFrame(std::size_t end);
  /// Closes the innermost frame: the read position moves to its end.
  void PopFrame();
  /// Number of open frames.
  int GetFrameDepth() const { return static_cast<int>(frames_.size()); }
  /// Overwrites 4 bytes at `offset` (a length filled in after the fact).
  void PatchULong(std::size_t offset, uint32_t value);
  /// Moves the read position (within the innermost frame).
  void SeekTo(std::size_t position);
  /// The end offset of the innermost frame (the buffer's size when no frame is open).
  std::size_t GetFrameEnd() const {
    const std::size_t end = frames_.empty() ? buffer_.size() : frames_.back();
    return end < buffer_.size() ? end : buffer_.size();
  }
  /// Exchanges the write buffer with `other` (the object stream writes each record apart before
  /// it orders the records). Open header blocks must be closed in the buffer they were opened in.
  void SwapBuffer(std::vector<uint8_t>& other) { buffer_.swap(other); }
  /// Number of header blocks opened for writing and not closed yet.
  int GetOpenHeaderCount() const { return static_cast<int>(headerStarts_.size()); }
  /// Raises the end-of-data error unless `size` bytes remain in the innermost frame.
  void Need(std::size_t size, const char* label) const {
    const std::size_t end = GetFrameEnd();
    if (writing_ || position_ > end || size > end - position_) FailNeed(label);
  }
  /// Writes a field of `kind` whose payload is the `size` bytes at `payload`, traced as one field.
  void PutField(char kind, const uint8_t* payload, std::size_t size, const char* label);
  /// Reads the kind byte of the next field (which must be `kind`), checks that `size` payload
  /// bytes follow, answers them and moves past them; `from` receives the payload's offset (for
  /// the trace).
  const uint8_t* TakePayload(char kind, std::size_t size, const char* label, std::size_t& from);
  /// The same for an array field of `count` values of `width` bytes: the stored count must be
  /// `count`; answers the values' bytes.
  const uint8_t* TakeArrayPayload(char kind, int count, std::size_t width, const void* values,
                                  const char* label, std::size_t& from);

 private:
  void WriteKind(char kind, const char* label);
  template <typename Encode>
  bool PutSmallArray(char kind, int count, std::size_t width, Encode encode, const char* label);
  void ReadKind(char kind, const char* label);
  void Trace(const char* label, char kind, std::size_t from);

  bool writing_ = true;
  // The error of a Need that finds too few bytes (or a stream being written).
  [[noreturn]] void FailNeed(const char* label) const;
  std::vector<uint8_t> buffer_;
  std::size_t position_ = 0;
  std::vector<std::size_t> frames_;        // end offsets of the open read frames
  std::vector<std::size_t> headerStarts_;  // offsets of the length words of open write blocks
  int level_ = 0;
  uint32_t options_ = 0;
  uint32_t csv_ = 0;
  std::vector<KyrStreamFieldTrace>* trace_ = nullptr;
};
