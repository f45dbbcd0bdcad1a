#pragma once

#include "KyrError.h"

/// The error of the platform stream: the data read do not make a valid stream (or a writer broke
/// the stream's rules). Message identifier "StreamError_<number>", catalogue "KyrOrxStream"; the
/// number says what went wrong, and the first parameter says where (the record's type and tag or
/// the field's label when known).
///
/// Numbers:
///   1  end of data: a read went past the end of the buffer or of the current record or frame
///   2  field kind mismatch: the next field is not of the kind asked
///   3  bad container header: wrong magic number, unknown format version, or a level or option
///      word the reader cannot take
///   4  bad reference: a linked-object reference names no record of the stream, or a record of
///      another class than the reader takes there
///   5  count out of range: a count read is negative, larger than what the record holds, or would
///      overflow
///   6  unknown record type: no creation function is registered for the type read
///   7  record overrun: a record's declared length runs past the end of the buffer
///   8  misuse: write and read calls out of order (a field outside a record, unbalanced frames)
///   9  file input or output failed
///   10 unread data: bytes left after what a record's reader reads, or after the last block of a
///      stream (no writer leaves any)
///   11 bad value: a field holds a value no writer writes there (a flag value never written)
class KyrOrxStreamError : public KyrInputError {
 public:
  static constexpr int kEndOfData = 1;
  static constexpr int kKindMismatch = 2;
  static constexpr int kBadHeader = 3;
  static constexpr int kBadReference = 4;
  static constexpr int kCountOutOfRange = 5;
  static constexpr int kUnknownType = 6;
  static constexpr int kRecordOverrun = 7;
  static constexpr int kMisuse = 8;
  static constexpr int kFileError = 9;
  static constexpr int kUnreadData = 10;
  static constexpr int kBadValue = 11;

  /// An error of `number` (one of the constants above); `where` names the place (may be null).
  explicit KyrOrxStreamError(int number, const char* where = nullptr);
  /// The error's number.
  int GetNumber() const { return number_; }
  const char* ClassName() const override;
  bool IsAKindOf(const char* className) const override;
  KyrError* Clone() const override;

 private:
  int number_ = 0;
};
