#pragma once

#include <string>
#include <vector>

#include "KyrError.h"

/// An input error of the topology model: a message identifier of a catalogue, with two lists of
/// string parameters, the diagnostic parameters (what was found wrong) and the request
/// parameters (what was asked). Every parameter is also appended, in the order in which it is
/// added, to the error's plain parameter list (GetParameters), which the error's text shows.
class KyrTopObInError : public KyrInputError {
 public:
  /// An error with the message identifier `messageId` of the catalogue `catalog` (null: empty).
  KyrTopObInError(const char* messageId, const char* catalog);
  /// The same with the error number `errorNumber` (5 for mixed polyhedral and exact inputs...).
  KyrTopObInError(int errorNumber, const char* messageId, const char* catalog);
  KYR_DECLARE_ERROR_CLASS();

  /// Appends `value` to the diagnostic parameters.
  void AddDiagnosticParameter(std::string value);
  /// Appends `value` to the request parameters.
  void AddRequestParameter(std::string value);
  /// The error number, 0 unless given at construction.
  int GetErrorNumber() const { return errorNumber_; }
  /// The diagnostic parameters, in order.
  const std::vector<std::string>& GetDiagnosticParameters() const { return diagnostic_; }
  /// The request parameters, in order.
  const std::vector<std::string>& GetRequestParameters() const { return request_; }

 private:
  int errorNumber_ = 0;
  std::vector<std::string> diagnostic_;
  std::vector<std::string> request_;
};
