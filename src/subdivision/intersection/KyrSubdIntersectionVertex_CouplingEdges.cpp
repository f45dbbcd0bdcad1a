// Coupling edges between two intersection vertices joined by a stretch of curve they share.

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The level every step of the coupling edges asks.
int PointJournalLevel(KyrSubdParameters* parameters) {
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_IntersectWW_PointJournal") : 0;
}

// The threshold from which a coupling edge is journalled by its cuttings, with the session's
// journal set aside while it is made: the per-name override, else always (no constant is
// exported for the name).
int AvoidOrphanEdgesThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("JournalInMissing_AvoidOrphanEdges");
    return forced != -2 ? forced : 0;
  });
}

// The same for the distance that a coupling's confused edge keeps from the confusions it
// replaces (no constant is exported for the name either).
int DistanceOnCouplingThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Projection_DistanceOnMCC");
    return forced != -2 ? forced : 0;
  });
}

// The model face of the face that `edge` bounds (both must exist).
KyrVqCell* ModelFaceOf(KyrSubdEdge* edge) {
  KyrSubdBoundingFace* face = edge ? edge->RetrieveFace() : nullptr;
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = face->RetrieveClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

}  // namespace

int KyrSubdIntersectionVertex::IntersectWireWire(KyrSubdIntersectionVertex* a,
                                                 KyrSubdIntersectionVertex* b,
                                                 KyrSubdEdgeCurveComputation* record,
                                                 KyrSubdEdge* f, KyrSubdEdge* g,
                                                 KyrSubdOccurence* source) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !IsLive(source)) KyrSubdBlockThrowInternalError();
  // The source's model edge when it is an intersection edge (journalled as the output).
  const bool sourceIsIE = source->IsIE() == KyrSubdBooleanTrue;
  KyrVqCell* sourceCell = sourceIsIE ? source->GetClass() : nullptr;
  const int level = PointJournalLevel(parameters);
  const int kind = static_cast<int>(parameters->_OperationType);
  if (!record) return -1;
  const int answer = kind == KyrSubdOperationSewing ? 1 : -1;

  KyrSubdEdge* eA = record->GetHolderFor(a);
  KyrSubdEdge* eB = record->GetHolderFor(b);
  if (!IsLive(eA)) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* rA = nullptr;
  KyrSubdVertex* rB = nullptr;
  if (a == b && level >= 32000) {
    record->GetResults(rA, rB);
  } else {
    rA = record->GetResultFor(a);
    rB = record->GetResultFor(b);
  }
  if (!IsLive(rA) || !IsLive(rB)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* cA = rA->GetContainer();
  KyrSubdOccurence* cB = rB->GetContainer();
  if (!IsLive(cA) || !IsLive(cB)) KyrSubdBlockThrowInternalError();
  KyrVqCell* mA = cA->GetClass();
  KyrVqCell* mB = cB->GetClass();
  if (!mA || !mB) KyrSubdBlockThrowInternalError();

  // The edge that carries both ends, when there is one.
  KyrSubdEdge* carrier = nullptr;
  const bool degenerated = level >= KyrOrxVersionLevel_Projection_DegeneratedProjected;
  if (eA == eB) {
    carrier = eA;
  } else if (kind == KyrSubdOperationPosage || kind == KyrSubdOperationSmartProjection ||
             kind == KyrSubdOperationSewing ||
             (kind == KyrSubdOperationProjection && degenerated)) {
    if (mA == mB) {
      if (degenerated) {
        if (KyrSubdBoundingVertex* vertex = cA->CastToBoundingVertex()) {
          carrier = vertex->GetEdge();
        } else if (cA->IsEC() == KyrSubdBooleanTrue) {
          carrier = cA->CastToEdge();
        }
      }
    } else {
      KyrSubdIntersectionVertex* ivA = rA->CastToIntersectionVertex();
      carrier = ivA ? ivA->FindCommonCarrier(rB) : nullptr;
      if (kind == KyrSubdOperationSewing && (!IsLive(carrier) || (carrier != eA && carrier != eB)))
        KyrSubdBlockThrowInternalError();
    }
  }
  if (carrier) {
    ConfuseOnCarrier(a, record, f, source, carrier, rA, rB, parameters, level, kind);
    JournalWireWire(parameters, sourceIsIE, sourceCell, f, g, eA, eB);
    return answer;
  }

  // No carrying edge: the two ends become one model vertex.
  KyrVqCell* classA = rA->GetClass();
  KyrVqCell* classB = rB->GetClass();
  KyrVqVertex* vertexA = classA ? classA->CastToVertex() : nullptr;
  KyrVqVertex* vertexB = classB ? classB->CastToVertex() : nullptr;
  if (!vertexA || !vertexB) KyrSubdBlockThrowInternalError();
  if (vertexA != vertexB) KyrSubdMergeVertexCells(vertexA, vertexB);
  KyrSubdArrayOccurenceP* pending = parameters->_CurrentOccurences;
  if (!pending) KyrSubdBlockThrowInternalError();
  if (sourceIsIE) pending->Add(source);
  if (kind == KyrSubdOperationPosage || kind == KyrSubdOperationSmartProjection) {
    KyrSubdIntersectionVertex* ivA = rA->CastToIntersectionVertex();
    KyrSubdIntersectionVertex* ivB = rB->CastToIntersectionVertex();
    if (!ivA || !ivB) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* extremity = FindCommonExtremity(ivA, ivB);
    if (!IsLive(extremity) || !extremity->GetClass()) KyrSubdBlockThrowInternalError();
    if (kind == KyrSubdOperationPosage) {
      if (extremity->GetClass() != mA && extremity->GetClass() != mB) LinkOnEdge(rA, extremity);
    } else {
      MoveOntoCommonVertex(a, b, record);
    }
  }

  JournalWireWire(parameters, sourceIsIE, sourceCell, f, g, eA, eB);
  return answer;
}

// The journal: the faces and edges met give the source's model edge.
void KyrSubdIntersectionVertex::JournalWireWire(KyrSubdParameters* parameters, bool sourceIsIE,
                                                KyrVqCell* sourceCell, KyrSubdEdge* f,
                                                KyrSubdEdge* g, KyrSubdEdge* eA, KyrSubdEdge* eB) {
  if (parameters->_Journal && parameters->_JournalMode == 1 && sourceIsIE) {
    if (!f) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(ModelFaceOf(f)->GetInterface());
    if (!eA->GetClass()) KyrSubdBlockThrowInternalError();
    inputs.Append(eA->GetClass()->GetInterface());
    if (g) inputs.Append(ModelFaceOf(g)->GetInterface());
    if (eB && eB != eA) {
      if (!eB->GetClass()) KyrSubdBlockThrowInternalError();
      inputs.Append(eB->GetClass()->GetInterface());
    }
    if (!sourceCell) KyrSubdBlockThrowInternalError();
    outputs.Append(sourceCell->GetInterface());
    parameters->_Journal->Report(21, inputs, outputs);
  }
}

namespace {

// The parameter of `vertex` on `curve`, the curve of `carrier`: at the carrier's start or end
// for a vertex lying on a vertex, else its own parameter on its p-curve when that is the curve,
// else the parameter of its point on edge curve.
double ParameterOnCarrier(KyrSubdVertex* vertex, KyrSubdEdge* carrier, KyrCurve* curve,
                          unsigned char adjacency) {
  if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = vertex->GetContainer();
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  KyrCrvParam param;
  KyrPointOnEdgeCurve* point = nullptr;
  if (vertex->GetIsoDimContainer() == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* on = container->CastToBoundingVertex();
    if (!on) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean side = on->RetrieveOnEdge(carrier, adjacency);
    KyrSubdBoundingVertex* end = side == KyrSubdBooleanTrue    ? carrier->GetStart()
                                 : side == KyrSubdBooleanFalse ? carrier->GetEnd()
                                                               : nullptr;
    if (!KyrSubdOccurence::IsLive(end)) KyrSubdBlockThrowInternalError();
    point = end->RetrievePOEC();
  } else {
    KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
    if (iv && iv->GetPCurve() == curve) {
      iv->GetCurveParameter(param);
      return param.GetParam();
    }
    point = vertex->RetrievePOEC();
  }
  if (!point || !point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return param.GetParam();
}

// The confused edge that the limit in `corner` of `vertex` bounds, or null: with no limit there
// (a corner holding null or the session's unset marker), from the projection's round-trip level
// on, the limit of `otherCorner` of `fallback` stands in unless its confused edge runs along its
// projection.
KyrSubdEdge* BoundedConfusion(KyrSubdIntersectionVertex* vertex, int corner,
                              KyrSubdIntersectionVertex* fallback, int otherCorner, int level) {
  KyrSubdConfusionLimitVertex* limit = vertex->GetSetConfusionLimit(corner);
  if (limit) return limit->GetEdge();
  if (level < KyrOrxVersionLevel_SmartProject_AllerRetour) return nullptr;
  if (!KyrSubdOccurence::IsLive(fallback)) KyrSubdBlockThrowInternalError();
  limit = fallback->GetSetConfusionLimit(otherCorner);
  if (!limit) return nullptr;
  KyrSubdEdge* bounded = limit->GetEdge();
  KyrSubdConfusedEdge* confused = bounded ? bounded->CastToConfusedEdge() : nullptr;
  if (confused && confused->GetThisVsProjection() == KyrSubdBooleanTrue) return nullptr;
  return bounded;
}

// A new vertex standing for `vertex` at its point, in its model vertex, on its carrier: the end
// of a new confusion that must not share the corner of an older one.
KyrSubdIntersectionVertex* FreshEnd(KyrSubdIntersectionVertex* vertex, int level) {
  KyrSubdIntersectionVertex* fresh = KyrSubdIntersectionVertex::Create(
      vertex->RetrievePOEC(), dynamic_cast<KyrPCurve*>(vertex->GetPCurve()),
      vertex->GetCuttingKind());
  if (!KyrSubdOccurence::IsLive(fresh)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* carrier = nullptr;
  if (level >= KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces)
    carrier = vertex->RetrieveContainer();
  if (!carrier) carrier = vertex->GetCarrier();
  if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
  if (KyrVqVertex* model = vertex->GetVqVertex()) model->LinkOccurence(fresh);
  if (KyrSubdEdge* edge = carrier->CastToEdge())
    fresh->LinkOnEdgeByKind(edge);
  else
    carrier->LinkIsoDimContent(fresh, 0);
  return fresh;
}

}  // namespace

// The two result vertices are joined by a confused edge along the edge that carries both, with
// a model edge of its own, and the source records the projection.
void KyrSubdIntersectionVertex::ConfuseOnCarrier(KyrSubdIntersectionVertex* a,
                                                 KyrSubdEdgeCurveComputation* record, KyrSubdEdge*,
                                                 KyrSubdOccurence* source, KyrSubdEdge* carrier,
                                                 KyrSubdVertex* rA, KyrSubdVertex* rB,
                                                 KyrSubdParameters* parameters, int level,
                                                 int kind) {
  auto* confused = new KyrSubdConfusedEdge();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  const int orientation = carrier->RetrieveOriVsMaterial();
  KyrCurve* curve = carrier->RetrieveCurve();
  KyrSubdIntersectionVertex* ivA = rA->CastToIntersectionVertex();
  KyrSubdIntersectionVertex* ivB = rB->CastToIntersectionVertex();
  if (!ivA || !ivB) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* qA = ivA->RetrievePOECOnEdge(carrier, 1);
  KyrPointOnEdgeCurve* qB = ivB->RetrievePOECOnEdge(carrier, 1);
  const unsigned char adjacency =
      kind == KyrSubdOperationSewing &&
              level >= KyrOrxVersionLevel_Sewing_IR351890_AdjacentEdgesOnBoundaries
          ? 1
          : 0;
  const double tA = ParameterOnCarrier(rA, carrier, curve, adjacency);
  const double tB = ParameterOnCarrier(rB, carrier, curve, adjacency);
  const bool forwards = tA < tB;

  // Each end that already bounds a confusion on the side of the new one is replaced by a fresh
  // vertex; the distance of that older confusion is kept.
  double dA = -1.0;
  double dB = -1.0;
  if (ivA->CountConfusionLimits() > 0) {
    ivA->ReorderConfusionLimits(orientation, 1);
    if (KyrSubdEdge* bounded =
            BoundedConfusion(ivA, forwards ? 0 : 3, ivA, forwards ? 3 : 0, level)) {
      KyrSubdIntersectionVertex* fresh = FreshEnd(ivA, level);
      if (KyrSubdConfusedEdge* older = bounded->CastToConfusedEdge()) dA = older->GetDistance();
      ivA->ReorderConfusionLimits(orientation, 1);
      ivA = fresh;
    }
  }
  if (ivB->CountConfusionLimits() > 0) {
    ivB->ReorderConfusionLimits(orientation, 1);
    if (KyrSubdEdge* bounded =
            BoundedConfusion(ivB, forwards ? 3 : 0, ivA, forwards ? 0 : 3, level)) {
      KyrSubdIntersectionVertex* fresh = FreshEnd(ivB, level);
      if (KyrSubdConfusedEdge* older = bounded->CastToConfusedEdge()) dB = older->GetDistance();
      ivB->ReorderConfusionLimits(orientation, 1);
      ivB = fresh;
    }
  }
  double distance = -1.0;
  if (dA > 0)
    distance = (dB >= 0 && dB < dA) ? dB : dA;
  else if (dB >= 0)
    distance = dB;

  // The limits in the carrier's order, and the sense of the projected edge.
  KyrVqCell* first = nullptr;
  KyrVqCell* last = nullptr;
  if (source->CastToEdge() && source->CastToEdge()->GetStart()) {
    KyrSubdEdge* edge = source->CastToEdge();
    first = edge->GetStart()->GetClass();
    last = edge->GetEnd() ? edge->GetEnd()->GetClass() : first;
  } else {
    first = last = source->GetClass();
  }
  KyrVqCell* modelOfA = a->GetClass();
  KyrSubdBoolean sense = KyrSubdBooleanUnset;
  if (forwards) {
    confused->CreateLimitVertices(curve, ivA, ivB, KyrSubdBooleanTrue);
    if (!IsLive(confused->GetStart()) || !IsLive(confused->GetEnd()))
      KyrSubdBlockThrowInternalError();
    confused->GetStart()->SetSupportPoint(qA);
    confused->GetEnd()->SetSupportPoint(qB);
    sense = modelOfA == first  ? KyrSubdBooleanTrue
            : modelOfA == last ? KyrSubdBooleanFalse
                               : KyrSubdBooleanUnset;
  } else {
    confused->CreateLimitVertices(curve, ivB, ivA, KyrSubdBooleanTrue);
    if (!IsLive(confused->GetStart()) || !IsLive(confused->GetEnd()))
      KyrSubdBlockThrowInternalError();
    confused->GetStart()->SetSupportPoint(qB);
    confused->GetEnd()->SetSupportPoint(qA);
    sense = modelOfA == last    ? KyrSubdBooleanTrue
            : modelOfA == first ? KyrSubdBooleanFalse
                                : KyrSubdBooleanUnset;
  }
  if (sense == KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError();
  confused->SetThisVsProjection(sense);
  if (!IsLive(forwards ? ivB : ivA)) KyrSubdBlockThrowInternalError();
  ivA->ReorderConfusionLimits(orientation, 1);
  ivB->ReorderConfusionLimits(orientation, 1);

  // The model edge of the confusion, on the carrier's geometry.
  KyrVqBody* body = parameters->_ContainerBody;
  KyrVqEdge* model = body ? body->CreateEdgeInContainer() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  short carrierOrientation = 1;
  KyrEdgeCurve* edgeCurve = carrier->RetrieveEdgeCurve(&carrierOrientation);
  model->SetGeometry(edgeCurve, carrierOrientation);
  model->LinkOccurence(confused);
  confused->SetOriVsClass(carrier->GetOriVsClass());
  model->UpdateRefToVertices(confused);
  carrier->LinkIsoDimContent(confused, 0);
  if (distance >= 0 && level >= DistanceOnCouplingThreshold()) confused->SetDistance(distance);
  KyrSubdIntersectionEdge* sourceEdge =
      source->IsIE() == KyrSubdBooleanTrue ? source->CastToIntersectionEdge() : nullptr;
  source->LinkProjectionData(
      new KyrSubdProjectionData(sourceEdge ? sourceEdge->RetrievePCurve() : nullptr, confused));
  if (kind == KyrSubdOperationSewing && sourceEdge) {
    sourceEdge->ValidateTouchDownByCoupling(confused, KyrSubdGetLayDownTolerance(),
                                            record->GetEdgeCurve(), KyrSubdBooleanFalse);
  } else if ((kind == KyrSubdOperationPosage || kind == KyrSubdOperationProjection ||
              kind == KyrSubdOperationSmartProjection) &&
             parameters->_CurrentOccurences && sourceEdge) {
    parameters->_CurrentOccurences->Add(source);
  }
  if (parameters->_Journal && parameters->_JournalMode == 1 && sourceEdge) {
    KyrVqCell* carrierCell = carrier->GetClass();
    if (!carrierCell) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(carrierCell->GetInterface());
    outputs.Append(model->GetInterface());
    parameters->_Journal->Report(21, inputs, outputs);
  }
}

namespace {

// The journal of the session, set aside for the time of the coupling edge and always given back.
class JournalSetAside {
 public:
  JournalSetAside(KyrSubdParameters* parameters, bool setAside)
      : parameters_(parameters),
        journal_(setAside ? parameters->_Journal : nullptr),
        setAside_(setAside) {
    if (setAside_) parameters_->_Journal = nullptr;
  }
  ~JournalSetAside() { GiveBack(); }
  JournalSetAside(const JournalSetAside&) = delete;
  JournalSetAside& operator=(const JournalSetAside&) = delete;
  KyrOrxJournalList* Journal() const { return journal_; }
  void GiveBack() {
    if (setAside_) parameters_->_Journal = journal_;
    setAside_ = false;
  }

 private:
  KyrSubdParameters* parameters_;
  KyrOrxJournalList* journal_;
  bool setAside_;
};

// The macro point of the model vertex of `vertex`: both must exist.
KyrMacroPoint* OwnPointSetOf(KyrSubdVertex* vertex) {
  KyrVqVertex* model = vertex ? vertex->GetVqVertex() : nullptr;
  auto* points = model ? dynamic_cast<KyrMacroPoint*>(model->GetPoint()) : nullptr;
  if (!points) KyrSubdBlockThrowInternalError();
  return points;
}

KyrVqVertex* ModelVertexOf(KyrSubdVertex* vertex) {
  KyrVqVertex* model = vertex ? vertex->GetVqVertex() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// The end of a coupling edge: the vertex on the carrying edge, copied onto that edge when the
// corner `corner` holds a confusion limit, so that the coupling edge never shares a corner with
// an older confusion. A corner holding the session's unset marker holds no confusion: the end
// stays.
KyrSubdIntersectionVertex* PrepareCouplingEnd(KyrSubdIntersectionVertex* end, int corner,
                                              KyrSubdEdge* carrier, int orientation, KyrSubdEdge* e,
                                              KyrSubdEdge* f, int mode) {
  if (end->CountConfusionLimits() <= 0) return end;
  end->ReorderConfusionLimits(orientation, 1);
  if (!end->GetSetConfusionLimit(corner)) return end;
  KyrSubdIntersectionVertex* copy = end->DuplicateOnEdge(carrier);
  if (!KyrSubdOccurence::IsLive(copy)) KyrSubdBlockThrowInternalError();
  if (mode == 1) copy->ReportOnEdge(e, f);
  end->ReorderConfusionLimits(orientation, 1);
  return copy;
}

// Gives each end vertex of `edge` twin data and, when its twin data holds no intersection
// vertex yet, binds it to `first` (start) or `second` (end).
void BindEnds(KyrSubdIntersectionEdge* edge, KyrSubdIntersectionVertex* first,
              KyrSubdIntersectionVertex* second) {
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  start->CreateTwinData();
  end->CreateTwinData();
  if (first && !start->GetTwinData()->GetInter()) first->LinkBoundingVertex(start);
  if (second && !end->GetTwinData()->GetInter()) second->LinkBoundingVertex(end);
}

// The orientation (1 or -1) of `curve` within `edgeCurve`; anything else raises.
KyrSubdBoolean OrientationWithin(KyrEdgeCurve* edgeCurve, KyrCurve* curve) {
  const short orientation = edgeCurve->GetOrientation(curve);
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  return static_cast<KyrSubdBoolean>(orientation);
}

void SetCouplingState(KyrSubdIntersectionEdge* edge) {
  edge->SetIntersectionSign(5);
  edge->SetPositions(4, 4, 4, 4);
  edge->SetTopoStatus(1);
}

// The face that the first live entry of the pending list stands in; the dead or null leading
// entries are dropped first (an emptied list raises).
KyrSubdFace* FaceOfFirstPending(KyrSubdArrayOccurenceP* pending) {
  while (pending->GetCount() > 0 && !KyrSubdOccurence::IsLive((*pending)[0]))
    pending->RemoveByIndex(0);
  if (pending->GetCount() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* first = (*pending)[0];
  KyrSubdOccurence* face = nullptr;
  if (first->IsIE() == KyrSubdBooleanTrue) {
    face = first->CastToEdge()->RetrieveContainerFace(nullptr);
  } else if (KyrSubdIntersectionVertex* vertex = first->CastToIntersectionVertex()) {
    if (vertex->GetContainerDimension() == 2) {
      face = vertex->GetContainer();
    } else {
      KyrSubdEdge* carrier = vertex->GetCarrier();
      if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
      face = carrier->RetrieveFace();
    }
  } else if (first->IsCF() == KyrSubdBooleanTrue) {
    face = first->GetContainer();
  } else {
    KyrSubdBlockThrowInternalError();
  }
  KyrSubdFace* asFace = face ? dynamic_cast<KyrSubdFace*>(face) : nullptr;
  if (!KyrSubdOccurence::IsLive(asFace)) KyrSubdBlockThrowInternalError();
  return asFace;
}

}  // namespace

KyrSubdIntersectionEdge* KyrSubdIntersectionVertex::BuildCouplingEdge(
    KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b, KyrSubdEdgeCurveComputation* record,
    KyrSubdEdge* e, KyrSubdEdge* f, int mode) {
  if (!IsLive(b) || !IsLive(e) || !record) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrCurve* secondCurve = record->GetAuxiliaryCurve();
  const int level = PointJournalLevel(parameters);
  const int journalMode = parameters->_JournalMode;
  JournalSetAside journal(parameters, level >= AvoidOrphanEdgesThreshold());

  KyrPointOnEdgeCurve* pA = record->GetGeometryFor(a);
  KyrPointOnEdgeCurve* pB = record->GetGeometryFor(b);

  // Where each end lies, and the vertex that stands for B on A's edge.
  KyrSubdEdge* carrying = nullptr;
  KyrSubdIntersectionVertex* w = nullptr;
  KyrSubdEdge* targetOfA = nullptr;
  KyrSubdBoolean pairOrientation = KyrSubdBooleanUnset;
  if (f) {
    const KyrSubdBoolean oe = e->GetOriVsClass();
    const KyrSubdBoolean of = f->GetOriVsClass();
    pairOrientation = (oe == KyrSubdBooleanUnset || of == KyrSubdBooleanUnset)
                          ? KyrSubdBooleanUnset
                          : static_cast<KyrSubdBoolean>(oe * of);
    auto edgeOf = [&](KyrSubdIntersectionVertex* vertex) {
      KyrSubdEdge* on = nullptr;
      KyrPointOnEdgeCurve* point = nullptr;
      int kind = 0;
      vertex->RetrieveCuttingOnEdge(e, f, on, point, kind);
      if (!IsLive(on) || (on != e && on != f)) KyrSubdBlockThrowInternalError();
      return on;
    };
    if (!IsLive(a)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* onA = edgeOf(a);
    KyrSubdEdge* onB = edgeOf(b);
    targetOfA = onA == e ? f : e;
    KyrSubdEdge* targetOfB = onB == e ? f : e;
    if (!a->FindReportOnEdge(targetOfA)) a->ReportOnEdge(e, f);
    if (!b->FindReportOnEdge(targetOfB)) b->ReportOnEdge(e, f);
    w = onA == onB ? b : b->FindReportOnEdge(onA);
    carrying = onA;
  } else {
    if (!IsLive(a) || a->FindCommonCarrier(b) != e) KyrSubdBlockThrowInternalError();
    w = b;
    carrying = e;
  }
  if (!IsLive(w)) KyrSubdBlockThrowInternalError();
  OwnPointSetOf(w)->AddPoint(pB);
  OwnPointSetOf(a)->AddPoint(pA);

  // The ends in the order of the carrying edge.
  KyrCrvParam onEdgeA;
  KyrCrvParam onEdgeW;
  a->GetParameterOnEdge(carrying, onEdgeA, 0);
  w->GetParameterOnEdge(carrying, onEdgeW, 0);
  const bool aFirst = onEdgeA.GetParam() < onEdgeW.GetParam();
  KyrSubdIntersectionVertex* v1 = aFirst ? a : w;
  KyrSubdIntersectionVertex* v2 = aFirst ? w : a;
  KyrPointOnEdgeCurve* firstPoint = aFirst ? pA : pB;
  KyrPointOnEdgeCurve* secondPoint = aFirst ? pB : pA;
  KyrVqVertex* firstModel = ModelVertexOf(v1);
  KyrVqVertex* secondModel = ModelVertexOf(v2);

  const int orientation = carrying->RetrieveOriVsMaterial();
  KyrPCurve* pcurve = carrying->RetrievePCurve();
  v1 = PrepareCouplingEnd(v1, 0, carrying, orientation, e, f, mode);
  v2 = PrepareCouplingEnd(v2, 3, carrying, orientation, e, f, mode);

  // The confused edge on the carrying edge and the intersection edge that it confuses.
  auto* confused = new KyrSubdConfusedEdge();
  auto* coupling = new KyrSubdIntersectionEdge(pcurve, firstPoint, secondPoint);
  if (!IsLive(confused) || !IsLive(coupling) || !IsLive(v1) || !IsLive(v2))
    KyrSubdBlockThrowInternalError();
  carrying->LinkIsoDimContent(confused, 0);
  BindEnds(coupling, nullptr, nullptr);
  firstModel->LinkOccurence(coupling->GetStart());
  secondModel->LinkOccurence(coupling->GetEnd());
  BindEnds(coupling, v1, v2);

  confused->CreateLimitVertices(pcurve, v1, v2, KyrSubdBooleanTrue);
  v1->ReorderConfusionLimits(orientation, 1);
  v2->ReorderConfusionLimits(orientation, 1);
  if (!IsLive(confused->GetStart()) || !IsLive(confused->GetEnd()))
    KyrSubdBlockThrowInternalError();
  confused->GetStart()->SetSupportPoint(firstPoint);
  confused->GetEnd()->SetSupportPoint(secondPoint);
  coupling->LinkConfusedEdge(confused, KyrSubdBooleanTrue);
  SetCouplingState(coupling);
  coupling->SetContainerDimension(0);
  KyrEdgeCurve* computed = record->GetComputedEdgeCurve();
  if (!computed) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean r = OrientationWithin(computed, pcurve);
  confused->SetOriVsClass(r);
  coupling->SetOriVsClass(r);
  KyrVqEdge* model = coupling->CreateVqEdge(computed, 1, nullptr, nullptr);
  if (!model) KyrSubdBlockThrowInternalError();
  model->LinkOccurence(confused);
  model->UpdateRefToVertices(coupling);
  model->SetIsCouplingMergedCurve();
  if (f && mode == 1) {
    KyrSubdBoundingEdge* target = targetOfA ? targetOfA->CastToBoundingEdge() : nullptr;
    if (!IsLive(target)) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* reported =
        target->ReportConfusion(confused, pairOrientation, KyrSubdBooleanFalse);
    if (reported && reported != confused)
      KyrSubdConfusedEdge::MergeConfusionRings(confused, reported);
  }

  // The inter-linked edge on the second curve, or the wire/wire step when there is none.
  KyrSubdIntersectionEdge* linked = nullptr;
  int result = 1;
  if (secondCurve) {
    KyrSubdOccurence* receiving = record->GetReceivingOccurrence();
    if (!IsLive(receiving)) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean r2 = OrientationWithin(computed, secondCurve);
    const int product = r * r2;
    linked = product == 1 ? new KyrSubdIntersectionEdge(secondCurve, firstPoint, secondPoint)
                          : new KyrSubdIntersectionEdge(secondCurve, secondPoint, firstPoint);
    if (!IsLive(linked) || !IsLive(linked->GetStart()) || !IsLive(linked->GetEnd()))
      KyrSubdBlockThrowInternalError();
    firstModel->LinkOccurence(product == 1 ? linked->GetStart() : linked->GetEnd());
    secondModel->LinkOccurence(product == 1 ? linked->GetEnd() : linked->GetStart());
    coupling->LinkInter(linked, static_cast<KyrSubdBoolean>(product));
    SetCouplingState(linked);
    receiving->LinkLowerDimContent(linked, 0);
    linked->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    BindEnds(linked, nullptr, nullptr);
  } else {
    result = IntersectWireWire(a, b, record, e, f, coupling);
  }

  // The pending list takes the edge that lies in the treated shell alone.
  if (result == 1 && parameters->_CurrentOccurences &&
      static_cast<int>(parameters->_OperationType) >= KyrSubdOperationPosage) {
    KyrSubdFace* face = FaceOfFirstPending(parameters->_CurrentOccurences);
    if (!parameters->_CurrentShell) KyrSubdBlockThrowInternalError();
    if (face->IsInShell(parameters->_CurrentShell, KyrSubdBooleanTrue) == KyrSubdBooleanTrue)
      parameters->_CurrentOccurences->Add(coupling);
    else if (linked)
      parameters->_CurrentOccurences->Add(linked);
  }

  if (level >= AvoidOrphanEdgesThreshold()) {
    if (journal.Journal() && journalMode == 1)
      KyrSubdBooleanOperators::ReportEdgeByCuttings(parameters->_SoftwareConfiguration, coupling,
                                                    journal.Journal(), false, false);
    journal.GiveBack();
  }
  return coupling;
}
