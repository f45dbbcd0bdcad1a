// What a model edge does with its subdivision edges as a whole at the end of their cleaning, and
// the marks it puts on its intersection edges (flattened faces, potential overlaps, signs).

#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdge.h"

namespace {

// Destroys `edge` and hands it to the global garbage collector.
void DestroyAndCollect(KyrSubdOccurence* edge) {
  edge->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(edge);
}

}  // namespace

void KyrVqEdge::EndCleaning() {
  if (subdEdges_.GetCount() == 0) {
    Release();
    return;
  }
  KyrSubdEdge* first = subdEdges_[0];
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
  const bool multi = first->GetMultiConfused() == KyrSubdBooleanTrue;
  KyrSubdArrayEdgeP doomed;
  RetrieveLeaderEdges(first, KyrSubdBooleanFalse, KyrSubdBooleanFalse, &doomed);
  if (multi) {
    KyrSubdArrayConfusedEdgeP confused;
    RetrieveMultiConfusedEdge(&confused);
    for (int i = 0; i < confused.GetCount(); ++i) {
      if (!confused[i]) KyrSubdBlockThrowInternalError(0x2000d);
      if (confused[i] != first) doomed.Add(confused[i]);
    }
  }
  for (int i = 0; i < doomed.GetCount(); ++i) {
    if (!doomed[i]) KyrSubdBlockThrowInternalError(0x2000d);
    DestroyAndCollect(doomed[i]);
  }
  if (first->IsEC() != KyrSubdBooleanTrue) DestroyAndCollect(first);
  Release();
}

void KyrVqEdge::DetectFlattenedConfusedFaces(KyrSubdBoolean mode) {
  KyrSubdArrayFaceP met;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->IsIE() != KyrSubdBooleanTrue) continue;
    KyrSubdArrayFaceP faces;
    static_cast<KyrSubdIntersectionEdge*>(edge)->CollectConfusedFaces(&faces);
    for (int f = 0; f < faces.GetCount(); ++f) {
      KyrSubdFace* face = faces[f];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      if (met.Find(face) >= 0)
        face->UpdateFlattened(static_cast<short>(mode));
      else
        met.Add(face);
    }
  }
}

// Two intersection edges of different model edges in one face, at least one of them not yet
// marked and one against the material of the face, may overlap when one is flattened onto the
// other, when they leave a common vertex tangentially, or, without common vertex, when their
// UV boxes meet: both are then marked for homogenisation, and so is the face.
void KyrVqEdge::DetectPotentialOverlap(KyrSubdArrayIntersectionEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdIntersectionEdge* a = (*edges)[i];
    if (!KyrSubdOccurence::IsLive(a)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFace* face = a->RetrieveContainerFace(nullptr);
    if (!face) continue;
    for (int j = i + 1; j < edges->GetCount(); ++j) {
      KyrSubdIntersectionEdge* b = (*edges)[j];
      if (!KyrSubdOccurence::IsLive(b)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdFace* theirs = b->RetrieveContainerFace(nullptr);
      if (!KyrSubdOccurence::IsLive(theirs)) KyrSubdBlockThrowInternalError(0x2000d);
      if (theirs != face) continue;
      if (a->GetHomogenize() != KyrSubdBooleanFalse && b->GetHomogenize() != KyrSubdBooleanFalse)
        continue;
      if (a->GetClass() == b->GetClass()) continue;
      if (a->RetrieveOriVsMaterial() != KyrSubdBooleanFalse &&
          b->RetrieveOriVsMaterial() != KyrSubdBooleanFalse)
        continue;
      bool overlap = false;
      const KyrSubdBoolean flattened = b->DetectLogicalFlatten(a);
      if (flattened == KyrSubdBooleanTrue) {
        overlap = true;
      } else if (flattened == KyrSubdBooleanFalse) {
        const KyrSubdBoolean tangent =
            a->IsTangentTo(b, KyrSubdBooleanFalse, KyrSubdBooleanTrue, nullptr);
        if (tangent == KyrSubdBooleanTrue) {
          overlap = true;
        } else if (tangent == 0) {
          KyrSubdBoundingBoxUV* mine = a->GetBoxUV();
          KyrSubdBoundingBoxUV* their = b->GetBoxUV();
          if (!mine || !their) KyrSubdBlockThrowInternalError(0x2000d);
          overlap = mine->IsIntersecting(their) == KyrSubdBooleanTrue;
        }
      } else {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
      if (!overlap) continue;
      a->SetHomogenize(KyrSubdBooleanTrue);
      b->SetHomogenize(KyrSubdBooleanTrue);
      face->SetHomogenizeMark(KyrSubdBooleanTrue);
    }
  }
}

void KyrVqEdge::DegenerateSigns() {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->IsIE() != KyrSubdBooleanTrue) continue;
    static_cast<KyrSubdIntersectionEdge*>(edge)->SetSidePositions(4, 4, 4, 4);
  }
}
