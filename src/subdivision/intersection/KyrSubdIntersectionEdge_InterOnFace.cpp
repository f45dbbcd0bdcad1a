// The counterpart of an intersection edge on a given container: the twin, or an edge reached
// from it.

#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdge.h"

KyrSubdIntersectionEdge* KyrSubdIntersectionEdge::GetInterOnFace(KyrSubdOccurence* container,
                                                                 KyrSubdBoolean mode) {
  KyrSubdIntersectionEdge* twin = _Inter;
  if (!twin) return nullptr;
  KyrSubdOccurence* checked = twin;
  if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
  if (!container || twin->GetContainer() == container) return twin;
  if (mode != KyrSubdBooleanTrue) return nullptr;

  // The faces of the twin's limits (confused faces) lying on the container.
  KyrSubdArrayFaceP faces(4);
  twin->CollectConfusedFaces(&faces);
  for (int i = 0; i < faces.GetCount(); ++i)
    if (faces[i] && faces[i]->GetContainer() == container) return twin;

  // Another intersection edge of the twin's model edge on the container.
  auto* model = dynamic_cast<KyrVqEdge*>(twin->GetClass());
  if (!model) return nullptr;
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* inter = occurrence->CastToIntersectionEdge();
    if (!inter || inter == this || inter == twin) continue;
    KyrSubdOccurence* live = inter;
    if (IsLive(live) && inter->GetContainer() == container) return inter;
  }
  return nullptr;
}
