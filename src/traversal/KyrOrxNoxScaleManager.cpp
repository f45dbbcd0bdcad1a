/*
 * Manages the scaling of a model between a source factory and a scaled one, under a mode read from
 * the environment. A creation hook can supply another manager in place of the default. The factory
 * must be set before ApplyScale, which returns at once when the mode is 0. Lookups prefer the
 * scaled factory when there is one.
 */
#include "KyrOrxNoxScaleManager.h"

#include <cstring>

#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxFatal.h"
#include "KyrOrxObject.h"
#include "KyrOrxScaleValue.h"
#include "KyrTransfoManager.h"

namespace {
// Holding the hook in a function makes it usable from initialisers of other files, whatever their
// order.
KyrOrxNoxScaleManagerHooks::Creation& CreationHook() {
  static KyrOrxNoxScaleManagerHooks::Creation creation = nullptr;
  return creation;
}

// An unset variable gives 0x01, the same as "Scaling", while an unknown word gives 0, the same as
// scaling not activated.
int ComputeMode() {
  if (!IsOrxScaleValue_Activated()) return 0;
  const char* mode = KyrGetEnv("OrxScaleMode");
  if (!mode) return 0x01;
  if (std::strcmp(mode, "Import") == 0) return 0x21;
  if (std::strcmp(mode, "ImportAndShift") == 0) return 0x121;
  if (std::strcmp(mode, "Rotation") == 0) return 0x11;
  if (std::strcmp(mode, "Scaling") == 0) return 0x01;
  return 0;
}
}  // namespace

void KyrOrxNoxScaleManagerHooks::SetCreation(Creation creation) { CreationHook() = creation; }

KyrOrxNoxScaleManager* KyrCreateNoxScaleManager() {
  if (KyrOrxNoxScaleManagerHooks::Creation creation = CreationHook()) return creation();
  return new KyrOrxNoxScaleManager();
}

int ReadKyrOrxNoxScaleManagerMode() {
  // The mode is computed once, so changing the variable after the first call has no effect.
  static const int mode = ComputeMode();
  return mode;
}

KyrOrxNoxScaleManager::KyrOrxNoxScaleManager() = default;

// Only the transformation manager is owned; the two factories are left alone.
KyrOrxNoxScaleManager::~KyrOrxNoxScaleManager() { delete transfoManager_; }

void KyrOrxNoxScaleManager::SetFactory(KyrGeoFactory* factory) { factory_ = factory; }

KyrTransfoManager* KyrOrxNoxScaleManager::GetTransfoManager() const { return transfoManager_; }

int KyrOrxNoxScaleManager::GetMathTransformation(KyrMathTransformation& transformation) const {
  transformation = transformation_;
  return 0;
}

// Without a mode word nothing is scaled; the transformation of an active scenario (a new
// factory in the target category, the objects moved into it, their tags and the declarative
// representation carried across) needs the scenario scaling facility of the platform.
int KyrOrxNoxScaleManager::ApplyScale(KyrError*& error) {
  error = nullptr;
  if (!factory_) KyrOrxFatalError("AssertionFailed:NULL != _Factory");
  if (ReadKyrOrxNoxScaleManagerMode() == 0) return 0;
  KYR_NOT_YET_BUILT("KyrOrxNoxScaleManager::ApplyScale");
}

KyrGeoFactory* KyrOrxNoxScaleManager::GetScaledFactory() const { return scaledFactory_; }

double KyrOrxNoxScaleManager::GetScaleRatio() const { return scaleRatio_; }

KyrOrxObject* KyrOrxNoxScaleManager::FindObjectFromTag(int tag) const {
  if (tag < 1) return nullptr;
  // A tag missing from the scaled factory falls back to the source factory, so the answer may come
  // from either.
  if (scaledFactory_)
    if (KyrOrxObject* found = scaledFactory_->FindObjectFromTag(tag)) return found;
  return factory_ ? factory_->FindObjectFromTag(tag) : nullptr;
}

KyrIOrxObject* KyrOrxNoxScaleManager::ReadImage(KyrIOrxObject* object) const {
  if (!object) return nullptr;
  if (transfoManager_ && object->IsImplementationOfType(1))
    KYR_NOT_YET_BUILT("KyrOrxNoxScaleManager::ReadImage");
  // The image is the object with the same persistent tag in the scaled factory. If none has it the
  // answer is null, whereas without a scaled factory the object is its own image.
  if (scaledFactory_) {
    KyrOrxObject* impl = object->GetBoundImplementation();
    KyrOrxObject* image =
        impl ? scaledFactory_->FindObjectFromTag(impl->GetPersistentTag()) : nullptr;
    return image ? image->GetInterface() : nullptr;
  }
  return object;
}
