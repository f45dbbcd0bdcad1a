#include "KyrSubdIntersectionVertex.h"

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
