/*
 * Walks from a bounding vertex to a face, once through its twin intersection vertex and once
 * through its class; a missing link ends the walk with null or false, not with an error.
 */
#include "KyrSubdCutOnFace.h"

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"

KyrSubdFace* KyrSubdFaceOfCut(KyrSubdBoundingVertex* v) {
  KyrSubdIntersectionVertex* cut = v ? v->GetTwinInter() : nullptr;
  KyrSubdOccurence* container = cut ? cut->ReturnContainer() : nullptr;
  if (!container || container->IsFace() != KyrSubdBooleanTrue) return nullptr;
  // The downcast relies on the IsFace test just above.
  auto* face = static_cast<KyrSubdFace*>(container);
  return face->CastToBoundingFace() ? face : nullptr;
}

bool KyrSubdVertexLiesIn(KyrSubdBoundingVertex* v, KyrSubdFace* face) {
  KyrVqCell* cell = v ? v->GetClass() : nullptr;
  KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
  return vertex && vertex->RetrieveIn(face) != nullptr;
}
