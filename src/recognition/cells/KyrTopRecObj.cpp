#include "KyrTopRecObj.h"

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrTopOpIntError.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
// The process-wide serial counter of recognition objects and propagators.
unsigned serialCounter = 0;
}  // namespace

KyrTopRecObj::KyrTopRecObj(KyrTopRecContainer* container, unsigned kind)
    : tag_(++serialCounter), container_(container), kind_(kind) {
  if (!container) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  context_ = container->GetContext();
  if (!context_) KyrOrxnull(__FILE__, __LINE__);
  body_ = container->GetBody();
  factory_ = container->GetGeoFactory();
  configuration_ = container->GetConfiguration();
  level_ = context_ ? context_->GetLevel() : 0;
}

KyrTopRecObj::~KyrTopRecObj() = default;

void KyrTopRecObj::Raise(const char* message, int code) {
  KYR_THROW(KyrTopOpIntError(code, message, kCatalog));
}
void KyrTopRecObj::ThrowInvalidInput() { Raise("TopOpIntInvalidInput", 51); }
void KyrTopRecObj::ThrowBadTopology() { Raise("TopOpIntBadTopology", 15); }

void KyrTopRecObj::RaiseInvalidInput() const {
  NoteError();
  ThrowInvalidInput();
}

void KyrTopRecObj::RaiseBadTopology() const {
  NoteError();
  ThrowBadTopology();
}

int KyrTopRecObj::GetDumpLevel() const { return container_ ? container_->GetDumpLevel() : 0; }
double KyrTopRecObj::GetResolution() const {
  return container_ ? container_->GetResolution() : 0.0;
}
double KyrTopRecObj::GetInternalTol() const {
  return container_ ? container_->GetInternalTol() : 0.0;
}
double KyrTopRecObj::GetAngularTol() const {
  return container_ ? container_->GetAngularTol() : 0.0;
}
double KyrTopRecObj::GetRecognizerLinearTol() const {
  return container_ ? container_->GetRecognizerLinearTol() : 0.0;
}
double KyrTopRecObj::GetRecognizerAngularTol() const {
  return container_ ? container_->GetRecognizerAngularTol() : 0.0;
}
bool KyrTopRecObj::HasRecognizerContext() const {
  return container_ && container_->HasRecognizerContext();
}
KyrShell* KyrTopRecObj::GetShell() const { return container_ ? container_->GetShell() : nullptr; }

void KyrTopRecObj::ReportError(KyrTopOpInError* error) const {
  if (!container_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  container_->ReportError(error);
}

bool KyrTopRecObj::IsNonManifoldMode() const {
  return context_ && context_->GetNMFMode() == 1;
}
