/*
 * Keeps each parameter twice: in the base error's common list, and in the diagnostic or request
 * list that tells its role.
 */
#include "KyrTopObInError.h"

#include <utility>

KyrTopObInError::KyrTopObInError(const char* messageId, const char* catalog)
    : KyrInputError(messageId ? messageId : "", catalog ? catalog : "") {}

KyrTopObInError::KyrTopObInError(int errorNumber, const char* messageId, const char* catalog)
    : KyrInputError(messageId ? messageId : "", catalog ? catalog : ""),
      errorNumber_(errorNumber) {}

KYR_DEFINE_ERROR_CLASS(KyrTopObInError, KyrInputError)

void KyrTopObInError::AddDiagnosticParameter(std::string value) {
  // The base list is served first, because the move on the next step leaves value with unspecified
  // contents.
  AddParameter(value);
  diagnostic_.push_back(std::move(value));
}

void KyrTopObInError::AddRequestParameter(std::string value) {
  AddParameter(value);
  request_.push_back(std::move(value));
}
