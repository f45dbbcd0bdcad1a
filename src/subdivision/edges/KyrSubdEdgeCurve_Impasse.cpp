// Dead ends and degenerate faces: an edge curve that ends nowhere goes with its twin and takes
// the intersection edges of its class with it; an edge curve along a face that degenerates goes
// with the intersection edge paired with it.

#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kBrokenLink = 0x2000c;

// Hands `occurrence` to the session's garbage collector (or deletes it outside one).
void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* held = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
}

// Destroys every occurrence of `dead` and collects it.
void DestroyAndCollect(KyrSubdArrayOccurenceP& dead) {
  for (int i = 0; i < dead.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = dead[i];
    if (!occurrence) continue;
    occurrence->Destroy(nullptr);
    Collect(occurrence);
  }
  dead.Reset();
}

// The model vertex of an engine vertex, null when it has none.
KyrVqVertex* ModelVertexOf(KyrSubdVertex* vertex) {
  return vertex ? dynamic_cast<KyrVqVertex*>(vertex->GetClass()) : nullptr;
}

// Keeps model cells referenced (through their interface objects) for the time of a removal,
// whatever way the removal ends. A frozen cell is not referenced: nothing here releases it.
class HeldCells {
 public:
  void Hold(KyrVqCell* cell) {
    KyrIOrxObject* itf = cell && !cell->IsFrozen() ? cell->GetInterface() : nullptr;
    if (!itf) return;
    itf->AddRef();
    held_.push_back(itf);
  }
  ~HeldCells() {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) (*it)->Release();
  }

 private:
  std::vector<KyrIOrxObject*> held_;
};

// The scar-free end of a dead end: every edge curve of the class leaves the skin that shares
// it (or, without one, drops its twin data), then the two model vertices forget their twins.
void ReleaseClassFromScars(KyrVqEdge* cls, KyrSubdParameters* parameters, KyrVqVertex* start,
                           KyrVqVertex* end) {
  KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
  // The skin whose faces lie on every side of the class, null when they lie in several skins
  // or in none: the face was already cut along the class before its twin went as a dead end.
  KyrSubdIntersectionSkin* partedSkin = nullptr;
  bool oneSkin = true;
  for (int i = 0; i < occurrences.GetCount() && oneSkin; ++i) {
    KyrSubdEdgeCurve* curve = occurrences[i] ? occurrences[i]->CastToEdgeCurve() : nullptr;
    if (!curve) continue;
    KyrSubdBoundingFace* face = curve->RetrieveFace();
    KyrSubdIntersectionSkin* skin = KyrSubdOccurence::IsLive(face) ? face->GetShared() : nullptr;
    if (!skin || (partedSkin && skin != partedSkin)) oneSkin = false;
    partedSkin = skin;
  }
  if (!oneSkin) partedSkin = nullptr;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    KyrSubdEdgeCurve* curve = occurrence ? occurrence->CastToEdgeCurve() : nullptr;
    if (!curve) continue;
    KyrSubdIntersectionSkin* skin = curve->RetrieveShared();
    if (!skin) {
      curve->CleanTwin(KyrSubdBooleanFalse);
      continue;
    }
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    const int at = scar.Find(curve);
    if (at < 0) KyrSubdBlockThrowInternalError();
    scar.RemoveByIndex(at);
    curve->TakeOffScarIS(skin);
    curve->SetShared(nullptr);
    skin->SetScarEdgeCurve(curve, -1);
    // Nothing parts the pieces of the face on either side any more: the skin's simplification
    // merges them again, as it does across a scar between two kept skins on one surface.
    if (skin == partedSkin && curve->GetTwinData()) {
      curve->SetToSimplify(KyrSubdBooleanTrue);
      skin->AddEdgeCurveToSimplify(curve, 1);
    }
    if (parameters && parameters->_TouchedFaces) {
      KyrSubdFace* face = curve->RetrieveFace();
      if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
      parameters->AddTouchedFace(face);
    }
  }
  if (!start || !end) KyrSubdBlockThrowInternalError();
  for (KyrVqVertex* vertex : {start, end}) {
    vertex->CleanTwin(nullptr);
    vertex->SetCleanedTwinFalse();
  }
}

}  // namespace

void KyrSubdParameters::AddTouchedFace(KyrSubdFace* face) {
  if (!_TouchedFaces || !face) return;
  if (_TouchedFaces->Find(face) < 0) _TouchedFaces->Add(face);
}

// A multi-confused partner holds the confusion limits of the other confusions at its four
// corners: each is taken out of its confusion with `mode` and no limit to keep, then collected.
// The corners are read before the first one runs, since a limit leaving its confusion lets go
// of its corner; one that an earlier limit took with it is skipped. `keep` is not read.
KyrSubdIntersectionEdge* KyrSubdEdgeCurve::IsolateMultiConfused(int mode, KyrSubdIntersectionEdge*) {
  if (KyrVqEdgeDomain* domain = ReturnEdgeDomain()) domain->RemoveEdge(this);
  KyrSubdEdge* partner = GetConfusedEdge();
  KyrSubdIntersectionEdge* inter = partner ? partner->CastToIntersectionEdge() : nullptr;
  if (inter) {
    if (inter->GetMultiConfused() == KyrSubdBooleanTrue) {
      KyrSubdConfusionLimitEdge* limits[4];
      for (int corner = 0; corner < 4; ++corner) {
        limits[corner] = inter->GetConfusionLimit(corner);
        if (limits[corner] && !IsLive(limits[corner])) KyrSubdBlockThrowInternalError();
      }
      for (KyrSubdConfusionLimitEdge* limit : limits) {
        if (!limit || !IsLive(limit)) continue;
        limit->IsolateMultiConfused(mode, nullptr);
        if (IsLive(limit)) Collect(limit);
      }
    }
    // The last limit to leave usually takes its limit, the partner, with it; a partner still
    // alive is isolated here, since one collected while its model edge still lists it cannot
    // be deleted.
    if (IsLive(inter)) {
      inter->Isolate();
      Collect(inter);
    }
  }
  Isolate();
  return nullptr;
}

KyrSubdIntersectionEdge* KyrSubdEdgeCurve::DegenerateFace(KyrSubdEdge*& edge) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* inter = edge->CastToIntersectionEdge();
  if (!inter) KyrSubdBlockThrowInternalError();
  IsolateMultiConfused(KyrSubdBooleanFalse, nullptr);
  // When the intersection edge was this edge curve's own partner it went with it.
  if (IsLive(inter)) {
    inter->IsolateMultiConfused(KyrSubdBooleanFalse, nullptr);
    Collect(inter);
  }
  edge = nullptr;
  return nullptr;
}

void KyrSubdEdgeCurve::SetFlattenedContainerFace(KyrSubdBoolean state) {
  KyrSubdIntersectionEdge* carrier = twinData_ ? twinData_->GetInter() : nullptr;
  if (carrier) carrier->SetFlattenedContainerFace(state);
}

void KyrSubdEdgeCurve::DestroyImpasse(int mode, KyrVqVertex* a, KyrVqVertex* b,
                                      KyrSubdBoolean flag) {
  // 1. What the removal needs.
  KyrSubdBoundingVertex* startVertex = GetStart();
  KyrSubdBoundingVertex* endVertex = GetEnd();
  if (!IsLive(startVertex) || !IsLive(endVertex)) KyrSubdBlockThrowInternalError();
  if (!twinData_) KyrSubdBlockThrowInternalError(kBrokenLink);
  KyrSubdEdgeCurve* twin = twinData_->GetTwin();
  if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
  KyrVqEdge* cls = GetVqEdge();
  if (!cls) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  const KyrSubdBoolean multiConfused = GetMultiConfused();

  // 2. The model cells stay alive until the removal is over.
  KyrVqVertex* start = ModelVertexOf(startVertex);
  KyrVqVertex* end = ModelVertexOf(endVertex);
  HeldCells held;
  held.Hold(start);
  held.Hold(end);
  held.Hold(cls);

  // 3. The edge curve and its twin go.
  Isolate();
  twin->Isolate();
  Collect(twin);

  KyrSubdArrayIntersectionEdgeP inters;
  // 4. Without flag the loose intersection edges of the class are only set aside.
  if (flag == KyrSubdBooleanFalse) {
    if (!parameters || !parameters->_DroppedIntersectionEdges) KyrSubdBlockThrowInternalError();
    cls->RetrieveIEs(&inters);
    for (int i = 0; i < inters.GetCount(); ++i) {
      KyrSubdIntersectionEdge* inter = inters[i];
      if (!inter) KyrSubdBlockThrowInternalError(0x2000d);
      if (!inter->GetContainer()) parameters->_DroppedIntersectionEdges->Add(inter);
    }
    return;
  }

  // 5. A multi-confused edge of the running shell's faces keeps the intersection.
  if (shell && multiConfused == KyrSubdBooleanTrue) {
    KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr);
      if (!IsLive(face)) KyrSubdBlockThrowInternalError();
      KyrVqShell* first = nullptr;
      KyrVqShell* second = nullptr;
      face->RetrieveShells(first, second);
      if (first == shell || second == shell) return;
    }
  }

  // 6. Only the full mode goes on with the intersection edges of the class.
  if (mode != KyrSubdBooleanTrue) return;
  cls->RetrieveIEs(&inters);
  const int count = inters.GetCount();
  if (count == 0) {
    ReleaseClassFromScars(cls, parameters, start, end);
    return;
  }
  if (count > 1) {
    for (int i = 0; i < count; ++i) {
      KyrSubdIntersectionEdge* inter = inters[i];
      if (!inter) KyrSubdBlockThrowInternalError(0x2000d);
      if (inter->RetrieveOriVsLimit() == KyrSubdBooleanFalse) return;
    }
  }

  // 7. The intersection edges merge into the first one, K; the first one oriented along its
  // limit, L, leads.
  KyrSubdIntersectionEdge* kept = inters[0];
  if (!IsLive(kept) || !IsLive(kept->GetStart()) || !IsLive(kept->GetEnd()))
    KyrSubdBlockThrowInternalError();
  KyrVqVertex* keptStart = ModelVertexOf(kept->GetStart());
  KyrVqVertex* keptEnd = ModelVertexOf(kept->GetEnd());
  KyrSubdIntersectionEdge* leader = nullptr;
  KyrSubdBoolean startAnswer = KyrSubdBooleanUnset;
  KyrSubdBoolean endAnswer = KyrSubdBooleanUnset;
  KyrSubdArrayVqEdgeP touchedEdges;
  KyrSubdArrayOccurenceP deadVertices;
  for (int i = 0; i < count; ++i) {
    KyrSubdIntersectionEdge* inter = inters[i];
    if (!inter) KyrSubdBlockThrowInternalError(0x2000d);
    if (!IsLive(inter) || !IsLive(inter->GetStart()) || !IsLive(inter->GetEnd()))
      KyrSubdBlockThrowInternalError();
    KyrVqVertex* cs = ModelVertexOf(inter->GetStart());
    KyrVqVertex* ce = ModelVertexOf(inter->GetEnd());
    if (!cs || !ce) KyrSubdBlockThrowInternalError();
    // 7.1. The partner along the limit.
    const KyrSubdBoolean along = inter->RetrieveOriVsLimit();
    if (along == KyrSubdBooleanTrue) {
      if (!leader) leader = inter;
      KyrSubdEdge* partner = inter->GetConfusedEdge();
      if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
      if (partner->IsCE() == KyrSubdBooleanTrue) {
        KyrSubdOccurence* holder = partner->GetContainer();
        if (!IsLive(holder)) KyrSubdBlockThrowInternalError();
        KyrVqEdge* holderEdge = dynamic_cast<KyrVqEdge*>(holder->RetrieveClass());
        if (!holderEdge) KyrSubdBlockThrowInternalError();
        if (shell) {
          KyrSubdArrayEdgeCurveP outside;
          if (holderEdge->GetNbIncidentFacesNotInShell(shell, &outside) > 2)
            for (int j = 0; j < outside.GetCount(); ++j)
              if (outside[j]) outside[j]->SetStopPropagation(KyrSubdBooleanTrue);
        }
      } else if (partner->IsEC() == KyrSubdBooleanTrue) {
        inter->SetConfusedEdge(nullptr);
        partner->SetConfusedEdge(nullptr);
      } else {
        KyrSubdBlockThrowInternalError();
      }
    } else if (along != KyrSubdBooleanFalse &&
               inter->GetIsoDimContainer() != KyrSubdBooleanFalse) {
      // An edge inside a face (a cutting that ends nowhere at both ends, as where a cylinder
      // touches a plane along a line) lies on no limit: it has no orientation against one and
      // goes as an edge that runs against its limit does. Anything else is the error.
      KyrSubdBlockThrowInternalError();
    }
    // 7.2. The end of the intersection edge on a given vertex that K ends on evaluates its twin
    // data.
    auto evaluate = [&](KyrVqVertex* at) {
      KyrSubdBoundingVertex* vertex = nullptr;
      if (cs == at)
        vertex = inter->GetStart();
      else if (ce == at)
        vertex = inter->GetEnd();
      else
        KyrSubdBlockThrowInternalError();
      int sign = 0;
      return vertex->EvaluateTwinData(inter->GetVqEdge(), sign) == 1 ? KyrSubdBooleanTrue
                                                                    : KyrSubdBooleanFalse;
    };
    if (a == keptStart || b == keptStart) startAnswer = evaluate(keptStart);
    if (a == keptEnd || b == keptEnd) endAnswer = evaluate(keptEnd);
    // 7.3. The model edges at the ends are touched.
    inter->ApplyToEndVertices(&touchedEdges);
    // 7.4. So are the faces that held the edge.
    if (parameters && parameters->_TouchedFaces) {
      KyrSubdArrayFaceP faces;
      KyrSubdFace* face = inter->RetrieveContainerFace(&faces);
      if (faces.GetCount() > 1 || !IsLive(face)) KyrSubdBlockThrowInternalError();
      if (face->IsFS() == KyrSubdBooleanTrue) {
        parameters->AddTouchedFace(face);
        if (faces.GetCount() == 1) parameters->AddTouchedFace(faces[0]);
      }
    }
    // 7.5. The others than K and L go at once.
    if (inter != kept && inter != leader) {
      inter->Destroy(&deadVertices);
      Collect(inter);
      DestroyAndCollect(deadVertices);
    }
  }

  // 8. The leader, when another edge than K.
  if (!IsLive(kept) || !keptStart || !keptEnd) KyrSubdBlockThrowInternalError();
  if (leader && leader != kept) {
    leader->Destroy(&deadVertices);
    Collect(leader);
  }

  // 9. The confusion of a multi-confused edge goes too.
  if (multiConfused == KyrSubdBooleanTrue) {
    KyrSubdArrayEdgeP leaders;
    KyrSubdArrayConfusedEdgeP confused;
    cls->RetrieveLeaderEdges(kept, KyrSubdBooleanFalse, KyrSubdBooleanFalse, &leaders);
    cls->RetrieveMultiConfusedEdge(&confused);
    for (int i = 0; i < leaders.GetCount(); ++i) {
      if (!leaders[i]) continue;
      leaders[i]->Destroy(nullptr);
      Collect(leaders[i]);
    }
    for (int i = 0; i < confused.GetCount(); ++i) {
      if (!confused[i]) continue;
      confused[i]->Destroy(nullptr);
      Collect(confused[i]);
    }
  }

  // 10. K itself, with every intersection vertex left behind.
  kept->Destroy(&deadVertices);
  Collect(kept);
  DestroyAndCollect(deadVertices);

  // 11. The touched state of the model cells around: the vertices first, once each, then the
  // edges from their vertices.
  struct Ends {
    KyrVqEdge* edge;
    KyrVqVertex* start;
    KyrVqVertex* end;
  };
  std::vector<Ends> ends;
  std::vector<KyrVqVertex*> recomputed;
  for (int i = 0; i < touchedEdges.GetCount(); ++i) {
    Ends item{touchedEdges[i], nullptr, nullptr};
    if (!item.edge) continue;
    item.edge->GetVerticesImpl(&item.start, &item.end);
    if (!item.start || !item.end) KyrSubdBlockThrowInternalError();
    ends.push_back(item);
    for (KyrVqVertex* v : {item.start, item.end}) {
      bool seen = false;
      for (KyrVqVertex* r : recomputed) seen = seen || r == v;
      if (seen) continue;
      recomputed.push_back(v);
      v->CalculateTouched();
    }
  }
  for (const Ends& item : ends) {
    if (item.start->IsTouched() || item.end->IsTouched())
      item.edge->SetTouched(true);
    else
      item.edge->CalculateTouched();
  }

  // 12. The kept edge's end vertices that were given forget their twins.
  auto release = [&](KyrSubdBoolean answer, KyrVqVertex* vertex) {
    if (answer != KyrSubdBooleanTrue || (vertex != a && vertex != b)) return;
    vertex->CleanTwin(nullptr);
    vertex->SetCleanedTwinFalse();
  };
  release(startAnswer, keptStart);
  release(endAnswer, keptEnd);
}
