// The closing of an intersection skin's scar at one of its open model vertices, and the edge
// curves around the vertex that could close it.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The engine's internal error 0x2000d with the source position of `line`.
[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrVqVertex", line);
}

// Frozen by the freeze marks of the cell's object flags (not its topology word, whose low bits
// count its upward links).
bool HasFreezeMark(KyrVqCell* cell) { return cell->IsFrozen(); }

// A candidate met by the walk around a vertex: an edge curve of the skin in no scar yet that
// ends at an occurrence of the vertex, its model edge and its far model vertex.
struct Candidate {
  KyrSubdEdgeCurve* edge;
  KyrVqEdge* model;
  KyrVqVertex* far;
};

// Walks the occurrences of `vertex` and hands each candidate to `take`, each model edge once;
// `take` answers true to stop the walk.
template <typename Take>
void WalkCandidates(KyrVqVertex* vertex, KyrSubdIntersectionSkin* skin, Take take) {
  KyrSubdArrayVqEdgeP examined(2);
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) Abort(__LINE__);
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    KyrSubdEdgeCurve* curve = edge ? edge->CastToEdgeCurve() : nullptr;
    if (!curve || curve->GetTwinData()) continue;
    KyrVqEdge* model = curve->GetVqEdge();
    if (!model) Abort(__LINE__);
    if (examined.Find(model) >= 0) continue;
    examined.Add(model);
    KyrSubdBoundingFace* face = curve->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(face)) Abort(__LINE__);
    if (!face->GetShared() || face->GetShared() != skin) continue;
    KyrSubdBoundingVertex* opposite = bounding->GetOppositeVertex();
    if (!KyrSubdOccurence::IsLive(opposite)) Abort(__LINE__);
    KyrVqVertex* far = opposite->GetVqVertex();
    if (!far) Abort(__LINE__);
    if (take(Candidate{curve, model, far})) return;
  }
}

// The engine edge that `occurrence` is, live; internal error otherwise.
KyrSubdEdge* EdgeOf(KyrSubdOccurence* occurrence) {
  KyrSubdEdge* edge = occurrence ? occurrence->CastToEdge() : nullptr;
  if (!KyrSubdOccurence::IsLive(edge)) Abort(__LINE__);
  return edge;
}

// Takes `edge` out of its loop and out of the subdivision.
void RemoveFromSubdivision(KyrSubdEdgeCurve* edge) {
  KyrVqLoop* loop = edge->RetrieveLoop();
  if (!loop) Abort(__LINE__);
  loop->RecomputeAdjacentVertices(edge, nullptr);
  loop->RemoveEdge(edge);
  edge->IsolateAndDelete();
}

// The engine edge of `model` among the loops of `face`, null when none.
KyrSubdEdgeCurve* EdgeCurveOfEdge(KyrSubdFace* face, KyrVqEdge* model) {
  KyrSubdEdgeCurve* found = nullptr;
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size() && !found; ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    KyrSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
    for (KyrSubdBoundingEdge* e = first; e && !found;) {
      if (e->GetVqEdge() == model) found = e->CastToEdgeCurve();
      e = loop->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
  }
  return found;
}

// A frozen far vertex `far` of the closing edge `edge` (on `model`) is copied with the frozen
// cells around it before it is merged: the skin's composite shell is unbound from the current
// shell meanwhile; the closing edge, its model edge and the far vertex then stand for their
// copies.
void DuplicateFrozenFarVertex(KyrSubdIntersectionSkin* skin, KyrSubdEdgeCurve*& edge,
                              KyrVqEdge*& model, KyrVqVertex*& far) {
  KyrSubdBoundingFace* face = edge->RetrieveFace();
  KyrVqFace* modelFace = KyrSubdOccurence::IsLive(face) ? face->GetVqFace() : nullptr;
  if (!modelFace) Abort(__LINE__);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* current = parameters ? parameters->_CurrentShell : nullptr;
  KyrSubdArrayComponentShellP& sharings = skin->GetSharings();
  KyrSubdComponentShell* component = sharings.GetCount() == 1 ? sharings[0] : nullptr;
  KyrSubdCompositeShell* owner = component ? component->GetOwner() : nullptr;
  if (!owner || !current || owner->GetShell() != current) Abort(__LINE__);
  KyrVqSmartBodyDuplicator* smart = nullptr;
  owner->UnsetShell(current);
  try {
    far->LocalDuplication(nullptr, KyrSubdBooleanTrue, &smart);
  } catch (...) {
    owner->SetShell(current);
    delete smart;
    throw;
  }
  owner->SetShell(current);
  if (!smart) return;
  std::unique_ptr<KyrVqSmartBodyDuplicator> held(smart);
  auto* faceCopy = dynamic_cast<KyrVqFace*>(smart->FindNext(modelFace));
  auto* edgeCopy = dynamic_cast<KyrVqEdge*>(smart->FindNext(model));
  auto* farCopy = dynamic_cast<KyrVqVertex*>(smart->FindNext(far));
  if (!faceCopy || !edgeCopy || !farCopy) Abort(__LINE__);
  KyrSubdFace* occurrence = faceCopy->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(occurrence)) Abort(__LINE__);
  KyrSubdEdgeCurve* copy = EdgeCurveOfEdge(occurrence, edgeCopy);
  if (!KyrSubdOccurence::IsLive(copy)) Abort(__LINE__);
  edge = copy;
  model = edgeCopy;
  far = farCopy;
}

void DeleteRecords(KyrSubdArrayMissingDataP& records) {
  for (int i = 0; i < records.GetCount(); ++i) {
    if (!records[i]) Abort(__LINE__);
    delete records[i];
  }
  records.Reset();
}

}  // namespace

void KyrVqVertex::FindPotentialClosingEdges(KyrSubdIntersectionSkin* skin,
                                            KyrSubdArrayEdgeCurveP* edges,
                                            KyrSubdArrayVqVertexP* ends) {
  if (!edges || !ends) Abort(__LINE__);
  WalkCandidates(this, skin, [&](const Candidate& c) {
    if (!c.far->GetGraphObject()) return false;
    if (HasFreezeMark(c.model)) Abort(__LINE__);
    edges->Add(c.edge);
    ends->Add(c.far);
    return false;
  });
}

void KyrVqVertex::FindPotentialClosingEdgesByExtremityProjection(
    KyrSubdIntersectionSkin* skin, KyrSubdArrayMissingDataP* records, KyrSubdEdgeCurve*& edge,
    KyrVqVertex*& end, KyrVqVertex*& named) {
  if (!KyrSubdOccurence::IsLive(skin) || !records) Abort(__LINE__);
  WalkCandidates(this, skin, [&](const Candidate& c) {
    if (c.far->GetGraphObject()) return false;
    for (int r = 0; r < records->GetCount(); ++r) {
      KyrSubdCuttingData* record = (*records)[r];
      if (!record) Abort(__LINE__);
      KyrSubdFace* face = record->GetFace();
      if (!KyrSubdOccurence::IsLive(face)) Abort(__LINE__);
      KyrSubdArrayOccurenceP projected(2);
      face->ProjectXYZ(c.edge, face->CalculateBoxOnSupport(), KyrSubdBooleanFalse,
                       KyrSubdBooleanFalse, projected);
      if (projected.GetCount() == 0) continue;
      if (projected.GetCount() > 1) Abort(__LINE__);
      KyrSubdOccurence* occurrence = projected[0];
      if (!KyrSubdOccurence::IsLive(occurrence)) Abort(__LINE__);
      auto* cell = dynamic_cast<KyrVqVertex*>(occurrence->GetClass());
      edge = c.edge;
      end = c.far;
      named = cell;
      return true;
    }
    return false;
  });
}

// The closing edge is looked for first among the edge curves whose far end is in the graph
// already, then by projecting the ends' edge curves onto the faces that cut this vertex. The
// candidate is checked on a cutting face common to both of its ends: ends that meet there make
// it a degenerate edge, which goes; otherwise it must project onto one occurrence of that face,
// which it then stands for in the scar.
KyrSubdBoolean KyrVqVertex::CloseScar(KyrSubdIntersectionSkin* skin,
                                      KyrSubdArrayConnectorP* connectors, KyrVqVertex*& other) {
  if (!KyrSubdOccurence::IsLive(skin) || !connectors) Abort(__LINE__);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration || !parameters->_CurrentShell) Abort(__LINE__);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  KyrVqShell* shell = parameters->_CurrentShell;
  const double resolution = GetFactoryResolution();
  KyrSubdArrayEdgeCurveP candidates(2);
  KyrSubdArrayVqVertexP ends(2);
  KyrSubdArrayMissingDataP own(2), far(2);
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  try {
    // 2. The candidate.
    KyrSubdEdgeCurve* edge = nullptr;
    KyrVqVertex* projectedEnd = nullptr;  // the far end of a candidate found by projection
    double gap = 0;
    FindPotentialClosingEdges(skin, &candidates, &ends);
    if (candidates.GetCount() == 1) {
      edge = candidates[0];
      other = ends[0];
      if (!edge || !other) Abort(__LINE__);
      gap = other->ComputeGap();
      RetrieveCuttingFaces(shell, &own);
    } else if (candidates.GetCount() == 0) {
      RetrieveCuttingFaces(shell, &own);
      FindPotentialClosingEdgesByExtremityProjection(skin, &own, edge, projectedEnd, other);
      if (edge) {
        if (!projectedEnd || !other) Abort(__LINE__);
        gap = projectedEnd->ComputeGap();
      }
    }
    if (edge) {
      // 3, 4. A cutting face common to both ends.
      other->RetrieveCuttingFaces(shell, &far);
      const double tolerance = std::max(gap, resolution);
      bool found = false;
      KyrSubdOccurence* onFace = nullptr;
      KyrSubdFace* cutting = nullptr;
      for (int i = 0; i < own.GetCount() && !found; ++i) {
        KyrSubdCuttingData* mine = own[i];
        if (!mine) Abort(__LINE__);
        KyrSubdFace* face = mine->GetFace();
        if (!KyrSubdOccurence::IsLive(face)) Abort(__LINE__);
        for (int j = 0; j < far.GetCount() && !found; ++j) {
          KyrSubdCuttingData* theirs = far[j];
          if (!theirs) Abort(__LINE__);
          if (theirs->GetFace() != face) continue;
          KyrSurface* surface = face->GetSupportSurface();
          if (!surface || !mine->GetParameter() || !theirs->GetParameter()) Abort(__LINE__);
          const KyrMathPoint a = surface->EvalPoint(*mine->GetParameter());
          const KyrMathPoint b = surface->EvalPoint(*theirs->GetParameter());
          if (a.SquareDistanceTo(b) <= tolerance * tolerance) {
            found = true;
            cutting = face;
            continue;
          }
          KyrSubdArrayOccurenceP projected(2);
          face->ProjectXYZ(edge, nullptr, KyrSubdBooleanFalse, KyrSubdBooleanFalse, projected);
          if (projected.GetCount() != 1) continue;
          onFace = projected[0];
          if (!KyrSubdOccurence::IsLive(onFace)) Abort(__LINE__);
          found = true;
          cutting = face;
        }
      }
      if (found) {
        // 5. The closing.
        KyrVqEdge* model = edge->GetVqEdge();
        if (!model) Abort(__LINE__);
        if (projectedEnd) {
          if (HasFreezeMark(projectedEnd))
            DuplicateFrozenFarVertex(skin, edge, model, projectedEnd);
          other->Merge(projectedEnd, nullptr);
        }
        if (HasFreezeMark(model)) Abort(__LINE__);
        KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1);
        KyrSubdEdgeCurve* twin = adjacent ? adjacent->CastToEdgeCurve() : nullptr;
        KyrSubdBoundingFace* face = edge->RetrieveFace();
        if (!KyrSubdOccurence::IsLive(face)) Abort(__LINE__);
        skin->AddBoundingFace(face, static_cast<KyrSubdBoolean>(0));
        KyrSubdBoundingFace* twinFace = twin ? twin->RetrieveFace() : nullptr;
        if (twin) {
          if (!KyrSubdOccurence::IsLive(twinFace)) Abort(__LINE__);
          skin->AddBoundingFace(twinFace, static_cast<KyrSubdBoolean>(0));
        }
        if (!onFace) {
          // A degenerate candidate: its far end goes onto this vertex, the edge goes.
          auto* mine = dynamic_cast<KyrSubdConnector*>(GetGraphObject());
          if (!mine) Abort(__LINE__);
          if (!other->GetGraphObject()) {
            Merge(other, nullptr);
          } else {
            auto* theirs = dynamic_cast<KyrSubdConnector*>(other->GetGraphObject());
            if (!theirs) Abort(__LINE__);
            const int at = connectors->Find(theirs);
            if (at >= 0) connectors->RemoveByIndex(at);
            mine->ConnectWithCandidateClass(theirs, configuration);
            delete theirs;
          }
          other = nullptr;
          RemoveFromSubdivision(edge);
          if (twin) RemoveFromSubdivision(twin);
        } else {
          // The candidate enters the scar and stands for the occurrence it projects onto.
          edge->AddInScar(skin, KyrSubdBooleanTrue);
          edge->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
          if (twin) {
            twin->AddInScar(skin, KyrSubdBooleanTrue);
            twin->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
          }
          model->LinkOccurence(onFace);
          cutting->LinkLowerDimContent(onFace, 0);
          if (parameters->_Journal && parameters->_EdgeReportingMode == 1) {
            KyrListPtrKyrIOrxObject parents, children;
            parents.Append(cutting->GetVqFace()->GetInterface());
            parents.Append(face->GetVqFace()->GetInterface());
            if (twin) parents.Append(twinFace->GetVqFace()->GetInterface());
            children.Append(model->GetInterface());
            parameters->_Journal->Report(21, parents, children);
          }
          KyrSubdEdge* projected = EdgeOf(onFace);
          KyrVqVertex* start = edge->GetStart() ? edge->GetStart()->GetVqVertex() : nullptr;
          KyrVqVertex* end = edge->GetEnd() ? edge->GetEnd()->GetVqVertex() : nullptr;
          if (!start || !end) Abort(__LINE__);
          const int a = edge->GetOriVsClass(), b = projected->GetOriVsClass();
          const int product = (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) ? 2 : a * b;
          if (product == 1) {
            start->LinkOccurence(projected->GetStart());
            end->LinkOccurence(projected->GetEnd());
          } else if (product == -1) {
            start->LinkOccurence(projected->GetEnd());
            end->LinkOccurence(projected->GetStart());
          } else {
            Abort(__LINE__);
          }
          if (!KyrSubdOccurence::IsLive(edge)) Abort(__LINE__);
        }
        result = KyrSubdBooleanTrue;
      }
    }
  } catch (...) {
    DeleteRecords(far);
    DeleteRecords(own);
    throw;
  }
  DeleteRecords(far);
  DeleteRecords(own);
  return result;
}
