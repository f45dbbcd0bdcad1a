// The intersection edge's answers in the engine's double dispatch of positioning and
// separation: its position against a face surface (with the check for a confusion that the
// face/face intersection did not detect), the answer given to a confused face, its separation
// by an edge curve and the validity of a pair against two faces.

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrWithinResolution.h"

namespace {

constexpr unsigned kUnexpectedPosition = 0x20010;
constexpr unsigned kUnexpectedAnswer = 0x20003;

bool IsInOrOut(int position) { return position == 1 || position == -1; }
bool IsUndecided(int position) { return position == 2 || position == 4; }

KyrSubdEdgeSwitch gKeepIVFromDegenerateIE("Split_KeepIVFromDegenerateIE");

KyrSubdIntersectionVertex* TwinInter(KyrSubdBoundingVertex* vertex) {
  KyrSubdTwinVertexData* twin = vertex ? vertex->GetTwinData() : nullptr;
  return twin ? twin->GetInter() : nullptr;
}

int TagOf(KyrVqCell* cell) { return cell ? cell->GetTag() : 0; }

// The block that tells of a confusion between the edge and the face that the face/face
// intersection did not find; `borderMissing` adds the line that says no border was found.
void TraceUndetectedConfusion(int edgeTag, int faceTag, bool borderMissing) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << std::string(50, '<').c_str() << "\n";
  out << "ERROR : confusion IE[" << edgeTag << "]/Face[" << faceTag << "] not detected\n";
  if (borderMissing) out << "        Border not found \n";
  out << std::string(50, '>').c_str() << "\n";
}

// The touch-down distance of the positioning: the session's own when it holds a positive one,
// else unbounded (the resolution times the unbounded value).
double TouchDownDistance() {
  KyrGeoFactory* factory = GetFactory();
  double distance =
      (factory ? factory->GetResolution() : KyrTolerance::kDefaultResolution) * KyrMathInfinite;
  if (KyrSubdSession::IsOutsideAnySubdSession()) return distance;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (parameters && parameters->_TouchDownThreshold > 0) distance = parameters->_TouchDownThreshold;
  return distance;
}

// A confusion missed by a lay-down, a sewing or a projection within a touch-down distance may be
// a touch-down of a projected edge: the kinds 4 and 7, and 5 with a positive distance, from the
// touch-down level on.
bool AcceptsTouchDown(KyrSubdIntersectionEdge* edge, int level, double distance) {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return false;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) return false;
  const int kind = parameters->_OperationType;
  if (kind != KyrSubdOperationPosage && kind != KyrSubdOperationSewing &&
      !(kind == KyrSubdOperationProjection && distance > 0))
    return false;
  if (level < KyrOrxVersionLevel_ChooseTouchDownSolution) return false;
  KyrSubdArrayProjectionDataP* records = edge->GetProjectionSources();
  return records && records->GetCount() > 0;
}

// The touch-down of the first projected source onto the bounding edge that holds it, within
// `distance`; a source outside an edge curve validates nothing.
KyrSubdStatus ValidateTouchDownOfSource(KyrSubdIntersectionEdge* edge, double distance) {
  KyrSubdArrayProjectionDataP* records = edge->GetProjectionSources();
  KyrSubdProjectionData* record = records && records->GetCount() > 0 ? (*records)[0] : nullptr;
  KyrSubdOccurence* source = record ? record->GetConfusedEdge() : nullptr;
  KyrSubdOccurence* container = source ? source->GetContainer() : nullptr;
  if (!container || container->IsEC() != KyrSubdBooleanTrue) return KyrSubdStatusKept;
  return edge->ValidateTouchDown(container, distance, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
}

// Whether the model vertex `end` of an edge stands within the resolution of an extremity of
// `border`: the edge then starts or ends where the border does (a corner the two share once
// their vertices merge).
bool EndsAtAnEndOf(KyrVqVertex* end, KyrSubdBoundingEdge* border) {
  const KyrPoint* point = end ? end->GetPoint() : nullptr;
  if (!point) return false;
  const KyrMathPoint at = point->GetMathPoint();
  const double resolution = GetFactoryResolution();
  for (KyrSubdBoundingVertex* extremity : {border->GetStart(), border->GetEnd()}) {
    KyrVqVertex* model = extremity ? extremity->GetVqVertex() : nullptr;
    if (!model) continue;
    if (model == end) return true;
    const KyrPoint* other = model->GetPoint();
    if (other && KyrWithinResolution::IsWithin(other->GetMathPoint().DistanceTo(at), resolution))
      return true;
  }
  return false;
}

// Whether an end of `edge` that no intersection vertex places (an end where the section was
// limited, not met by a border) lies outside `face` by more than half the internal tolerance: an
// edge along the border within the resolution that ends there never enters the face.
bool LeavesTheFaceAtAFreeEnd(KyrSubdIntersectionEdge* edge, KyrSubdFaceSurface* face) {
  const double tolerance = 0.5 * KyrSubdGetLayDownTolerance();
  KyrSubdBoundingVertex* ends[2] = {edge->GetStart(), edge->GetEnd()};
  for (int k = 0; k < 2; ++k) {
    if (TwinInter(ends[k])) continue;
    KyrSurParam param;
    edge->EvaluateGeometricalMiddle(k == 0 ? 0.0 : 1.0, param);
    if (face->MathematicalCalculatePosition(param, KyrSubdBooleanFalse, tolerance, nullptr,
                                            nullptr, nullptr, nullptr) == KyrSubdPositionOut)
      return true;
  }
  return false;
}

// An edge found outside the face leaves the contents of the container that holds it, so that
// the face keeps no edge that does not lie in it; an edge held by no contents stays as it is.
void LeaveFace(KyrSubdIntersectionEdge* edge) {
  if (edge->IsContainedInSomeDimContents()) edge->RemoveFromContainerContents();
}

}  // namespace

KyrSubdPosition KyrSubdIntersectionEdge::Position(KyrSubdOccurence* other,
                                                  KyrSubdPosition& position) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  position = other->IsPositionnedByIntersectionEdge(this);
  return position;
}

KyrSubdPosition KyrSubdIntersectionEdge::IsPositionnedByConfusion(KyrSubdOccurence* other) {
  if (!IsLive(GetConfusedEdge()) || !IsLive(other)) KyrSubdBlockThrowInternalError();
  _ContainerDimension = 0;
  return KyrSubdPositionBoundary;
}

// A confused edge lies on the confused face's boundary. A piece of a cutting without one (the
// homogenisation of a face's confused faces selects every cutting whose box meets a confused
// face's, and one may only reach it at a corner or cross it) is in the face or out of it as its
// middle is; a middle on the face's boundary with no confusion stays the error it was.
KyrSubdPosition KyrSubdIntersectionEdge::IsPositionnedByConfusedFace(KyrSubdConfusedFace* face) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  if (IsLive(GetConfusedEdge())) return IsPositionnedByConfusion(face);
  KyrSubdBoolean onBoundary = KyrSubdBooleanUnset;
  KyrSubdBoundingEdge* border = nullptr;
  const KyrSubdPosition position = face->PositionEdgeByMiddleOnSurface(this, onBoundary, border);
  if (position == KyrSubdPositionIn || position == KyrSubdPositionOut) return position;
  return IsPositionnedByConfusion(face);
}

KyrSubdPosition KyrSubdIntersectionEdge::IsPositionnedByConfusedEdge(KyrSubdConfusedEdge* edge) {
  return IsPositionnedByConfusion(edge);
}

// An edge curve relimits the intersection edge it separated, the one whose confused edge it
// holds (a stretch of the edge curve lying on a face): the edge stays, as the face surface keeps
// an edge with a confusion.
KyrSubdPosition KyrSubdIntersectionEdge::IsPositionnedByEdgeCurve(KyrSubdEdgeCurve* edge) {
  KyrSubdOccurence* holder = edge;
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!IsLive(holder) || !IsLive(confused) || confused->GetContainer() != holder)
    KyrSubdBlockThrowInternalError();
  return KyrSubdPositionBoundary;
}

// Decides whether the edge lies in the face surface: by a confusion, by its end vertices when
// they were positioned, else by its middle. An edge on the boundary that no confusion explains
// is a confusion the intersection missed.
KyrSubdPosition KyrSubdIntersectionEdge::IsPositionnedByFaceSurface(KyrSubdFaceSurface* face) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(face) || !IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  const int level = KyrSubdEdgeSessionLevel("");
  KyrVqVertex* first = start->GetVqVertex();
  KyrVqVertex* last = end->GetVqVertex();
  if (!first || !last) KyrSubdBlockThrowInternalError();

  if (GetConfusedEdge()) {
    _ContainerDimension = 0;
    return KyrSubdPositionBoundary;
  }

  auto inside = [&]() {
    face->LinkLowerDimContent(this, 0);
    return KyrSubdPositionIn;
  };
  auto outside = [&]() -> KyrSubdPosition {
    LeaveFace(this);
    return KyrSubdPositionOut;
  };

  if (first != last) {
    const int p1 = start->RetrievePositionVs2DDisconnector();
    const int p2 = end->RetrievePositionVs2DDisconnector();
    int answer = 0;
    if (IsInOrOut(p1)) {
      if (IsInOrOut(p2) && p2 != p1)
        throw *KyrSubdPropagatePositionIntError(0x20006).Setup(__FILE__, __LINE__);
      if (p2 == 3) KyrSubdBlockThrowInternalError();
      answer = p1;
    } else if (IsUndecided(p1) && IsInOrOut(p2)) {
      answer = p2;
    } else if (IsUndecided(p1) && IsUndecided(p2)) {
      KyrVqVertex* degenerate = nullptr;
      if (WillBeDegenerated(degenerate) == KyrSubdBooleanTrue) {
        if (!degenerate) KyrSubdBlockThrowInternalError();
        const KyrSubdStatus status = EliminateDegeneratedEdge(degenerate->ComputeGap());
        if (status == KyrSubdStatusReplaced) return outside();
        if (status != KyrSubdStatusKept) KyrSubdBlockThrowInternalError();
      }
    } else {
      KyrSubdBlockThrowInternalError(kUnexpectedPosition);
    }
    if (answer == 1) return inside();
    if (answer == -1) return outside();
    if (answer != 0) return static_cast<KyrSubdPosition>(answer);
  } else {
    const KyrSubdStatus status = EliminateDegeneratedEdge();
    if (status == KyrSubdStatusReplaced) {
      if (level < gKeepIVFromDegenerateIE.Threshold()) return outside();
      KyrSubdIntersectionVertex* a = TwinInter(start);
      KyrSubdIntersectionVertex* b = TwinInter(end);
      KyrSubdOccurence* ca = a ? a->GetContainer() : nullptr;
      KyrSubdOccurence* cb = b ? b->GetContainer() : nullptr;
      const bool keep = ca && cb && ca->IsEC() == KyrSubdBooleanTrue &&
                        cb->IsEC() == KyrSubdBooleanTrue && ca != cb;
      if (!keep) return outside();
    } else if (status != KyrSubdStatusKept) {
      KyrSubdBlockThrowInternalError();
    }
  }

  // The middle is read on the edge's p-curve in the face's parameters. An edge with no p-curve
  // on the face's surface (an edge curve's image made on another face's p-curve) lies in the
  // face only where its middle point does: away from it, the edge is out.
  KyrSurface* surface = face->GetSupportSurface();
  KyrPCurve* own = ReturnPCurve();
  if (surface && own && own->GetSurface() != surface && GetClass() &&
      !RetrievePCurveOnSurface(surface)) {
    KyrMathPoint middle;
    EvaluateGeometricalMiddle(0.5, middle);
    if (face->PositionPointByInclusion(middle, KyrSubdBooleanTrue) == KyrSubdBooleanFalse)
      return outside();
  }

  KyrSubdBoolean onBoundary = KyrSubdBooleanUnset;
  KyrSubdBoundingEdge* border = nullptr;
  const KyrSubdPosition r = face->PositionEdgeByMiddleOnSurface(this, onBoundary, border);
  if (r == KyrSubdPositionIn) return inside();
  if (r == KyrSubdPositionOut) return outside();
  if (r != KyrSubdPositionBoundary) KyrSubdBlockThrowInternalError(kUnexpectedAnswer);
  if (onBoundary == KyrSubdBooleanTrue) {
    if (first != last) first->Merge(last, nullptr);
    return outside();
  }

  // Undetected confusion.
  const int edgeTag = TagOf(GetVqEdge());
  const int faceTag = TagOf(face->RetrieveClass());
  if (!border) border = face->PositionEdgeByMiddle(this);
  if (!border) {
    TraceUndetectedConfusion(edgeTag, faceTag, true);
    KyrSubdBlockThrowInternalError(kUnexpectedPosition);
  }
  if (!IsLive(border)) KyrSubdBlockThrowInternalError();
  auto onBorder = [border](KyrSubdIntersectionVertex* vertex) {
    return !vertex || vertex->GetIsoDimContainer() != KyrSubdBooleanFalse ||
           vertex->GetContainer() == border;
  };
  // Both ends already on the border: the edge stays in the face, unless it starts or ends at
  // one of the border's extremities. Such an edge runs along the border from the border's own
  // corner (the samples of the positioning all lie on it): kept in the face, it would cut off a
  // face between the two that is nowhere thicker than the resolution, so the confusion is made
  // when it can be (the session's container body receives its model edge); when none can, the
  // edge stays in the face.
  const bool endsOnBorder = level >= KyrOrxVersionLevel_KyrSubdIntersectionEdge_SafeCECreation &&
                            onBorder(TwinInter(start)) && onBorder(TwinInter(end));
  const bool fromBorderEnd = EndsAtAnEndOf(first, border) || EndsAtAnEndOf(last, border);
  KyrSubdParameters* session =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const bool canConfuse = session && session->_ContainerBody;
  // An end that no intersection vertex places counts as on the border; when it lies outside the
  // face (the section limited beyond the border, as the circle of a plane cutting a ball that
  // touches the border from outside), the edge runs from the border away from the face and
  // cuts nothing: it is out.
  if (endsOnBorder && LeavesTheFaceAtAFreeEnd(this, face)) return outside();
  if (endsOnBorder && !(fromBorderEnd && canConfuse)) return inside();
  KyrSubdConfusedEdge* made = nullptr;
  const KyrSubdStatus status = border->CreateMissedConfusion(this, made);
  if (status == KyrSubdStatusReplaced) {
    if (first != last) first->Merge(last, nullptr);
    start->CreateTwinData();
    end->CreateTwinData();
    if (_Inter) {
      KyrSubdBoundingVertex* itsStart = _Inter->GetStart();
      KyrSubdBoundingVertex* itsEnd = _Inter->GetEnd();
      if (!IsLive(itsStart) || !IsLive(itsEnd)) KyrSubdBlockThrowInternalError();
      itsStart->CreateTwinData();
      itsEnd->CreateTwinData();
    }
    return outside();
  }
  if (status != KyrSubdStatusKept) KyrSubdBlockThrowInternalError();
  if (!made && endsOnBorder) return inside();
  // With its confused edge the edge lies on the boundary, as an edge that had one already.
  if (made) {
    _ContainerDimension = 0;
    return KyrSubdPositionBoundary;
  }
  const double distance = TouchDownDistance();
  if (AcceptsTouchDown(this, level, distance) &&
      ValidateTouchDownOfSource(this, distance) == KyrSubdStatusReplaced)
    return outside();
  TraceUndetectedConfusion(edgeTag, faceTag, false);
  KyrSubdBlockThrowInternalError(kUnexpectedPosition);
}

KyrSubdStatus KyrSubdIntersectionEdge::Separate(KyrSubdOccurence*& treated,
                                                KyrSubdArrayOccurenceP& pieces) {
  if (!IsLive(treated)) KyrSubdBlockThrowInternalError();
  const KyrSubdStatus status = treated->IsSeparatedByIntersectionEdge(this, pieces);
  if (status == KyrSubdStatusReplaced) {
    treated->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(treated);
    treated = nullptr;
  }
  return status;
}

KyrSubdStatus KyrSubdIntersectionEdge::IsSeparatedByEdgeCurve(KyrSubdEdgeCurve* separator,
                                                              KyrSubdArrayOccurenceP& pieces) {
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!IsLive(confused) || confused->GetContainer() != separator) KyrSubdBlockThrowInternalError();
  pieces.Add(this);
  return KyrSubdStatusKept;
}

// The edge is cut by the boundary of the face it lies on: every loop of the face, hermetised,
// and every vertex in the face are intersected with it, and the edge is disconnected at the
// vertices found. An error on the way passes unchanged, with this position.
KyrSubdStatus KyrSubdIntersectionEdge::IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                                                KyrSubdArrayOccurenceP& pieces) {
  if (!IsLive(separator) || KyrSubdSession::IsOutsideAnySubdSession())
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSubdStatus status = KyrSubdStatusUnset;
  try {
    KyrVqLocatedDomains* domains = separator->GetDomains();
    const int count = domains ? domains->Size() : 0;
    for (int d = 0; d < count; ++d) {
      KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      loop->Hermetise(parameters->_SoftwareConfiguration);
      loop->IntersectTopology(this, nullptr);
    }
    KyrSubdArrayOccurenceP scratch;
    for (int d = 0; d < count; ++d) {
      KyrVqVertexInFace* vertex = (*domains)[d] ? (*domains)[d]->CastToVertexInFace() : nullptr;
      if (!vertex) continue;
      KyrSubdVertexInFace* occurrence = vertex->RetrieveSubdVIF();
      if (!occurrence) KyrSubdBlockThrowInternalError();
      occurrence->IntersectTopology(this, &scratch);
    }
    HomogenizeCuttings();
    status = Disconnect(&pieces);
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  return status;
}

// The second relimitation of a pair cut by the other face asks the face of this edge whether the
// edge still lies in it: the face cuts it at its boundary as it separates any edge it relimits,
// and judges each piece as its relimitation would, without dissolving the edge itself.
KyrSubdStatus KyrSubdIntersectionEdge::IsRepositionnedBy(KyrSubdOccurence* other,
                                                         KyrSubdArrayOccurenceP& pieces) {
  KyrSubdFaceSurface* face = IsLive(other) ? other->CastToFaceSurface() : nullptr;
  if (!face) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP separated(2);
  const KyrSubdStatus status = IsSeparatedByFaceSurface(face, separated);
  if (status != KyrSubdStatusReplaced) return status;
  for (int i = 0; i < separated.GetCount(); ++i) {
    KyrSubdOccurence* piece = separated[i];
    if (!piece) KyrSubdBlockThrowInternalError();
    KyrSubdStatus selection = static_cast<KyrSubdStatus>(4);
    KyrSubdArrayOccurenceP replacements(4);
    face->Select(&piece, &selection, &replacements);
    if (selection == KyrSubdStatusKept) {
      pieces.Add(piece);
    } else if (selection == KyrSubdStatusReplaced) {
      // A replacement the dissolution already collected is no piece of the edge any more.
      for (int j = 0; j < replacements.GetCount(); ++j)
        if (IsLive(replacements[j])) pieces.Add(replacements[j]);
    } else {
      KyrSubdBlockThrowInternalError(0x20004);
    }
  }
  return status;
}

KyrSubdBoolean KyrSubdIntersectionEdge::ValidateIntersection(KyrSubdOccurence* other,
                                                             KyrSubdArrayOccurenceP& results) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  return other->IntersectionIsValidatedByIntersectionEdge(this, results);
}

KyrSubdBoolean KyrSubdIntersectionEdge::IsValidIntersection(KyrSubdOccurence* faceA,
                                                            KyrSubdOccurence* faceB,
                                                            KyrSubdArrayVqVertexP&,
                                                            KyrSubdArrayVqEdgeP& edges) {
  if (!IsLive(faceA) || !IsLive(faceB) || !IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  KyrVqEdge* found = nullptr;
  int flag = 0;
  const KyrSubdBoolean mine = IsValidIntersectionAlone(edges, found, flag);
  if (mine == KyrSubdBooleanFalse) return KyrSubdBooleanFalse;
  if (mine != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean its = _Inter->IsValidIntersectionAlone(edges, found, flag);
  if (its == KyrSubdBooleanTrue || its == KyrSubdBooleanFalse) return its;
  KyrSubdBlockThrowInternalError();
}

KyrSubdBoolean KyrSubdIntersectionEdge::IsValidIntersectionAlone(KyrSubdArrayVqEdgeP& edges,
                                                                 KyrVqEdge*& found, int& flag) {
  flag = 0;
  const KyrSubdBoolean isoDim = GetIsoDimContainer();
  if (isoDim == KyrSubdBooleanFalse) return KyrSubdBooleanFalse;
  if (isoDim != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* border = confused->RetrieveBorder();
  if (!IsLive(border)) KyrSubdBlockThrowInternalError();
  KyrVqCell* model = border->RetrieveClass();
  if (!model) KyrSubdBlockThrowInternalError();
  int index = -1;
  for (int i = 0; i < edges.GetCount(); ++i)
    if (static_cast<KyrVqCell*>(edges[i]) == model) index = i;
  if (index < 0) return KyrSubdBooleanFalse;
  if (!found)
    found = edges[index];
  else if (found != edges[index])
    return KyrSubdBooleanFalse;
  if (confused->IsCE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* ends[2] = {confused->GetStart(), confused->GetEnd()};
  KyrSubdIntersectionVertex* reported[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    if (!IsLive(ends[k])) KyrSubdBlockThrowInternalError();
    reported[k] = ends[k]->GetTwinInter();
    if (!IsLive(reported[k])) KyrSubdBlockThrowInternalError();
  }
  const KyrSubdBoolean a = reported[0]->GetIsoDimContainer();
  const KyrSubdBoolean b = reported[1]->GetIsoDimContainer();
  flag = a == KyrSubdBooleanTrue && b == KyrSubdBooleanTrue ? KyrSubdBooleanTrue : -1;
  return KyrSubdBooleanTrue;
}

// The confused face takes the pieces of the edge's class: a piece inside it or on its boundary
// no longer knows its sides, and the face's first loop is marked as touched whenever the
// pieces change what it bounds.
KyrSubdBoolean KyrSubdIntersectionEdge::IsHomogenizationSelectedByConfusedFace(
    KyrSubdConfusedFace* face, KyrSubdStatus& status, KyrSubdArrayOccurenceP& pieces) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrVqLocatedDomains* domains = face->GetDomains();
  KyrVqDomain* loop = domains ? domains->FirstLoopFound() : nullptr;
  if (!loop) KyrSubdBlockThrowInternalError();
  status = DisconnectClass(KyrSubdBooleanFalse, &pieces);
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = pieces[i];
    KyrSubdIntersectionEdge* piece = occurrence ? occurrence->CastToIntersectionEdge() : nullptr;
    if (!IsLive(piece)) KyrSubdBlockThrowInternalError();
    KyrSubdPosition position = KyrSubdPositionUnset;
    face->Position(piece, position);
    KyrSubdIntersectionEdge* inter = piece->_Inter;
    if (position == KyrSubdPositionIn) {
      if (face->IsFlattened() != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
      loop->SetTouched(true);
      piece->SetPositions(4, 4, 4, 4);
      if (inter) inter->SetPositions(4, 4, 4, 4);
    } else if (position == KyrSubdPositionBoundary) {
      if (KyrSubdOccurence* container = piece->GetContainer())
        container->UnlinkLowerDimContent(piece, 0);
      if (inter) inter->SetPositions(4, 4, 4, 4);
      loop->SetTouched(true);
      if (piece->GetMultiConfused() == KyrSubdBooleanFalse) {
        KyrSubdEdge* confused = piece->GetConfusedEdge();
        if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
        piece->SetConfusedEdge(nullptr);
        try {
          piece->PropagateMultiConfused(KyrSubdBooleanTrue);
        } catch (...) {
          piece->SetConfusedEdge(confused);
          throw;
        }
        piece->SetConfusedEdge(confused);
      }
    } else if (position == KyrSubdPositionOut) {
      KyrSubdBoundingVertex* start = piece->GetStart();
      KyrSubdBoundingVertex* end = piece->GetEnd();
      if ((start && start->IsMultiConfused() == KyrSubdBooleanTrue) ||
          (end && end->IsMultiConfused() == KyrSubdBooleanTrue))
        loop->SetTouched(true);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
  return KyrSubdBooleanFalse;
}


KyrSubdBoolean KyrSubdIntersectionEdge::IntersectAndSelect(
    KyrSubdOccurence*& holder, KyrSubdOccurence* face, int mode, KyrSubdStatus& status,
    KyrSubdArrayOccurenceP* pieces, KyrSubdArrayOccurenceP& selection, KyrSubdBoolean* cleaning) {
  KyrSubdOccurence* other = holder;
  if (!other || !cleaning) KyrSubdBlockThrowInternalError();
  *cleaning = KyrSubdBooleanFalse;
  status = KyrSubdStatusKept;
  KyrSubdArrayOccurenceP results;
  KyrSubdOccurence::IntersectTopology(other, &results);
  if (other->ValidateIntersection(this, results) != KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  *cleaning = CleanIntersectionResults(other, face ? face->CastToEdge() : nullptr, mode, results);
  if (results.GetCount() == 0 && *cleaning != KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  KyrSubdBoolean answer = HomogenizationSelect(holder, selection);
  status = DisconnectClass(KyrSubdBooleanFalse, pieces);
  if (status == KyrSubdStatusReplaced) {
    answer = KyrSubdBooleanTrue;
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    if (parameters && parameters->_Edges) {
      parameters->_Edges->Remove(this);
      for (int i = 0; pieces && i < pieces->GetCount(); ++i)
        if (KyrSubdEdge* piece = (*pieces)[i] ? (*pieces)[i]->CastToEdge() : nullptr)
          parameters->_Edges->Add(piece);
    }
  }
  return answer;
}

