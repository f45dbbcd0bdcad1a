/*
 * Two helpers for occurrences that lie on other topology. One tests whether the topology an
 * occurrence lies on is absent or being removed. The other, used when lying-on links are to be
 * relinked, goes through a new vertex's subdivision vertices and links those bounding a suitable
 * edge to the source vertex.
 */
#include "KyrVqSubdTools.h"

#include <vector>

#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdTypes.h"
#include "KyrSubdVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

// Answers -1 for null, 0 when the occurrence lies on nothing or on topology that stays, and 1 when
// that topology can't be found or is being removed.
int KyrSubdOccurenceTestCellFlag(KyrSubdOccurence* occurrence) {
  if (!occurrence) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  if (occurrence->IsLyingOn() != KyrSubdBooleanTrue) return 0;
  KyrVqTopology* lyingOn = occurrence->RetrieveVqLyingOn();
  // An IE edge with no topology of its own may still reach one through its confused edge, which is
  // consulted only when it is a CE.
  if (!lyingOn && occurrence->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdEdge* edge = occurrence->CastToEdge();
    KyrSubdEdge* partner = edge ? edge->GetConfusedEdge() : nullptr;
    if (partner && partner->IsCE() == KyrSubdBooleanTrue) lyingOn = partner->RetrieveVqLyingOn();
  }
  if (!lyingOn) return 1;
  return lyingOn->HasStateBits(KyrOrxObject::kBeingRemoved) ? 1 : 0;
}

void KyrVqLinkForeignSubdVertices(KyrVqVertex* newVertex, KyrVqVertex* source, KyrVqBody* body,
                                  KyrVqSmartBodyDuplicator* smart,
                                  const KyrVqduplicateManager* manager) {
  if (!manager || manager->GetLyingOnMode() != KyrVqduplicateManager::kRelinkLyingOn) return;
  if (!newVertex || !source || newVertex == source || !smart || !body || !body->IsActive()) return;
  // A copy: linking to the source may change the new vertex's own list.
  std::vector<KyrSubdVertex*> vertices;
  const KyrSubdArrayMemVertexP& own = newVertex->GetSubdVertices();
  for (int i = 0; i < own.GetCount(); ++i) vertices.push_back(own[i]);
  for (KyrSubdVertex* vertex : vertices) {
    // A null entry is treated as a broken vertex and throws, whereas unsuitable vertices are
    // merely skipped.
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    if (vertex->IsIV() == KyrSubdBooleanTrue || vertex->IsCLV() == KyrSubdBooleanTrue) continue;
    KyrSubdBoundingVertex* bounding = vertex->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!edge || edge->IsIE() != KyrSubdBooleanTrue || edge->IsLyingOn() != KyrSubdBooleanTrue)
      continue;
    const KyrVqCell* model = edge->GetClass();
    // An edge without a model cell qualifies at once. Otherwise its cell must be inactive or have
    // upward links in the context of a body other than this one.
    if (model && (!model->IsActive() || model->HasUpwardLinksInContextOfDifferentBody(body)))
      source->LinkOccurence(vertex);
  }
}
