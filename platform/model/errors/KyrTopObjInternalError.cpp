/*
 * Builds the model's coded internal errors and lets the "not provided" one pass through handlers
 * that absorb others. KyrNotYetBuiltThrow raises it with kNotProvided, the code that IsNotYetBuilt
 * tests and RethrowIfNotYetBuilt lets out.
 */
#include "KyrTopObjInternalError.h"

#include <exception>

#include "KyrNotYetBuilt.h"
#include "KyrTopObjMessageId.h"

KyrTopObjInternalError::KyrTopObjInternalError(int code)
    : KyrInternalError(KyrTopObjMessageId("TopObjInternalError", code), "KyrTopologicalObjects"),
      code_(code) {}

KyrTopObjInternalError::KyrTopObjInternalError(int code, const char* member, const char* className)
    : KyrTopObjInternalError(code) {
  // A null name becomes an empty text, so the class name is still the second parameter.
  AddParameter(member ? member : "");
  AddParameter(className ? className : "");
}

KYR_DEFINE_ERROR_CLASS(KyrTopObjInternalError, KyrInternalError)

bool KyrTopObjInternalError::IsNotYetBuilt(const KyrError& error) {
  const auto* internal = dynamic_cast<const KyrTopObjInternalError*>(&error);
  return internal && internal->GetCode() == kNotProvided;
}

void KyrTopObjInternalError::RethrowIfNotYetBuilt() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return;
  // Throwing the current exception again is how its type is found, even when the caller is in
  // `catch (...)`.
  try {
    std::rethrow_exception(current);
  } catch (const KyrError& error) {
    // A bare throw keeps the exception's derived class, which throwing `error` would slice to
    // KyrError.
    if (IsNotYetBuilt(error)) throw;
  } catch (...) {
  }
}

void KyrNotYetBuiltThrow(const char* member, const char* file, int line) {
  KyrNotYetBuiltCount(member);
  KyrTopObjInternalError error(KyrTopObjInternalError::kNotProvided);
  error.AddParameter(member ? member : "");
  KyrThrow(error, file, line);
}
