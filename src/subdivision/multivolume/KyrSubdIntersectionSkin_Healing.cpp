// What the interior healer asks of the skins of a disconnected healed shell: the drop of the
// skin of a confused partner face, the marks across the scar, the cleaning of twins shared with
// neighbouring scars and the removal test.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

// Acts on a skin through its scar edges and faces, and reaches other skins from there. A confused
// face leads to the partner's skin, an adjacent edge on a given shell leads to the skin across the
// scar, and a shared model edge leads to the other scars that lie on it. A missing partner,
// neighbour or model edge is passed over, while a null scar edge or a dead skin where a live one
// is required raises an internal error.
int KyrSubdIntersectionSkin::RemoveConfusedSkin() {
  if (_SharedFaces.GetCount() != 1) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* face = _SharedFaces[0];
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSubdFace* confused = face->GetConfusedFace();
  KyrSubdBoundingFace* partner = confused ? confused->CastToBoundingFace() : nullptr;
  // The answer 0 means that nothing was removed; it cannot be mistaken for a removal, which
  // returns 1 or -1.
  if (!partner || !IsLive(partner)) return 0;
  KyrSubdIntersectionSkin* other = partner->GetShared();
  if (!IsLive(other) || other->GetSharings().GetCount() != 1 || !other->GetSharings()[0] ||
      !other->GetSharings()[0]->GetOwner())
    KyrSubdBlockThrowInternalError();
  // The relative orientation is read, and must be determined, before the partner goes.
  const int product = face->GetOriVsClass() * partner->GetOriVsClass() * face->GetOriVsShared() *
                      partner->GetOriVsShared();
  // One undetermined orientation of 0 makes the whole product 0, so the call stops here with the
  // partner still untouched.
  if (product != 1 && product != -1) KyrSubdBlockThrowInternalError();
  other->TakeOffScars();
  other->RemoveSingleComponent();
  other->RemoveAfterHealing();
  KyrSubdOccurence* collected = other;
  AddInGlobalGarbageCollectorOrDelete(collected);
  // Orientations 1, 1, -1 and 1 have the product -1 and return 1; four times 1 returns -1.
  return -product;
}

// The flattened mark goes on the skins and the simplify mark on both edges of each pair. A scar
// edge with no adjacent edge on the given shell gets no mark, and neither does anything beyond it.
void KyrSubdIntersectionSkin::MarkWithNeighbours(KyrVqShell* shell) {
  SetFlattened(KyrSubdBooleanTrue);
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = _Scar[i];
    if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* across = curve->GetAdjacentEdge(shell, 1);
    if (!across) continue;
    KyrSubdIntersectionSkin* skin = across->RetrieveShared();
    if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
    skin->SetFlattened(KyrSubdBooleanTrue);
    curve->SetToSimplify(KyrSubdBooleanTrue);
    across->SetToSimplify(KyrSubdBooleanTrue);
  }
}

void KyrSubdIntersectionSkin::CleanNeighbourScarTwins() {
  if (_Scar.GetCount() == 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = _Scar[i];
    if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* model = curve->GetVqEdge();
    if (!model) continue;
    for (int k = 0; k < model->GetSubdEdgesCount(); ++k) {
      KyrSubdEdge* edge = model->GetSubdEdges()[k];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdEdgeCurve* neighbour = edge->CastToEdgeCurve();
      // Only edge curves that are themselves on a scar matter; other occurrences of the model edge
      // keep their twins.
      if (!neighbour || neighbour->GetScarCount() == 0) continue;
      KyrSubdIntersectionSkin* skin = neighbour->RetrieveShared();
      // This skin's own scar edges are among the occurrences of the model edge, so they are left
      // out here.
      if (!skin || skin == this) continue;
      edge->CleanTwin(KyrSubdBooleanFalse);
      edge->CleanBoundaryClassTwin(nullptr);
    }
  }
}

int KyrSubdIntersectionSkin::IsToRemoveAfterHealing(int) {
  // The test is against false, so any other value of the flag gives -1, not just true.
  if (_HasFreeEdges != KyrSubdBooleanFalse) return -1;
  KYR_NOT_YET_BUILT(
      "KyrSubdIntersectionSkin::IsToRemoveAfterHealing (count of the faces meeting at the scar "
      "edges and the ray test against their shells)");
}
