#pragma once

#include <string>

#include "KyrUnicodeString.h"

class KyrError;
class KyrOrxOutput;
class KyrOrxStream;

/// The error information of a failed operator: what the error was (its class name, error
/// number, message identifier and catalogue), kept after the error itself is gone, streamed by
/// record and replay and compared between a reference run and a replayed run. The one-byte
/// ownership flag says whether the information owns the objects it refers to (subclasses give
/// it meaning).
///
/// Stream layout of the fields (written by Write, read by Read): the class name, the message
/// identifier and the catalogue, each a long byte count followed by its bytes as unsigned
/// chars, then the error number as a long, then the ownership flag as an unsigned char.
class KyrGMErrorInfo {
 public:
  /// An empty information, filled by Read.
  KyrGMErrorInfo();
  /// The information of `error` (null: empty) with the ownership flag `owner`. The error
  /// number is that of the operator error classes that carry one (KyrTopOpInError,
  /// KyrTopObInError, KyrTopOpIntError), 0 for the others.
  KyrGMErrorInfo(const KyrError* error, unsigned char owner);
  /// An information of the given class name, number, message identifier and catalogue (null
  /// texts count as empty).
  KyrGMErrorInfo(const char* className, int errorNumber, const char* messageId, const char* catalog,
                 unsigned char owner);
  virtual ~KyrGMErrorInfo();
  KyrGMErrorInfo(const KyrGMErrorInfo&) = delete;
  KyrGMErrorInfo& operator=(const KyrGMErrorInfo&) = delete;

  /// Whether the information is the topological kind (KyrGMTopErrorInfo); false here.
  virtual bool IsTopErrorInfo() const { return false; }
  /// Writes the fields to `stream` (layout in the class comment).
  virtual void Write(KyrOrxStream& stream);
  /// Reads the fields written by Write; raises the stream's errors on damaged data.
  virtual void Read(KyrOrxStream& stream);
  /// Compares this reference information with `result`: answers 0 when the result maps it,
  /// else the number of failures, each explained by a line on `out`. A null result is one
  /// failure; differing message identifiers or catalogues are one failure each.
  virtual int MapErrorInfo(const KyrGMErrorInfo* result, KyrOrxOutput& out) const;
  /// Writes one line "ErrorInfo : <class> <message identifier> (<catalogue>) Id = <number>".
  virtual void Dump(KyrOrxOutput& out) const;

  /// The class name of the error.
  const KyrUnicodeString& GetClassName() const { return className_; }
  /// The error number (0 when the error had none).
  int GetErrorNumber() const { return errorNumber_; }
  /// The message identifier and its catalogue.
  const std::string& GetMessageId() const { return messageId_; }
  const std::string& GetCatalog() const { return catalog_; }
  /// The ownership flag.
  unsigned char GetOwnership() const { return owner_; }

 private:
  KyrUnicodeString className_;
  int errorNumber_ = 0;
  std::string messageId_;
  std::string catalog_;
  unsigned char owner_ = 0;
};
