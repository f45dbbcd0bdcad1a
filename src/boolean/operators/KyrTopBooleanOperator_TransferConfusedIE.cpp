// Transfer of an intersection edge's confusion from an edge's occurrence in one face to its
// occurrence in another face.

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

// Looks through the occurrences of the edge for the one in face1 that is confused with a live
// intersection edge, then moves that link to the occurrence of the same edge in face2. The faces
// are matched by the identity of their subdivision occurrences, so both must be live beforehand.
void KyrTopBooleanOperator::TransferConfusedIEFromFace(KyrEdge* edge, KyrFace* face1,
                                                       KyrFace* face2) {
  if (!edge || !face1 || !face2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrVqFace* vqFace1 = KyrOrxTopologyImpl::GetImplementVqFace(face1);
  KyrVqFace* vqFace2 = KyrOrxTopologyImpl::GetImplementVqFace(face2);
  if (!vqEdge || !vqFace1 || !vqFace2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdOccurence* g1 = vqFace1->GetSubdFace();
  KyrSubdOccurence* g2 = vqFace2->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(g1) || !KyrSubdOccurence::IsLive(g2))
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
  if (occurrences.GetCount() < 1) KyrSubdBlockThrowInternalError(0x2000d);

  KyrSubdEdge* intersection = nullptr;
  KyrSubdEdge* o1 = nullptr;
  KyrSubdEdge* o2 = nullptr;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
    if (!curve) continue;
    KyrSubdOccurence* face = curve->RetrieveFace();
    // This test comes first, so when both faces share one subdivision face the second branch is
    // never reached and o2 stays null.
    if (face && face == g1) {
      KyrSubdEdge* confused = curve->GetConfusedEdge();
      if (KyrSubdOccurence::IsLive(confused) && confused->CastToIntersectionEdge()) {
        // One edge occurrence in a face carries at most one live intersection edge.
        if (KyrSubdOccurence::IsLive(intersection)) KyrSubdBlockThrowInternalError(0x2000d);
        intersection = confused;
        o1 = occurrence;
      }
    } else if (face && face == g2) {
      // There is no test for a second match here: if several occurrences lie in the second face,
      // the last one is kept.
      o2 = occurrence;
    }
  }
  // Finding no intersection edge to move is a normal outcome, not an error, and leaves both
  // occurrences as they were.
  if (!KyrSubdOccurence::IsLive(intersection)) return;
  // Every check before any link changes.
  if (!KyrSubdOccurence::IsLive(o1) || !KyrSubdOccurence::IsLive(o2) ||
      o1->GetConfusedEdge() != intersection || o2->GetConfusedEdge())
    KyrSubdBlockThrowInternalError(0x2000d);

  o1->UnlinkConfusedEdge();
  const KyrSubdBoolean a = o2->GetOriVsClass();
  const KyrSubdBoolean b = intersection->GetOriVsClass();
  // The orientation of the new link is worked out afresh from the two orientations against their
  // class: True and True or False and False give True, True and False give False, and one Unset
  // makes the result Unset.
  const KyrSubdBoolean relative = (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset)
                                      ? KyrSubdBooleanUnset
                                      : (a == b ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  o2->LinkConfusedEdge(intersection, relative);
}
