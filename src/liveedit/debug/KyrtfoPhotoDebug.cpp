#include "KyrtfoPhotoDebug.h"

#include "KyrOrxFunctionRegistry.h"

KYR_DEFINE_POOL(KyrtfoPhotoDebug, kyrorxPoolTEMP, 2)

KyrtfoPhotoDebug::~KyrtfoPhotoDebug() = default;

namespace {
// The maker of the photo library, kept once found.
KyrCreatetfoPhotoDebugFunction gMaker = nullptr;
}  // namespace

KyrtfoPhotoDebug* KyrCreatetfoPhotoDebug(KyrGeoFactory* factory) {
  if (!gMaker)
    gMaker = reinterpret_cast<KyrCreatetfoPhotoDebugFunction>(
        KyrOrxFunctionRegistry::Find(kKyrtfoPhotoDebugLibrary, kKyrtfoPhotoDebugMaker));
  return gMaker ? gMaker(factory) : nullptr;
}

void KyrtfoPhotoDebugHooks::ForgetMaker() { gMaker = nullptr; }
