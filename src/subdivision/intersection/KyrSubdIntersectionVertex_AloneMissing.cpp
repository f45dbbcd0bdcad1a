// Closing the missing intersections that the cut of a shell leaves "alone" on a free edge:
// matched across the gap of the model with the places where the vertex's model vertex is cut in
// the neighbouring faces, and coupled there; or, in projection operations, projected along its
// edge onto the adjacent edge.

#include <memory>

#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCurrentShellScope.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The session's parameters, whose treated shell must be `shell` (given).
KyrSubdParameters* TreatedShellParameters(KyrVqShell* shell) {
  if (!shell || KyrSubdSession::IsOutsideAnySubdSession()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || parameters->_CurrentShell != shell) KyrSubdBlockThrowInternalError();
  return parameters;
}

void Discard(KyrSubdOccurence* occurrence) {
  if (occurrence && Live(occurrence)) occurrence->IsolateAndDelete();
}

KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  // An intersection vertex placed on an edge has a point on edge curve but no curve of its own:
  // its position comes from its carrier.
  KyrError* error = vertex->CastToIntersectionVertex() ? vertex->GetMathPoint(point)
                                                       : vertex->ComputeMathPoint(point);
  if (error)
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

// One side of a coupling across the gap: the intersection vertex `contact` that stands for the
// model vertex `model` on the edge `onEdge` (found, or deposited there from the point of the
// bounding vertex `at`, which is then linked to it), and the vertex `standing` that stands for
// `vertex` on `fallback`: `vertex` itself, or, when the deposit on `onEdge` fell beyond the
// gap, a vertex deposited on `fallback` from the contact's point and made its twin. Answers
// false when nothing could be made (the pair is given up); `contactMade` and `standingMade` say
// which of the two were made here.
bool StandOn(KyrSubdIntersectionVertex* vertex, KyrVqVertex* model, KyrSubdBoundingVertex* at,
             KyrSubdEdge* onEdge, KyrSubdEdge* fallback, double gap,
             KyrSubdIntersectionVertex*& contact, KyrSubdIntersectionVertex*& standing,
             bool& contactMade, bool& standingMade) {
  contact = model->RetrieveContactOn(onEdge);
  contactMade = false;
  standingMade = false;
  if (contact) {
    contact->LinkBoundingVertex(at);
    standing = vertex;
    return true;
  }
  const KyrSubdBoolean within = onEdge->DepositWithMinDistance(PointOf(at), model, gap, contact);
  if (!contact) return false;
  contactMade = true;
  if (within == KyrSubdBooleanTrue) {
    contact->LinkBoundingVertex(at);
    standing = vertex;
    return true;
  }
  if (within != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  if (!Live(fallback)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP made;
  fallback->Deposit(PointOf(contact), contact->GetVqVertex(), KyrSubdBooleanFalse, gap,
                    KyrSubdBooleanTrue, made);
  if (made.GetCount() == 0) {
    Discard(contact);
    contact = nullptr;
    contactMade = false;
    return false;
  }
  if (made.GetCount() > 1) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* deposited = made[0] ? made[0]->CastToIntersectionVertex() : nullptr;
  if (!Live(deposited)) KyrSubdBlockThrowInternalError();
  const int location = deposited->GetCuttingKind();
  if (location != 1 && location != 2 && location != 7) KyrSubdBlockThrowInternalError();
  deposited->LinkOnEdgeByKind(fallback);
  contact->LinkTwin(deposited);
  standing = deposited;
  standingMade = true;
  return true;
}

KyrSurParam SurParamOf(KyrSubdVertex* vertex) {
  KyrSurParam param;
  vertex->ComputeSurParam(param);
  return param;
}

KyrSurface* SurfaceOf(KyrSubdFace* face) {
  KyrSurface* surface = face ? face->GetSupportSurface() : nullptr;
  if (!surface) KyrSubdBlockThrowInternalError();
  return surface;
}

// The coupling of `vertex` with `standing` (which stands for it on the other side of the gap)
// along the surface of `face`: 1 when coupled, with `record` holding the coupling (whose
// computed edge curve, when there is one, goes to `face`), -1 otherwise.
int CoupleAcrossGap(KyrSubdIntersectionVertex* vertex, KyrSubdIntersectionVertex* standing,
                    KyrSubdFace* face, const KyrSurParam& from, const KyrSurParam& to,
                    KyrSubdEdge* e, KyrSubdEdge* f, KyrSubdEdgeCurveComputation*& record) {
  record = nullptr;
  const int coupled = KyrSubdIntersectionVertex::CoupleEdgeCurveWithSurface(
      vertex, standing, SurfaceOf(face), from, to, e, f, 1, -1, record);
  if (record && record->GetComputedEdgeCurve()) record->SetReceivingOccurrence(face);
  return coupled;
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionVertex::SolveAloneMissing(KyrSubdIntersectionVertex* vertex,
                                                            KyrVqShell* shell) {
  return CloseAloneMissingUsingGap(vertex, shell) == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::SolveAloneMissingForProjection(
    KyrSubdIntersectionVertex* vertex, KyrVqShell* shell, KyrSubdIntersectionVertex*& created) {
  created = nullptr;
  KyrSubdIntersectionVertex* other = nullptr;
  if (CloseAloneMissingByProjection(vertex, shell, other) != 1) return KyrSubdBooleanFalse;
  if (other != vertex) created = other;
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdIntersectionVertex::CompareMissingUsingGap(KyrSubdIntersectionVertex* other,
                                                                 KyrVqCell* cell,
                                                                 KyrSubdArrayMissingDataP* own,
                                                                 KyrSubdArrayMissingDataP* others) {
  KyrVqEdge* edge = dynamic_cast<KyrVqEdge*>(cell);
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return CloseMissingPairUsingGap(this, other, edge, parameters->_CurrentShell, own, others) == 1
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}

// Two missing vertices on the occurrences e0 and e1 of one model edge, in shell S: for each pair
// of cutting records of their model vertices made in one other shell on two faces that meet at
// the cut, each vertex is given a vertex on the edge of its record's face (found or deposited)
// and, when the deposit fell beyond the gap, a vertex on its own edge; the two sides are coupled
// and reported when they coincide.
int KyrSubdIntersectionVertex::CloseMissingPairUsingGap(KyrSubdIntersectionVertex* v0,
                                                        KyrSubdIntersectionVertex* v1,
                                                        KyrVqEdge* edge, KyrVqShell* shell,
                                                        KyrSubdArrayMissingDataP* records0,
                                                        KyrSubdArrayMissingDataP* records1) {
  if (!v1 || !edge || !shell || !records0 || !records1) KyrSubdBlockThrowInternalError();
  if (!Live(v0) || !Live(v1)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = TreatedShellParameters(shell);
  KyrVqVertex* m0 = v0->GetVqVertex();
  KyrVqVertex* m1 = v1->GetVqVertex();
  if (!m0 || !m1) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* o0 = v0->FindOccurrenceOfCell(edge);
  KyrSubdOccurence* o1 = v1->FindOccurrenceOfCell(edge);
  KyrSubdEdge* e0 = Live(o0) ? o0->CastToEdge() : nullptr;
  KyrSubdEdge* e1 = Live(o1) ? o1->CastToEdge() : nullptr;
  if (!e0 || !e1) KyrSubdBlockThrowInternalError();
  const double gap = edge->ComputeGap(shell, 0);
  if (records0->GetCount() == 0) return -1;

  int answer = -1;
  for (int i = 0; i < records0->GetCount() && answer != 1; ++i) {
    KyrSubdCuttingData* a = (*records0)[i];
    if (!a) KyrSubdBlockThrowInternalError();
    for (int j = 0; j < records1->GetCount() && answer != 1; ++j) {
      KyrSubdCuttingData* b = (*records1)[j];
      if (!b) KyrSubdBlockThrowInternalError();
      if (a->GetShell() != b->GetShell()) continue;
      KyrSubdFace* fa = a->GetFace();
      KyrSubdFace* fb = b->GetFace();
      KyrSubdBoundingVertex* ba = a->GetOccurrence() ? a->GetOccurrence()->CastToBoundingVertex()
                                                     : nullptr;
      KyrSubdBoundingVertex* bb = b->GetOccurrence() ? b->GetOccurrence()->CastToBoundingVertex()
                                                     : nullptr;
      if (!Live(fa) || !Live(fb) || !Live(ba) || !Live(bb)) KyrSubdBlockThrowInternalError();
      if (fa == fb) continue;
      KyrSubdArrayEdgeP edgesA;
      KyrSubdArrayEdgeP edgesB;
      fa->RetrieveEdgesOnVertex(fb, edgesA, edgesB);
      if (edgesA.GetCount() != edgesB.GetCount()) KyrSubdBlockThrowInternalError();
      for (int k = 0; k < edgesA.GetCount() && answer != 1; ++k) {
        KyrSubdEdge* ea = edgesA[k];
        KyrSubdEdge* eb = edgesB[k];
        if (!ea || !Live(eb)) KyrSubdBlockThrowInternalError();
        KyrSubdIntersectionVertex *c0 = nullptr, *d0 = nullptr, *c1 = nullptr, *d1 = nullptr;
        bool c0Made = false, d0Made = false, c1Made = false, d1Made = false;
        if (!StandOn(v0, m0, ba, ea, e0, gap, c0, d0, c0Made, d0Made)) continue;
        if (!StandOn(v1, m1, bb, eb, e1, gap, c1, d1, c1Made, d1Made)) {
          if (c0Made) Discard(c0);
          if (d0Made) Discard(d0);
          continue;
        }
        if (!Live(c0) || !Live(c1) || !Live(d0) || !Live(d1)) KyrSubdBlockThrowInternalError();
        const int coupled = AreCoupledEdgeEdge(c0, ea, eb, c1, d0, d1, 1);
        if (coupled == -1) {
          if (c0Made) Discard(c0);
          if (c1Made) Discard(c1);
          if (d0Made) Discard(d0);
          if (d1Made) Discard(d1);
          continue;
        }
        if (coupled != 1) KyrSubdBlockThrowInternalError();
        {
          KyrSubdCurrentShellScope onRecords(parameters, a->GetShell());
          ComputeReport(c0, c1, ea, eb, nullptr, 1, 1, nullptr);
        }
        ComputeReport(d0, d1, e0, e1, nullptr, 1, 1, nullptr);
        // Each vertex that stands for a missing one on its own edge is coupled with it along the
        // surface of its record's face and reported onto it.
        auto couple = [&](KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* d,
                          KyrSubdCuttingData* record, KyrSubdFace* face,
                          KyrSubdIntersectionVertex* contact) {
          if (d == v) return;
          if (!record->GetParameter()) KyrSubdBlockThrowInternalError();
          KyrSubdEdgeCurveComputation* coupling = nullptr;
          const int done = CoupleAcrossGap(v, d, face, *record->GetParameter(),
                                           SurParamOf(contact), e0, e1, coupling);
          if (done == -1) {
            delete coupling;
            KyrSubdBlockThrowInternalError();
          }
          ComputeReport(v, d, e0, e1, coupling, 1, 1, nullptr);
          delete coupling;
        };
        couple(v0, d0, a, fa, c0);
        couple(v1, d1, b, fb, c1);
        answer = 1;
      }
    }
  }
  return answer;
}

// A missing vertex V alone on an edge E of shell S whose model edge has a gap: for each cutting
// record A of V's model vertex (a face fA of another shell SA, cut at the bounding vertex bA),
// the intersection edges of the face across E whose twins lie in a face beside fA give the
// other side of the cut; the two sides are coupled across the gap and reported.
int KyrSubdIntersectionVertex::CloseAloneMissingUsingGap(KyrSubdIntersectionVertex* vertex,
                                                         KyrVqShell* shell) {
  KyrSubdParameters* parameters = TreatedShellParameters(shell);
  const double resolution = GetFactoryResolution();
  if (!Live(vertex)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* first = nullptr;
  KyrSubdEdge* second = nullptr;
  const KyrSubdBoolean onVertex = vertex->GetIsoDimContainer();
  if (onVertex == KyrSubdBooleanFalse) {
    KyrSubdOccurence* container = vertex->GetContainer();
    first = container ? container->CastToEdge() : nullptr;
    if (!first) KyrSubdBlockThrowInternalError();
  } else if (onVertex == KyrSubdBooleanTrue) {
    KyrSubdOccurence* container = vertex->GetContainer();
    KyrSubdBoundingVertex* at = container ? container->CastToBoundingVertex() : nullptr;
    if (!Live(at)) KyrSubdBlockThrowInternalError();
    first = at->GetEdge();
    second = at->GetNextEdgeAround();
  } else {
    KyrSubdBlockThrowInternalError();
  }
  KyrVqVertex* model = vertex->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMissingDataP records;
  model->RetrieveCuttingData(shell, &records);
  struct RecordsRelease {
    KyrSubdArrayMissingDataP& records;
    ~RecordsRelease() {
      for (int i = 0; i < records.GetCount(); ++i) delete records[i];
      records.RemoveAllFrom(0);
    }
  } release{records};

  int answer = -1;
  KyrSubdEdge* edges[2] = {first, second};
  for (int n = 0; n < 2 && answer != 1; ++n) {
    KyrSubdEdge* e = edges[n];
    if (n == 1 && !e) break;
    if (!e) KyrSubdBlockThrowInternalError();
    KyrVqEdge* modelEdge = e->GetVqEdge();
    if (!modelEdge) KyrSubdBlockThrowInternalError();
    const double gapE = modelEdge->ComputeGap(shell, 0);
    if (KyrWithinResolution::IsWithin(gapE, resolution)) continue;
    KyrSubdEdge* g = e->GetAdjacentEdge(shell, 1);
    if (!g) continue;
    KyrSubdBoundingFace* faceG = g->RetrieveFace();
    if (!Live(faceG)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP* held = faceG->GetLowerDimContents();
    KyrSubdFace* fg = faceG;
    for (int r = 0; r < records.GetCount() && answer != 1; ++r) {
      KyrSubdCuttingData* record = records[r];
      if (!record) KyrSubdBlockThrowInternalError();
      KyrVqShell* shellA = record->GetShell();
      KyrSubdFace* fa = record->GetFace();
      KyrSubdBoundingVertex* ba =
          record->GetOccurrence() ? record->GetOccurrence()->CastToBoundingVertex() : nullptr;
      if (!shellA || !Live(fa) || !Live(ba)) KyrSubdBlockThrowInternalError();
      KyrSubdArrayFaceP beside;
      KyrSubdArrayBoundingEdgeP boundary;
      KyrSubdArrayBoundingEdgeP across;
      fa->RetrieveAdjacentFacesInShell(shellA, &beside, &boundary, &across);
      for (int o = 0; held && o < held->GetCount() && answer != 1; ++o) {
        KyrSubdOccurence* occurrence = (*held)[o];
        KyrSubdEdge* cutting = occurrence ? occurrence->CastToEdge() : nullptr;
        KyrSubdIntersectionEdge* twin = cutting ? cutting->GetInter() : nullptr;
        if (!twin) continue;
        KyrSubdBoundingVertex* ends[2] = {cutting->GetStart(), cutting->GetEnd()};
        if (!Live(ends[0]) || !Live(ends[1])) KyrSubdBlockThrowInternalError();
        if (!ends[0]->GetVqVertex() || !ends[1]->GetVqVertex()) KyrSubdBlockThrowInternalError();
        KyrSubdArrayFaceP further;
        KyrSubdFace* twinFace = twin->RetrieveContainerFace(&further);
        if (!Live(twinFace)) KyrSubdBlockThrowInternalError();
        if (further.GetCount() > 1) KyrSubdBlockThrowInternalError();
        int match = beside.Find(twinFace);
        if (match < 0 && further.GetCount() == 1) match = beside.Find(further[0]);
        if (match < 0) continue;
        KyrSubdEdge* ePrime = boundary[match];
        KyrSubdEdge* gPrime = across[match];
        if (!Live(ePrime) || !Live(gPrime)) KyrSubdBlockThrowInternalError();
        KyrVqEdge* modelPrime = gPrime->GetVqEdge();
        if (!modelPrime) KyrSubdBlockThrowInternalError();
        const double gapPrime = modelPrime->ComputeGap(0);
        for (int s = 0; s < 2 && answer != 1; ++s) {
          KyrSubdBoundingVertex* bv = ends[s];
          KyrVqVertex* mv = bv->GetVqVertex();
          if (s == 1 && mv == ends[0]->GetVqVertex()) break;
          KyrSubdIntersectionVertex* k = mv->RetrieveContactOn(gPrime);
          if (!k) continue;
          // The record side, then the vertex side.
          KyrSubdIntersectionVertex *y = nullptr, *b = nullptr, *a = nullptr, *x = nullptr;
          bool yMade = false, bMade = false, aMade = false, xMade = false;
          if (!StandOn(k, mv, bv, g, gPrime, gapPrime, y, b, yMade, bMade)) continue;
          const auto dropMade = [&]() {
            if (aMade) Discard(a);
            if (yMade) Discard(y);
            if (xMade) Discard(x);
            if (bMade) Discard(b);
          };
          if (!StandOn(vertex, model, ba, ePrime, e, gapE, a, x, aMade, xMade)) {
            dropMade();
            continue;
          }
          KyrSubdEdgeCurveComputation* firstRecord = nullptr;
          KyrSubdEdgeCurveComputation* secondRecord = nullptr;
          int coupled = AreCoupledEdgeEdge(a, ePrime, gPrime, b, x, y, 1);
          if (coupled != 1 && coupled != -1) KyrSubdBlockThrowInternalError();
          if (coupled == 1 && x != vertex) {
            if (!record->GetParameter()) KyrSubdBlockThrowInternalError();
            coupled = CoupleAcrossGap(vertex, x, fa, *record->GetParameter(), SurParamOf(a), e,
                                      g, firstRecord);
          }
          if (coupled == 1 && b != k) {
            coupled = CoupleAcrossGap(k, b, fg, SurParamOf(bv), SurParamOf(y), gPrime, ePrime,
                                      secondRecord);
          }
          if (coupled != 1) {
            delete firstRecord;
            delete secondRecord;
            dropMade();
            continue;
          }
          {
            KyrSubdCurrentShellScope onRecord(parameters, shellA);
            ComputeReport(a, b, ePrime, gPrime, nullptr, 1, 1, nullptr);
            if (b != k) ComputeReport(k, b, gPrime, ePrime, secondRecord, 1, 1, nullptr);
          }
          ComputeReport(x, y, e, g, nullptr, 1, 1, nullptr);
          if (x != vertex) ComputeReport(vertex, x, e, g, firstRecord, 1, 1, nullptr);
          delete firstRecord;
          delete secondRecord;
          answer = 1;
        }
      }
    }
  }
  return answer;
}

// A missing vertex of a projection projected along its edge E onto the adjacent edge G: the
// edge-curve search between them gives the report, validated against the projection sources.
int KyrSubdIntersectionVertex::CloseAloneMissingByProjection(KyrSubdIntersectionVertex* vertex,
                                                             KyrVqShell* shell,
                                                             KyrSubdIntersectionVertex*& other) {
  other = nullptr;
  if (!shell) KyrSubdBlockThrowInternalError();
  if (!vertex) KyrSubdBlockThrowInternalError();
  if (vertex->GetBoundingLink(1) && vertex->GetBoundingLink(-1)) return -1;
  TreatedShellParameters(shell);
  if (!Live(vertex)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* e = nullptr;
  const KyrSubdBoolean onVertex = vertex->GetIsoDimContainer();
  KyrSubdOccurence* container = vertex->GetContainer();
  if (onVertex == KyrSubdBooleanFalse) {
    if (container) {
      e = container->CastToEdge();
      if (!e) KyrSubdBlockThrowInternalError();
    }
  } else if (onVertex == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* at = container ? container->CastToBoundingVertex() : nullptr;
    if (!Live(at)) KyrSubdBlockThrowInternalError();
    e = at->GetEdge();
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (!e || e->IsEC() == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  if (!e->ReturnLoop()) return -1;
  KyrSubdEdge* g = e->GetAdjacentEdge(shell, 1);
  if (!g) return -1;
  if (!Live(e) || !Live(g) || !vertex->GetVqVertex()) KyrSubdBlockThrowInternalError();

  // The search from the vertex alone: the older rule searches only between two vertices, so
  // below its level nothing is found.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_SplitWire_KeepSignOnSmoothEdges");
  if (level < KyrSubdProjEdgeEdgeThreshold()) return -1;
  KyrSubdEdgeCurveComputation* record = nullptr;
  const KyrSubdBoolean found = SplitOnEdges(vertex, nullptr, e, g, record, nullptr);
  if (found != KyrSubdBooleanTrue || !record) {
    delete record;
    return -1;
  }
  const std::unique_ptr<KyrSubdEdgeCurveComputation> owned(record);

  const KyrSubdBoolean before = vertex->GetPotentialMissing();
  KyrSubdOccurence* otherInput = record->GetOtherInput(vertex);
  other = otherInput ? otherInput->CastToIntersectionVertex() : nullptr;
  KyrSubdArrayIntersectionVertexP scratch;
  KyrSubdOccurence* report = ComputeReport(vertex, other, e, g, record, 1, 1, &scratch);
  if (!report) {
    IntersectWireWire(other, vertex, record, e, g, other);
    report = other;
  }
  if (!Live(report)) KyrSubdBlockThrowInternalError();

  const int kind = parameters->_OperationType;
  const double threshold = parameters->_TouchDownThreshold;
  if (ValidateByProjectionSources(report, kind, threshold) == 2) {
    if (vertex->GetPotentialMissing() != before) vertex->SetPotentialMissing(before);
    if (KyrSubdIntersectionEdge* edge = report->CastToIntersectionEdge()) {
      KyrVqEdge* model = edge->GetVqEdge();
      KyrSubdBoundingVertex* ends[2] = {edge->GetStart(), edge->GetEnd()};
      for (KyrSubdBoundingVertex* end : ends) {
        if (!Live(end)) KyrSubdBlockThrowInternalError();
        int sign = 0;
        end->EvaluateTwinData(model, sign);
      }
      KyrSubdArrayVqEdgeP touched;
      edge->ApplyToEndVertices(&touched);
      edge->DestroyReports();
    }
    if (report != vertex) {
      report->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(report);
    }
    return -1;
  }
  RecordProjectionDistance(report, kind);
  return 1;
}
