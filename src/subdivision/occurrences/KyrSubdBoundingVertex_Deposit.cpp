// Point, deposit and relimitation of bounding vertices: the geometric answers of a vertex at one
// end of its edge, and its deposit as an intersection vertex on another edge.

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdBoundingVertex_ConfusionDeposit.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCurrentShellScope.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace ConfusionDeposit = KyrSubdBoundingVertexConfusionDeposit;

namespace {

constexpr unsigned kBroken = 0x2000d;

// The live edge of `vertex`, else the engine internal error.
KyrSubdEdge* LiveEdge(KyrSubdBoundingVertex* vertex) {
  KyrSubdEdge* edge = vertex->GetEdge();
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

}  // namespace

// ---- Geometric answers -----------------------------------------------------------------------

KyrCurve* KyrSubdBoundingVertex::GetCurve() {
  KyrSubdEdge* edge = LiveEdge(this);
  KyrCurve* curve = edge->RetrievePCurve();
  if (!curve) KyrSubdBlockThrowInternalError();
  return curve;
}

KyrCurve* KyrSubdBoundingVertex::RetrieveSupportCurve() { return LiveEdge(this)->RetrieveCurve(); }

void KyrSubdBoundingVertex::GetParamOnCurve(KyrCrvParam& param) {
  KyrSubdEdge* edge = LiveEdge(this);
  KyrPointOnEdgeCurve* point = GetPOEC();
  if (!point) KyrSubdBlockThrowInternalError();
  if (!point->GetParam(edge->RetrieveCurve(), param)) KyrSubdBlockThrowInternalError();
}

// Errors are answered, not thrown: the callers throw them with their own source position.
KyrError* KyrSubdBoundingVertex::GetMathPoint(KyrMathPoint& point) {
  KyrPointOnEdgeCurve* poec = GetPOEC();
  // A vertex standing on a plain point (not on its edge's curve) answers that point.
  if (!poec && GetSupportPoint()) return KyrSubdVertex::GetMathPoint(point);
  KyrSubdEdge* edge = GetEdge();
  if (!edge) return new KyrSubdInternalError(kBroken);
  if (!edge->HasParametricSupport()) {
    // A gap carries no curve: the point is read on the neighbouring edge.
    KyrSubdBoundingVertex* adjacent = GetAdjacentVertex();
    if (!IsLive(adjacent)) return new KyrSubdInternalError(kBroken);
    edge = adjacent->GetEdge();
    if (!IsLive(edge)) return new KyrSubdInternalError(kBroken);
  }
  KyrCurve* curve = edge->HasParametricSupport();
  if (!curve || !poec) return new KyrSubdInternalError(kBroken);
  KyrCrvParam param;
  if (poec->GetNumberOfPairs() > 0 && poec->IsOnCurve(curve) && poec->GetParam(curve, param)) {
    point = curve->EvalPoint(param);
    return nullptr;
  }
  return new KyrGeometricObjectsInputError(KyrGeometricObjectsInputError::kPointNotOnCurve,
                                           "KyrSubdBoundingVertex::GetMathPoint");
}

void KyrSubdBoundingVertex::DumpPoint(KyrMathPoint& point, const char* label) {
  KyrCurve* curve = GetCurve();
  KyrCrvParam param;
  GetParamOnCurve(param);
  point = curve->EvalPoint(param);
  if (label)
    KyrOrxOutput::GetOut() << label << "(" << point.GetX() << "," << point.GetY() << ","
                           << point.GetZ() << ")" << KyrOrxEndl;
}

// ---- Deposits --------------------------------------------------------------------------------

int KyrSubdBoundingVertex::DepositOnEdge(KyrSubdEdge* edge, KyrSubdIntersectionVertex*& made) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  made = nullptr;
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* twin = GetTwinData() ? GetTwinData()->GetInter() : nullptr;
  // Already in contact: nothing to deposit.
  if (twin && twin->RetrieveContactOn(edge)) return 1;
  if (model->RetrieveContactOn(edge)) return 1;
  // The deposit of the vertex's point on the edge, within the resolution.
  KyrMathPoint point;
  if (KyrError* error = GetMathPoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrSubdArrayOccurenceP deposited;
  edge->Deposit(point, model, KyrSubdBooleanFalse, GetFactoryResolution(), KyrSubdBooleanTrue,
                deposited);
  if (deposited.GetCount() == 0) return -1;
  if (deposited.GetCount() > 1) KyrSubdBlockThrowInternalError();
  made = static_cast<KyrSubdIntersectionVertex*>(deposited[0]);
  made->LinkOnEdgeByKind(edge);
  model->LinkOccurence(made);
  // Both vertices of the pair record that they coincide.
  if (twin) {
    twin->SetCoincidence(KyrSubdBooleanTrue);
    made->SetCoincidence(KyrSubdBooleanTrue);
  }
  return 1;
}

int KyrSubdBoundingVertex::DepositPairOnEdges(KyrSubdBoundingVertex* first,
                                              KyrSubdBoundingVertex* second,
                                              KyrSubdArrayEdgeP* firstEdges,
                                              KyrSubdArrayEdgeP* secondEdges) {
  if (!first || !IsLive(second) || !firstEdges || !secondEdges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < firstEdges->GetCount(); ++i) {
    KyrSubdEdge* edge = (*firstEdges)[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* firstMade = nullptr;
    if (first->DepositOnEdge(edge, firstMade) != 1) continue;
    KyrSubdIntersectionVertex* secondMade = nullptr;
    const int answer = second->DepositOnEdge((*secondEdges)[i], secondMade);
    if (answer == 1) return 1;
    if (answer != -1) KyrSubdBlockThrowInternalError();
    if (firstMade) {
      firstMade->Isolate();
      KyrSubdOccurence* collected = firstMade;
      AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
  return -1;
}

namespace {

// The edge that carries `occurrence`'s curve: the occurrence itself when it is an edge, a
// bounding vertex's edge, the edge an intersection vertex lies on; null otherwise.
KyrSubdEdge* CarrierOf(KyrSubdOccurence* occurrence) {
  if (KyrSubdEdge* edge = occurrence->CastToEdge()) return edge;
  if (KyrSubdBoundingVertex* vertex = occurrence->CastToBoundingVertex()) return vertex->GetEdge();
  if (occurrence->CastToIntersectionVertex()) {
    KyrSubdOccurence* container = occurrence->GetContainer();
    return container ? container->CastToEdge() : nullptr;
  }
  return nullptr;
}

}  // namespace

// Everything is checked before anything is made; the deposit is then reported onto the
// placement's other use across its shell, so that both uses are cut at the same place.
void KyrSubdBoundingVertex::DepositOnConfusedEdge(KyrSubdOccurence* occurrence) {
  if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* carrier = CarrierOf(occurrence);
  if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* confused = carrier->GetConfusedEdge();
  if (!IsLive(confused) || confused->IsCE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  const ConfusionDeposit::Place place = ConfusionDeposit::PlaceFor(*this, confused);
  ConfusionDeposit::ReportAcross(ConfusionDeposit::Deposit(*this, place), place);
}

// The vertex's point becomes a point of the face's surface at its inversion there; the face then
// positions the new vertex, which it keeps inside, splits onto its boundary or leaves outside.
KyrSubdBoolean KyrSubdBoundingVertex::CreateIntersectionVertexOnFace(
    KyrSubdFace* face, KyrSubdIntersectionVertex*& made) {
  made = nullptr;
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  KyrSurface* surface = face->RetrieveSurface();
  KyrVqVertex* model = GetVqVertex();
  if (!factory || !surface || !model) KyrSubdBlockThrowInternalError();
  KyrSubdPosition code = KyrSubdPositionUnset;
  KyrMathPoint point;
  if (KyrError* error = ComputeMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrSurParam param;
  if (!surface->InvertPoint(point, param)) KyrSubdBlockThrowInternalError();
  KyrPointOnSurface* onSurface = factory->CreatePointOnSurface(surface, param);
  if (!onSurface) KyrSubdBlockThrowInternalError();
  made = KyrSubdIntersectionVertex::CreateOnPoint(onSurface, nullptr, 9);
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  model->LinkOccurence(made);
  face->Position(made, code);
  return code == KyrSubdPositionBoundary ? KyrSubdBooleanTrue : KyrSubdBooleanUnset;
}

namespace {

// Isolates `vertex` and hands it to the garbage (deleted outside a collecting session).
void Collect(KyrSubdIntersectionVertex* vertex) {
  if (!vertex) return;
  vertex->Isolate();
  KyrSubdOccurence* collected = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

// Collects every intersection vertex of `results` and empties it.
void CollectAll(KyrSubdArrayOccurenceP& results) {
  for (int i = 0; i < results.GetCount(); ++i)
    if (results[i]) Collect(results[i]->CastToIntersectionVertex());
  results.RemoveAllFrom(0);
}

// A new model vertex of `body` on a new, empty macro point of the factory.
KyrVqVertex* NewModelVertex(KyrVqBody* body, KyrGeoFactory* factory) {
  KyrVqVertex* model = body->CreateVertexInContainer();
  KyrMacroPoint* point = factory->CreateMacroPoint();
  if (!model || !point) KyrSubdBlockThrowInternalError();
  model->SetPoint(point, 1);
  return model;
}

// The threshold level of a behaviour named `name`: its forced level, else its exported constant,
// else a level no configuration reaches. Read at each call, so that a forced level set by a
// test applies at once.
int ThresholdOf(const char* name) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  if (forced != -2) return forced;
  int level = kKyrOrxNeverReachedVersionLevel;
  KyrOrxFindVersionLevel(name, level);
  return level;
}

// The level that the session's configuration gives for `name`, 0 outside any session or
// without configuration.
int SessionLevel(const char* name) {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// The distance within which a confusion's end stands for a given point: the session's minimal
// gap when one is set, else the factory's resolution.
double DistanceTolerance() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (parameters && parameters->_MinimalGap > 0) return parameters->_MinimalGap;
  return GetFactoryResolution();
}

}  // namespace

// The projection of this vertex's point onto `edge`, on a model vertex of its own: the
// deposit within `tolerance`, retried on the model vertex's own point when the computed point
// falls on the edge more than once. The vertex found is refused when it coincides with `other`,
// or, with a lay-down interval, when it does not lie beyond `other`'s end of the interval; a
// refused or missing deposit leaves nothing behind. An accepted one gets its counterpart on this
// vertex's own edge, on a second model vertex, so that the caller can merge both pairs.
int KyrSubdBoundingVertex::DepositProjectionOnEdge(
    KyrSubdEdge* edge, KyrSubdIntersectionVertex* other, KyrSubdHomogenizationInterval* interval,
    double tolerance, KyrSubdIntersectionVertex*& first, KyrSubdIntersectionVertex*& second) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  first = nullptr;
  second = nullptr;
  KyrVqVertex* model = GetVqVertex();
  KyrPoint* modelPoint = model ? model->GetPoint() : nullptr;
  if (!modelPoint) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  if (!body || !factory) KyrSubdBlockThrowInternalError();

  KyrVqVertex* projected = NewModelVertex(body, factory);
  KyrMathPoint point;
  if (KyrError* error = GetMathPoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrSubdArrayOccurenceP results;
  edge->Deposit(point, projected, KyrSubdBooleanFalse, tolerance, KyrSubdBooleanTrue, results);
  if (results.GetCount() > 1) {
    // The computed point is ambiguous on the edge: the model vertex's own point decides.
    KyrSubdArrayOccurenceP aside;
    for (int i = 0; i < results.GetCount(); ++i) aside.Add(results[i]);
    results.RemoveAllFrom(0);
    edge->Deposit(modelPoint, projected, KyrSubdBooleanFalse, tolerance, KyrSubdBooleanTrue,
                  results);
    CollectAll(aside);
  }
  if (results.GetCount() != 1) {
    const int count = results.GetCount();
    CollectAll(results);
    KyrPoint* made = projected->GetPoint();
    projected->SetPoint(nullptr, 0);
    if (made) factory->Remove(made);
    if (count == 0) return -1;
    KyrSubdBlockThrowInternalError();
  }
  KyrSubdIntersectionVertex* found = results[0] ? results[0]->CastToIntersectionVertex() : nullptr;
  if (!IsLive(found)) KyrSubdBlockThrowInternalError();
  first = found;
  found->LinkOnEdgeByKind(edge);

  bool accepted = true;
  if (other && found->AreConfused(other, KyrSubdBooleanFalse) != KyrSubdBooleanFalse)
    accepted = false;
  if (accepted && interval) {
    if (!IsLive(other)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* inf = interval->InfLimit;
    KyrSubdIntersectionVertex* sup = interval->SupLimit;
    if (!IsLive(inf) || !IsLive(sup)) KyrSubdBlockThrowInternalError();
    KyrCrvParam at;
    found->GetParameterOnEdge(edge, at, 0);
    KyrCrvParam limit;
    if (inf == other) {
      inf->GetParameterOnEdge(edge, limit, 0);
      accepted = at.GetParam() < limit.GetParam();
    } else if (sup == other) {
      sup->GetParameterOnEdge(edge, limit, 0);
      accepted = at.GetParam() > limit.GetParam();
    } else {
      accepted = false;
    }
  }
  if (!accepted) {
    Collect(found);
    first = nullptr;
    return -1;
  }

  projected->LinkOccurence(found);
  KyrSubdEdge* own = GetEdge();
  if (!IsLive(own)) KyrSubdBlockThrowInternalError();
  int kind = 0;
  if (GetOriVsEdge() == KyrSubdBooleanTrue)
    kind = 1;
  else if (GetOriVsEdge() == KyrSubdBooleanFalse)
    kind = 2;
  else
    KyrSubdBlockThrowInternalError();
  KyrVqVertex* counterpartModel = NewModelVertex(body, factory);
  KyrPointOnEdgeCurve* poec = RetrievePOEC();
  KyrSubdIntersectionVertex* counterpart =
      KyrSubdIntersectionVertex::Create(poec, own->ReturnPCurve(), kind);
  if (!IsLive(counterpart)) KyrSubdBlockThrowInternalError();
  second = counterpart;
  counterpartModel->LinkOccurence(counterpart);
  static_cast<KyrMacroPoint*>(counterpartModel->GetPoint())->AddPoint(poec);
  counterpart->LinkOnEdgeByKind(own);
  return 1;
}

// ---- Relimitation, lay-down and tracks ---------------------------------------------------------

// The vertex relimiting this one, which lies on an intersection edge E: the matching end of E's
// partner on the other face; without partner, for a multi-confused edge made by no projection,
// the matching end of another multi-confused intersection edge of E's model edge lying outside
// E's shell.
KyrSubdBoundingVertex* KyrSubdBoundingVertex::RetrieveRelimitationVertex() {
  KyrSubdEdge* edge = edge_;
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  const bool isIntersection = edge->IsIE() == KyrSubdBooleanTrue;
  if (KyrSubdEdge* partner = isIntersection ? edge->GetInter() : nullptr)
    return RetrieveCorrespondingVertexOnEdge(edge, partner);
  if (!isIntersection) KyrSubdBlockThrowInternalError();
  KyrSubdArrayProjectionDataP* sources = edge->GetProjectionSources();
  if ((sources && sources->GetCount() > 0) || edge->GetMultiConfused() != KyrSubdBooleanTrue)
    return nullptr;

  KyrVqCell* cell = edge->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  const int level = SessionLevel("Orx_Versionning_Boolean_RetrieveRelimitationWithoutShell");
  KyrSubdFace* face = edge->RetrieveContainerFace(nullptr);
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrVqShell* firstShell = nullptr;
  KyrVqShell* secondShell = nullptr;
  face->RetrieveShells(firstShell, secondShell);
  if ((firstShell == nullptr) != (secondShell == nullptr)) {
    KyrVqShell* shell = firstShell ? firstShell : secondShell;
    KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
    if (edges.GetCount() < 1) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* found = nullptr;
    for (int i = 0; i < edges.GetCount() && !found; ++i) {
      KyrSubdEdge* candidate = edges[i];
      if (!candidate) KyrSubdBlockThrowInternalError();
      if (candidate == edge || candidate->IsIE() != KyrSubdBooleanTrue ||
          candidate->GetMultiConfused() != KyrSubdBooleanTrue)
        continue;
      // An edge held by no face and along no confusion has no container face to ask.
      KyrSubdFace* other = candidate->GetContainer() || candidate->GetConfusedEdge()
                               ? candidate->RetrieveContainerFace(nullptr)
                               : nullptr;
      if (other) {
        KyrVqShell* one = nullptr;
        KyrVqShell* two = nullptr;
        other->RetrieveShells(one, two);
        if (one != shell && two != shell) found = candidate;
      } else if (level >= ThresholdOf("VertexRelimitation_Accept_InterFromWires")) {
        found = candidate;
      } else {
        KyrSubdBlockThrowInternalError();
      }
    }
    if (!found) KyrSubdBlockThrowInternalError();
    return RetrieveCorrespondingVertexOnEdge(edge, found);
  }

  // On both shells or on none: through the edge met at E's end.
  if (level < ThresholdOf("Boolean_RetrieveRelimitationWithoutShell"))
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  KyrSubdIntersectionVertex* inter = IsLive(end) ? end->GetTwinInter() : nullptr;
  if (!IsLive(inter)) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* linkedVertex =
      inter->GetBoundingLink(1) == end ? inter->GetBoundingLink(-1) : inter->GetBoundingLink(1);
  KyrSubdBoundingVertex* linkedEnd = linkedVertex ? linkedVertex->CastToBoundingVertex() : nullptr;
  KyrSubdEdge* linked = IsLive(linkedEnd) ? linkedEnd->GetEdge() : nullptr;
  if (!IsLive(linked) || linked->IsIE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* partner = linked->GetInter();
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  return RetrieveCorrespondingVertexOnEdge(edge, partner);
}

// The extremity that stands for `target` at the end of the confusion of this vertex's edge (an
// intersection edge held by no container, along a confused edge): the placement of the
// confusion's limit when it is a vertex; when it is an edge, the facing end of that edge, taken
// with the limit only when it lies within the session's distance tolerance of `target`.
void KyrSubdBoundingVertex::RetrieveConfusedExtremity(KyrSubdVertex* target,
                                                      KyrSubdBoundingVertex*& vertex,
                                                      KyrSubdIntersectionVertex*& inter) {
  vertex = nullptr;
  inter = nullptr;
  if (!target) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = edge_;
  if (!edge || edge->IsIE() != KyrSubdBooleanTrue || edge->GetContainer()) return;
  KyrSubdEdge* confused = edge->GetConfusedEdge();
  if (!confused || confused->IsCE() != KyrSubdBooleanTrue) return;
  const int side = edge->GetEnd() == this ? -1 : 1;
  KyrSubdIntersectionVertex* limit =
      static_cast<KyrSubdConfusedEdge*>(confused)->GetExtremityLimit(side);
  KyrSubdOccurence* placement = limit ? limit->GetContainer() : nullptr;
  if (!placement) return;
  if (placement->GetDimension() == 0) {
    vertex = placement->CastToBoundingVertex();
    return;
  }
  if (placement->GetDimension() != 1) return;
  KyrSubdEdge* carrier = placement->CastToEdge();
  KyrSubdBoundingVertex* extremity = side == 1 ? carrier->GetStart() : carrier->GetEnd();
  if (!extremity) return;
  KyrMathPoint at, wanted;
  if (KyrError* error = extremity->GetMathPoint(at))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = target->GetMathPoint(wanted))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  const double tolerance = DistanceTolerance();
  if (at.SquareDistanceTo(wanted) < tolerance * tolerance) {
    vertex = extremity;
    inter = limit;
  }
}

// Of the intersection vertices placed here, the one nearest the vertex it projects onto; two
// within the resolution of the best distance make the answer ambiguous (null).
KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveNearestProjectedIntersectionVertex() {
  KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
  bool any = false;
  for (int i = 0; contents && i < contents->GetCount() && !any; ++i)
    any = !(*contents)[i] || (*contents)[i]->CastToIntersectionVertex();
  if (!any) return nullptr;
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  if (!factory) KyrSubdBlockThrowInternalError();
  const KyrTolerance& tolerances = factory->GetTolerance();
  if (tolerances.GetErrorCount() > 0) KyrToleranceError(tolerances);
  double best = KyrMathInfinite * tolerances.GetResolution();
  const double tie = tolerances.GetResolution();
  KyrSubdIntersectionVertex* answer = nullptr;
  for (int i = 0; i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* placed = content->CastToIntersectionVertex();
    if (!placed) continue;
    KyrSubdIntersectionVertex* image = placed->GetProjectionResult();
    if (!IsLive(image)) KyrSubdBlockThrowInternalError();
    KyrMathPoint from, to;
    if (KyrError* error = placed->ComputePoint(from))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    if (KyrError* error = image->ComputePoint(to))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    const double distance = from.DistanceTo(to);
    if (std::fabs(distance - best) < tie) answer = nullptr;
    if (distance < best) {
      const double former = best;
      best = distance;
      if (distance < former - tie) answer = placed;
    }
  }
  return answer;
}

// Couples the projections at this vertex, unless one of its intersection vertices bounds two
// confusions, or two of one model vertex bound confusions projected onto intersection edges (the
// connection is already made there).
void KyrSubdBoundingVertex::ConnectLayDown() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const int level = SessionLevel("Orx_Versionning_Projection_BooleanStabilization");
  const int operation = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  KyrSubdArrayOccurenceP gathered;
  RetrieveAllIV(&gathered);
  KyrSubdArrayVqVertexP classes;
  for (int i = 0; i < gathered.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = gathered[i];
    KyrSubdIntersectionVertex* placed =
        occurrence ? occurrence->CastToIntersectionVertex() : nullptr;
    if (!placed) KyrSubdBlockThrowInternalError();
    KyrVqVertex* model = placed->GetVqVertex();
    KyrSubdConfusionLimitVertex* second = nullptr;
    KyrSubdConfusionLimitVertex* third = nullptr;
    KyrSubdConfusionLimitVertex* limit = placed->GetConfusionLimitPair(second, third);
    if (second) return;
    KyrSubdEdge* limitEdge = limit ? limit->GetEdge() : nullptr;
    KyrSubdConfusedEdge* confused = limitEdge && limitEdge->IsCE() == KyrSubdBooleanTrue
                                        ? static_cast<KyrSubdConfusedEdge*>(limitEdge)
                                        : nullptr;
    KyrSubdIntersectionEdge* image = confused ? confused->GetProjectionResultEdge() : nullptr;
    const bool ontoIntersectionEdge = image && image->IsIE() == KyrSubdBooleanTrue;
    if (!ontoIntersectionEdge) continue;
    if (classes.Find(model) >= 0) return;
    classes.Add(model);
  }
  const int mode =
      level >= ThresholdOf("LayDown_ConnectionWithTolerance") && operation == KyrSubdOperationPosage
          ? 1
          : -1;
  ProjectionCoupling(mode);
}

namespace {

// The intersection vertex placed at `vertex` (the first of them; several must share its model
// vertex), null when none is placed there.
KyrSubdIntersectionVertex* PlacedIntersectionVertex(KyrSubdBoundingVertex* vertex) {
  KyrSubdArrayOccurenceP* contents = vertex->GetIsoDimContents();
  KyrSubdIntersectionVertex* first = nullptr;
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    KyrSubdIntersectionVertex* placed = content ? content->CastToIntersectionVertex() : nullptr;
    if (!placed) continue;
    if (!first)
      first = placed;
    else if (placed->GetClass() != first->GetClass())
      KyrSubdBlockThrowInternalError();
  }
  return first;
}

constexpr int kAroundWalkLimit = 100000;

}  // namespace

// Around the model vertex, from this vertex and its adjacent one across the edges of the
// session's shell, the first intersection vertex placed at a vertex met. At a free edge the walk
// starts again from this vertex the other way, across its own edge; coming back where it
// started, or reaching a free edge that way too, it finds nothing.
KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveIntersectionVertexAround(
    KyrSubdArrayEdgeP* edges) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  KyrSubdBoundingVertex* v = this;
  KyrSubdBoundingVertex* w = adjacentVertex_;
  for (int steps = 0;; ++steps) {
    if (steps > kAroundWalkLimit || !IsLive(v)) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex* found = PlacedIntersectionVertex(v)) return found;
    if (!IsLive(w)) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex* found = PlacedIntersectionVertex(w)) return found;
    if (!IsLive(w->edge_)) KyrSubdBlockThrowInternalError();
    if (edges) edges->Add(w->edge_);
    KyrSubdEdge* across = w->edge_->GetAdjacentEdge(shell, 1);
    if (!across) break;
    v = w->RetrieveCorrespondingVertexOnEdge(w->edge_, across);
    if (!IsLive(v)) KyrSubdBlockThrowInternalError();
    w = v->adjacentVertex_;
    if (v == this || v == adjacentVertex_) return nullptr;
  }
  // The other way: across this vertex's own edge, as far as the edges across go.
  KyrSubdBoundingVertex* x = this;
  KyrSubdEdge* last = nullptr;
  for (int steps = 0;; ++steps) {
    if (steps > kAroundWalkLimit || !IsLive(x) || !IsLive(x->edge_))
      KyrSubdBlockThrowInternalError();
    KyrSubdEdge* across = x->edge_->GetAdjacentEdge(shell, 1);
    if (!across) break;
    last = across;
    KyrSubdBoundingVertex* y = x->RetrieveCorrespondingVertexOnEdge(x->edge_, across);
    if (!IsLive(y)) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex* found = PlacedIntersectionVertex(y)) return found;
    x = y->adjacentVertex_;
    if (!IsLive(x)) KyrSubdBlockThrowInternalError();
    if (x == this || x == adjacentVertex_) break;
    if (KyrSubdIntersectionVertex* found = PlacedIntersectionVertex(x)) return found;
  }
  if (edges && last) edges->Add(last);
  return nullptr;
}

// The scar of the missing vertex `target` continued along this vertex's edge: to the nearest
// cutting of the edge from this end, else to the intersection vertex the far end's walk finds;
// with neither and `create` 1, to a new occurrence made at the far end (a created track).
void KyrSubdBoundingVertex::CreateMissingTrack(KyrSubdVertex* target, int create,
                                               KyrSubdArrayMissingToTrackDataP* tracks,
                                               KyrSubdArrayMissingToTrackDataP* created) {
  if (!IsLive(target) || !tracks || !IsLive(edge_)) KyrSubdBlockThrowInternalError();
  KyrVqCell* model = edge_->GetClass();
  if (!model) KyrSubdBlockThrowInternalError();
  edge_->SortVerticesContents();
  KyrSubdBoundingVertex* far = nullptr;
  if (oriVsEdge_ == KyrSubdBooleanTrue)
    far = edge_->GetEnd();
  else if (oriVsEdge_ == KyrSubdBooleanFalse)
    far = edge_->GetStart();
  else
    KyrSubdBlockThrowInternalError();
  if (!IsLive(far)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* missing = target->CastToIntersectionVertex();
  if (!missing) KyrSubdBlockThrowInternalError();

  // The first cutting from this end, else what the far end's walk finds.
  KyrSubdIntersectionVertex* found = nullptr;
  KyrSubdArrayOccurenceP* cuttings = edge_->GetLowerDimContents();
  bool hasCuttings = false;
  for (int i = 0; cuttings && i < cuttings->GetCount(); ++i)
    if ((*cuttings)[i] && (*cuttings)[i]->CastToIntersectionVertex()) hasCuttings = true;
  if (hasCuttings) {
    const int n = cuttings->GetCount();
    for (int k = 0; k < n && !found; ++k) {
      KyrSubdOccurence* content = (*cuttings)[oriVsEdge_ == KyrSubdBooleanTrue ? k : n - 1 - k];
      found = content ? content->CastToIntersectionVertex() : nullptr;
    }
    if (!IsLive(found)) KyrSubdBlockThrowInternalError();
  } else {
    found = far->RetrieveIntersectionVertexAround(nullptr);
  }

  auto record = [&](KyrSubdOccurence* cell, int cellOwned, KyrSubdIntersectionVertex* at,
                    KyrSubdArrayMissingToTrackDataP* into) {
    KyrSubdIntersectionVertex* linked = nullptr;
    KyrSubdOccurence* otherCell = missing->FindOrLinkOnEdgeOf(edge_, &linked);
    if (!IsLive(otherCell)) KyrSubdBlockThrowInternalError();
    KyrMathPoint from, to;
    if (KyrError* error = missing->ComputePoint(from))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    if (KyrError* error = at->ComputePoint(to))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    auto* track = new KyrSubdMissingTrack;
    track->SetCell(cell);
    track->SetCellOwned(cellOwned);
    track->otherCell = otherCell;
    track->otherCellOwned = otherCell == target ? -1 : 1;
    track->word = reinterpret_cast<uint64_t>(model);
    track->distance = std::fabs(from.DistanceTo(to));
    into->Add(track);
  };

  if (found) {
    if (!edge_->CastToBoundingEdge()) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* linked = nullptr;
    KyrSubdOccurence* cell = found->FindOrLinkOnEdgeOf(edge_, &linked);
    if (!IsLive(cell)) KyrSubdBlockThrowInternalError();
    record(cell, cell == found ? -1 : 1, found, tracks);
    return;
  }
  if (create != 1) return;
  if (!created || hasCuttings) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* made = far->CreateModelVertex(nullptr);
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  record(made, 1, made, created);
}

// The model vertex's macro point gathers this vertex's point on edge curve, when the macro
// point may change.
void KyrSubdBoundingVertex::UpdateMacroPoint() {
  KyrVqCell* cell = GetClass();
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  KyrPoint* point = model ? model->GetPoint() : nullptr;
  if (!point || !point->IsATypeOf(KyrGeometricTypes::kMacroPoint)) KyrSubdBlockThrowInternalError();
  auto* macro = static_cast<KyrMacroPoint*>(point);
  if (!macro->IsModifiable()) return;
  KyrPointOnEdgeCurve* own = RetrievePOEC();
  if (macro->Locate(own) == 0) macro->AddPoint(own);
}
