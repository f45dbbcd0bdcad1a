#pragma once

#include "KyrError.h"

/// Internal failure of a topological operator or tool: an error number with a message
/// identifier of a catalogue ("KyrTopologicalOperators" and the like).
class KyrTopOpIntError : public KyrInternalError {
 public:
  /// An error numbered `errorNumber` with the message identifier `messageId` of the catalogue
  /// `catalog` (null: empty).
  KyrTopOpIntError(int errorNumber, const char* messageId, const char* catalog);
  KYR_DECLARE_ERROR_CLASS();

  /// The error number given at construction.
  int GetErrorNumber() const { return errorNumber_; }

 private:
  int errorNumber_;
};
