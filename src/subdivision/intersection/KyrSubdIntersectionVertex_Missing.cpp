// Insertion of a missing intersection vertex into the confused edges of a homogenisation table
// that pass through its point without being cut there: each such edge is cut at the vertex, or,
// when the vertex falls on an end of the edge, the vertex moves onto the bounding vertex there.

#include <memory>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntervalP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

int CutByVertexLevel(KyrSubdParameters* parameters) {
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_Boolean_IEcutByIV_RI658583")
                       : 0;
}

// The model edge of the projection result of `confused`, or null.
KyrVqCell* ProjectionResultCell(KyrSubdConfusedEdge* confused) {
  KyrSubdIntersectionEdge* result = confused ? confused->GetProjectionResultEdge() : nullptr;
  return result ? result->GetClass() : nullptr;
}

// How the edge that stands for a confused edge in the table is reached from it.
enum class Standing { kItself, kFlattened, kPartner };

// The edge that stands for `confused` in the table: the intersection edge flattened onto it
// when there is one; else its partner when that is an intersection edge, whose disconnection
// cuts the confused edge with it (the confused edge's own disconnection takes only a confused
// partner); else the confused edge itself.
KyrSubdEdge* StandingEdge(KyrSubdConfusedEdge* confused, Standing& how) {
  if (KyrSubdIntersectionEdge* flattened = confused->GetFlattenedIE()) {
    how = Standing::kFlattened;
    return flattened;
  }
  KyrSubdEdge* partner = confused->GetConfusedEdge();
  if (partner && partner->IsIE() == KyrSubdBooleanTrue) {
    how = Standing::kPartner;
    return partner;
  }
  how = Standing::kItself;
  return confused;
}

// The confused edge that a piece of the cut edge gives to the table: the confused edge
// flattened under an intersection-edge piece, or the confused partner of one, as the cut edge
// stood for its confused edge; else the piece itself.
KyrSubdConfusedEdge* IntervalEdgeOf(KyrSubdOccurence* piece, Standing how) {
  KyrSubdIntersectionEdge* ie = piece->CastToIntersectionEdge();
  if (ie && how == Standing::kFlattened)
    if (KyrSubdConfusedEdge* flattened = ie->GetFlattenedCE()) return flattened;
  if (ie && how == Standing::kPartner) {
    KyrSubdEdge* partner = ie->GetConfusedEdge();
    KyrSubdConfusedEdge* confused = partner ? partner->CastToConfusedEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
    return confused;
  }
  KyrSubdConfusedEdge* confused = piece->CastToConfusedEdge();
  if (!confused) KyrSubdBlockThrowInternalError();
  return confused;
}

// The intersection vertex that the bounding vertex at the start (location 1) or end (2) of
// `edge`, seen from `reference`, holds: its twin's for a bounding vertex, its limit for the limit
// vertex that ends a confused edge.
KyrSubdIntersectionVertex* VertexHeldAtEnd(KyrSubdEdge* edge, KyrSubdEdge* reference,
                                           int location) {
  KyrSubdBoundingVertex* end = location == 1 ? edge->GetStart() : edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* bounding = end->ComputeOriVsEdge(edge, reference);
  KyrSubdIntersectionVertex* held = bounding ? bounding->GetTwinInter() : nullptr;
  if (!KyrSubdOccurence::IsLive(held)) KyrSubdBlockThrowInternalError();
  return held;
}

void ShareModelVertex(KyrSubdIntersectionVertex* vertex, KyrSubdIntersectionVertex* other) {
  KyrVqVertex* mine = vertex->GetVqVertex();
  KyrVqVertex* its = other->GetVqVertex();
  if (!mine || !its) KyrSubdBlockThrowInternalError();
  if (mine != its) KyrSubdMergeVertexCells(mine, its);
}

}  // namespace

int KyrSubdIntersectionVertex::InsertMissing(KyrSubdIntersectionVertex* vertex,
                                             KyrSubdHomogenizationTable* table, int side,
                                             int forceCut, int leaderMode) {
  if (!table) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  const int level = CutByVertexLevel(parameters);
  std::unique_ptr<KyrSubdArrayIntervalP> cut(table->MatchMissingVertex(vertex, side));
  if (!cut) return -1;
  std::unique_ptr<KyrSubdArrayIntervalP> siblings;
  for (int i = 0; i < cut->GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = (*cut)[i];
    if (!interval) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* confusion = interval->Confusion;
    if (!IsLive(confusion)) KyrSubdBlockThrowInternalError();

    // The other intervals whose confusion projects the same edge.
    siblings.reset();
    if (KyrVqCell* projected = ProjectionResultCell(confusion)) {
      siblings = std::make_unique<KyrSubdArrayIntervalP>();
      KyrSubdArrayIntervalP& all = table->GetIntervals();
      for (int j = 0; j < all.GetCount(); ++j) {
        KyrSubdHomogenizationInterval* other = all[j];
        if (other && other != interval && ProjectionResultCell(other->Confusion) == projected)
          siblings->Add(other);
      }
    }

    Standing how = Standing::kItself;
    KyrSubdEdge* edge = StandingEdge(confusion, how);
    if (!edge->GetStart() || !edge->GetEnd()) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* reported = edge->Report(vertex, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                              nullptr, KyrSubdBooleanFalse);
    KyrSubdIntersectionVertex* report = reported ? reported->CastToIntersectionVertex() : nullptr;
    if (!IsLive(report)) KyrSubdBlockThrowInternalError();
    const int location = report->GetCuttingKind();

    if (location == 7 || forceCut == 1) {
      // The edge is cut at the vertex; the pieces take its place in the session's list of
      // cutting edges, the work list that the homogenisation of cuttings keeps up to date too.
      // New intersection edges do not join that list by themselves, so what it holds after the
      // cut is what the upkeep below puts there.
      KyrSubdArrayOccurenceP* cutting = parameters ? parameters->_CurrentOccurences : nullptr;
      bool edgeListed = false;
      bool twinListed = false;
      if (edge->IsIE() == KyrSubdBooleanTrue && cutting) {
        edgeListed = cutting->Remove(edge) >= 0;
        if (KyrSubdIntersectionEdge* twin = edge->GetInter())
          twinListed = cutting->Remove(twin) >= 0;
      }
      if (forceCut == 1 && (location == 1 || location == 2))
        ShareModelVertex(vertex, VertexHeldAtEnd(edge, confusion, location));
      auto* model = dynamic_cast<KyrVqEdge*>(edge->RetrieveClass());
      if (!model) KyrSubdBlockThrowInternalError();
      KyrSubdArrayEdgeP leaders;
      model->RetrieveLeaderEdges(edge, KyrSubdBooleanFalse, static_cast<KyrSubdBoolean>(leaderMode),
                                 &leaders);
      KyrSubdArrayOccurenceP pieces;
      if (model->DisconnectInterior(edge, &leaders, &pieces) != KyrSubdStatusReplaced)
        KyrSubdBlockThrowInternalError();
      if (level >= KyrOrxVersionLevel_Boolean_IEcutByIV_RI658583 &&
          edge->IsIE() == KyrSubdBooleanTrue && pieces.GetCount() == 2) {
        for (int p = 0; p < pieces.GetCount(); ++p) {
          KyrSubdIntersectionEdge* piece =
              pieces[p] ? pieces[p]->CastToIntersectionEdge() : nullptr;
          if (!piece) continue;
          piece->SetPositions(4, 4, 4, 4);
          if (KyrSubdIntersectionEdge* twin = piece->GetInter(); IsLive(twin))
            twin->SetPositions(4, 4, 4, 4);
        }
      }
      KyrSubdOccurence* dead = edge;
      AddInGlobalGarbageCollectorOrDelete(dead);

      // The table forgets the dead intervals and takes one interval per piece, in order.
      for (int j = 0; siblings && j < siblings->GetCount(); ++j) {
        KyrSubdHomogenizationInterval* sibling = (*siblings)[j];
        if (IsLive(sibling->Confusion)) continue;
        const int at = cut->Find(sibling);
        if (at > i) cut->RemoveByIndex(at);
        table->RemoveInterval(sibling);
      }
      table->RemoveInterval(interval);
      cut->RemoveByIndex(i--);
      for (int p = 0; p < pieces.GetCount(); ++p) {
        KyrSubdOccurence* piece = pieces[p];
        if (!IsLive(piece)) KyrSubdBlockThrowInternalError();
        table->Fill(KyrSubdHomogenizationInterval::CreateForEdge(IntervalEdgeOf(piece, how)));
        if (!cutting) continue;
        if (edgeListed) {
          cutting->Add(piece);
        } else if (twinListed) {
          KyrSubdEdge* asEdge = piece->CastToEdge();
          KyrSubdIntersectionEdge* twin = asEdge ? asEdge->GetInter() : nullptr;
          if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
          cutting->Add(twin);
        }
      }
    } else if (location == 1 || location == 2) {
      // The report falls on an end: the missing vertex moves onto the bounding vertex there.
      KyrSubdIntersectionVertex* held = VertexHeldAtEnd(edge, confusion, location);
      KyrSubdOccurence* container = held->GetContainer();
      if (IsOnVertexContainer(held) == KyrSubdBooleanTrue &&
          (level < KyrOrxVersionLevel_SubdIV_Homogenize_ReplaceOnlyIfNecessary ||
           container != vertex->GetContainer())) {
        KyrSubdBoundingVertex* bounding = container ? container->CastToBoundingVertex() : nullptr;
        if (!bounding) KyrSubdBlockThrowInternalError();
        KyrSubdOccurence* own = vertex->GetContainer();
        if (bounding->GetEdge() != own) {
          KyrSubdBoundingVertex* adjacent = bounding->GetAdjacentVertex();
          if (!adjacent || adjacent->GetEdge() != own) KyrSubdBlockThrowInternalError();
          bounding = adjacent;
        }
        const KyrSubdBoolean orientation = bounding->GetOriVsEdge();
        if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
          KyrSubdBlockThrowInternalError();
        if (own) own->UnlinkLowerDimContent(vertex, 0);
        vertex->SetCuttingKind(orientation == KyrSubdBooleanTrue ? 1 : 2);
        bounding->LinkIsoDimContent(vertex, 0);
      }
      ShareModelVertex(vertex, held);
      report->Isolate();
      KyrSubdOccurence* dead = report;
      AddInGlobalGarbageCollectorOrDelete(dead);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
  // The two working lists go with their owners on every path; an error passes on unchanged.
  return 1;
}
