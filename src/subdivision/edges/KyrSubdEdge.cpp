#include "KyrSubdEdge.h"

KyrSubdEdge::KyrSubdEdge() = default;

KyrSubdEdge::~KyrSubdEdge() = default;

uint32_t KyrSubdEdge::GetSubdType() const { return kEdgeType; }

const char* KyrSubdEdge::IsA() const { return "KyrSubdEdge"; }

KyrSubdEdge* KyrSubdEdge::CastToEdge() { return this; }
