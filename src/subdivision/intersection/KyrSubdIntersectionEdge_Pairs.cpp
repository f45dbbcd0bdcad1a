// Relations between the two edges of an intersection pair and between the pairs of one
// confusion: the container faces they share, the coupling of their ends, the edges of the
// confusion in a given face, the flattening of two pairs and the deposit and merge of model
// edges after a cell intersection.

#include <memory>
#include <utility>

#include "KyrBooleanArtifactsCleaner.h"
#include "KyrEdge.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCoupleVerticesOnEdges.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned int kKindError = 0x20006;
constexpr unsigned int kMissingEntry = 0x2000d;

int SessionLevel(const char* name) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// The level from which an intersection edge may lie in two faces between volumes: its
// override when one is set, else its constant. Read once per process.
int InternalWallsThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_InternalWallsBetweenVolumes");
    return forced != -2 ? forced : KyrOrxVersionLevel_Compatible_InternalWallsBetweenVolumes;
  });
}

bool IsKnown(KyrSubdBoolean answer) {
  return answer == KyrSubdBooleanTrue || answer == KyrSubdBooleanFalse;
}

// The container faces of `edge` lying in a confused edge: the main one answered, every one in
// `faces`. More than one face is accepted only from the internal-walls level on.
KyrSubdFace* ContainerFaces(KyrSubdIntersectionEdge* edge, KyrSubdArrayFaceP& faces, int level) {
  KyrSubdFace* face = edge->RetrieveContainerFace(&faces);
  if (faces.GetCount() > 1 && level < InternalWallsThreshold()) KyrSubdBlockThrowInternalError();
  return face;
}

// The container of the live confused edge of `edge`, which must be live too.
KyrSubdOccurence* ConfusedContainer(KyrSubdIntersectionEdge* edge) {
  KyrSubdEdge* confused = edge->GetConfusedEdge();
  if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = confused->GetContainer();
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  return container;
}

}  // namespace

// After a cell intersection, the model vertices of the cutting vertices are laid inside this
// edge: each must fall inside it exactly once; the contents deposited are then reported onto
// the other engine edges of the model edge, so that every occurrence of the model edge is cut
// alike.
void KyrSubdIntersectionEdge::DepositCuttingVertices(KyrSubdArrayOccurenceP& cuttings) {
  for (int i = 0; i < cuttings.GetCount(); ++i) {
    KyrSubdOccurence* entry = cuttings[i];
    if (!entry) KyrSubdBlockThrowInternalError(kMissingEntry);
    if (!IsLive(entry) || entry->IsIV() != KyrSubdBooleanTrue) continue;
    auto* model = dynamic_cast<KyrVqVertex*>(entry->GetClass());
    if (!model || (model->GetVertexFlags() & KyrVqVertex::kFlagPendingPoints) != 0) continue;
    KyrPoint* point = model->GetPoint();
    if (!point) continue;
    KyrSubdArrayOccurenceP deposited;
    Deposit(point, model, KyrSubdBooleanTrue, 0.0, KyrSubdBooleanFalse, deposited);
    if (deposited.GetCount() != 1) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* only = deposited[0];
    KyrSubdIntersectionVertex* made = only ? only->CastToIntersectionVertex() : nullptr;
    if (!IsLive(made) || made->GetCuttingKind() != 7) {
      if (only) {
        only->Isolate();
        AddInGlobalGarbageCollectorOrDelete(only);
      }
      KyrSubdBlockThrowInternalError();
    }
    model->LinkOccurence(made);
    made->LinkOnEdgeByKind(this);
  }
  KyrVqEdge* modelEdge = GetVqEdge();
  if (!modelEdge) return;
  KyrSubdArrayMemEdgeP& engineEdges = modelEdge->GetSubdEdges();
  for (int i = 0; i < engineEdges.GetCount(); ++i) {
    KyrSubdEdge* other = engineEdges[i];
    if (!other) KyrSubdBlockThrowInternalError(kMissingEntry);
    if (other == this) continue;
    const int mine = GetOriVsClass();
    const int its = other->GetOriVsClass();
    const auto orientation = static_cast<KyrSubdBoolean>(mine == 2 || its == 2 ? 2 : mine * its);
    other->ReportAllDimContents(this, orientation, 1, KyrSubdBooleanTrue);
  }
}

// After the cutting of edges by a cell intersection, the model edge of an intersection edge may
// join the same two model vertices as the model edge of an edge lying along the same container
// edge: the two model edges are one, and the first absorbs the second. The confused edge of the
// edge kept then stands for the linked edge of the absorbed one.
void KyrSubdIntersectionEdge::MergeCoincidentModelEdges(KyrSubdArrayIntersectionEdgeP& edges) {
  // Read access: an empty array is the array's index error.
  KyrSubdIntersectionEdge* first = std::as_const(edges)[0];
  KyrSubdIntersectionEdge* firstLinked = first ? first->_Inter : nullptr;
  KyrSubdOccurence* container = firstLinked ? firstLinked->RetrieveContainer() : nullptr;
  if (!IsLive(container) || container->GetDimension() != 1) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!parameters || !configuration || !factory) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = container->GetIsoDimContents();
  if (!contents || contents->GetCount() == 0) return;
  const auto topologyEdge = [](KyrSubdOccurence* occurrence) -> KyrEdge* {
    auto* model = dynamic_cast<KyrVqEdge*>(occurrence->GetClass());
    return model ? dynamic_cast<KyrEdge*>(model->GetInterface()) : nullptr;
  };
  const auto ends = [](KyrEdge* edge, KyrVertex*& start, KyrVertex*& end) {
    start = end = nullptr;
    if (edge) edge->GetVertices(&start, &end);
  };
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdIntersectionEdge* e = edges[i];
    if (!e) KyrSubdBlockThrowInternalError(kMissingEntry);
    KyrEdge* mine = topologyEdge(e);
    KyrVertex *se = nullptr, *te = nullptr;
    ends(mine, se, te);
    // Read again for each edge: a merge may change the container's contents.
    contents = container->GetIsoDimContents();
    for (int j = 0; contents && j < contents->GetCount(); ++j) {
      KyrSubdOccurence* content = (*contents)[j];
      if (!content) KyrSubdBlockThrowInternalError(kMissingEntry);
      KyrEdge* theirs = topologyEdge(content);
      KyrVertex *sc = nullptr, *tc = nullptr;
      ends(theirs, sc, tc);
      int match = -1;
      if (se == sc && te == tc)
        match = 0;
      else if (se == tc && te == sc)
        match = 1;
      if (match < 0) continue;
      KyrTopData data(configuration, nullptr);
      std::unique_ptr<KyrTopologicalOperator> merger(
          KyrCreateTopologicalOperator(factory, &data, nullptr, nullptr));
      if (!merger) KyrSubdBlockThrowInternalError();
      if (theirs == mine) continue;
      merger->MergeEdges(theirs, mine, match, nullptr, nullptr);
      merger.reset();
      // The merge done, the linked edge of `e` takes the content as its confused edge when the
      // content has none.
      KyrSubdEdge* kept = content->CastToEdge();
      KyrSubdIntersectionEdge* linked = e->_Inter;
      if (topologyEdge(e) == theirs && kept && linked && !kept->GetConfusedEdge()) {
        kept->SetConfusedEdge(linked);
        KyrSubdEdge* former = linked->GetConfusedEdge();
        linked->SetConfusedEdge(kept);
        if (former && former != kept) {
          former->SetConfusedEdge(nullptr);
          former->Destroy(nullptr);
          KyrSubdOccurence* dropped = former;
          AddInGlobalGarbageCollectorOrDelete(dropped);
        }
      }
      break;
    }
  }
}

// Outside the report of missing intersections every pair is taken as sharing its face; during
// it, an edge lying in a confused edge is in the faces of that confusion.
KyrSubdBoolean KyrSubdIntersectionEdge::IsInSameContainerFace(KyrSubdIntersectionEdge* other) {
  const int level = SessionLevel("Orx_Versionning_Intersect_StabilizeOrientation");
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters || parameters->_ReportMissingMode != 1) return KyrSubdBooleanTrue;
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (GetMultiConfused() == KyrSubdBooleanTrue || other->GetMultiConfused() == KyrSubdBooleanTrue)
    return KyrSubdBooleanTrue;
  const KyrSubdBoolean mine = GetIsoDimContainer();
  const KyrSubdBoolean theirs = other->GetIsoDimContainer();
  if (!IsKnown(mine) || !IsKnown(theirs)) KyrSubdBlockThrowInternalError(kKindError);
  if (mine == KyrSubdBooleanTrue && theirs == KyrSubdBooleanTrue) {
    KyrSubdOccurence* a = ConfusedContainer(this);
    KyrSubdOccurence* b = ConfusedContainer(other);
    return a->GetClass() == b->GetClass() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  if (mine == KyrSubdBooleanFalse && theirs == KyrSubdBooleanFalse)
    return RetrieveContainerFace(nullptr) == other->RetrieveContainerFace(nullptr)
               ? KyrSubdBooleanTrue
               : KyrSubdBooleanFalse;
  KyrSubdIntersectionEdge* confusedSide = mine == KyrSubdBooleanTrue ? this : other;
  KyrSubdIntersectionEdge* faceSide = mine == KyrSubdBooleanTrue ? other : this;
  KyrSubdArrayFaceP faces;
  KyrSubdFace* main = ContainerFaces(confusedSide, faces, level);
  KyrSubdFace* face = faceSide->RetrieveContainerFace(nullptr);
  return main == face || faces.Find(face) >= 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionEdge::SharesContainerFace(KyrSubdIntersectionEdge* other) {
  const int level = SessionLevel("Orx_Versionning_LinlCLEFromType_CleanOldCLE");
  if (!other) return KyrSubdBooleanFalse;
  KyrSubdFace* theirs = other->RetrieveContainerFace(nullptr);
  KyrSubdArrayFaceP faces;
  KyrSubdFace* mine = RetrieveContainerFace(&faces);
  if (faces.GetCount() > 1) KyrSubdBlockThrowInternalError();
  KyrSubdFace* second = faces.GetCount() == 1 ? faces[0] : nullptr;
  if (theirs == mine) return KyrSubdBooleanTrue;
  if (theirs != second) return KyrSubdBooleanFalse;
  return level >= KyrOrxVersionLevel_Boolean_SameFaceAdjacency ? KyrSubdBooleanTrue
                                                               : KyrSubdBooleanFalse;
}

// The end vertices of two edges lying inside faces are coupled on the edges of the two faces
// that meet at their common model vertices: the start first (it must couple), then the end (it
// must not fail).
void KyrSubdIntersectionEdge::MatchEndVertices(KyrSubdIntersectionEdge* other,
                                               KyrSubdBoolean orientation) {
  if (!IsLive(other) || other->GetContainerDimension() != 1 || _ContainerDimension != 1)
    KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* mine = GetContainer();
  KyrSubdOccurence* theirs = other->GetContainer();
  KyrSubdFace* face = IsLive(mine) ? dynamic_cast<KyrSubdFace*>(mine) : nullptr;
  if (!face || !IsLive(theirs) || !IsLive(GetStart()) || !IsLive(GetEnd()))
    KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayEdgeP otherEdges;
  face->RetrieveEdgesOnVertex(theirs, edges, otherEdges);
  if (edges.GetCount() == 0 || edges.GetCount() != otherEdges.GetCount())
    KyrSubdBlockThrowInternalError();
  const int factors[3] = {GetOriVsClass(), other->GetOriVsClass(), orientation};
  int product = 1;
  for (const int factor : factors) {
    if (factor != KyrSubdBooleanTrue && factor != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError();
    product *= factor;
  }
  KyrSubdVertex* startPartner = product == 1 ? other->GetStart() : other->GetEnd();
  KyrSubdVertex* endPartner = product == 1 ? other->GetEnd() : other->GetStart();
  if (KyrSubdCoupleVerticesOnEdges(GetStart(), startPartner, edges, otherEdges) != 1)
    KyrSubdBlockThrowInternalError();
  if (KyrSubdCoupleVerticesOnEdges(GetEnd(), endPartner, edges, otherEdges) == -1)
    KyrSubdBlockThrowInternalError();
}

// The linked edge when it lies in `face`, else the intersection edge flattened on this edge's
// confused edge in that face, else the one the model edge finds there.
KyrSubdIntersectionEdge* KyrSubdIntersectionEdge::RetrieveIEInFace(KyrSubdFace* face, int mode) {
  const int level = SessionLevel("");
  KyrSubdIntersectionEdge* linked = _Inter;
  if (!face) return linked;
  if (linked) {
    KyrSubdArrayFaceP faces;
    KyrSubdFace* main = linked->RetrieveContainerFace(&faces);
    KyrSubdFace* first = faces.GetCount() > 0 ? faces[0] : nullptr;
    if (faces.GetCount() >= 2 && level < InternalWallsThreshold()) KyrSubdBlockThrowInternalError();
    if (main != face) {
      for (int i = 0; i < faces.GetCount(); ++i) {
        if (!faces[i]) KyrSubdBlockThrowInternalError(kMissingEntry);
        if (faces[i] == face) first = face;
      }
    }
    if (mode == 1) {
      if (linked->HasConfusionLimit() == KyrSubdBooleanTrue && main == face) return linked;
    } else if (main == face || first == face) {
      return linked;
    }
  }
  KyrSubdEdge* confused = GetConfusedEdge();
  if (confused && confused->IsCE() == KyrSubdBooleanTrue) {
    KyrSubdIntersectionEdge* flattened = confused->CastToConfusedEdge()->GetFlattenedIE();
    if (flattened && flattened->RetrieveContainerFace(nullptr) == face) {
      if (mode != 1) return flattened;
      if (flattened->HasConfusionLimit() == KyrSubdBooleanTrue) return flattened;
    }
  }
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  return model->RetrieveIEInFace(face, 1, mode);
}

void KyrSubdIntersectionEdge::RetrieveConfusedEndVertices(KyrSubdIntersectionVertex*& start,
                                                          KyrSubdIntersectionVertex*& end) {
  start = nullptr;
  end = nullptr;
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!IsLive(confused)) return;
  KyrSubdConfusedEdge* asConfused = confused->CastToConfusedEdge();
  if (!asConfused) return;
  KyrSubdBoundingVertex* first = asConfused->GetStart();
  KyrSubdBoundingVertex* last = asConfused->GetEnd();
  if (!IsLive(first) || !IsLive(last)) return;
  KyrSubdConfusionLimitVertex* a = first->CastToCLV();
  KyrSubdConfusionLimitVertex* b = last->CastToCLV();
  if (!a || !b) return;
  KyrSubdIntersectionVertex* u = a->GetLimit();
  KyrSubdIntersectionVertex* v = b->GetLimit();
  if (!IsLive(u) || !IsLive(v)) return;
  start = u;
  end = v;
}

// Two pairs whose confusions lie on different model cells stand for one confusion: the curves
// of this edge and `other` are flattened into one, both become multi-confused and `other` hands
// its limits to this edge and leaves its pair.
void KyrSubdIntersectionEdge::FlattenWith(KyrSubdIntersectionEdge* other) {
  if (!IsLive(other) || !IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* linked = other->_Inter;
  KyrSubdEdge* mine = _Inter->GetConfusedEdge();
  if (!IsLive(linked) || !IsLive(mine)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* theirs = linked->GetConfusedEdge();
  if (!theirs || theirs->IsCE() != KyrSubdBooleanTrue || mine->IsCE() != KyrSubdBooleanTrue) return;
  KyrSubdOccurence* theirContainer = theirs->GetContainer();
  KyrSubdOccurence* myContainer = mine->GetContainer();
  if (!IsLive(theirContainer) || !IsLive(myContainer)) KyrSubdBlockThrowInternalError();
  if (theirContainer->GetClass() == myContainer->GetClass()) return;
  KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
  if (!GeometricalFlatten(other, KyrSubdBooleanFalse, diagnostic, nullptr))
    KyrSubdBlockThrowInternalError();
  PropagateMultiConfused(KyrSubdBooleanTrue);
  other->PropagateMultiConfused(KyrSubdBooleanTrue);
  AbsorbConfusionLimit(other, KyrSubdBooleanTrue);
  other->SetInter(nullptr);
  linked->SetInter(nullptr);
}

bool KyrSubdIntersectionEdge::MoveOnBorder(KyrGeoFactory* factory, KyrVqEdge* edge,
                                           KyrEdgeCurve* curve) {
  return KyrBooleanArtifactsCleaner::MoveOnBorder(factory, this, edge, curve);
}
