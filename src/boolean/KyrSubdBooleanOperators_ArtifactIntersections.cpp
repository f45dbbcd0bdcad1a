// The artefact intersection edges of a compatible operation: dangling pieces of intersection
// curves and walls that the fusion would create between volumes, found among the occurrences of
// a topology intersection and removed with the engine objects that only they held.

#include "KyrAdaptiveHashTable.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrVqEdge.h"

// Works in two passes: the live intersection edges that look like artefacts are gathered, then
// those that share a model edge are dropped and the rest go to CheckCompatibleArtefacts. The
// parameters and their configuration are required, while a null `edges` means nothing to do.
void KyrSubdBooleanOperators::RemoveArtifactIntersections(KyrSubdParameters* parameters,
                                                          KyrSubdArrayOccurenceP* edges) {
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  if (!edges) return;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");

  KyrSubdArrayEdgeP candidates(4);
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*edges)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    // A null entry is an internal error, but a dead occurrence is simply passed over.
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge();
    if (!edge) continue;
    // This test applies at every level; the compatibility test below adds to it from its version
    // level on.
    bool artefact = IsConfusedDanglingIntersectionEdge(edge);
    if (!artefact && level >= KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection) {
      artefact = IsCompatibleArtifact(edge) != 0;
      KyrSubdIntersectionEdge* partner = edge->GetInter();
      // The partner is asked only when the edge itself is not an artefact. Even then it is the
      // edge, not its partner, that becomes the candidate.
      if (!artefact && partner) artefact = IsCompatibleArtifact(partner) != 0;
    }
    if (artefact) candidates.Add(edge);
  }
  if (candidates.GetCount() == 0) return;
  RemoveArtifactCandidatesSharingEdge(candidates);
  // The filter may have emptied the array, hence the second count.
  if (candidates.GetCount() > 0) CheckCompatibleArtefacts(configuration, &candidates, edges);
}

// Keeps the candidates that are alone on their model edge. With candidates on the model edges E1,
// E2 and E1, `twice` holds E1, both of its candidates leave and the one on E2 stays.
void KyrSubdBooleanOperators::RemoveArtifactCandidatesSharingEdge(KyrSubdArrayEdgeP& edges) {
  KyrAdaptiveHashTable seen;
  KyrAdaptiveHashTable twice;
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* key = edge->GetVqEdge();
    if (seen.Locate(key))
      twice.Insert(key);
    else
      seen.Insert(key);
  }
  if (twice.Size() == 0) return;
  // The edges to drop are collected first and removed afterwards, so the removal does not shift
  // the indices of the loop that looks for them.
  KyrSubdArrayEdgeP shared(4);
  for (int i = 0; i < edges.GetCount(); ++i)
    if (twice.Locate(edges[i]->GetVqEdge())) shared.Add(edges[i]);
  for (int i = 0; i < shared.GetCount(); ++i) edges.Remove(shared[i]);
}

unsigned char KyrSubdBooleanOperators::IsCompatibleArtifact(KyrSubdEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::IsCompatibleArtifact");
}
