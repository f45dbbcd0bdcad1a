// Queries of a model edge over its subdivision edges: the ones of a given kind in a given place
// (face, wire, shell, border) and the shells, faces and edges around them. All walk the edge's
// subdivision edges in order; a null element raises 0x2000d.

#include <algorithm>
#include <vector>

#include "KyrLocation.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdSession.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdArrayVqVolumeP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdVolume.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqWire.h"
#include "KyrVqShell.h"

namespace {

// Queries that fetch through this helper can use the edge without a null test of their own, since
// a null element raises before it is returned.
KyrSubdEdge* At(KyrSubdArrayMemEdgeP& edges, int i) {
  KyrSubdEdge* edge = edges[i];
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  return edge;
}

// The three kind tests compare with KyrSubdBooleanTrue, so an answer other than true counts as
// "not this kind". They also guard the static_casts in the queries below: a cast to an
// intersection edge, edge curve or confused edge is valid only after the matching test has passed.
bool IsIE(KyrSubdEdge* edge) { return edge->IsIE() == KyrSubdBooleanTrue; }
bool IsEC(KyrSubdEdge* edge) { return edge->IsEC() == KyrSubdBooleanTrue; }
bool IsCE(KyrSubdEdge* edge) { return edge->IsCE() == KyrSubdBooleanTrue; }

// Used on occurrences reached through another object, such as a container, a face or an end
// vertex, before they are dereferenced.
void CheckLive(const KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError(0x2000d);
}

// The container face of the intersection edge `edge`, which must exist and be alive.
KyrSubdFace* ContainerFace(KyrSubdEdge* edge) {
  // The cast is unchecked, so the caller must have tested IsIE first. Passing nullptr asks for the
  // one container face without the list of faces; RetrieveIEInFace passes an array here instead
  // when it needs that list.
  KyrSubdFace* face = static_cast<KyrSubdIntersectionEdge*>(edge)->RetrieveContainerFace(nullptr);
  CheckLive(face);
  return face;
}

// The level from which an intersection edge may lie on two faces between volumes, read once.
int InternalWallsThreshold() {
  // A function-local static, so the level is shared by all calls and a setting changed after the
  // first read has no effect on later ones.
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_InternalWallsBetweenVolumes");
    // A forced level of -2 means that nothing is forced, and the built-in constant applies. A
    // forced 0 or -1 is taken as it stands.
    return forced != -2 ? forced : KyrOrxVersionLevel_Compatible_InternalWallsBetweenVolumes;
  });
}

}  // namespace

// The confusion limit of the one intersection edge of the edge that is confused with an edge of
// `loop` and has no intersection edge of its own: its duplicate in the loop already made.
KyrSubdBoundingEdge* KyrVqEdge::AlreadyDuplicated(KyrVqLoop* loop) {
  // The scan goes on to the end after a match instead of stopping, so that a second matching edge
  // raises an error rather than being ignored.
  KyrSubdIntersectionEdge* found = nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    // An edge that has its own intersection is not a duplicate, so only those where GetInter
    // returns null go on.
    if (!IsIE(edge) || edge->GetInter()) continue;
    KyrSubdEdge* confused = edge->GetConfusedEdge();
    if (!confused) continue;
    if (!IsCE(confused)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdOccurence* container = confused->GetContainer();
    // Having no container, or one that is not a bounding edge, is no error here: the edge is just
    // not a candidate for the loop.
    KyrSubdBoundingEdge* holder = container ? container->CastToBoundingEdge() : nullptr;
    if (!holder || holder->ReturnLoop() != loop) continue;
    if (found) KyrSubdBlockThrowInternalError(0x2000d);
    found = static_cast<KyrSubdIntersectionEdge*>(edge);
  }
  if (!found) return nullptr;
  // Exactly one of the four corners must carry a confusion limit. Limits at corners 0 and 2 raise
  // when corner 2 is reached, and four empty corners raise after the loop, so null is returned
  // only when no intersection edge was found.
  KyrSubdBoundingEdge* limit = nullptr;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* candidate = found->GetConfusionLimit(corner);
    if (!candidate) continue;
    if (limit) KyrSubdBlockThrowInternalError(0x2000d);
    limit = candidate;
  }
  if (!limit) KyrSubdBlockThrowInternalError(0x2000d);
  return limit;
}

// Collects the edge curves that have a shell on one side only. `edgeCurves` and `shells` grow
// together, so entries added by the same step describe the same curve, while `distinct` takes each
// shell once. Three curves on shells S, S and T append S, S, T to `shells` but S, T to an empty
// `distinct`. None of the arrays is cleared first; to keep the first two aligned, the caller must
// pass them with equal lengths.
void KyrVqEdge::ComputeUsedShells(KyrSubdArrayEdgeCurveP* edgeCurves, KyrSubdArrayVqShellP* shells,
                                  KyrSubdArrayVqShellP* distinct) {
  if (!edgeCurves || !shells || !distinct) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsEC(edge)) continue;
    KyrVqShell* left = nullptr;
    KyrVqShell* right = nullptr;
    edge->RetrieveShells(left, right);
    // Equal tests mean that both sides are set or neither is. Such a curve has no single shell to
    // report and is skipped.
    if ((left != nullptr) == (right != nullptr)) continue;
    KyrVqShell* shell = left ? left : right;
    edgeCurves->Add(static_cast<KyrSubdEdgeCurve*>(edge));
    shells->Add(shell);
    if (distinct->Find(shell) < 0) distinct->Add(shell);
  }
}

// Returns null when no edge lies in the wire. The whole list is scanned even after a match,
// because two edges in the same wire are an error and not a choice.
KyrSubdEdge* KyrVqEdge::GetEdgeInWire(KyrVqWire* wire) {
  if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* found = nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (edge->ReturnWire() != wire) continue;
    if (found) KyrSubdBlockThrowInternalError(0x2000d);
    found = edge;
  }
  return found;
}

// Counts the edges that are surely outside the shell and, when `edgeCurves` is given, appends them
// to it. The count does not depend on the array, so null is a valid way to ask for the number
// alone.
int KyrVqEdge::GetNbIncidentFacesNotInShell(KyrVqShell* shell, KyrSubdArrayEdgeCurveP* edgeCurves) {
  int count = 0;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    // Only a plain false counts as outside; true and any other answer are passed over. The kind is
    // tested after this, so an edge that is not an edge curve raises only when it lies outside the
    // shell.
    if (edge->BelongsToShell(shell) != KyrSubdBooleanFalse) continue;
    if (!IsEC(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    ++count;
    if (edgeCurves) edgeCurves->Add(static_cast<KyrSubdEdgeCurve*>(edge));
  }
  return count;
}

// Looks for `cell` in three places for each intersection edge: the class of its container, the
// class of each projection source, and the class of that source's container. The first hit ends
// the search.
KyrSubdBoolean KyrVqEdge::HasContainer(KyrVqCell* cell) {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsIE(edge)) continue;
    KyrSubdOccurence* container = edge->GetContainer();
    if (container && container->GetClass() == cell) return KyrSubdBooleanTrue;
    KyrSubdArrayProjectionDataP* sources = edge->GetProjectionSources();
    // A missing list of sources is treated as an empty one, but a null record inside an existing
    // list raises.
    const int count = sources ? sources->GetCount() : 0;
    for (int k = 0; k < count; ++k) {
      KyrSubdProjectionData* record = (*sources)[k];
      if (!record) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* source = record->GetConfusedEdge();
      if (!source) continue;
      if (source->GetClass() == cell) return KyrSubdBooleanTrue;
      KyrSubdOccurence* holder = source->GetContainer();
      if (holder && holder->GetClass() == cell) return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}

// Edges that do not cast to a bounding edge belong to no domain here and are passed over.
bool KyrVqEdge::HasOccurenceInDomain(KyrVqEdgeDomain* domain) {
  if (!domain) KyrOrxnull(__FILE__, __LINE__);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdBoundingEdge* bounding = At(subdEdges_, i)->CastToBoundingEdge();
    if (bounding && bounding->ReturnEdgeDomain() == domain) return true;
  }
  return false;
}

// Stops at the first edge curve that has a face; an edge curve without a face, for instance one
// held by a wire alone, does not count.
bool KyrVqEdge::IsBoundaryOfSomeFace() {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (IsEC(edge) && static_cast<KyrSubdBoundingEdge*>(edge)->RetrieveFace()) return true;
  }
  return false;
}

// One full shell on either side of one edge is enough for a true answer. The work lies in choosing
// which occurrence is asked for its shells.
KyrSubdBoolean KyrVqEdge::IsBoundingFullShell() {
  // Accepts null because RetrieveShells can leave either side unset.
  auto full = [](KyrVqShell* shell) {
    return shell && shell->GetLocation() == KyrLocationFull;
  };
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    // A confused edge lies along an edge of the class and offers no face: it has no shell of
    // its own (the edge it lies along answers for them).
    if (IsCE(edge)) continue;
    // By default the edge answers for itself. That covers edge curves and also intersection edges
    // that have neither a container nor a confused edge.
    KyrSubdOccurence* shellsOf = edge;
    // An intersection edge inside a face or along a confusion answers by its container face.
    if (IsIE(edge) && (edge->GetContainer() || edge->GetConfusedEdge()))
      shellsOf = ContainerFace(edge);
    KyrVqShell* left = nullptr;
    KyrVqShell* right = nullptr;
    shellsOf->RetrieveShells(left, right);
    if (full(left) || full(right)) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

namespace {

// The engine volume federating the wire that holds `edge` (an edge curve), null when the edge
// lies in no wire or the wire in no volume.
KyrSubdVolume* FederatorOfWire(KyrSubdEdge* edge) {
  // The wire test must come before the cast below: ReturnEdgeDomain gives a general domain, and
  // only one that answers true to IsWire may be treated as a KyrVqWire.
  KyrVqEdgeDomain* domain = static_cast<KyrSubdBoundingEdge*>(edge)->ReturnEdgeDomain();
  if (!domain || domain->IsWire() != KyrSubdBooleanTrue) return nullptr;
  return static_cast<KyrVqWire*>(domain)->GetFederator();
}

}  // namespace

// Compares model volumes, not engine volumes: the federator is turned into its KyrVqVolume before
// the search. Find gives a negative index for a volume that is not listed, so index 0 is a match.
bool KyrVqEdge::IsFullInSomeOfThoseVols(KyrSubdArrayVqVolumeP* volumes) {
  if (!volumes) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsEC(edge)) continue;
    KyrSubdVolume* federator = FederatorOfWire(edge);
    if (federator && volumes->Find(federator->GetVqVolume()) >= 0) return true;
  }
  return false;
}

bool KyrVqEdge::IsFullInSomeVolume() {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    // A federator implies that the edge has a domain and that this domain is a wire, so the domain
    // fetched below needs no null test.
    if (!IsEC(edge) || !FederatorOfWire(edge)) continue;
    // A wire a volume federates is full in it when it lies inside it (location full).
    KyrVqEdgeDomain* wire = static_cast<KyrSubdBoundingEdge*>(edge)->ReturnEdgeDomain();
    if (wire->GetLocation() == KyrLocationFull) return true;
  }
  return false;
}

// Finds the first intersection edge whose container face has `shell` on either side. `found` is
// optional and is filled only together with a true answer.
KyrSubdBoolean KyrVqEdge::IsLyingOn(KyrVqShell* shell, KyrSubdIntersectionEdge** found) {
  // Cleared before any test, so that a caller never reads an old pointer after a false answer.
  if (found) *found = nullptr;
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  // Bit 11 of the flags is a precondition for the scan: while it is clear the answer is false,
  // whatever the subdivision edges hold.
  if (!(flags_ & (1u << 11))) return KyrSubdBooleanFalse;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsIE(edge)) continue;
    KyrVqShell* left = nullptr;
    KyrVqShell* right = nullptr;
    ContainerFace(edge)->RetrieveShells(left, right);
    if (left != shell && right != shell) continue;
    auto* intersection = static_cast<KyrSubdIntersectionEdge*>(edge);
    // Once the shell matches, the edge itself must agree that it is lying on; a disagreement
    // between the two is raised, not returned as false.
    if (intersection->IsLyingOn() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
    if (found) *found = intersection;
    return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// Answers true unless some edge curve has a shared occurrence missing from `skins`. Curves that
// share nothing do not count against it, so an edge with no edge curves at all also gives true.
KyrSubdBoolean KyrVqEdge::IsToSimplify(KyrSubdArrayOccurenceP* skins) {
  if (!skins) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsEC(edge)) continue;
    KyrSubdOccurence* shared = static_cast<KyrSubdEdgeCurve*>(edge)->RetrieveShared();
    if (shared && skins->Find(shared) < 0) return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

// When several wires hold the edge, the order of the subdivision edges decides which one is
// returned. Null means that no edge curve lies in a wire.
KyrVqWire* KyrVqEdge::RetrieveAWire() {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsEC(edge)) continue;
    if (KyrVqWire* wire = static_cast<KyrSubdBoundingEdge*>(edge)->ReturnWire()) return wire;
  }
  return nullptr;
}

KyrSubdConfusedEdge* KyrVqEdge::RetrieveCEOnBorder(KyrSubdBoundingEdge* border) {
  // A confused edge without container lies on no border.
  if (!border) return nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    // The container is compared by identity, so a confused edge on another border of the same
    // model edge is not a match.
    if (IsCE(edge) && edge->GetContainer() == border)
      return static_cast<KyrSubdConfusedEdge*>(edge);
  }
  return nullptr;
}

// Adds the model edges along which this edge is confused. The caller's array is not cleared, and
// an owner already in it is not added again.
void KyrVqEdge::RetrieveContainerEdges(KyrSubdArrayVqEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsCE(edge)) continue;
    KyrSubdOccurence* container = edge->GetContainer();
    // Unlike RetrieveCEOnBorder, this query needs a live container for each confused edge, because
    // it reads the container's kind and class.
    CheckLive(container);
    if (container->IsEC() != KyrSubdBooleanTrue) continue;
    // The class of the container is a general cell. One that is not a model edge gives null from
    // the cast and is skipped without an error.
    auto* owner = dynamic_cast<KyrVqEdge*>(container->GetClass());
    if (owner && edges->Find(owner) < 0) edges->Add(owner);
  }
}

// Fills two parallel lists, a model face and its side, with one entry in each per intersection
// edge. Duplicates are kept: two intersection edges in the same face give two entries.
void KyrVqEdge::RetrieveContainerFacesFromIE(KyrListPtrKyrFace* faces, KyrRawCollint* sides) {
  if (!faces || !sides) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsIE(edge)) continue;
    KyrSubdFace* container = ContainerFace(edge);
    KyrSubdFaceSurface* face = container->CastToFaceSurface();
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqCell* cell = face->GetClass();
    // A face without a model cell is left out of both lists, which keeps their positions aligned.
    if (!cell) continue;
    // The side is the one of the face's two shells that is set, seen from its model face.
    KyrVqShell* left = nullptr;
    KyrVqShell* right = nullptr;
    face->RetrieveShells(left, right);
    // Exactly one of the two shells must be set, as the side could not be told otherwise. This
    // also makes the test of `left` alone sufficient below.
    if ((left != nullptr) == (right != nullptr)) KyrSubdBlockThrowInternalError(0x2000d);
    int side = left ? 1 : -1;
    // The sign is flipped when the subdivision face runs against its model face. With only the
    // right shell set the side starts at -1; with a false orientation it becomes 1.
    if (face->GetOriVsClass() == KyrSubdBooleanFalse) side = -side;
    faces->Append(static_cast<KyrFace*>(cell->GetInterface()));
    sides->Append(side);
  }
}

namespace {

// The face of the edge curve `edge`, which must exist and be alive.
KyrSubdOccurence* IncidentFace(KyrSubdEdge* edge) {
  // The caller must have tested IsEC, since the cast to a bounding edge is unchecked.
  KyrSubdOccurence* face = static_cast<KyrSubdBoundingEdge*>(edge)->RetrieveFace();
  CheckLive(face);
  return face;
}

// The cuttings of `face`: its lower contents that have an intersection edge.
void CuttingsOf(KyrSubdOccurence* face, std::vector<KyrSubdIntersectionEdge*>& cuttings) {
  KyrSubdArrayOccurenceP* contents = face->GetLowerDimContents();
  const int count = face->GetLowerDimContentsCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    CheckLive(content);
    KyrSubdIntersectionEdge* cutting = content->CastToIntersectionEdge();
    if (cutting && cutting->GetInter()) cuttings.push_back(cutting);
  }
}

// Needed where the same cutting can be reached more than once, as with the pairs of postponed
// cuttings in RetrieveCuttingsInIncident.
void AddOnce(KyrSubdArrayIntersectionEdgeP* result, KyrSubdIntersectionEdge* edge) {
  if (result->Find(edge) < 0) result->Add(edge);
}

}  // namespace

// The cuttings that the border receives from the faces incident to the edge; with confused
// edges on the border, the cuttings ending on a coupling merged curve are kept only when they
// are flattened onto each other or when other cuttings were found.
void KyrVqEdge::RetrieveCuttingsInIncident(KyrSubdBoundingEdge* border,
                                           KyrSubdArrayIntersectionEdgeP* result) {
  CheckLive(border);
  if (!result) KyrSubdBlockThrowInternalError(0x2000d);
  // With nothing lying along the border there are no merged curves to exclude, so the cuttings of
  // each incident face are taken as they come.
  if (border->GetIsoDimContentsCount() == 0) {
    for (int i = 0; i < subdEdges_.GetCount(); ++i) {
      KyrSubdEdge* edge = At(subdEdges_, i);
      if (!IsEC(edge)) continue;
      KyrSubdOccurence* face = IncidentFace(edge);
      // One incident face without any contents voids the whole answer. If the first face gave two
      // cuttings and the second is empty, the result is reset to none, including what the array
      // held on entry.
      if (face->GetLowerDimContentsCount() == 0) {
        result->Reset();
        return;
      }
      std::vector<KyrSubdIntersectionEdge*> cuttings;
      CuttingsOf(face, cuttings);
      for (KyrSubdIntersectionEdge* cutting : cuttings) result->Add(cutting);
    }
    return;
  }
  // Model cells of the end vertices of coupling merged curves, each kept once. Cells are compared
  // rather than vertices, so that different occurrences of the same model vertex match.
  std::vector<KyrVqCell*> excluded;
  KyrSubdArrayOccurenceP* contents = border->GetIsoDimContents();
  for (int i = 0; i < border->GetIsoDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdConfusedEdge* confused = content->CastToConfusedEdge();
    KyrSubdIntersectionEdge* found = confused ? confused->FindIntersectionEdgeInRing() : nullptr;
    // A content that is not a confused edge, or whose ring leads to no intersection edge with an
    // intersection, has nothing to add and is skipped.
    KyrSubdIntersectionEdge* inter = found ? found->GetInter() : nullptr;
    if (!inter) continue;
    if (inter->GetIsCouplingMergedCrv() == KyrSubdBooleanTrue) {
      for (KyrSubdBoundingVertex* end : {inter->GetStart(), inter->GetEnd()}) {
        CheckLive(end);
        KyrVqCell* cls = end->GetClass();
        if (!cls) KyrSubdBlockThrowInternalError(0x2000d);
        if (std::find(excluded.begin(), excluded.end(), cls) == excluded.end())
          excluded.push_back(cls);
      }
    } else {
      // An ordinary intersection is taken from the ring at once. This entry also matters later,
      // since a result that is not empty lets postponed cuttings in.
      result->Add(found);
    }
  }
  auto isExcluded = [&](KyrVqCell* cls) {
    return std::find(excluded.begin(), excluded.end(), cls) != excluded.end();
  };
  // Cuttings that touch an excluded cell wait here, because whether they are kept depends on the
  // others and is known only after all the faces have been read.
  std::vector<KyrSubdIntersectionEdge*> postponed;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsEC(edge)) continue;
    std::vector<KyrSubdIntersectionEdge*> cuttings;
    CuttingsOf(IncidentFace(edge), cuttings);
    for (KyrSubdIntersectionEdge* cutting : cuttings) {
      // Without excluded cells, the ends of the cuttings are not looked at, so a cutting with a
      // missing end raises only when there is something to exclude.
      if (excluded.empty()) {
        result->Add(cutting);
        continue;
      }
      KyrVqCell* first = cutting->GetStart() ? cutting->GetStart()->GetClass() : nullptr;
      KyrVqCell* second = cutting->GetEnd() ? cutting->GetEnd()->GetClass() : nullptr;
      if (!first || !second) KyrSubdBlockThrowInternalError(0x2000d);
      if (isExcluded(first) || isExcluded(second))
        postponed.push_back(cutting);
      else
        result->Add(cutting);
    }
  }
  // Tests each unordered pair once: three postponed cuttings give the pairs 0-1, 0-2 and 1-2. A
  // cutting can flatten with several others, hence AddOnce.
  for (size_t p = 0; p < postponed.size(); ++p)
    for (size_t q = p + 1; q < postponed.size(); ++q)
      if (postponed[p]->DetectLogicalFlatten(postponed[q]) == KyrSubdBooleanTrue) {
        AddOnce(result, postponed[p]);
        AddOnce(result, postponed[q]);
      }
  // Postponed cuttings alone are not enough: if neither the ring, the faces nor a flattened pair
  // gave anything, the result stays empty.
  if (result->GetCount() == 0) return;
  // Only cuttings with both ends excluded are recovered; one that touches an excluded cell at a
  // single end stays out unless it was flattened. The ends need no test here, as a cutting lacking
  // one raised before it could be postponed.
  for (KyrSubdIntersectionEdge* cutting : postponed)
    if (isExcluded(cutting->GetStart()->GetClass()) && isExcluded(cutting->GetEnd()->GetClass()))
      AddOnce(result, cutting);
}

// Appends to the caller's array without clearing it or looking for duplicates.
void KyrVqEdge::RetrieveFaceBoundaries(KyrSubdArrayEdgeCurveP* edgeCurves) {
  if (!edgeCurves) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (IsEC(edge) && static_cast<KyrSubdBoundingEdge*>(edge)->RetrieveFace())
      edgeCurves->Add(static_cast<KyrSubdEdgeCurve*>(edge));
  }
}

// The intersection edge of the edge in `face`: its container face, or with mode -1 the only one
// of its container faces (or, between volumes, the one that is `face`). With `limitOption` 1 a
// match without confusion limit is kept only when no later match has one.
KyrSubdIntersectionEdge* KyrVqEdge::RetrieveIEInFace(KyrSubdFace* face, int mode,
                                                     int limitOption) {
  CheckLive(face);
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // Without a configuration the level is 0, which is then compared with the threshold for edges
  // listed on several faces.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_IntersectShell_Orientation") : 0;
  KyrSubdIntersectionEdge* last = nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsIE(edge)) continue;
    auto* intersection = static_cast<KyrSubdIntersectionEdge*>(edge);
    // Made anew for each edge, so faces never carry over from the one before. In modes other than
    // -1 it stays empty and both count tests below are passed over, leaving the container as the
    // sole criterion.
    KyrSubdArrayFaceP listed;
    KyrSubdFace* container = intersection->RetrieveContainerFace(mode == -1 ? &listed : nullptr);
    KyrSubdFace* candidate = nullptr;
    if (listed.GetCount() == 1) {
      candidate = listed[0];
    } else if (listed.GetCount() >= 2) {
      // Two or more faces are accepted only from the threshold up: with a threshold of 5, level 4
      // raises and level 5 goes on to look for `face` in the list.
      if (level < InternalWallsThreshold())
        KyrSubdBlockThrowInternalError(0x2000d);
      candidate = listed.Find(face) >= 0 ? face : nullptr;
    }
    CheckLive(container);
    const bool match = container == face || (mode == -1 && candidate == face);
    if (!match) continue;
    // Unless `limitOption` is 1, the first match is returned. With 1, the search goes on until a
    // match has a confusion limit.
    if (limitOption != 1 || intersection->HasConfusionLimit() == KyrSubdBooleanTrue)
      return intersection;
    // Overwritten by each match without a limit, so the fallback is the last one. For matches at
    // indexes 0, 2 and 5, index 5 is returned if it has the limit and index 2 does not; it is also
    // returned if none of them has one.
    last = intersection;
  }
  return last;
}

// Returns the first intersection edge lying in either face, in list order, with no priority for
// `face` over `second`. A null `second` is allowed and restricts the search to `face`.
KyrSubdIntersectionEdge* KyrVqEdge::RetrieveIEInFaces(KyrSubdFace* face, KyrSubdFace* second) {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsIE(edge)) continue;
    KyrSubdFace* container = ContainerFace(edge);
    if (container == face || (second && container == second))
      return static_cast<KyrSubdIntersectionEdge*>(edge);
  }
  return nullptr;
}

void KyrVqEdge::RetrieveIEs(KyrSubdArrayIntersectionEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (IsIE(edge)) edges->Add(static_cast<KyrSubdIntersectionEdge*>(edge));
  }
}

// A null shell is accepted and adds nothing, but the container face of each intersection edge is
// still checked and can raise.
void KyrVqEdge::RetrieveIEsOnShell(KyrVqShell* shell, KyrSubdArrayIntersectionEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsIE(edge)) continue;
    KyrVqShell* left = nullptr;
    KyrVqShell* right = nullptr;
    ContainerFace(edge)->RetrieveShells(left, right);
    if (shell && (left == shell || right == shell))
      edges->Add(static_cast<KyrSubdIntersectionEdge*>(edge));
  }
}

// The leader is the first edge found in a loop or a wire; null means that there is none.
KyrSubdEdge* KyrVqEdge::RetrieveLeaderEdge() {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    // A confused edge (a projection datum among the class's edges) lies in an edge, never in a
    // loop or a wire, and does not answer those questions.
    if (IsCE(edge)) continue;
    if (edge->ReturnLoop() || edge->ReturnWire()) return edge;
  }
  return nullptr;
}

// An intersection edge in the face wins over a confused one wherever it stands. With a confused
// match at index 0 and an intersection edge at index 3, index 3 is returned; the confused edge is
// the answer only after the full scan.
KyrSubdEdge* KyrVqEdge::RetrieveLeaderEdgeInFace(KyrSubdFace* face) {
  KyrSubdEdge* confused = nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (IsIE(edge)) {
      // The first confused match is remembered and later ones are not tested, so the choice among
      // confused edges follows the list order.
      if (ContainerFace(edge) == face) return edge;
    } else if (IsCE(edge) && !confused) {
      KyrSubdOccurence* container = edge->GetContainer();
      if (container && container->RetrieveFace() == face) confused = edge;
    }
  }
  return confused;
}

// To be called only when some subdivision edge is marked as multi-confused, since it raises if
// none is. The mark may be on an edge of any kind, so the call can succeed and still add nothing.
void KyrVqEdge::RetrieveMultiConfusedEdge(KyrSubdArrayConfusedEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError(0x2000d);
  bool anyMulti = false;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (edge->GetMultiConfused() != KyrSubdBooleanTrue) continue;
    anyMulti = true;
    if (!IsCE(edge)) continue;
    auto* confused = static_cast<KyrSubdConfusedEdge*>(edge);
    // Only confused edges that are free of any link are returned: one with a confused edge, a
    // flattened intersection edge, a projection result or a report is left out.
    if (confused->GetConfusedEdge() || confused->GetFlattenedIE() ||
        confused->GetProjectionResultEdge() || confused->GetReport())
      continue;
    edges->Add(confused);
  }
  if (!anyMulti) KyrSubdBlockThrowInternalError(0x2000d);
}

// Needs a shell for each edge curve and raises without one, where ComputeUsedShells would skip the
// curve. Shells already in the array are not added again.
void KyrVqEdge::RetrieveShells(KyrSubdArrayVqShellP* shells) {
  if (!shells) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsEC(edge)) continue;
    KyrVqShell* shell = edge->RetrieveShell();
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    if (shells->Find(shell) < 0) shells->Add(shell);
  }
}

void KyrVqEdge::ResetRedondancyReference() {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (IsCE(edge))
      static_cast<KyrSubdConfusedEdge*>(edge)->SetRedondancyReference(KyrSubdBooleanFalse);
  }
}
