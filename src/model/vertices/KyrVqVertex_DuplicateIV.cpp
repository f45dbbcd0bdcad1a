// The copy of a vertex's intersection vertices onto a new vertex, for the ones that lie on the
// border of one face: a run of wire edges merged into a new edge of that face starts or ends on
// the new vertex, which must keep the intersection vertices of the old one on that face.

#include "KyrSubdBoundingFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqVertex.h"
#include "KyrVqVertex_SubdWalk.h"

using KyrVqVertexSubdWalk::Occurrence;

void KyrVqVertex::DuplicateIVOnReference(KyrSubdFace* face, KyrVqVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  // The copies join `vertex`'s occurrences, which may be these: walk the originals only.
  const int count = subdVertices_.GetCount();
  for (int i = 0; i < count && i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv) continue;
    if (!KyrSubdOccurence::IsLive(iv)) KyrSubdBlockThrowInternalError();
    const int dimension = iv->GetContainerDimension();
    if (dimension == 2) continue;
    if (dimension != 0 && dimension != 1) KyrSubdBlockThrowInternalError();
    if (iv->HasConfusionLimit() == KyrSubdBooleanTrue) continue;
    KyrSubdFace* lyingOn = iv->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(lyingOn)) KyrSubdBlockThrowInternalError();
    if (lyingOn == face) iv->DuplicateOnReference(vertex);
  }
}
