#include "KyrSubdBoundingFace.h"

KyrSubdBoundingFace::KyrSubdBoundingFace() = default;

KyrSubdBoundingFace::~KyrSubdBoundingFace() = default;

uint32_t KyrSubdBoundingFace::GetSubdType() const { return kBoundingFaceType; }

const char* KyrSubdBoundingFace::IsA() const { return "KyrSubdBoundingFace"; }

void KyrSubdBoundingFace::RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) {
  first = _LeftShell;
  second = _RightShell;
}
