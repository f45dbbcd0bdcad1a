#include "KyrSubdFace.h"

KyrSubdFace::KyrSubdFace() = default;

KyrSubdFace::~KyrSubdFace() = default;

uint32_t KyrSubdFace::GetSubdType() const { return kFaceType; }

const char* KyrSubdFace::IsA() const { return "KyrSubdFace"; }

KyrSubdBoolean KyrSubdFace::IsFace() const { return KyrSubdBooleanTrue; }
