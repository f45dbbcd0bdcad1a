#include "KyrSubdVertex.h"

KyrSubdVertex::KyrSubdVertex() = default;

KyrSubdVertex::~KyrSubdVertex() = default;

uint32_t KyrSubdVertex::GetSubdType() const { return kVertexType; }

const char* KyrSubdVertex::IsA() const { return "KyrSubdVertex"; }
