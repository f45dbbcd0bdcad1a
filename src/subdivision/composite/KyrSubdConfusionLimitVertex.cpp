#include "KyrSubdConfusionLimitVertex.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxPool.h"

KYR_SUBD_DEFINE_POOL(KyrSubdConfusionLimitVertex)

namespace {
constexpr int kOrxSubdType = 667;
}  // namespace

KyrSubdConfusionLimitVertex::KyrSubdConfusionLimitVertex() = default;

KyrSubdConfusionLimitVertex::~KyrSubdConfusionLimitVertex() { _Limit = nullptr; }

uint32_t KyrSubdConfusionLimitVertex::GetSubdType() const { return kConfusionLimitVertexType; }

const char* KyrSubdConfusionLimitVertex::IsA() const { return "KyrSubdConfusionLimitVertex"; }

int KyrSubdConfusionLimitVertex::GetOrxSubdType() const { return kOrxSubdType; }

KyrSubdBoolean KyrSubdConfusionLimitVertex::IsHiddenOccurence() { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdConfusionLimitVertex::IsBV() const { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdConfusionLimitVertex::IsCLV() const { return KyrSubdBooleanTrue; }

KyrSubdConfusionLimitVertex* KyrSubdConfusionLimitVertex::CastToCLV() { return this; }

void KyrSubdConfusionLimitVertex::GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean,
                                                KyrSubdArrayBoolean*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusionLimitVertex::GetBoundaries");
}
