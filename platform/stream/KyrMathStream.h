/*
 * Forwards each operation to a KyrMathStreamImpl, which holds the bytes, the position and the open
 * header blocks. The wrapper has no state of its own beyond that pointer, so wrappers over one
 * implementation share its position. Fields must be read in the order and with the types they were
 * written, and header blocks must be closed in reverse order of opening.
 */
#pragma once

#include <cstdint>
#include <string>

#include "KyrMathStreamImpl.h"

class KyrMathBox;

/// The modeler's labelled stream as callers hold it: the wrappers of the primitive stream it
/// forwards to (the old-format records and the operators' records use these).
class KyrMathStream {
 public:
  /// A stream over `impl` (not owned; must outlive the stream).
  explicit KyrMathStream(KyrMathStreamImpl* impl) : mathImpl_(impl) {}
  virtual ~KyrMathStream() = default;
  // Not copyable: a copy would move the same position as its source, through the same
  // implementation.
  KyrMathStream(const KyrMathStream&) = delete;
  KyrMathStream& operator=(const KyrMathStream&) = delete;

  /// The primitive stream under this one.
  KyrMathStreamImpl* GetMathImpl() const { return mathImpl_; }
  /// The stream level and options (those of the implementation).
  int GetLevel() const { return mathImpl_->GetLevel(); }
  uint32_t GetOptions() const { return mathImpl_->GetOptions(); }
  bool HasOption(uint32_t bits) const { return mathImpl_->HasOption(bits); }
  uint32_t GetNumberOfBytesToRead() const { return mathImpl_->GetNumberOfBytesToRead(); }

  // The label of a write does not reach the bytes; it only names the field in traces and errors,
  // so changing one leaves the format as it is.
  void WriteShort(short value, const char* label = "") { mathImpl_->WriteShort(value, label); }
  void WriteLong(int32_t value, const char* label = "") { mathImpl_->WriteLong(value, label); }
  void WriteULong(uint32_t value, const char* label = "") { mathImpl_->WriteULong(value, label); }
  void WriteUChar(unsigned char value, const char* label = "") {
    mathImpl_->WriteUChar(value, label);
  }
  void WriteBoolean(bool value, const char* label = "") { mathImpl_->WriteBoolean(value, label); }
  void WriteDouble(double value, const char* label = "") { mathImpl_->WriteDouble(value, label); }
  void WriteBox(const KyrMathBox& box, const char* label = "") { mathImpl_->WriteBox(box, label); }
  void WriteString(const std::string& value, const char* label = "") {
    mathImpl_->WriteString(value, label);
  }
  // Each reader expects the kind byte of its own writer: ReadLong on a field written by WriteULong
  // fails, although both hold four bytes.
  void ReadShort(short& value, const char* label = "") { mathImpl_->ReadShort(value, label); }
  void ReadLong(int32_t& value, const char* label = "") { mathImpl_->ReadLong(value, label); }
  void ReadULong(uint32_t& value, const char* label = "") { mathImpl_->ReadULong(value, label); }
  void ReadUChar(unsigned char& value, const char* label = "") {
    mathImpl_->ReadUChar(value, label);
  }
  void ReadBoolean(bool& value, const char* label = "") { mathImpl_->ReadBoolean(value, label); }
  void ReadDouble(double& value, const char* label = "") { mathImpl_->ReadDouble(value, label); }
  void ReadBox(KyrMathBox& box, const char* label = "") { mathImpl_->ReadBox(box, label); }
  void ReadString(std::string& value, const char* label = "") {
    mathImpl_->ReadString(value, label);
  }

  /// Header blocks (see KyrMathStreamImpl).
  void OpenWriteStreamHeader(int version) { mathImpl_->OpenWriteStreamHeader(version); }
  void CloseWriteStreamHeader() { mathImpl_->CloseWriteStreamHeader(); }
  // The mark must go back to CloseReadStreamHeader, which compares its end with the innermost open
  // block.
  KyrStreamHeaderMark OpenReadStreamHeader(int expected) {
    return mathImpl_->OpenReadStreamHeader(expected);
  }
  void CloseReadStreamHeader(const KyrStreamHeaderMark& mark) {
    mathImpl_->CloseReadStreamHeader(mark);
  }

 private:
  // Not checked for null before use.
  KyrMathStreamImpl* mathImpl_;
};
