// Confusions that the homogenisation found useless or degenerate: the release of what only such a
// confused edge held before it is destroyed, and the reduction of a confusion of zero length to
// the one intersection vertex that stands for it.

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdEdgeSwitch gMoveOnToHelpChoice("SubdCE_ReduceToOnePoint_MoveOnToHelpChoice");

void RequireLive(const KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
}

KyrSubdConfusionLimitVertex* LiveLimit(KyrSubdBoundingVertex* vertex) {
  KyrSubdConfusionLimitVertex* limit = vertex ? vertex->CastToCLV() : nullptr;
  RequireLive(limit);
  return limit;
}

// The intersection vertex bound to `limit`, which must be live.
KyrSubdIntersectionVertex* BoundVertex(KyrSubdConfusionLimitVertex* limit) {
  KyrSubdIntersectionVertex* vertex = limit->GetLimit();
  RequireLive(vertex);
  return vertex;
}

bool IsCollected(KyrSubdOccurence* occurrence) {
  return !occurrence || !KyrSubdOccurence::IsLive(occurrence);
}

int SessionLevel(const char* name) {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return 0;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// `limit` leaves the corner of `from` that holds it and takes the same corner of `to`.
void MoveLimit(KyrSubdConfusionLimitVertex* limit, KyrSubdIntersectionVertex* from,
                  KyrSubdIntersectionVertex* to) {
  if (limit->GetLimit() != from) KyrSubdBlockThrowInternalError();
  const int corner = from->FindConfusionLimitCorner(limit);
  if (corner < 0) KyrSubdBlockThrowInternalError();
  from->UnlinkConfusionLimit(corner);
  limit->SetLimit(nullptr);
  to->SetConfusionLimit(corner, limit);
}

// A ring member alone with a report at one end only: the member's limit at the reported end
// leaves the reported vertex `reported`, both vertices drop their bounding links, and the first
// other confused edge bounded at `kept` (which must lie inside an edge) moves its limit at that
// same end from `kept` to the same corner of `reported`. `atStart` tells that `kept` is the
// member's start vertex.
void HandOverAtOneEnd(KyrSubdConfusedEdge* member, KyrSubdIntersectionVertex* kept,
                      KyrSubdIntersectionVertex* reported, bool atStart) {
  if (kept->GetIsoDimContainer() != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeP edges;
  kept->CollectConfusedEdges(&edges);
  if (edges.GetCount() < 2) KyrSubdBlockThrowInternalError();
  const auto limitAtReportedEnd = [atStart](KyrSubdConfusedEdge* edge) {
    return LiveLimit(atStart ? edge->GetEnd() : edge->GetStart());
  };
  KyrSubdConfusionLimitVertex* own = limitAtReportedEnd(member);
  own->UnlinkFromLimit();
  reported->UnlinkBoundingVertices();
  kept->UnlinkBoundingVertices();
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdConfusedEdge* other = edges[i] ? edges[i]->CastToConfusedEdge() : nullptr;
    if (!other) KyrSubdBlockThrowInternalError();
    KyrSubdConfusionLimitVertex* limit = limitAtReportedEnd(other);
    if (limit == own) continue;
    if (limit->GetLimit() != kept) KyrSubdBlockThrowInternalError();
    MoveLimit(limit, kept, reported);
    return;
  }
}

// The confused edges projected onto `ie` (an intersection edge without twin, which goes with
// the useless confusion) go too, in the order of their records: the two ends of each one come
// to stand on one model vertex (the start's absorbs the end's when they differ), and the
// intersection vertices at both ends keep the mark of that merge (their coincidence). From the
// useless-vertex level on, an end vertex that nothing holds any more once its edge is gone is
// collected as well. The records go one by one from the front, so that an error leaves none
// that names a collected edge.
void ReleaseProjectionsOnto(KyrSubdIntersectionEdge* ie) {
  KyrSubdArrayProjectionDataP* records = ie->GetProjectionSources();
  if (!records) return;
  const bool dropUnlinked =
      SessionLevel("Orx_Versionning_DestroyUselessIV") >= KyrOrxVersionLevel_DestroyUselessIV;
  while (records->GetCount() > 0) {
    KyrSubdProjectionData* record = (*records)[0];
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* source = record->GetConfusedEdge();
    RequireLive(source);
    KyrSubdConfusedEdge* projected = source->CastToConfusedEdge();
    if (!projected) KyrSubdBlockThrowInternalError();
    KyrSubdConfusionLimitVertex* start = LiveLimit(projected->GetStart());
    KyrSubdConfusionLimitVertex* end = LiveLimit(projected->GetEnd());
    KyrVqCell* startClass = start->RetrieveClass();
    KyrVqCell* endClass = end->RetrieveClass();
    if (!startClass || !endClass) KyrSubdBlockThrowInternalError();
    if (startClass != endClass) startClass->Merge(endClass, nullptr);
    KyrSubdIntersectionVertex* sv = BoundVertex(start);
    KyrSubdIntersectionVertex* ev = BoundVertex(end);
    sv->SetCoincidence(KyrSubdBooleanTrue);
    ev->SetCoincidence(KyrSubdBooleanTrue);
    // Without its result the edge's isolation leaves the records alone.
    projected->SetProjectionResult(nullptr);
    projected->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(source);
    records->RemoveByIndex(0);
    delete record;
    if (dropUnlinked && KyrSubdOccurence::IsLive(ev) && ev->IsUnlinked() == KyrSubdBooleanTrue) {
      KyrSubdOccurence* unlinked = ev;
      unlinked->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(unlinked);
    }
  }
}

}  // namespace

// The partner of a useless confusion is an intersection edge made for it (or the confused edge
// of the other operand, which only lets go): the edge leaves its edge domain, and so does its
// twin, whose confusions in turn let go of the vertices that only they held.
void KyrSubdConfusedEdge::DestroyUselessIntersectionVertices() {
  KyrSubdEdge* partner = GetConfusedEdge();
  if (!partner) return;
  if (partner->IsCE() == KyrSubdBooleanTrue) {
    UnlinkConfusedEdge();
    return;
  }
  KyrSubdIntersectionEdge* ie = partner->CastToIntersectionEdge();
  if (!ie) return;
  KyrSubdIntersectionEdge::RemoveFromEdgeDomain(ie, nullptr, nullptr);
  KyrSubdIntersectionEdge* x = ie->GetInter();
  if (!x) {
    ReleaseProjectionsOnto(ie);
    return;
  }
  KyrSubdIntersectionEdge::RemoveFromEdgeDomain(x, nullptr, nullptr);
  KyrSubdEdge* xPartner = x->GetConfusedEdge();
  if (!xPartner) {
    for (KyrSubdBoundingVertex* v : {x->GetStart(), x->GetEnd()}) RequireLive(v);
    for (KyrSubdBoundingVertex* v : {x->GetStart(), x->GetEnd()}) {
      KyrSubdIntersectionVertex* t = v->GetTwinInter();
      if (t && t->GetReport()) t->UnlinkBoundingVertex(v);
    }
    return;
  }
  KyrSubdConfusedEdge* first = xPartner->CastToConfusedEdge();
  if (!first) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP left;
  for (KyrSubdConfusedEdge* m = first; m;) {
    KyrSubdConfusedEdge* next = m->GetReport();
    KyrSubdEdge* mp = m->GetConfusedEdge();
    KyrSubdConfusionLimitVertex* start = LiveLimit(m->GetStart());
    KyrSubdConfusionLimitVertex* end = LiveLimit(m->GetEnd());
    KyrSubdIntersectionVertex* sv = start->GetLimit();
    KyrSubdIntersectionVertex* ev = end->GetLimit();
    if (m == this || IsCollected(sv) || IsCollected(ev)) {
      // Left as it is (this edge is the caller's to destroy); the walk ends when it comes back
      // to a member it left.
      left.Add(m);
      m = next && left.Find(next) < 0 ? next : nullptr;
      continue;
    }
    KyrSubdIntersectionVertex* rs = sv->GetReport();
    KyrSubdIntersectionVertex* re = ev->GetReport();
    KyrSubdOccurence* container = m->GetContainer();
    RequireLive(container);
    KyrVqEdge* model = container->GetClass() ? container->GetClass()->CastToEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    const short done = model->GetReportDone();
    if (done == KyrSubdBooleanTrue && !next && rs && !re) {
      HandOverAtOneEnd(m, ev, sv, false);
    } else if (done == KyrSubdBooleanTrue && !next && re && !rs) {
      HandOverAtOneEnd(m, sv, ev, true);
    } else if (done == KyrSubdBooleanTrue || done == KyrSubdBooleanFalse) {
      // A ring member (or a member alone with both reports) lets go at each reported end.
      if (rs) {
        start->UnlinkFromLimit();
        sv->UnlinkBoundingVertices();
      }
      if (re) {
        end->UnlinkFromLimit();
        ev->UnlinkBoundingVertices();
      }
    } else {
      KyrSubdBlockThrowInternalError();
    }
    if (mp) {
      if (m == first) {
        mp->SetConfusedEdge(nullptr);
        m->SetConfusedEdge(nullptr);
      } else {
        KyrSubdIntersectionEdge* mpEdge = mp->CastToIntersectionEdge();
        if (!mpEdge) KyrSubdBlockThrowInternalError();
        if (KyrSubdIntersectionEdge* twin = mpEdge->GetInter()) {
          twin->SetInter(nullptr);
          mpEdge->SetInter(nullptr);
        }
        KyrSubdIntersectionEdge::RemoveFromEdgeDomain(mpEdge, nullptr, nullptr);
      }
    }
    m->Destroy(nullptr);
    KyrSubdOccurence* dead = m;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    m = next && next != m && KyrSubdOccurence::IsLive(next) ? next : nullptr;
  }
}

// The confusion shrunk to one point: one of its two vertices stays for it (or none), the table
// names the kept one in place of the dropped one, and the kept vertex joins the report of the
// dropped one on `edge`.
void KyrSubdConfusedEdge::ReduceDegenerateConfusion(KyrSubdHomogenizationTable* table,
                                                    KyrSubdIntersectionVertex* start,
                                                    KyrSubdIntersectionVertex* end,
                                                    KyrSubdEdge* edge, void* extra) {
  RequireLive(start);
  RequireLive(end);
  KyrSubdIntersectionVertex* kept = ReduceToOnePoint(edge, extra);
  if (!kept) {
    LiveLimit(GetStart())->UnlinkFromLimit();
    LiveLimit(GetEnd())->UnlinkFromLimit();
    return;
  }
  KyrSubdIntersectionVertex* startReport = nullptr;
  KyrSubdIntersectionVertex* endReport = nullptr;
  if (edge) {
    startReport = start->FindReportOnEdge(edge);
    endReport = end->FindReportOnEdge(edge);
    if (startReport && startReport == endReport &&
        KyrSubdVertexHasConfusionLimit(startReport) != KyrSubdBooleanTrue)
      KyrSubdIntersectionVertex::MergePoints(kept, startReport);
  }
  KyrSubdIntersectionVertex* dropped = nullptr;
  KyrSubdIntersectionVertex* droppedReport = nullptr;
  if (kept == end) {
    dropped = start;
    droppedReport = startReport;
  } else if (kept == start) {
    dropped = end;
    droppedReport = endReport;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (table) table->ReplaceLimit(dropped, kept);
  if (droppedReport && droppedReport != kept &&
      droppedReport->GetIsoDimContainer() == kept->GetIsoDimContainer())
    kept->MergeReportRings(droppedReport);
}

namespace {

// What a vertex of the degenerate confusion holds besides the confusion: another bounding link
// (the strongest), another confused edge, or nothing.
enum class Holds { kNothing, kConfusion, kLink };

struct AroundLimit {
  KyrSubdConfusionLimitVertex* limit = nullptr;
  KyrSubdBoundingVertex* partnerVertex = nullptr;
  KyrSubdVertex* link = nullptr;
  KyrSubdConfusedEdge* confusion = nullptr;
  int kind = 0;
  Holds holds() const {
    return link ? Holds::kLink : confusion ? Holds::kConfusion : Holds::kNothing;
  }
};

}  // namespace

KyrSubdIntersectionVertex* KyrSubdConfusedEdge::ReduceToOnePoint(KyrSubdEdge* edge, void* extra) {
  KyrSubdConfusionLimitVertex* startLimit = LiveLimit(GetStart());
  KyrSubdConfusionLimitVertex* endLimit = LiveLimit(GetEnd());
  KyrSubdIntersectionVertex* s = BoundVertex(startLimit);
  KyrSubdIntersectionVertex* e = BoundVertex(endLimit);
  KyrSubdOccurence* container = GetContainer();
  RequireLive(container);
  KyrSubdOccurence* cs = s->GetContainer();
  KyrSubdOccurence* ce = e->GetContainer();
  RequireLive(cs);
  RequireLive(ce);
  KyrVqCell* classS = cs->GetClass();
  KyrVqCell* classE = ce->GetClass();
  if (!classS || !classE) KyrSubdBlockThrowInternalError();

  // A third vertex of the model vertex on the given edge tells which of the two stands where.
  KyrSubdIntersectionVertex* kept = nullptr;
  if (classS != classE && edge) {
    KyrSubdArrayIntersectionVertexP siblings;
    KyrSubdIntersectionVertex::CollectSiblingsOnEdge(s, edge, &siblings);
    KyrSubdIntersectionVertex::CollectSiblingsOnEdge(e, edge, &siblings);
    for (KyrSubdIntersectionVertex* own : {s, e}) {
      const int at = siblings.Find(own);
      if (at >= 0) siblings.RemoveByIndex(at);
    }
    if (siblings.GetCount() == 1) {
      KyrSubdIntersectionVertex* witness = siblings[0];
      kept = ChooseVertexByContainerClass(s, e, witness);
      if (!kept && SessionLevel("") >= gMoveOnToHelpChoice.Threshold()) {
        KyrSubdIntersectionVertex::SettleOnClass(witness, classS);
        KyrSubdIntersectionVertex::SettleOnClass(witness, classE);
        kept = ChooseVertexByContainerClass(s, e, witness);
        if (!kept) KyrSubdBlockThrowInternalError();
      }
    }
  }

  AroundLimit around[2];
  around[0].limit = startLimit;
  around[1].limit = endLimit;
  KyrSubdIntersectionVertex* vertices[2] = {s, e};
  for (int i = 0; i < 2; ++i)
    KyrSubdIntersectionVertex::AnalyseAroundLimit(vertices[i], this, around[i].limit,
                                                  around[i].partnerVertex, around[i].link,
                                                  around[i].confusion, around[i].kind);
  for (const AroundLimit& a : around)
    if (a.holds() == Holds::kNothing && a.kind != 1) KyrSubdBlockThrowInternalError();

  const Holds hs = around[0].holds();
  const Holds he = around[1].holds();
  const bool bothOnVertices = s->GetIsoDimContainer() == KyrSubdBooleanTrue &&
                              e->GetIsoDimContainer() == KyrSubdBooleanTrue;
  if (!kept) {
    if (hs == Holds::kNothing && he == Holds::kConfusion && bothOnVertices) {
      kept = e;
    } else if (hs == Holds::kConfusion && he == Holds::kNothing && bothOnVertices) {
      kept = s;
    } else if (hs != Holds::kLink && he == Holds::kLink) {
      kept = KyrSubdIntersectionVertex::ChooseVertexToKeep(e, s);
    } else {
      kept = KyrSubdIntersectionVertex::ChooseVertexToKeep(s, e);
    }
  }
  if (!kept) return nullptr;

  // The kept vertex lets go of the confusion's limit and of the partner; the dropped one lets go
  // of the partner and hands over what it holds besides.
  const int k = kept == s ? 0 : 1;
  KyrSubdIntersectionVertex* dropped = vertices[1 - k];
  const AroundLimit& keptAround = around[k];
  const AroundLimit& droppedAround = around[1 - k];
  KyrSubdIntersectionVertex::CleanReportBetween(kept, keptAround.limit, keptAround.partnerVertex);
  dropped->UnlinkBoundingVertex(droppedAround.partnerVertex);
  switch (droppedAround.holds()) {
    case Holds::kNothing:
      kept->TakeOverLinks(dropped);
      break;
    case Holds::kLink: {
      KyrSubdBoundingVertex* link = droppedAround.link->CastToBoundingVertex();
      if (!link) KyrSubdBlockThrowInternalError();
      dropped->TransferBoundingLink(kept, link);
      break;
    }
    case Holds::kConfusion: {
      KyrSubdBoundingEdge* bounding = edge ? edge->CastToBoundingEdge() : nullptr;
      (void)extra;
      dropped->TransferConfusionLimit(kept, droppedAround.confusion, nullptr, bounding, 0);
      if (keptAround.holds() == Holds::kConfusion) dropped->UnlinkBoundingVertices();
      break;
    }
  }

  KyrPoint* keptPoint = kept->GetSupportPoint();
  KyrVqVertex* keptClass = kept->GetVqVertex();
  if (!keptClass) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean sOn = s->GetIsoDimContainer();
  const KyrSubdBoolean eOn = e->GetIsoDimContainer();
  const auto takePointOf = [&](KyrSubdIntersectionVertex* other) {
    kept->SetSupportPoint(nullptr);
    kept->SetSupportPoint(other->GetPOEC());
    if (keptPoint && keptPoint != kept->GetSupportPoint()) keptClass->RemovePointIfUnused(keptPoint);
  };
  // `onVertex` lies in a vertex, `inside` inside an edge; kept on the vertex, it comes to the
  // extremity of the edge `inside` lies on and takes the point of `inside`.
  const auto keepOnVertex = [&](KyrSubdIntersectionVertex* onVertex, KyrSubdOccurence* onContainer,
                                KyrSubdIntersectionVertex* inside, KyrSubdOccurence* insideContainer) {
    if (kept != onVertex) return;
    KyrSubdBoundingVertex* bounding = onContainer->CastToBoundingVertex();
    if (!bounding) KyrSubdBlockThrowInternalError();
    if (bounding->GetEdge() != insideContainer) {
      KyrSubdBoundingVertex* adjacent = bounding->GetAdjacentVertex();
      if (!KyrSubdOccurence::IsLive(adjacent) || adjacent->GetEdge() != insideContainer)
        KyrSubdBlockThrowInternalError();
      KyrSubdArrayOccurenceP* held = container->GetIsoDimContents();
      if (!held || held->Find(onVertex) < 0) {
        KyrSubdArrayOccurenceP* own = onContainer->GetIsoDimContents();
        if (!own || own->Find(onVertex) < 0) onContainer->LinkIsoDimContent(onVertex, 0);
      }
      onVertex->MoveOn(adjacent, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
      keptPoint = kept->GetSupportPoint();
    }
    takePointOf(inside);
  };
  if (sOn == KyrSubdBooleanTrue && eOn == KyrSubdBooleanTrue) {
  } else if (sOn == KyrSubdBooleanTrue && eOn == KyrSubdBooleanFalse) {
    keepOnVertex(s, cs, e, ce);
  } else if (eOn == KyrSubdBooleanTrue && sOn == KyrSubdBooleanFalse) {
    keepOnVertex(e, ce, s, cs);
  } else if (sOn == KyrSubdBooleanFalse && eOn == KyrSubdBooleanFalse) {
    KyrSubdEdge* along = container->CastToEdge();
    if (!along) KyrSubdBlockThrowInternalError();
    KyrCrvParam ps;
    KyrCrvParam pe;
    s->GetParameterOnEdge(along, ps, 0);
    e->GetParameterOnEdge(along, pe, 0);
    KyrCrvParam middle;
    middle.SetParam(0.5, ps, pe);
    KyrGeoFactory* factory = ::GetFactory();
    if (!factory) KyrSubdBlockThrowInternalError();
    KyrEdgeCurve* edgeCurve = along->RetrieveEdgeCurve(nullptr);
    KyrPointOnEdgeCurve* point =
        factory->CreatePointOnEdgeCurve(along->RetrieveCurve(), middle, edgeCurve);
    if (!point) KyrSubdBlockThrowInternalError();
    kept->SetSupportPoint(nullptr);
    kept->SetSupportPoint(point);
    if (keptPoint && keptPoint != point) keptClass->RemovePointIfUnused(keptPoint);
    auto* macro = dynamic_cast<KyrMacroPoint*>(keptClass->GetPoint());
    if (!macro) KyrSubdBlockThrowInternalError();
    macro->AddPoint(point);
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (kept->GetMixed() == KyrSubdBooleanTrue) kept->UnlinkAll();
  return kept;
}
