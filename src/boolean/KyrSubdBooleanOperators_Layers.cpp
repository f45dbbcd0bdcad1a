// Activation of a body for itself, labels in alternating layers over associations, and the
// split of a shell's faces into two alternating groups.

#include <memory>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

// Makes the body its own source of upward links. If its links already refer to itself, nothing is
// rebuilt; links held for a different body, or none, lead to EnsureInverseCache. A null body or
// one without a model body is an internal error.
void KyrSubdBooleanOperators::ActivateBody(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "ActivateBody", 1);
}

// Walks breadth first from `seeds`: `forward` gives the cells to label, `backward` leads from
// those cells to the next layer, and the sign flips at each layer. The first non-zero label a cell
// gets stays, so it reflects the shortest way from a seed. `label` must be non-zero, since 0
// counts as unlabelled.
void KyrSubdBooleanOperators::AddCellsInAlternateLayers(const HashTableAssocList& forward,
                                                        const HashTableAssocList& backward,
                                                        const KyrAdaptiveHashTable& seeds,
                                                        int label,
                                                        KyrHashTableWithIntAssoc& labels) {
  KyrAdaptiveHashTable visited;
  const KyrAdaptiveHashTable* layer = &seeds;
  std::unique_ptr<KyrAdaptiveHashTable> owned;
  while (layer) {
    KyrAdaptiveHashTable labelled;
    for (int i = 0; i < layer->Size(); ++i) {
      void* x = layer->Get(i);
      if (const KyrListPtrOrxVoid* reached = forward.GetAllAssocElems(x)) {
        for (int k = 1; k <= reached->Size(); ++k) {
          void* y = (*reached)[k];
          int32_t current = 0;
          // An entry present with the value 0 is still free: it is removed and inserted again with
          // the label. Only a non-zero entry stops the walk here.
          if (labels.LocateItem(y, &current) >= 0 && current != 0) continue;
          if (labels.LocateItem(y) >= 0) labels.Remove(y);
          labels.Insert(y, label);
          labelled.Insert(y);
        }
      }
      // Marked even when nothing was reached from it, so no later layer takes it again; this is
      // what ends the walk on cyclic associations.
      visited.Insert(x);
    }
    // The next layer: what the cells just labelled lead back to, not yet walked.
    auto next = std::make_unique<KyrAdaptiveHashTable>();
    for (int i = 0; i < labelled.Size(); ++i) {
      const KyrListPtrOrxVoid* back = backward.GetAllAssocElems(labelled.Get(i));
      for (int k = 1; back && k <= back->Size(); ++k)
        if (!visited.Locate((*back)[k])) next->Insert((*back)[k]);
    }
    if (next->Size() == 0) break;
    // This frees the previous layer, so `layer` has to be reset at once. The first layer belongs
    // to the caller and is never owned here.
    owned = std::move(next);
    layer = owned.get();
    label = -label;
  }
}

// Splits faces by their distance in layers from the free edges. For a box without its lid, the
// four rim edges are the seeds: the four sides get -1 and go to `second`, then the bottom, reached
// through the sides' other edges, gets 1 and goes to `first`. Neighbours in one layer, such as two
// sides, share a group.
void KyrSubdBooleanOperators::SeparateAlternatedFaces(KyrVqShell* shell, KyrListPtrKyrFace& first,
                                                      KyrListPtrKyrFace& second) {
  if (!shell) KyrSubdBlockThrowInternalError();
  const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
  int faceCount = 0;
  int edgeCount = 0;
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    if (!face) continue;
    ++faceCount;
    KyrSubdFaceSurface* engine = face->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engine) || !engine->CastToFaceSurface())
      KyrSubdBlockThrowInternalError();
    KyrVqLocatedDomains* domains = engine->GetDomains();
    if (!domains) KyrSubdBlockThrowInternalError();
    KyrSubdFaceWalk::ForEachBoundaryEdge(*domains, [&](KyrSubdBoundingEdge* edge) {
      if (!KyrSubdOccurence::IsLive(edge) || !edge->GetVqEdge()) KyrSubdBlockThrowInternalError();
      // Counts edge uses, so an edge shared by two faces counts twice; the total only sizes the
      // table below.
      ++edgeCount;
      return false;
    });
  }

  // Model edge to faces and face to model edges.
  HashTableAssocList edgeFaces(edgeCount + edgeCount / 2 + 1);
  HashTableAssocList faceEdges(faceCount + faceCount / 2 + 1);
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    if (!face) continue;
    // The engine face and its domains are dereferenced unchecked because the first pass has
    // already raised an error for a missing one.
    KyrSubdFaceWalk::ForEachBoundaryEdge(*face->GetSubdFace()->GetDomains(),
                                         [&](KyrSubdBoundingEdge* edge) {
                                           edgeFaces.AddAssoc(edge->GetVqEdge(), face);
                                           faceEdges.AddAssoc(face, edge->GetVqEdge());
                                           return false;
                                         });
  }
  // Edges associated with a single face are the seeds of the walk.
  KyrAdaptiveHashTable freeEdges;
  for (int i = 0; i < edgeFaces.Size(); ++i)
    if (edgeFaces.GetNbAssoc(edgeFaces.Get(i)) == 1) freeEdges.Insert(edgeFaces.Get(i));

  KyrHashTableWithIntAssoc labels(faceCount);
  AddCellsInAlternateLayers(edgeFaces, faceEdges, freeEdges, -1, labels);
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    if (!face) continue;
    int32_t label = 0;
    // A face that no chain of shared edges joins to a free edge has no label, so a closed shell
    // ends in this error.
    if (labels.LocateItem(face, &label) < 0) KyrSubdBlockThrowInternalError();
    auto* itf = dynamic_cast<KyrFace*>(face->GetInterface());
    if (label == 1)
      first.Append(itf);
    else if (label == -1)
      second.Append(itf);
    else
      KyrSubdBlockThrowInternalError();
  }
}
