// A flattened face: pairs of its loop edges that lie on each other get one geometry, twins and
// their multi-confusion; on a confused face the limit edges first take the model vertices of the
// intersection edges they stand for.

#include <algorithm>
#include <vector>

#include "KyrConfusionPtOnCrvPtOnCrv.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdSettings.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

KyrVqVertex* ModelVertexOf(KyrSubdVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  return cell ? cell->CastToVertex() : nullptr;
}

// Frozen by the freeze marks of the model vertex's object flags (not its topology word, whose
// low bits count its upward links).
bool IsFrozen(KyrVqVertex* vertex) { return vertex && vertex->IsFrozen(); }

}  // namespace

int KyrSubdFace::DetectFlattenedEdges(KyrSubdArrayEdgeP* edges, KyrSubdArrayVqEdgeP* modelEdges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  const int n = edges->GetCount();
  if (n < 2) return -1;
  int answer = -1;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const int kind = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  // An edge curve without twin data becomes a twin, unknown against the 3D disconnector, with
  // its adjacent edge across the current shell.
  auto becomeTwin = [&](KyrSubdEdgeCurve* curve) {
    curve->BecomeTwin(1);
    curve->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
    auto* adjacent = KyrSubdEdgeGetAdjacentEdge(curve, shell, 1);
    if (adjacent) {
      adjacent->BecomeTwin(1);
      adjacent->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
    }
  };
  // A frozen model vertex of the face is duplicated for it; the bounding vertex takes the copy.
  auto duplicateIfFrozen = [&](KyrVqVertex* vertex, KyrSubdBoundingVertex* bounding) {
    if (!IsFrozen(vertex)) return;
    if (vertex->LocalDuplication(this, KyrSubdBooleanFalse, nullptr) == KyrSubdBooleanTrue)
      answer = 1;
    bounding->ComputeNewVertex();
  };
  for (int i = 0; i + 1 < n; ++i) {
    KyrSubdEdge* e = (*edges)[i];
    if (!IsLive(e)) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean me = e->GetMultiConfused();
    for (int j = i + 1; j < n; ++j) {
      KyrSubdEdge* f = (*edges)[j];
      if (!IsLive(f)) KyrSubdBlockThrowInternalError();
      const KyrSubdBoolean mf = f->GetMultiConfused();
      if (e->DetectLogicalFlatten(f) != KyrSubdBooleanTrue) continue;
      KyrVqEdge* model = e->GetVqEdge();
      if (model != f->GetVqEdge()) {
        // A model edge that the flattening deletes leaves the list as well: a later pair of the
        // same edge may merge a model edge listed by an earlier one into another.
        KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
        if (!e->GeometricalFlatten(f, KyrSubdBooleanFalse, diagnostic, modelEdges)) continue;
        KyrSubdBoundingVertex* es = e->GetStart();
        KyrSubdBoundingVertex* ee = e->GetEnd();
        KyrSubdBoundingVertex* fs = f->GetStart();
        KyrSubdBoundingVertex* fe = f->GetEnd();
        if (!IsLive(es) || !IsLive(ee) || !IsLive(fs) || !IsLive(fe))
          KyrSubdBlockThrowInternalError();
        KyrVqVertex* s = ModelVertexOf(es);
        KyrVqVertex* t = ModelVertexOf(ee);
        if (!s || !t) KyrSubdBlockThrowInternalError();
        for (KyrSubdBoundingVertex* end : {es, ee, fs, fe})
          if (!end->GetTwinData()) end->CreateTwinData();
        KyrSubdEdgeCurve* ec = e->CastToEdgeCurve();
        KyrSubdEdgeCurve* fc = f->CastToEdgeCurve();
        if (ec && fc) {
          if (shell) {
            const bool eTwin = ec->GetTwinData() != nullptr;
            const bool fTwin = fc->GetTwinData() != nullptr;
            if (eTwin && !fTwin) {
              becomeTwin(fc);
            } else if (fTwin && !eTwin) {
              becomeTwin(ec);
            } else if (!eTwin && !fTwin && modelEdges) {
              // The model edge e runs on now: when the flattening kept f's, e moved onto it.
              KyrVqEdge* listed = e->GetVqEdge();
              if (!listed) KyrSubdBlockThrowInternalError();
              modelEdges->FindOrAdd(listed);
            }
          }
        } else if (e->IsIE() == KyrSubdBooleanTrue && f->IsIE() == KyrSubdBooleanTrue) {
          e->CastToIntersectionEdge()->SetIsDegeneratedCF(KyrSubdBooleanTrue);
          f->CastToIntersectionEdge()->SetIsDegeneratedCF(KyrSubdBooleanTrue);
        } else if (e->IsCLE() == KyrSubdBooleanTrue && f->IsCLE() == KyrSubdBooleanTrue &&
                   kind == 8) {
          for (KyrSubdEdge* limit : {e, f}) {
            auto* cle = dynamic_cast<KyrSubdConfusionLimitEdge*>(limit);
            KyrSubdIntersectionEdge* partner = cle ? cle->GetLimit() : nullptr;
            if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
            partner->SetIsDegeneratedCF(KyrSubdBooleanTrue);
          }
        }
        duplicateIfFrozen(s, es);
        duplicateIfFrozen(t, ee);
        KyrVqEdge* own = e->GetVqEdge();
        if (!own) KyrSubdBlockThrowInternalError();
        own->DegenerateSigns();
      }
      if (me == KyrSubdBooleanFalse) e->PropagateMultiConfused(KyrSubdBooleanTrue);
      if (mf == KyrSubdBooleanFalse) f->PropagateMultiConfused(KyrSubdBooleanTrue);
    }
  }
  return answer;
}

void KyrSubdFace::MergeConfusionLimitVertices() {
  if (IsCF() != KyrSubdBooleanTrue) return;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = _FaceDomains[i] ? _FaceDomains[i]->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(edge);
      auto* limit = dynamic_cast<KyrSubdConfusionLimitEdge*>(edge);
      if (!IsLive(edge) || edge->IsCLE() != KyrSubdBooleanTrue || !limit)
        KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionEdge* partner = limit->GetLimit();
      if (IsLive(partner)) {
        if (!partner->GetStart() || !partner->GetEnd() || !edge->GetStart() || !edge->GetEnd())
          KyrSubdBlockThrowInternalError();
        KyrVqVertex* a = ModelVertexOf(partner->GetStart());
        KyrVqVertex* b = ModelVertexOf(partner->GetEnd());
        KyrVqVertex* c = ModelVertexOf(edge->GetStart());
        KyrVqVertex* d = ModelVertexOf(edge->GetEnd());
        // One mismatched end is mended: the limit's vertex merges into the partner's.
        KyrVqVertex* keeper = nullptr;
        KyrVqVertex* absorbed = nullptr;
        if (a == c && b != d) {
          keeper = b, absorbed = d;
        } else if (a == d && a != c && b != c) {
          keeper = b, absorbed = c;
        } else if (a != c && a != d && b == c) {
          keeper = a, absorbed = d;
        } else if (a != c && a != d && b == d) {
          keeper = a, absorbed = c;
        }
        if (keeper && absorbed) keeper->Merge(absorbed, nullptr);
      }
      edge = next;
      if (edge == first) break;
    }
  }
}

int KyrSubdFace::DetectFlattenedEdgesInHealer(KyrSubdArrayEdgeP* edges, KyrSubdArrayEdgeP* kept) {
  if (!edges || !kept) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!shell || !configuration) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  const double resolution = GetFactoryResolution();
  int answer = -1;
  std::vector<KyrSubdEdgeCurve*> removal;
  auto remove = [&](KyrSubdEdgeCurve* edge) {
    if (edge && std::find(removal.begin(), removal.end(), edge) == removal.end())
      removal.push_back(edge);
  };
  auto liveCurve = [&](KyrSubdEdge* edge) {
    KyrSubdEdgeCurve* curve = IsLive(edge) ? edge->CastToEdgeCurve() : nullptr;
    if (!curve) KyrSubdBlockThrowInternalError();
    return curve;
  };
  // An edge curve without twin data and its adjacent edge across the shell become twins.
  auto twinWithAdjacent = [&](KyrSubdEdgeCurve* curve) {
    auto* adjacent = KyrSubdEdgeGetAdjacentEdge(curve, shell, 1);
    if (!IsLive(adjacent)) KyrSubdBlockThrowInternalError();
    KyrSubdEdgeCurve* pair[2] = {curve, adjacent};
    for (KyrSubdEdgeCurve* member : pair) {
      member->BecomeTwin(1);
      member->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
    }
  };
  const int n = edges->GetCount();
  for (int i = 0; n >= 2 && i + 1 < n; ++i) {
    KyrSubdEdgeCurve* e = liveCurve((*edges)[i]);
    if (!IsLive(e->GetStart()) || !IsLive(e->GetEnd())) KyrSubdBlockThrowInternalError();
    KyrVqVertex* s = ModelVertexOf(e->GetStart());
    KyrVqVertex* t = ModelVertexOf(e->GetEnd());
    if (!s || !t || !e->GetVqEdge()) KyrSubdBlockThrowInternalError();
    const bool startFrozen = IsFrozen(s);
    const bool endFrozen = IsFrozen(t);
    for (int j = i + 1; j < n; ++j) {
      KyrSubdEdgeCurve* f = liveCurve((*edges)[j]);
      if (e->DetectLogicalFlatten(f) != KyrSubdBooleanTrue) continue;
      if (e->GetVqEdge() != f->GetVqEdge()) {
        KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
        if (!e->GeometricalFlatten(f, KyrSubdBooleanFalse, diagnostic, nullptr)) continue;
      }
      // Frozen ends are duplicated for the face.
      for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? startFrozen : endFrozen)) continue;
        KyrVqVertex*& vertex = side == 0 ? s : t;
        KyrSubdBoundingVertex* bounding = side == 0 ? e->GetStart() : e->GetEnd();
        if (vertex->LocalDuplication(this, KyrSubdBooleanFalse, nullptr) == KyrSubdBooleanTrue)
          answer = 1;
        vertex = bounding->ComputeNewVertex();
        if (!vertex) KyrSubdBlockThrowInternalError();
      }
      bool collapse = false;
      if (startFrozen || endFrozen) {
        // A pair whose two ends are one point on either curve collapses.
        KyrPointOnEdgeCurve* from = e->GetStart()->RetrievePOEC();
        KyrPointOnEdgeCurve* to = e->GetEnd()->RetrievePOEC();
        const double tolerance = std::max({resolution, s->ComputeGap(), t->ComputeGap()});
        for (KyrSubdEdge* along : {static_cast<KyrSubdEdge*>(e), static_cast<KyrSubdEdge*>(f)}) {
          KyrConfusionPtOnCrvPtOnCrv* test = KyrCreateConfusion(
              factory, configuration, from, to, along->RetrieveCurve(), 2.0 * tolerance, 0);
          if (!test) KyrSubdBlockThrowInternalError();
          if (test->GetConfusion()) collapse = true;
          test->Remove();
        }
      }
      if (!collapse) {
        const bool eTwin = e->GetTwinData() != nullptr;
        const bool fTwin = f->GetTwinData() != nullptr;
        if (eTwin && !fTwin) twinWithAdjacent(f);
        if (fTwin && !eTwin) twinWithAdjacent(e);
        e->PropagateMultiConfused(KyrSubdBooleanTrue);
        f->PropagateMultiConfused(KyrSubdBooleanTrue);
        continue;
      }
      // The pair and the edges adjacent to it across the shell leave the face.
      if (s != t) s->Merge(t, nullptr);
      auto* eAdjacent = KyrSubdEdgeGetAdjacentEdge(e, shell, 1);
      auto* fAdjacent = KyrSubdEdgeGetAdjacentEdge(f, shell, 1);
      if (eAdjacent && eAdjacent != f) remove(eAdjacent);
      if (fAdjacent && fAdjacent != e) remove(fAdjacent);
      remove(e);
      remove(f);
    }
  }
  for (KyrSubdEdgeCurve* edge : removal) {
    if (!edge) KyrSubdBlockThrowInternalError();
    kept->Remove(edge);
    edge->DestroyDegeneratedEdge(nullptr);
    KyrSubdOccurence* dead = edge;
    AddInGlobalGarbageCollectorOrDelete(dead);
  }
  return answer;
}

// The first multi-confused edge of each model edge has its class flattened on this face. The
// class flattening works on bounding edges: it is given their copy, and an edge it took out of
// the copy leaves the array as well.
void KyrSubdFace::FlattenMultiConfusedEdges(KyrSubdArrayEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqEdgeP treated(5);
  for (int i = 0; i < edges->GetCount();) {
    KyrSubdEdge* edge = (*edges)[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrVqEdge* model = edge->GetMultiConfused() == KyrSubdBooleanTrue ? edge->GetVqEdge() : nullptr;
    if (edge->GetMultiConfused() == KyrSubdBooleanTrue && !model) KyrSubdBlockThrowInternalError();
    if (!model || treated.Find(model) >= 0) {
      ++i;
      continue;
    }
    treated.Add(model);
    KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
    if (!bounding) KyrSubdBlockThrowInternalError();
    KyrSubdArrayBoundingEdgeP candidates(edges->GetCount());
    for (int j = 0; j < edges->GetCount(); ++j) {
      KyrSubdEdge* candidate = (*edges)[j];
      KyrSubdBoundingEdge* asBounding = candidate ? candidate->CastToBoundingEdge() : nullptr;
      if (asBounding) candidates.Add(asBounding);
    }
    const KyrSubdStatus answer = bounding->FlattenClass(this, nullptr, &candidates);
    for (int j = edges->GetCount() - 1; j >= 0; --j) {
      KyrSubdEdge* candidate = (*edges)[j];
      KyrSubdBoundingEdge* asBounding = candidate ? candidate->CastToBoundingEdge() : nullptr;
      if (asBounding && candidates.Find(asBounding) < 0) edges->RemoveByIndex(j);
    }
    // Edges before this one may have gone: the walk goes on from where this edge now stands.
    const int index = edges->Find(edge);
    if (index < 0) KyrSubdBlockThrowInternalError();
    if (answer == KyrSubdStatusKept) {
      i = index + 1;
    } else if (answer == KyrSubdStatusReplaced) {
      // The edge itself goes: the following edges move down to its index.
      edges->RemoveByIndex(index);
      i = index;
      edge->IsolateMultiConfused(KyrSubdBooleanFalse, nullptr);
      KyrSubdOccurence* dead = edge;
      AddInGlobalGarbageCollectorOrDelete(dead);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
}
