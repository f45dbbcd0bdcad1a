// What the shell's steps over missing intersections ask of an intersection vertex: whether a
// point solution is a real missing intersection, the faces that take an inserted missing vertex,
// the edge on which two missing vertices are compared, and the comparison of projections.

#include <vector>

#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWithinResolution.h"

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

// The members of the report ring of `v`, `v` first; a dead member raises 0x2000d.
std::vector<KyrSubdIntersectionVertex*> RingOf(KyrSubdIntersectionVertex* v) {
  std::vector<KyrSubdIntersectionVertex*> ring{v};
  for (KyrSubdIntersectionVertex* r = v->GetReport(); r && r != v; r = r->GetReport()) {
    if (!Live(r)) KyrSubdBlockThrowInternalError();
    for (KyrSubdIntersectionVertex* seen : ring)
      if (seen == r) KyrSubdBlockThrowInternalError();  // a ring that does not come back to v
    ring.push_back(r);
  }
  return ring;
}

// The edges that carry `v`: its container edge, or the edge of its container vertex and the
// next edge around it.
void CarryingEdges(KyrSubdIntersectionVertex* v, KyrSubdEdge*& first, KyrSubdEdge*& second) {
  first = nullptr;
  second = nullptr;
  if (v->GetContainerDimension() < 0 || v->GetContainerDimension() == 2) return;
  v->RetrieveContainer(&first, &second);
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionVertex::IsNotMissingOn(KyrVqTopology* on) {
  if (!Live(this)) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = dynamic_cast<KyrVqShell*>(on);
  if (on && !shell && !dynamic_cast<KyrVqFace*>(on)) KyrSubdBlockThrowInternalError();
  if (GetContainerDimension() != 1 || !Live(container_) || container_->IsEC() != KyrSubdBooleanTrue)
    return KyrSubdBooleanFalse;
  if (shell) return SplitContainerEdges(shell) == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  if (LevelOf("Orx_Versionning_InterShellShell_IVNotMissing") <
      KyrOrxVersionLevel_InterShellShell_IVNotMissing)
    return KyrSubdBooleanFalse;
  return IsSplittingIntersectionEdgesOnFace(KyrSubdSession::SafeGetConfig()) == KyrSubdBooleanTrue
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}

void KyrSubdIntersectionVertex::InsertMissingOnFaces(KyrSubdIntersectionVertex* vertex) {
  if (!Live(vertex)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = vertex->GetContainer();
  KyrSubdEdge* edge =
      vertex->GetContainerDimension() == 1 && Live(container) ? container->CastToEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  if (KyrSubdBoundingFace* face = edge->RetrieveFace()) face->SetHomogenizeMark(1);
  KyrSubdParameters* parameters = SessionParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell) return;
  KyrSubdEdge* across = edge->GetAdjacentEdge(shell, 1);
  if (!across) return;
  if (!Live(across)) KyrSubdBlockThrowInternalError();
  if (KyrSubdBoundingFace* face = across->RetrieveFace()) face->SetHomogenizeMark(1);
}

KyrSubdEdge* KyrSubdIntersectionVertex::FindMissingPairEdge(KyrSubdIntersectionVertex* v,
                                                            KyrVqShell* shell,
                                                            KyrSubdIntersectionVertex* w,
                                                            KyrSubdIntersectionVertex*& first,
                                                            KyrSubdIntersectionVertex*& second) {
  first = nullptr;
  second = nullptr;
  if (!shell || !Live(v) || !Live(w)) KyrSubdBlockThrowInternalError();
  if (KyrSubdEdge* common = FindCommonEdge(v, w)) {
    first = v;
    second = w;
    return common;
  }
  // Reports of the two on one edge.
  const std::vector<KyrSubdIntersectionVertex*> ringV = RingOf(v);
  const std::vector<KyrSubdIntersectionVertex*> ringW = RingOf(w);
  for (KyrSubdIntersectionVertex* r : ringV) {
    for (KyrSubdIntersectionVertex* s : ringW) {
      if (r == v && s == w) continue;
      if (!Live(r->GetContainer()) || !Live(s->GetContainer())) continue;
      if (KyrSubdEdge* common = FindCommonEdge(r, s)) {
        first = r;
        second = s;
        return common;
      }
    }
  }
  // One model edge carrying both on two of its occurrences.
  KyrSubdEdge* mine[2];
  KyrSubdEdge* its[2];
  CarryingEdges(v, mine[0], mine[1]);
  CarryingEdges(w, its[0], its[1]);
  for (KyrSubdEdge* e : mine) {
    if (!e) continue;
    if (!Live(e)) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = e->GetClass();
    if (!cell) continue;
    for (KyrSubdEdge* g : its) {
      if (!g || g->GetClass() != cell) continue;
      first = v;
      KyrSubdIntersectionVertex* report = w->FindReportOnEdge(e);
      second = report ? report : w;
      return e;
    }
  }
  return nullptr;
}

KyrSubdBoolean KyrSubdIntersectionVertex::CompareMissingForProjection(
    KyrSubdIntersectionVertex* other, KyrVqCell* cell, double distance, int& outcome) {
  return CloseMissingByProjection(this, other, cell, distance, outcome) == 1 ? KyrSubdBooleanTrue
                                                                             : KyrSubdBooleanFalse;
}

// The split test between A and the candidate B across B's edge F and its adjacent edge G; a
// closed pair is reported (or coupled wire to wire), the report validated against its projection
// sources for the operations that lay down, sew or project, and its projection distance
// recorded. A refused report other than A goes to the garbage, leaving the answer as it was.
int KyrSubdIntersectionVertex::CloseMissingByProjection(KyrSubdIntersectionVertex* a,
                                                        KyrSubdIntersectionVertex* b,
                                                        KyrVqCell* cell, double distance,
                                                        int& status) {
  if (!Live(b) || !cell) KyrSubdBlockThrowInternalError();
  status = 1;
  KyrSubdParameters* parameters = SessionParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel(
      "Orx_Versionning_SplitWire_KeepSignOnSmoothEdges");
  const bool newer = level >= KyrSubdProjEdgeEdgeThreshold();
  KyrSubdOccurence* onCell = b->FindOccurrenceOfCell(cell);
  KyrSubdEdge* f = Live(onCell) ? onCell->CastToEdge() : nullptr;
  if (!f) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* g = f->GetAdjacentEdge(shell, 1);
  if (!g) return -1;
  if (!Live(a) || !a->GetVqVertex()) KyrSubdBlockThrowInternalError();

  KyrSubdEdgeCurveComputation* projection = nullptr;
  int result = -1;
  try {
    const KyrSubdBoolean split = newer ? SplitOnEdges(a, b, f, g, projection, nullptr)
                                       : SplitOnEdgesBefore(a, b, f, g, projection);
    result = split == KyrSubdBooleanTrue ? 1 : -1;
    if (result == 1) {
      const double resolution = GetFactoryResolution();
      if (!newer && a->FindCommonCarrier(b) &&
          KyrWithinResolution::IsWithin(distance, resolution)) {
        // One point on one carrier: left to the merge of the two model vertices.
        status = 2;
      } else {
        KyrSubdOccurence* report = nullptr;
        if (projection || !newer) report = ComputeReport(a, b, f, g, projection, 1, 1, nullptr);
        if (newer && !report) {
          IntersectWireWire(a, b, projection, f, g, a);
          report = a;
        }
        if (report) {
          const int kind = parameters->_OperationType;
          bool kept = true;
          if (newer &&
              ValidateByProjectionSources(report, kind, parameters->_TouchDownThreshold) == 2 &&
              report != a) {
            DiscardRefusedReport(parameters, report, level);
            kept = false;
          }
          if (kept) RecordProjectionDistance(report, kind);
        }
      }
    }
  } catch (...) {
    delete projection;
    throw;
  }
  delete projection;
  return result;
}

// A report that the touch-down refused: its model edge's deletion is journalled (an intersection
// edge, in a journalled session from the level "Projection_NoCouplingOnWireExtremity" on), then
// it is destroyed and handed to the garbage.
void KyrSubdIntersectionVertex::DiscardRefusedReport(KyrSubdParameters* parameters,
                                                     KyrSubdOccurence* report, int level) {
  KyrSubdIntersectionEdge* edge = report->CastToIntersectionEdge();
  KyrVqCell* model = edge ? edge->GetClass() : nullptr;
  if (model && parameters->_Journal && parameters->_JournalMode == 1 &&
      level >= KyrOrxVersionLevel_Projection_NoCouplingOnWireExtremity) {
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(model->GetInterface());
    parameters->_Journal->ReportDeletion(deleted);
  }
  report->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(report);
}

// The missing intersections at the vertex occurrence `vertex`: the intersection vertices at the
// limits of the projections of `own` that stand on the vertex's model cell, each tied to the
// edge that carries its missing intersection; against a target, only those that share a support
// with a limit of the target's projections `others`.
void KyrSubdIntersectionVertex::FindMissingOnVertex(KyrSubdOccurence* vertex,
                                                    KyrSubdArrayProjectionDataP* own,
                                                    KyrSubdOccurence* target,
                                                    KyrSubdArrayProjectionDataP* others,
                                                    KyrSubdArrayArrayEdgePP*& result) {
  KyrSubdParameters* parameters = SessionParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  if (result) KyrSubdBlockThrowInternalError();
  if (!vertex) KyrSubdBlockThrowInternalError();
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel(
      "Orx_Versionning_Project_MissingOnVertexNoTarget");
  const double resolution = GetFactoryResolution();
  result = new KyrSubdArrayArrayEdgePP(own ? own->GetCount() : 0);
  KyrVqCell* cell = vertex->GetClass();
  KyrVqCell* targetCell = target ? target->GetClass() : nullptr;
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  KyrVqVertex* targetModel = targetCell ? targetCell->CastToVertex() : nullptr;

  // The intersection vertices at the limits of the projection of `confused` that stand for
  // `at` (the limit of an edge result at that model vertex, both limits of a vertex result).
  const auto limitsOf = [resolution](KyrSubdConfusedEdge* confused, KyrVqVertex* at,
                                     bool skipDegenerate,
                                     std::vector<KyrSubdIntersectionVertex*>& found) {
    if (KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge()) {
      if (!at) KyrSubdBlockThrowInternalError();
      KyrSubdVertex* limit = result->FindVertexOnCurve(at, confused);
      KyrSubdConfusionLimitVertex* clv = Live(limit) ? limit->CastToCLV() : nullptr;
      if (!clv || !Live(clv->GetLimit())) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* found0 = clv->GetLimit();
      if (found0->GetVqVertex() != at) {
        // The correspondence of the result's end with the confused edge's extremity reads the
        // orientation of the confused edge alone: a result edge reversed against its class
        // answers the far extremity. The limit at the model vertex is the other one.
        KyrSubdBoundingVertex* far =
            clv == confused->GetStart() ? confused->GetEnd() : confused->GetStart();
        KyrSubdConfusionLimitVertex* other = Live(far) ? far->CastToCLV() : nullptr;
        if (other && Live(other->GetLimit()) && other->GetLimit()->GetVqVertex() == at)
          found0 = other->GetLimit();
      }
      found.push_back(found0);
    } else if (confused->GetProjectionResultVertex()) {
      if (skipDegenerate && confused->IsDegeneratedEdge(resolution) != KyrSubdBooleanFalse) return;
      found.push_back(confused->GetExtremityLimit(1));
      found.push_back(confused->GetExtremityLimit(-1));
    }
  };
  const auto confusedOf = [](KyrSubdProjectionData* record) {
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* edge = record->GetConfusedEdge();
    KyrSubdConfusedEdge* confused = Live(edge) ? edge->CastToConfusedEdge() : nullptr;
    if (!confused) KyrSubdBlockThrowInternalError();
    return confused;
  };

  // Gathering: one entry per limit vertex, with the confused edge it came from.
  std::vector<KyrSubdIntersectionVertex*> vertices;
  std::vector<KyrSubdConfusedEdge*> edges;
  for (int i = 0; own && i < own->GetCount(); ++i) {
    KyrSubdConfusedEdge* confused = confusedOf((*own)[i]);
    std::vector<KyrSubdIntersectionVertex*> found;
    limitsOf(confused, model, false, found);
    for (KyrSubdIntersectionVertex* v : found) {
      vertices.push_back(v);
      edges.push_back(confused);
    }
  }

  // Pruning: a model vertex reached through two different confused edges is no missing
  // intersection of either.
  if (level >= 32000) {
    for (size_t i = 0; i + 1 < vertices.size();) {
      if (!Live(vertices[i])) KyrSubdBlockThrowInternalError();
      KyrVqVertex* m = vertices[i]->GetVqVertex();
      bool removed = false;
      for (size_t j = i + 1; j < vertices.size();) {
        if (vertices[j] && vertices[j]->GetVqVertex() == m && edges[j] != edges[i]) {
          vertices.erase(vertices.begin() + j);
          edges.erase(edges.begin() + j);
          removed = true;
        } else {
          ++j;
        }
      }
      if (removed) {
        vertices.erase(vertices.begin() + i);
        edges.erase(edges.begin() + i);
      } else {
        ++i;
      }
    }
  }

  const auto append = [&result](KyrSubdEdge* a, KyrSubdEdge* b, KyrSubdEdge* c) {
    auto* triple = new KyrSubdArrayEdgeP(3);
    (*triple)[0] = a;
    (*triple)[1] = b;
    (*triple)[2] = c;
    result->Add(triple);
  };
  for (size_t n = 0; n < vertices.size(); ++n) {
    KyrSubdIntersectionVertex* v = vertices[n];
    KyrSubdConfusedEdge* confused = edges[n];
    if (!v) KyrSubdBlockThrowInternalError();
    if (!Live(v)) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* x = v->GetContainer();
    const KyrSubdBoolean onVertex = v->GetIsoDimContainer();
    KyrSubdEdge* carrier = nullptr;
    KyrSubdBoundingVertex* xVertex = nullptr;
    if (onVertex == KyrSubdBooleanFalse) {
      carrier = Live(x) ? x->CastToEdge() : nullptr;
    } else if (onVertex == KyrSubdBooleanTrue) {
      xVertex = Live(x) ? x->CastToBoundingVertex() : nullptr;
      carrier = xVertex ? xVertex->GetEdge() : nullptr;
    }
    if (!Live(carrier)) KyrSubdBlockThrowInternalError();

    if (!target) {
      KyrSubdOccurence* e = confused->GetContainer();
      if (xVertex) {
        KyrVqWire* wire = xVertex->RetrieveEdgeDomainLink(0);
        KyrVqCell* xModel = xVertex->GetClass();
        if (wire && wire->GetDimension() == 1 && xModel &&
            (xModel == wire->GetStartVertex() || xModel == wire->GetEndVertex()))
          continue;
      }
      KyrSubdEdge* third = e ? e->CastToEdge() : nullptr;
      if (level >= KyrOrxVersionLevel_Project_MissingOnVertexNoTarget) {
        KyrSubdBoundingVertex* next = xVertex ? xVertex->GetNextAround() : nullptr;
        KyrSubdEdge* around = next ? next->GetEdge() : nullptr;
        third = around && around != e ? around : carrier;
      }
      append(confused, nullptr, third);
      continue;
    }

    for (int k = 0; others && k < others->GetCount(); ++k) {
      KyrSubdConfusedEdge* other = confusedOf((*others)[k]);
      if (other == confused) continue;
      std::vector<KyrSubdIntersectionVertex*> candidates;
      limitsOf(other, targetModel, true, candidates);
      for (KyrSubdIntersectionVertex* w : candidates) {
        if (!Live(w)) KyrSubdBlockThrowInternalError();
        int flag = -1;
        KyrSubdOccurence *edge0 = nullptr, *edge1 = nullptr, *vertex0 = nullptr, *vertex1 = nullptr;
        if (FindCommonSupport(v, w, flag, edge0, edge1, vertex0, vertex1) != KyrSubdBooleanTrue)
          continue;
        KyrSubdEdge* third = carrier;
        if (flag == 1) {
          // The common extremity: the edge of the second occurrence found, when the first is
          // where one of the two vertices stands; else the edge of that second occurrence when
          // the common vertices found stand for one model vertex.
          const auto edgeOf = [](KyrSubdOccurence* occurrence) -> KyrSubdEdge* {
            if (!Live(occurrence)) return nullptr;
            if (KyrSubdBoundingVertex* b = occurrence->CastToBoundingVertex()) return b->GetEdge();
            return occurrence->CastToEdge();
          };
          KyrSubdEdge* found = edgeOf(edge1);
          if ((edge0 == v->GetContainer() || edge0 == w->GetContainer()) && found) {
            third = found;
          } else if (Live(vertex0) && Live(vertex1) && vertex0->GetClass() &&
                     vertex0->GetClass() == vertex1->GetClass() && found) {
            third = found;
          } else {
            KyrSubdBlockThrowInternalError();
          }
        }
        append(confused, other, third);
      }
    }
  }
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsMissingCandidate(KyrSubdOperation operation,
                                                             int level) const {
  if (GetPotentialMissing() != KyrSubdBooleanFalse) return KyrSubdBooleanFalse;
  if (!GetReport()) return KyrSubdBooleanTrue;
  const bool projection =
      operation >= KyrSubdOperationPosage && operation <= KyrSubdOperationHealing;
  return projection && level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge ? KyrSubdBooleanTrue
                                                                           : KyrSubdBooleanFalse;
}
