// Elementary engine steps of the boolean toolbox on its creation body: relimitation of a curve
// on two faces, of a wire edge's projection on a face, and the reports of an edge onto a shell
// and of a vertex.

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

namespace {

// The source that these members give their refusals and the errors of their step.
constexpr const char* kSource = "KyrSubdIntersect";

// A missing argument or implementation: the engine's internal error, from this member.
[[noreturn]] void Refuse(int line) { throw *KyrSubdInternalError(0x2000d).Setup(kSource, line); }

// Runs `work`; an error of the platform family goes on under this source and the member's
// `line` (an owed member met keeps its own).
template <class Work>
void FromMember(int line, Work&& work) {
  try {
    work();
  } catch (KyrError& error) {
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(kSource, line);
    throw;
  }
}

// Whether `curve` is one of the curves that `edgeCurve` merges, at any depth.
bool HoldsCurve(KyrEdgeCurve* edgeCurve, KyrCurve* curve) {
  KyrEdgeCurveIterator it(edgeCurve);
  while (KyrCurve* member = it.Next())
    if (member == curve) return true;
  return false;
}

// The one shell of the operation on the sides of the engine face `engineFace`; both or no side
// shell set is the engine internal error.
KyrVqShell* OperandShell(KyrSubdFaceSurface* engineFace) {
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  engineFace->RetrieveShells(first, second);
  if ((first != nullptr) == (second != nullptr)) KyrSubdBlockThrowInternalError(0x2000d);
  return first ? first : second;
}

// The model body of the operator's creation body, null without one.
KyrVqBody* ActiveVqBody(const KyrTopBooleanOperator& op) {
  KyrBody* active = op.GetCreationBody();
  return active ? KyrOrxTopologyImpl::GetImplementVqBody(active) : nullptr;
}

// Runs `work` in an engine session with a garbage collector of its own (the session's
// parameters are required), the engine building into `container` and reporting into the
// operator's journal; the reporting modes and the configuration are `work`'s to set.
template <class Work>
void RunBuildingInto(KyrTopBooleanOperator& op, KyrVqBody* container, int line, Work&& work) {
  FromMember(line, [&] {
    KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters* parameters) {
      if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
      parameters->_ContainerBody = container;
      parameters->_Journal = op.GetJournal();
      work(parameters);
    });
  });
}

// Appends the model vertex of the relimitation result `result` (live, else the engine internal
// error) to `vertices` when it is an intersection vertex; false, appending nothing, for another
// kind of result.
bool AppendResultVertex(KyrSubdOccurence* result, KyrListPtrKyrVertex& vertices) {
  if (!KyrSubdOccurence::IsLive(result)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionVertex* vertex = result->CastToIntersectionVertex();
  if (!vertex) return false;
  KyrVqVertex* model = vertex->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  vertices.Append(static_cast<KyrVertex*>(model->GetInterface()));
  return true;
}

}  // namespace

// The curve becomes the pair of linked intersection edges of its two p-curves, which both
// faces relimit; what stays is appended as model edges and vertices. A curve whose ends lie
// within the resolution has its end vertices shared as a closed curve's.
void KyrTopBooleanOperator::RelimitCurveOnFaces(KyrEdgeCurve* curve, KyrPCurve* pcurve1,
                                                KyrPCurve* pcurve2, KyrFace* face1, KyrFace* face2,
                                                KyrBody* body1, KyrBody* body2,
                                                KyrListPtrKyrEdge& edges,
                                                KyrListPtrKyrVertex& vertices) {
  if (!curve || !pcurve1 || !pcurve2 || !face1 || !face2 || !body1 || !body2) Refuse(__LINE__);
  KyrVqFace* vqFace1 = KyrOrxTopologyImpl::GetImplementVqFace(face1);
  KyrVqFace* vqFace2 = KyrOrxTopologyImpl::GetImplementVqFace(face2);
  KyrVqBody* vqBody1 = KyrOrxTopologyImpl::GetImplementVqBody(body1);
  KyrVqBody* vqBody2 = KyrOrxTopologyImpl::GetImplementVqBody(body2);
  if (!vqFace1 || !vqFace2 || !vqBody1 || !vqBody2) Refuse(__LINE__);
  KyrVqBody* vqActive = ActiveVqBody(*this);
  KyrGeoFactory* factory = GetFactory();
  if (!vqActive || !factory) Refuse(__LINE__);
  short mode = 0;

  RunBuildingInto(*this, vqActive, __LINE__, [&](KyrSubdParameters* parameters) {
    if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    if (!GetFaceReporting()) parameters->_FaceReportingMode = -1;
    parameters->SetConfiguration(GetConfig());

    // 1. The faces, their supports and the curve.
    KyrSubdFaceSurface* engineFace1 = vqFace1->GetSubdFace();
    KyrSubdFaceSurface* engineFace2 = vqFace2->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engineFace1) || !KyrSubdOccurence::IsLive(engineFace2) ||
        !HoldsCurve(curve, pcurve1) || !HoldsCurve(curve, pcurve2) ||
        pcurve1->GetSurface() != vqFace1->GetSurface() ||
        pcurve2->GetSurface() != vqFace2->GetSurface())
      KyrSubdBlockThrowInternalError(0x2000d);
    // 2. Both bodies active in the operator's; one body's faces must not share topology.
    vqActive->IsActiveBodyForDisjointBodies(vqBody1, vqBody2);
    if (vqBody1 == vqBody2 && vqFace1->IsSharingTopology(face2) == 1)
      KyrSubdBlockThrowInternalError(0x2000d);
    // 3. The single inter-topology shells.
    parameters->SetSingleInterTopoShells(OperandShell(engineFace1), OperandShell(engineFace2));
    // 4. The curve is in the relimitation's mode for the step.
    mode = curve->GetMode();
    curve->SetMode(8);
    // 5. The pair of intersection edges.
    KyrSubdIntersectionEdge* pair = KyrSubdEdge::CreateLinkedIntersectionEdges(
        pcurve1, pcurve2, curve, 5, 5, 5, 5, engineFace1, engineFace2);
    if (!KyrSubdOccurence::IsLive(pair) || !KyrSubdOccurence::IsLive(pair->GetStart()) ||
        !KyrSubdOccurence::IsLive(pair->GetEnd()))
      KyrSubdBlockThrowInternalError(0x2000d);
    // 6. A curve closed within the resolution has one vertex at both ends.
    KyrMathPoint start;
    KyrMathPoint end;
    if (KyrError* error = pair->GetStart()->GetMathPoint(start))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    if (KyrError* error = pair->GetEnd()->GetMathPoint(end))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    const double resolution = factory->GetResolution();
    const bool open = start.SquareDistanceTo(end) >= resolution * resolution;
    KyrSubdArrayVqVertexP shared;
    pair->ShareEndVertices(0, open ? 1 : 0, &shared);
    // 7. Both faces relimit the pair.
    KyrSubdArrayOccurenceP raw;
    raw.Add(pair);
    KyrSubdArrayOccurenceP results(4);
    engineFace2->RelimitTopology(engineFace1, &raw, &results);
    engineFace1->DishermetiseLoops();
    engineFace2->DishermetiseLoops();
    // 8. What stays.
    for (int i = 0; i < results.GetCount(); ++i) {
      KyrSubdOccurence* result = results[i];
      if (AppendResultVertex(result, vertices)) continue;
      if (KyrSubdIntersectionEdge* edge = result->CastToIntersectionEdge()) {
        KyrVqEdge* model = edge->GetVqEdge();
        KyrSubdBoundingVertex* from = edge->GetStart();
        KyrSubdBoundingVertex* to = edge->GetEnd();
        if (!model || !from || !to || from->GetVqVertex() == to->GetVqVertex())
          KyrSubdBlockThrowInternalError(0x2000d);
        edges.Append(static_cast<KyrEdge*>(model->GetInterface()));
      } else {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
    // 9.
    parameters->ResetInterTopoShells();
  });
  if (mode == 0) curve->SetMode(7);
}

// The projection of the wire edge becomes a free intersection edge on the face's support, on
// which the wire edge projects (through the mapping when one is given); the face relimits it and
// what stays inside is appended as model edges and vertices, with each piece's projection
// distance from the level of "Orx_Versionning_Project_NewDistanceComputation" on.
void KyrTopBooleanOperator::RelimitWireProjection(
    KyrEdge* edge, KyrWire* wire, KyrFace* face, KyrPCurve* pcurve, KyrEdgeCurve* curve,
    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, const KyrMathDirection* direction,
    short mode, const KyrMapX* mapping, KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& vertices,
    KyrRawColldouble* distances) {
  if (!edge || !wire || !face || !pcurve || !curve || !start || !end) Refuse(__LINE__);
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("RelimitWireProjection", "BOOPER")) {
    KyrListPtrKyrIOrxObject objects;
    objects.Append(pcurve->GetInterface());
    objects.Append(start->GetInterface());
    objects.Append(end->GetInterface());
    objects.Append(face);
    dump->SaveObjects(objects);
  }
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(wire);
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!vqEdge || !vqWire || !vqFace) Refuse(__LINE__);
  KyrSubdEdge* inWire = vqEdge->GetEdgeInWire(vqWire);
  KyrSubdBoundingEdge* bounding =
      KyrSubdOccurence::IsLive(inWire) ? inWire->CastToBoundingEdge() : nullptr;
  if (!bounding) Refuse(__LINE__);
  KyrSubdFaceSurface* engineFace = vqFace->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(engineFace)) Refuse(__LINE__);
  FromMember(__LINE__, [&] { OperandShell(engineFace); });
  if (pcurve->GetSurface() != vqFace->GetSurface()) Refuse(__LINE__);
  KyrVqBody* vqActive = ActiveVqBody(*this);
  if (!vqActive) Refuse(__LINE__);

  RunBuildingInto(*this, vqActive, __LINE__, [&](KyrSubdParameters* parameters) {
    parameters->_EdgeReportingMode = 1;
    parameters->SetConfiguration(GetConfig());

    // The intersection edge of the projection, reported created from the edge and the face.
    KyrSubdIntersectionEdge* projected =
        KyrSubdCoupling::CreateIntersectionEdge(pcurve, curve, start, end);
    if (!KyrSubdOccurence::IsLive(projected) || !projected->GetVqEdge())
      KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrOrxJournalList* journal = GetJournal()) {
      KyrListPtrKyrIOrxObject inputs;
      KyrListPtrKyrIOrxObject outputs;
      inputs.Append(edge);
      inputs.Append(face);
      outputs.Append(projected->GetVqEdge()->GetInterface());
      journal->Report(KyrOrxJournal::Creation, inputs, outputs);
    }
    // The wire edge projects onto it.
    KyrSubdConfusedEdge* datum =
        mapping ? bounding->CreateProjectionDataViaMapping(projected, pcurve, curve, start, end,
                                                           mapping, direction, mode)
                : bounding->CreateProjectionData(projected, KyrSubdBooleanFalse);
    if (!KyrSubdOccurence::IsLive(datum)) KyrSubdBlockThrowInternalError(0x2000d);

    // The face keeps what lies inside it.
    KyrSubdArrayOccurenceP results;
    KyrSubdOccurence* treated = projected;
    engineFace->Relimit(&treated, &results);
    engineFace->DishermetiseLoops();
    if (results.GetCount() > 0) vqFace->SetTouched(true);

    KyrSoftwareConfiguration* configuration = GetConfig();
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_Project_NewDistanceComputation")
                      : 0;
    for (int i = 0; i < results.GetCount(); ++i) {
      KyrSubdOccurence* result = results[i];
      if (AppendResultVertex(result, vertices)) continue;
      if (KyrSubdIntersectionEdge* piece = result->CastToIntersectionEdge()) {
        KyrVqEdge* model = piece->GetVqEdge();
        if (!model) KyrSubdBlockThrowInternalError(0x2000d);
        if (level >= KyrOrxVersionLevel_Project_NewDistanceComputation && distances) {
          double distance = 0;
          piece->ComputeDepositDistance(nullptr, distance);
          distances->Append(distance);
        }
        edges.Append(static_cast<KyrEdge*>(model->GetInterface()));
      }
    }
  });
}

void KyrTopBooleanOperator::RunReport(KyrVqBody* body, const char* name,
                                      const std::function<void(KyrSubdParameters*)>& report) {
  KyrVqBody* vqActive = ActiveVqBody(*this);
  if (!vqActive) Refuse(__LINE__);
  RunBuildingInto(*this, vqActive, __LINE__, [&](KyrSubdParameters* parameters) {
    // A switch the operator leaves off keeps the value the session gave it.
    if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    parameters->SetConfiguration(GetConfig());
    if (body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, name, 0);
    report(parameters);
  });
}

void KyrTopBooleanOperator::ReportOnEdge(KyrBody* body, KyrShell* shell, KyrEdge* edge) {
  if (!body || !shell || !edge) Refuse(__LINE__);
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vqBody || !vqShell || !vqEdge) Refuse(__LINE__);
  RunReport(vqBody, "ReportOnEdge", [&](KyrSubdParameters* parameters) {
    parameters->_FindWireCallback = &KyrSubdIntersectionVertex::FindWire;
    vqEdge->ReportOnEdge(vqShell);
  });
}

void KyrTopBooleanOperator::ReportOnVertex(KyrBody* body, KyrVertex* vertex) {
  if (!body || !vertex) Refuse(__LINE__);
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vqBody || !vqVertex) Refuse(__LINE__);
  RunReport(vqBody, "ReportOnVertex", [&](KyrSubdParameters*) { vqVertex->ReportOnVertex(); });
}
