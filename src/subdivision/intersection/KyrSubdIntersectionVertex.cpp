#include "KyrSubdIntersectionVertex.h"

#include "KyrNotYetBuilt.h"

KYR_SUBD_DEFINE_POOL(KyrSubdIntersectionVertex)

namespace {
constexpr int kOrxSubdType = 666;
}  // namespace

KyrSubdIntersectionVertex::KyrSubdIntersectionVertex() = default;

KyrSubdIntersectionVertex::~KyrSubdIntersectionVertex() = default;

uint32_t KyrSubdIntersectionVertex::GetSubdType() const { return kIntersectionVertexType; }

const char* KyrSubdIntersectionVertex::IsA() const { return "KyrSubdIntersectionVertex"; }

int KyrSubdIntersectionVertex::GetOrxSubdType() const { return kOrxSubdType; }

KyrSubdBoolean KyrSubdIntersectionVertex::IsIV() const { return KyrSubdBooleanTrue; }

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::CastToIntersectionVertex() { return this; }

KyrSubdVertex* KyrSubdIntersectionVertex::GetTwin() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::GetTwin");
}

void KyrSubdIntersectionVertex::SetTwin(KyrSubdVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::SetTwin");
}

KyrSubdOccurence* KyrSubdIntersectionVertex::GetSupportOccurence() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::GetSupportOccurence");
}

KyrSubdStatus KyrSubdIntersectionVertex::MoveOn(KyrSubdOccurence*, int, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MoveOn");
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertexGetInter(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::GetInter");
}

KyrSubdBoundingVertex* KyrSubdIntersectionVertexGetBoundingVertex(KyrSubdIntersectionVertex*, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::GetBoundingVertex");
}

void KyrSubdIntersectionVertexSetBoundingVertex(KyrSubdIntersectionVertex*, int,
                                                KyrSubdBoundingVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::SetBoundingVertex");
}

int KyrSubdVertexGetBeforePosition(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdVertexGetBeforePosition");
}

int KyrSubdVertexGetAfterPosition(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdVertexGetAfterPosition");
}

KyrSubdBoolean KyrSubdVertexHasConfusionLimit(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdVertexHasConfusionLimit");
}

KyrSubdBoolean KyrSubdIntersectionVertexIsFree(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::IsFree");
}

KyrSubdBoolean KyrSubdIntersectionVertexGetMultiConfused(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::GetMultiConfused");
}
