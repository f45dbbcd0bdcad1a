// The domains without interior of an engine face: loops whose edges run both ways and vertices
// in face, which the decomposition of a face places into the new face that surrounds them.

#include "KyrLocation.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqLoop.h"

void KyrSubdFace::AddInnerDomain(KyrVqLoop* loop) {
  if (!loop) KyrSubdBlockThrowInternalError();
  AddFullLoop(loop);
}

void KyrSubdFace::InsertInnerDomain(KyrVqDomain* domain) {
  if (!domain) KyrSubdBlockThrowInternalError();
  _FaceDomains.Add(domain, KyrLocationFull, 0);
}
