/*
 * Answers the engine's type, naming and state queries for the occurrence that stands for a model
 * face, mostly with constants. Only the modifiable state depends on the linked model face, and
 * isolation clears the located domains before the base class does its part.
 */
#include "KyrSubdFaceSurface.h"

#include <cstdio>

#include "KyrSubdInternalError.h"
#include "KyrVqFace.h"

KYR_SUBD_DEFINE_POOL(KyrSubdFaceSurface);

KyrSubdFaceSurface::KyrSubdFaceSurface() = default;

KyrSubdFaceSurface::KyrSubdFaceSurface(KyrSurface* surface) { _SupportSurface = surface; }

KyrSubdFaceSurface::~KyrSubdFaceSurface() = default;

std::size_t KyrSubdFaceSurface::GetStaticMemoryBytes() const { return sizeof(KyrSubdFaceSurface); }

uint32_t KyrSubdFaceSurface::GetSubdType() const { return kFaceSurfaceType; }

const char* KyrSubdFaceSurface::IsA() const { return "KyrSubdFaceSurface"; }

// There is no length check: the longer name needs 16 bytes with its terminator. A value other than
// TRUE, unset included, selects it.
void KyrSubdFaceSurface::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "FS" : "SubdFaceSurface");
}

int KyrSubdFaceSurface::GetOrxSubdType() const { return 687; }

KyrVqCell* KyrSubdFaceSurface::RetrieveClass() { return _Class; }

KyrSubdBoolean KyrSubdFaceSurface::IsHiddenOccurence() { return KyrSubdBooleanFalse; }

KyrSubdBoolean KyrSubdFaceSurface::IsFS() const { return KyrSubdBooleanTrue; }

KyrSubdFaceSurface* KyrSubdFaceSurface::CastToFaceSurface() { return this; }

KyrSubdBoolean KyrSubdFaceSurface::IsModifiable() {
  if (!_Class) KyrSubdBlockThrowInternalError(0x2000c);
  return _Class->IsFrozen() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdFaceSurface::MustBeLogged() { return KyrSubdBooleanTrue; }

void KyrSubdFaceSurface::Isolate() {
  _FaceDomains.SubdIsolate(0);
  KyrSubdBoundingFace::Isolate();
}
