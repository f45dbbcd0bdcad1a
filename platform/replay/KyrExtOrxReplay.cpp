/*
 * Keeps the recording and replaying switches, names the operator, and forwards questions about
 * libraries and operators to a stream factory obtained from CreateReplay. That factory is a
 * temporary object, released before each forwarding method returns.
 */
#include "KyrExtOrxReplay.h"

#include <cstring>

#include "KyrGeoFactory.h"
#include "KyrOrxOperator.h"
#include "KyrOrxPlatformInterfaces.h"

KyrExtOrxReplay::KyrExtOrxReplay() = default;

KyrExtOrxReplay::~KyrExtOrxReplay() {
  // Runs before the factory is deleted, so the operator is let go while its factory still exists.
  // Inside a destructor the virtual call reaches this class's Close, not an override in a derived
  // class.
  Close();
  if (factoryMadeForReplay_) delete factory_;
}

const KyrMetaClass* KyrExtOrxReplay::GetMetaObject() const {
  return KyrOrxPlatformMetaObject("KyrExtOrxReplay");
}

const char* KyrExtOrxReplay::GetShortName() { return "OrxReplay"; }

bool KyrExtOrxReplay::GetRecording() { return recording_; }

long KyrExtOrxReplay::SetRecording(bool on) {
  recording_ = on;
  return KYR_S_OK;
}

bool KyrExtOrxReplay::GetReplaying() { return replaying_; }

long KyrExtOrxReplay::SetReplaying(bool on) {
  replaying_ = on;
  return KYR_S_OK;
}

const char* KyrExtOrxReplay::GetOperatorString() {
  // The held operator's own identifier wins; the stored one serves only while there is no operator
  // or it has none.
  if (operator_ && operator_->GetOperatorId()) return operator_->GetOperatorId();
  return identifier_.empty() ? nullptr : identifier_.c_str();
}

// The base knows no library: it asks the stream factory that the object model makes, unless
// that factory is of this very class (which would ask again without end).
long KyrExtOrxReplay::GetSharedlibOfOperator(const char* identifier, char** library) {
  if (!library) return KYR_E_FAIL;
  *library = nullptr;
  if (!identifier) return KYR_E_FAIL;
  KyrExtOrxReplay* factory = CreateReplay();
  if (!factory) return KYR_E_FAIL;
  long status = KYR_E_FAIL;
  // Classes are compared by meta object address. When they match, the failure status set above is
  // what the caller gets.
  if (factory->GetMetaObject() != GetMetaObject())
    status = factory->GetSharedlibOfOperator(identifier, library);
  factory->Release();
  return status;
}

long KyrExtOrxReplay::GetAvailableOperators(KyrListValKyrString& identifiers) {
  KyrExtOrxReplay* factory = CreateReplay();
  if (!factory) return KYR_E_FAIL;
  long status = KYR_E_FAIL;
  // The same guard against endless recursion as in GetSharedlibOfOperator; on a match the list is
  // left as it came.
  if (factory->GetMetaObject() != GetMetaObject())
    status = factory->GetAvailableOperators(identifiers);
  factory->Release();
  return status;
}
