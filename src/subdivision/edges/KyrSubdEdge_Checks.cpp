// What the checks of two edges report: the curve check of an edge before a repair, the test of
// a confusion that covers a whole edge, and the trace of two intersection points that lie
// apart. The objects the checks make for unexpected solutions come with the check parameters.

#include <cmath>
#include <initializer_list>
#include <memory>

#include "KyrCheckCurve.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCloneManager.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeoTools.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMappingOnEdgeCurves.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqWire.h"

namespace {

// The label of the edge's kind in the curve-check traces; 0x2000d for a kind without one.
const char* KindLabel(KyrSubdEdge* edge) {
  // The tests run in this order and the first kind that answers true wins, so an edge that
  // answered true to two of them would get the earlier label. The bracket stays open because
  // CheckCurve adds the tag and the closing bracket: an EC with tag 42 prints as "EC[42]".
  if (edge->IsEC() == KyrSubdBooleanTrue) return "EC[";
  if (edge->IsIE() == KyrSubdBooleanTrue) return "IE[";
  if (edge->IsCLE() == KyrSubdBooleanTrue) return "CLE[";
  if (edge->IsCE() == KyrSubdBooleanTrue) return "CE[";
  // No return follows, so the function relies on this call never coming back.
  KyrSubdBlockThrowInternalError();
}

// Returns the stream so that a point can stand in the middle of a longer chain, as in the trace of
// CheckGeometricResult.
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrMathPoint& point) {
  return out << "(" << point.GetX() << ", " << point.GetY() << ", " << point.GetZ() << ")";
}

}  // namespace

// ---- Invalid topology of the unexpected solutions -------------------------------------------

namespace {

// The result body of a topological-result check (0x2000d without one).
KyrVqBody* ResultBodyOf(KyrSubdCheckParameters* parameters) {
  // Callers ask for the body only once the topological-result mode is known to be on; in that mode
  // a body is mandatory.
  KyrVqBody* body = parameters->GetResultBody();
  if (!body) KyrSubdBlockThrowInternalError();
  return body;
}

// A vertex of `body` on a new macro point of `points`, in a vertex-in-volume domain of its own.
KyrVqVertex* MakeResultVertex(KyrVqBody* body, KyrGeoFactory* factory,
                              std::initializer_list<KyrPoint*> points) {
  // The cells come from the body and the macro point from the factory. All three are tested
  // together before any of them is linked to another.
  KyrVqVertex* vertex = body->CreateVertexInContainer();
  KyrVqVertexInVolume* domain = body->CreateVertexInVolumeInContainer();
  KyrMacroPoint* macro = factory->CreateMacroPoint();
  if (!vertex || !domain || !macro) KyrSubdBlockThrowInternalError();
  // All points of one solution go into a single macro point, so a solution seen on both edges
  // gives one vertex and not one per edge.
  for (KyrPoint* point : points) macro->AddPoint(point);
  // The links are made from the inside out: point on vertex, vertex in domain, domain in body. The
  // body thus receives a domain that is already filled.
  vertex->SetPoint(macro, 1);
  domain->AddCellImpl(vertex, 1);
  body->AddDomainImpl(domain, 3);
  return vertex;
}

// A wire of `body` holding one edge on `curve` from `start` to `end`, its two vertices on new
// macro points of those points.
KyrVqEdge* MakeResultEdge(KyrVqBody* body, KyrGeoFactory* factory, KyrEdgeCurve* curve,
                          KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
  // Tested before anything is created, so a missing argument leaves no stray cells in the body.
  if (!curve || !start || !end) KyrSubdBlockThrowInternalError();
  KyrVqVertex* first = body->CreateVertexInContainer();
  KyrVqVertex* second = body->CreateVertexInContainer();
  KyrVqEdge* edge = body->CreateEdgeInContainer();
  KyrVqWire* wire = body->CreateWireInContainer();
  KyrMacroPoint* firstMacro = factory->CreateMacroPoint();
  KyrMacroPoint* secondMacro = factory->CreateMacroPoint();
  if (!first || !second || !edge || !wire || !firstMacro || !secondMacro)
    KyrSubdBlockThrowInternalError();
  // Each end gets its own macro point and vertex, even if start and end are the same point; a
  // closed solution therefore still has two distinct vertices.
  firstMacro->AddPoint(start);
  secondMacro->AddPoint(end);
  first->SetPoint(firstMacro, 1);
  second->SetPoint(secondMacro, 1);
  edge->SetStartVertex(first, 1);
  edge->SetEndVertex(second, 1);
  // The edge needs both descriptions of its ends: the vertices for the topology and the points
  // that place those vertices on the curve. Both points must lie on the curve set just below,
  // which is why callers build them on the merged curve.
  edge->SetVerticesPointsOnEdgeCurve(start, end);
  edge->SetCurve(curve, 1);
  wire->AddCellImpl(edge, 1);
  body->AddDomainImpl(wire, 3);
  return edge;
}

// The diagnosis of an unexpected solution at `location` on `cell` (may be null), added to the
// parameters; `dump` marks it to be dumped.
void AddInvalidDiagnosis(KyrSubdCheckParameters* parameters, KyrSubdEdge* edge,
                         KyrSubdEdge* other, int location, KyrVqCell* cell, bool dump) {
  // The cell is null when the topological-result mode is off; the diagnosis then carries the
  // location alone.
  KyrCheckDiagnosis* diagnosis = edge->CreateEdgeInDomainDiagnosis(other, location, cell);
  if (!diagnosis) KyrSubdBlockThrowInternalError();
  // The mark is set before the diagnosis is handed to the parameters. Without `dump` the diagnosis
  // keeps the state it was created with.
  if (dump) diagnosis->SetMustDump(1);
  parameters->AddDiagnosis(diagnosis);
}

// The parameter of `point` on `curve` (0x2000d when the point cannot answer one).
KyrCrvParam ParamOn(KyrPointOnEdgeCurve* point, const KyrCurve* curve) {
  KyrCrvParam param;
  if (!point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return param;
}

}  // namespace

// Reports one unexpected intersection point. The two modes are independent, so a call may make a
// vertex, a diagnosis, both or neither. The vertex comes first because the diagnosis refers to it.
void KyrSubdEdge::CreateInvalidVertex(KyrSubdCheckParameters* parameters, KyrSubdEdge* other,
                                      KyrPoint* first, KyrPoint* second, KyrSubdBoolean onFirst,
                                      KyrSubdBoolean onSecond) {
  KyrGeoFactory* factory = GetFactory();
  if (!parameters || !factory) KyrSubdBlockThrowInternalError();
  // Codes the two flags into 2 to 5: neither gives 2, only onSecond 3, only onFirst 4, both 5. A
  // flag with any value other than true counts as not set.
  const int location = 2 + 2 * (onFirst == KyrSubdBooleanTrue ? 1 : 0) +
                       (onSecond == KyrSubdBooleanTrue ? 1 : 0);
  KyrVqVertex* vertex = nullptr;
  if (parameters->GetTopologicalResultMode() == KyrSubdBooleanTrue)
    vertex = MakeResultVertex(ResultBodyOf(parameters), factory, {first, second});
  if (parameters->GetDiagnosisMode() == KyrSubdBooleanTrue)
    AddInvalidDiagnosis(parameters, this, other, location, vertex, true);
}

// Works like CreateInvalidVertex, but the start and end points of the solution on both edges, four
// in all, collapse onto one vertex. The location is always 6 and the diagnosis is not marked for
// dumping.
void KyrSubdEdge::CreateInvalidMixedPoint(KyrSubdCheckParameters* parameters, KyrSubdEdge* other,
                                          KyrPoint* start1, KyrPoint* start2, KyrPoint* end1,
                                          KyrPoint* end2) {
  KyrGeoFactory* factory = GetFactory();
  if (!parameters || !factory) KyrSubdBlockThrowInternalError();
  KyrVqVertex* vertex = nullptr;
  if (parameters->GetTopologicalResultMode() == KyrSubdBooleanTrue)
    vertex = MakeResultVertex(ResultBodyOf(parameters), factory, {start1, start2, end1, end2});
  if (parameters->GetDiagnosisMode() == KyrSubdBooleanTrue)
    AddInvalidDiagnosis(parameters, this, other, 6, vertex, false);
}

// Reports a stretch where the two edges run together, given by its end points on each edge. In
// topological mode it merges the two curves and puts a result edge on the merged curve; the
// diagnosis then refers to that edge.
void KyrSubdEdge::CreateInvalid2dConfusion(KyrSubdCheckParameters* parameters, KyrSubdEdge* other,
                                           KyrEdgeCurve* curve1, KyrPCurve* pcurve1,
                                           KyrEdgeCurve* curve2, KyrPCurve* pcurve2,
                                           KyrPointOnEdgeCurve* start1, KyrPointOnEdgeCurve* end1,
                                           KyrPointOnEdgeCurve* start2, KyrPointOnEdgeCurve* end2,
                                           const KyrMathSetOfPointsND* mapping) {
  KyrGeoFactory* factory = GetFactory();
  if (!parameters || !factory || !start1 || !end1 || !start2 || !end2)
    KyrSubdBlockThrowInternalError();
  // 7 is the general code for a confusion. Only the cover test in the topological branch can
  // change it, so with the diagnosis mode alone it stays 7.
  int location = 7;
  KyrVqEdge* edge = nullptr;
  if (parameters->GetTopologicalResultMode() == KyrSubdBooleanTrue) {
    KyrVqBody* body = ResultBodyOf(parameters);
    // The curves are needed only for the result edge, so they may be null when the
    // topological-result mode is off.
    if (!curve1 || !curve2 || !pcurve1 || !pcurve2) KyrSubdBlockThrowInternalError();
    // Each parameter is read on the pcurve of its own edge. The values serve twice: for the
    // direction of the second confusion and for the points on the merged curve.
    const KyrCrvParam s1 = ParamOn(start1, pcurve1);
    const KyrCrvParam e1 = ParamOn(end1, pcurve1);
    const KyrCrvParam s2 = ParamOn(start2, pcurve2);
    const KyrCrvParam e2 = ParamOn(end2, pcurve2);
    // The second confusion may run against the first; the cover test wants it from its low end.
    const bool backwards = s2.GetParam() > e2.GetParam();
    // The first confusion is passed as it comes: start1 is compared with this edge's start and
    // end1 with its end, with no test of its direction.
    const bool coversThis =
        CheckIncludedConfusion(start1, end1, this, curve1, nullptr) == KyrSubdBooleanTrue;
    // With s2 = 5 and e2 = 2 the confusion runs backwards, so end2 is compared with the start of
    // `other` and start2 with its end. Unswapped, a full cover would be missed.
    const bool coversOther =
        (backwards ? CheckIncludedConfusion(end2, start2, other, curve2, nullptr)
                   : CheckIncludedConfusion(start2, end2, other, curve2, nullptr)) ==
        KyrSubdBooleanTrue;
    // The case of both must come first, or a confusion that covers both edges would be reported as
    // 8. The codes are 8 for this edge, 9 for `other`, 10 for both and 7 for neither.
    if (coversThis && coversOther)
      location = 10;
    else if (coversThis)
      location = 8;
    else if (coversOther)
      location = 9;
    // When both edges already share one edge curve there is nothing to merge, and the result edge
    // lies on that curve directly.
    KyrEdgeCurve* merged = curve1;
    if (curve1 != curve2) {
      KyrGeoFactoryProtected protectedFactory(factory);
      std::unique_ptr<KyrMathSetOfPointsND> onEdgeCurves;
      // The mapping arrives in terms of the pcurves and is converted to the edge curves before the
      // merge. Without one, the merge receives a null pointer. The converted set is owned here and
      // lives until after the merge call.
      if (mapping) onEdgeCurves = KyrSubdMappingOnEdgeCurves(*mapping, curve1, pcurve1, curve2, pcurve2);
      merged = protectedFactory.CreateMergedCurve(start1, end1, start2, end2, onEdgeCurves.get(),
                                                  factory->GetResolution());
      if (!merged) KyrSubdBlockThrowInternalError();
    }
    // The pairs stay start with start and end with end even when the second confusion runs
    // backwards; the swap above serves the cover test only.
    KyrPointOnEdgeCurve* first = factory->CreatePointOnEdgeCurve(pcurve1, s1, pcurve2, s2, merged);
    KyrPointOnEdgeCurve* last = factory->CreatePointOnEdgeCurve(pcurve1, e1, pcurve2, e2, merged);
    edge = MakeResultEdge(body, factory, merged, first, last);
  }
  if (parameters->GetDiagnosisMode() == KyrSubdBooleanTrue)
    AddInvalidDiagnosis(parameters, this, other, location, edge, true);
}

// The counterpart of CreateInvalid2dConfusion for plain curves. It makes no cover test, so the
// location is always 7, and it always merges, even if both curves are the same object.
void KyrSubdEdge::CreateInvalid3dConfusion(KyrSubdCheckParameters* parameters, KyrSubdEdge* other,
                                           KyrCurve* curve1, KyrCurve* curve2,
                                           KyrPointOnEdgeCurve* first1,
                                           KyrPointOnEdgeCurve* second1,
                                           KyrPointOnEdgeCurve* first2,
                                           KyrPointOnEdgeCurve* second2) {
  KyrGeoFactory* factory = GetFactory();
  if (!parameters || !factory || !first1 || !second1 || !first2 || !second2)
    KyrSubdBlockThrowInternalError();
  KyrVqEdge* edge = nullptr;
  if (parameters->GetTopologicalResultMode() == KyrSubdBooleanTrue) {
    KyrVqBody* body = ResultBodyOf(parameters);
    if (!curve1 || !curve2) KyrSubdBlockThrowInternalError();
    const KyrCrvParam f1 = ParamOn(first1, curve1);
    const KyrCrvParam s1 = ParamOn(second1, curve1);
    const KyrCrvParam f2 = ParamOn(first2, curve2);
    const KyrCrvParam s2 = ParamOn(second2, curve2);
    KyrGeoFactoryProtected protectedFactory(factory);
    // Each curve takes part only between its own two parameters, given in the order first to
    // second, so the limits of curve2 may descend when the edges run against each other.
    KyrEdgeCurve* merged = protectedFactory.CreateMergedCurve(
        curve1, KyrCrvLimits(f1, s1, 1), curve2, KyrCrvLimits(f2, s2, 1));
    if (!merged) KyrSubdBlockThrowInternalError();
    // The new points tie a parameter on each source curve to the merged curve, which
    // MakeResultEdge needs for the ends of its edge.
    KyrPointOnEdgeCurve* first = factory->CreatePointOnEdgeCurve(curve1, f1, curve2, f2, merged);
    KyrPointOnEdgeCurve* last = factory->CreatePointOnEdgeCurve(curve1, s1, curve2, s2, merged);
    edge = MakeResultEdge(body, factory, merged, first, last);
  }
  if (parameters->GetDiagnosisMode() == KyrSubdBooleanTrue)
    AddInvalidDiagnosis(parameters, this, other, 7, edge, true);
}

// An edge curve whose members lie farther apart than the lay-down tolerance is reported without
// checking the support itself; otherwise the curve checker looks for errors between the
// extremities.
KyrSubdBoolean KyrSubdEdge::CheckCurve() {
  // The answer is true when the curve is faulty and false when nothing was found.
  KyrEdgeCurve* edgeCurve = RetrieveEdgeCurve(nullptr);
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  const char* label = KindLabel(this);
  // Tag 0 in a trace means that the edge stands for no model edge.
  const int tag = class_ ? class_->GetTag() : 0;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // The gap the edge curve records between its members, against the touch-down tolerance.
  const double gap = edgeCurve->GetGap();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // A gap equal to the tolerance still passes. This exit comes before the tests of the vertices,
  // the support and the configuration, so a wide gap is reported even for an edge that lacks them.
  if (gap > KyrSubdGetLayDownTolerance()) {
    out << label << tag << "] has an invalid gap (=" << gap << ")\n";
    return KyrSubdBooleanTrue;
  }
  if (!IsLive(start_) || !IsLive(end_) || !support_) KyrSubdBlockThrowInternalError();
  if (!configuration) KyrSubdBlockThrowInternalError();
  // The checker must be given back through Remove on each way out from here, which is why the run
  // below is wrapped in a try block.
  KyrCheckCurve* checker = KyrCreateCheckCurve(factory, configuration, support_);
  int errors = 0;
  try {
    // The limits confine the check to the part of the support between the edge's two vertices, and
    // they and the modes must be set before Run.
    checker->SetEdgeCurveLimits(start_->GetPOEC(), end_->GetPOEC());
    checker->SetAdvancedMode();
    checker->SetErrorsOnly();
    checker->Run();
    // The count is copied out because the checker is gone when the result is judged.
    errors = checker->GetNumberOfErrors();
  } catch (...) {
    // Releases the checker and passes the exception on unchanged, so the caller still sees the
    // failure.
    checker->Remove();
    throw;
  }
  checker->Remove();
  if (errors == 0) return KyrSubdBooleanFalse;
  out << label << tag << "], Crv[" << support_->GetTag() << "] is invalid\n";
  return KyrSubdBooleanTrue;
}

// Tells whether a confusion from `start` to `end` spans the whole of `edge`: each of its ends must
// coincide with the matching extremity of the edge.
KyrSubdBoolean KyrSubdEdge::CheckIncludedConfusion(KyrPoint* start, KyrPoint* end,
                                                   KyrSubdEdge* edge, KyrCurve* curve,
                                                   KyrCloneManager* manager) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (!IsLive(edge->start_) || !IsLive(edge->end_)) KyrSubdBlockThrowInternalError();
  double resolution = factory->GetResolution();
  KyrPoint* first = edge->start_->GetSupportPoint();
  KyrPoint* last = edge->end_->GetSupportPoint();
  if (!first || !last) KyrSubdBlockThrowInternalError();
  // With a clone manager the comparison takes place among the clones: factory, resolution, curve
  // and extremities are all replaced. `start` and `end` are not, so the caller must pass points
  // that already belong to the target factory.
  if (manager) {
    factory = manager->GetTargetFactory();
    resolution = factory->GetResolution();
    curve = static_cast<KyrCurve*>(manager->ComputeImage(curve));
    first = static_cast<KyrPoint*>(manager->ComputeImage(first));
    last = static_cast<KyrPoint*>(manager->ComputeImage(last));
  }
  // Identity is tested first, which spares the geometric comparison when both are the same point.
  // The captures are by reference, so the lambda sees the values replaced for the clones.
  auto counts = [&](KyrPoint* point, KyrPoint* extremity) {
    return point == extremity || KyrGeoTools::GetConfusion(factory, configuration, point,
                                                           extremity, curve, resolution);
  };
  // The pairing is fixed, start with start and end with end. A confusion given in the opposite
  // direction normally answers false, so callers must turn it round first.
  return counts(start, first) && counts(end, last) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Only traces: it returns nothing and changes neither edge, so a distance that is too large does
// not stop the caller.
void KyrSubdEdge::CheckGeometricResult(KyrSubdEdge* other, KyrCurve* curve1, KyrCurve* curve2,
                                       KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second) {
  if (!IsLive(other) || !curve1 || !curve2 || !first || !second)
    KyrSubdBlockThrowInternalError();
  // Each point is evaluated on its own curve, so the distance measured is the one between the two
  // curves at the solution.
  KyrCrvParam param1, param2;
  if (!first->GetParam(curve1, param1) || !second->GetParam(curve2, param2))
    KyrSubdBlockThrowInternalError();
  const KyrMathPoint point1 = curve1->EvalPoint(param1);
  const KyrMathPoint point2 = curve2->EvalPoint(param2);
  const double distance =
      std::hypot(point1.GetX() - point2.GetX(), point1.GetY() - point2.GetY(),
                 point1.GetZ() - point2.GetZ());
  // A distance equal to the resolution is still accepted. With a resolution of 0.001, the points
  // (0, 0, 0) and (0, 0.003, 0.004) lie 0.005 apart and are traced.
  if (distance <= GetFactoryResolution()) return;
  const int tag1 = class_ ? class_->GetTag() : 0;
  const int tag2 = other->class_ ? other->class_->GetTag() : 0;
  KyrOrxOutput::GetOut() << "\n"
                         << "**************** Intersection PCrv/PCrv > Resolution "
                            "**************** \n"
                         << "  Distance from Pt on [" << tag1 << "] " << point1 << " to Pt on ["
                         << tag2 << "] " << point2 << " = " << distance << "\n";
}
