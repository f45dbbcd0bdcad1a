// The wires built from the chains of a scar completion.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"

// Mode FALSE builds nothing: the model edge of each edge of the chains takes the edge's
// vertices again and the edge its macro points, so that the edges' model topology matches the
// chains that the scar completion made.
void KyrSubdBuildProjectedWires(KyrVqBody* body, KyrSubdBoolean mode, KyrSubdBoolean orientation,
                                KyrSubdArrayArrayEdgePP* chains, KyrSubdArrayOccurenceP*) {
  if (mode == KyrSubdBooleanTrue) {
    (void)body;
    KYR_NOT_YET_BUILT("KyrSubdBuildProjectedWires (the wires of mode TRUE)");
  }
  if (mode != KyrSubdBooleanFalse || orientation != KyrSubdBooleanFalse || !chains)
    KyrSubdBlockThrowInternalError();
  for (int i = 0; i < chains->GetCount(); ++i) {
    KyrSubdArrayEdgeP* chain = (*chains)[i];
    if (!chain) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", 4274);
    for (int j = 0; j < chain->GetCount(); ++j) {
      KyrSubdEdge* edge = (*chain)[j];
      if (!edge) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", 4276);
      KyrVqEdge* model = edge->ComputeAdequatEdge();
      if (!model) KyrSubdBlockThrowInternalError();
      edge->ComputeAdequatVertices();
      model->UpdateRefToVertices(edge);
      edge->UpdateMacroPoints();
    }
  }
}
