// Activation of a body for itself, labels in alternating layers over associations, the split of
// a shell's faces into two alternating groups, and the transfer of a loop's edges to another face.

#include <memory>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrEdgeCurve.h"
#include "KyrPCurve.h"
#include "KyrLocation.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrFace.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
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

// Makes the upward links of the body's cells refer to the body itself. When they already do,
// nothing is done, so callers can activate without asking first. A null body is an internal error
// here, not a null report.
void KyrSubdBooleanOperators::ActivateBody(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "ActivateBody", 1);
}

// Walks the associations breadth first: the cells that `forward` gives for a layer get the current
// label, `backward` leads from them to the next layer, and the sign flips from one layer to the
// next. `label` must not be 0, since 0 reads as unlabelled and has no opposite. Once a layer
// labels nothing new, the next one is empty and the walk ends.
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
          // The first layer to reach a cell decides its label, so a later layer cannot flip it. An
          // entry of 0 counts as not labelled and is removed before the cell goes in again with
          // its label.
          if (labels.LocateItem(y, &current) >= 0 && current != 0) continue;
          if (labels.LocateItem(y) >= 0) labels.Remove(y);
          labels.Insert(y, label);
          labelled.Insert(y);
        }
      }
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
    // This frees the layer just walked, which `layer` points to until the next statement, so
    // nothing may read it in between. The seeds belong to the caller and are never held by
    // `owned`.
    owned = std::move(next);
    layer = owned.get();
    label = -label;
  }
}

// Splits the faces by their distance from the free border: faces with a free edge go to `second`,
// their neighbours to `first`, and so on in turn. In a strip F1, F2, F3 where only F1 and F3 have
// free edges, those two get -1 and F2, reached through the shared edges, gets 1. A face that no
// chain of shared edges ties to a free edge, as in a closed shell, ends in an internal error.
void KyrSubdBooleanOperators::SeparateAlternatedFaces(KyrVqShell* shell, KyrListPtrKyrFace& first,
                                                      KyrListPtrKyrFace& second) {
  if (!shell) KyrSubdBlockThrowInternalError();
  const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
  int faceCount = 0;
  int edgeCount = 0;
  // This first pass sizes the tables and checks every face and bounding edge; the second pass
  // relies on it and follows the same pointers without testing them.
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
      ++edgeCount;
      return false;
    });
  }

  // Model edge to faces and face to model edges.
  HashTableAssocList edgeFaces(edgeCount + edgeCount / 2 + 1);
  // Half as many again plus one: 6 faces give 10, and a shell without faces still gives 1.
  HashTableAssocList faceEdges(faceCount + faceCount / 2 + 1);
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    if (!face) continue;
    KyrSubdFaceWalk::ForEachBoundaryEdge(*face->GetSubdFace()->GetDomains(),
                                         [&](KyrSubdBoundingEdge* edge) {
                                           edgeFaces.AddAssoc(edge->GetVqEdge(), face);
                                           faceEdges.AddAssoc(face, edge->GetVqEdge());
                                           return false;
                                         });
  }
  // An edge associated with a single face lies on the free border, and these edges are the seeds
  // of the layers.
  KyrAdaptiveHashTable freeEdges;
  for (int i = 0; i < edgeFaces.Size(); ++i)
    if (edgeFaces.GetNbAssoc(edgeFaces.Get(i)) == 1) freeEdges.Insert(edgeFaces.Get(i));

  KyrHashTableWithIntAssoc labels(faceCount);
  AddCellsInAlternateLayers(edgeFaces, faceEdges, freeEdges, -1, labels);
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    if (!face) continue;
    int32_t label = 0;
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

// Walks the loop `owner` round on the source face, adds its edges to `created` in that order and
// gives the target face their p-curves. The walk begins at the edge that leaves `start`, or at the
// loop's first edge when `start` is null. If no edge of the loop leaves `start`, `created` stays
// as it was and nothing is reported.
void KyrSubdBooleanOperators::AddCellsFromFaceLoop(KyrVqFace* source, KyrVqFace* target,
                                                   KyrVqLoop* owner, KyrVqLoop* created,
                                                   KyrVqVertex* start) {
  if (!source || !target || !owner || !created) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  owner->ExpandDefinition();
  KyrSubdBoundingEdge* firstUse = owner->GetFirstEdge();
  KyrVqEdge* first = firstUse ? firstUse->GetVqEdge() : nullptr;
  if (!first) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto* sourceItf = dynamic_cast<KyrFace*>(source->GetInterface());
  auto* targetItf = dynamic_cast<KyrFace*>(target->GetInterface());
  const short firstSide = first->GetSideOnFace(sourceItf);
  // The model edge's orientation in the loop: its use's against the edge domain times the use's
  // against the edge.
  const short firstOrientation =
      (firstUse->GetOriVsEdgeDomain() == KyrSubdBooleanFalse) ==
              (firstUse->GetOriVsClass() == KyrSubdBooleanFalse)
          ? 1
          : -1;

  // One step of the walk: the edge, its side on the source face, its orientation in the walk.
  struct Step {
    KyrVqEdge* edge;
    // Tells apart the two uses of an edge that has the source face on both sides; without it the
    // walk could stop at the wrong use.
    short side;
    short orientation;
  };
  auto leaves = [](const Step& step) {
    KyrVqVertex *from = nullptr, *to = nullptr;
    step.edge->GetVerticesImpl(&from, &to);
    return step.orientation == 1 ? from : to;
  };
  auto arrives = [](const Step& step) {
    KyrVqVertex *from = nullptr, *to = nullptr;
    step.edge->GetVerticesImpl(&from, &to);
    return step.orientation == 1 ? to : from;
  };
  auto next = [&](const Step& step) {
    KyrEdge* following = nullptr;
    short side = step.side;
    step.edge->GetNextInLoop(step.side, sourceItf, following, &side);
    KyrVqEdge* edge = following ? KyrOrxTopologyImpl::GetImplementVqEdge(following) : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrVqVertex *from = nullptr, *to = nullptr;
    edge->GetVerticesImpl(&from, &to);
    // The orientation follows from the vertex where the current step arrives: an edge that starts
    // there is run forwards (1), otherwise backwards (-1).
    return Step{edge, side, static_cast<short>(from == arrives(step) ? 1 : -1)};
  };
  auto same = [](const Step& a, const Step& b) { return a.edge == b.edge && a.side == b.side; };
  // A loop is walked round at most twice (the search of the start, then the transfer): a walk
  // that never comes back is a broken loop.
  const int bound = 2 * (owner->GetNbCellUses() + 1);

  Step from{first, firstSide, firstOrientation};
  if (start) {
    int walked = 0;
    while (leaves(from) != start) {
      from = next(from);
      // `same` does not compare orientations, so the 0 given here is only a filler.
      if (same(from, Step{first, firstSide, 0})) return;  // no edge leaves the vertex
      if (++walked > bound) KyrSubdBlockThrowInternalError();
    }
  }
  Step step = from;
  int walked = 0;
  // The body runs before the test because a loop of one edge comes back to `from` at the first
  // step and must still be transferred.
  do {
    created->AddCellImpl(step.edge, step.orientation);
    short curveOrientation = 2;
    // An edge without a p-curve on the source face is still added to `created`, but the target
    // face then gets no curve for it. The orientation returned with the curve is not used.
    if (KyrPCurve* curve =
            step.edge->GetGeometryOnFace(sourceItf, step.side, &curveOrientation))
      step.edge->SetGeometryOnFace(targetItf, step.side, curve);
    step = next(step);
    if (++walked > bound) KyrSubdBlockThrowInternalError();
  } while (!same(step, from));
}

namespace {

// An orientation read as 1, -1 or 0: the model's undetermined 2 counts as 0; any other value is
// an inconsistency.
int ReadOrientation(int orientation) {
  if (orientation == 1 || orientation == -1) return orientation;
  if (orientation == 2) return 0;
  KyrSubdBlockThrowInternalError();
}

KyrSubdBoolean AsBoolean(int orientation) {
  // The cast counts on the enumerators for true and false having the values 1 and -1.
  return orientation == 0 ? KyrSubdBooleanUnset : static_cast<KyrSubdBoolean>(orientation);
}

}  // namespace

// Makes the engine's edge and its two bounding vertices for one use of `edge` on `curve`, and ties
// them to the model edge and its vertices. The loop must already lie in a face that has a model
// face, and the edge needs a curve, two vertices and their points on it; anything else is an
// internal error.
KyrSubdEdgeCurve* KyrSubdBooleanOperators::AddBoundingEdgeInLoop(KyrVqEdge* edge, KyrVqLoop* loop,
                                                                KyrPCurve* curve,
                                                                short orientation) {
  if (!edge || !loop || !curve) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* edgeCurve = edge->GetCurve();
  KyrSubdBoundingFace* face = loop->RetrieveFace();
  KyrVqFace* modelFace = face ? face->GetVqFace() : nullptr;
  if (!edgeCurve || !modelFace) KyrSubdBlockThrowInternalError();

  // The curve against the edge's curve, the edge's geometry, the loop in its face and the face's
  // geometry.
  const int o1 = ReadOrientation(edgeCurve->GetOrientation(curve));
  const int o2 = ReadOrientation(edge->GetGeometryOrientation());
  const int o3 = loop->GetLocation() == KyrLocationFull ? 0 : (loop->IsReversedInFace() ? -1 : 1);
  const int o4 = ReadOrientation(modelFace->GetGeometryOrientation());
  // A single undetermined factor makes the product 0, which becomes unset. With o2 at -1 and the
  // other factors at 1 the product is -1. An `orientation` of 2 is caught first, as it would
  // otherwise give 2 or -2.
  const int product = orientation == 2 ? 0 : o4 * o3 * o2 * o1 * orientation;
  const KyrSubdBoolean inLoop = AsBoolean(product);

  auto* made = new KyrSubdEdgeCurve();
  auto* first = new KyrSubdBoundingVertex();
  auto* second = new KyrSubdBoundingVertex();
  if (!made || !first || !second) {
    delete made;
    delete first;
    delete second;
    KyrSubdBlockThrowInternalError();
  }
  made->SetIsModifiable(loop->IsFrozen() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
  made->LinkStart(first);
  made->LinkEnd(second);
  made->SetClass(edge);
  made->SetOriVsClass(AsBoolean(o1));
  // The loop links the edge with the caller's side; its orientation in the loop is then the one
  // read above, undetermined included.
  loop->AddEdge(made, orientation == -1 ? -1 : 1);
  // AddEdge was given 1 even for an undetermined `orientation`, so this must come after it for the
  // unset value to stand.
  made->SetOriVsEdgeDomain(inLoop);

  KyrVqVertex* startVertex = nullptr;
  KyrVqVertex* endVertex = nullptr;
  edge->GetVerticesImpl(&startVertex, &endVertex);
  if (!startVertex || !endVertex) KyrSubdBlockThrowInternalError();
  edge->LinkOccurence(made);
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (!startPoint || !endPoint) KyrSubdBlockThrowInternalError();
  // The bounding vertices follow the direction of `curve`, not of the model edge. With o1 and o2
  // both -1 the reversals cancel and `first` takes the start vertex; with only one of them -1 it
  // takes the end vertex. Vertex and support point must be swapped together.
  const bool along = o2 * o1 == 1;
  (along ? startVertex : endVertex)->LinkOccurence(first);
  first->SetSupportPoint(along ? startPoint : endPoint);
  (along ? endVertex : startVertex)->LinkOccurence(second);
  second->SetSupportPoint(along ? endPoint : startPoint);

  made->SetSupportCurve(curve);
  if (!made->GetStart() || !made->GetEnd()) KyrSubdBlockThrowInternalError();

  KyrSubdBoundingEdge* previous = made->GetPreviousInEdgeDomain();
  KyrSubdBoundingEdge* next = made->GetNextInEdgeDomain();
  // A lone edge is its own neighbour and is passed over. In a loop of two edges the previous and
  // the next edge are the same one, which is updated once.
  if (previous && previous != made) UpdateAdjacentVertices(previous, made);
  if (next && next != made && next != previous) UpdateAdjacentVertices(made, next);
  return made;
}
