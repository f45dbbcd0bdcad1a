#include "KyrSubdVertexInFace.h"

#include <cstdio>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrInclusionPtCrv.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIndexInClass.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexDuplicate.h"
#include "KyrSurface.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqduplicateManager.h"

namespace {

// The engine-wide edge along which KyrSubdCompareVerticesOnSortingEdge orders vertices.
KyrSubdEdge* sortingEdge = nullptr;

int CompareParameters(double first, double second) {
  if (first > second) return 1;
  if (first < second) return -1;
  return 0;
}

KyrSubdVertex* VertexAt(const void* address) {
  return *static_cast<KyrSubdVertex* const*>(address);
}

}  // namespace

KYR_SUBD_DEFINE_POOL(KyrSubdVertexInFace)

KyrSubdVertexInFace::KyrSubdVertexInFace(KyrPoint* point) : KyrSubdVertex(point) {}

KyrSubdVertexInFace::~KyrSubdVertexInFace() { vertexInFace_ = nullptr; }

uint32_t KyrSubdVertexInFace::GetSubdType() const { return kVertexInFaceType; }

const char* KyrSubdVertexInFace::IsA() const { return "KyrSubdVertexInFace"; }

KyrSubdBoolean KyrSubdVertexInFace::IsVIF() const { return KyrSubdBooleanTrue; }

int KyrSubdVertexInFace::GetOrxSubdType() const { return 669; }

KyrSubdBoolean KyrSubdVertexInFace::IsHiddenOccurence() {
  KyrSubdBoundingFace* face = RetrieveFace();
  return face ? face->IsHiddenOccurence() : KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdVertexInFace::BelongsToLyingOn(KyrSubdBoolean& representation) {
  representation = KyrSubdBooleanTrue;
  KyrSubdBoundingFace* face = RetrieveFace();
  if (!face) return KyrSubdBooleanFalse;
  KyrSubdBoolean scratch = KyrSubdBooleanFalse;
  return face->BelongsToLyingOn(scratch);
}

KyrVqTopology* KyrSubdVertexInFace::GetVqTopologyLeader() {
  KyrSubdBoundingFace* face = RetrieveFace();
  return face ? face->GetVqTopologyLeader() : KyrSubdVertex::GetVqTopologyLeader();
}

void KyrSubdVertexInFace::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) {
  if (KyrSubdBoundingFace* face = RetrieveFace()) linked.Add(face);
}

// The copy rests on the same point and stands in the same model vertex in face.
KyrSubdOccurence* KyrSubdVertexInFace::CreateSubd(KyrVqduplicateManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return nullptr;
  }
  auto* copy = new KyrSubdVertexInFace(GetSupportPoint());
  manager->AddSubdAssociation(this, copy);
  copy->SetVqVertexInFace(vertexInFace_);
  if (!KyrSubdGiveCopyItsClass(copy, GetVqVertex(), manager)) return nullptr;
  return copy;
}

KyrPoint* KyrSubdVertexInFace::GetPoint() { return GetSupportPoint(); }

KyrSubdOccurence* KyrSubdVertexInFace::GetSupportOccurence() { return nullptr; }

void KyrSubdVertexInFace::Dump(KyrOrxOutput& out) {
  KyrSubdDumpVertexAndSupport(out, *this);
  out << " 1) VIF ";
  KyrSubdDumpBracketed(out, "of SubdFace [ ", RetrieveFace(), " NULL SubdFace");
  out << " VIFDomain=" << static_cast<const void*>(vertexInFace_) << "." << KyrOrxEndl;
}

KyrSubdBoundingFace* KyrSubdVertexInFace::RetrieveFace() {
  return vertexInFace_ ? vertexInFace_->GetOwningFace() : nullptr;
}

KyrSubdBoolean KyrSubdVertexInFace::IsModifiable() {
  KyrSubdBoundingFace* face = RetrieveFace();
  return face ? face->IsModifiable() : KyrSubdBooleanTrue;
}

void KyrSubdVertexInFace::Destroy(KyrSubdArrayOccurenceP*) { Isolate(); }

void KyrSubdVertexInFace::UnlinkVqVertexInFace(KyrVqVertex* vertex) {
  if (vertexInFace_ && vertexInFace_->GetVertex() == vertex) vertexInFace_ = nullptr;
}

void KyrSubdVertexInFace::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "VIF" : "KyrSubdVertexInFace");
}

KyrSubdPosition KyrSubdVertexInFace::IsPositionnedByEdge(KyrSubdEdge* edge) {
  if (!edge || !GetFactory()) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* start = edge->GetStart();
  KyrSubdVertex* end = edge->GetEnd();
  KyrVqVertex* cell = GetVqVertex();
  if (!start || !end || !start->GetVqVertex() || !end->GetVqVertex() || !cell)
    KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  if (resolution > cell->MinDistanceTo(start->GetVqVertex()) ||
      resolution > cell->MinDistanceTo(end->GetVqVertex()))
    return static_cast<KyrSubdPosition>(3);
  // Inside the edge when the vertex's point lies within the resolution of the edge's curve; a
  // distance the platform cannot compute leaves the position unset.
  KyrDistanceMinPtCrv* minimum = nullptr;
  KyrSubdPosition answer;
  try {
    minimum = KyrCreateDistanceMin(GetFactory(), KyrSubdSession::SafeGetConfig(), GetPoint(),
                                   edge->GetSupportCurve(), 1);
    minimum->Run();
    answer = static_cast<KyrSubdPosition>(resolution > minimum->GetDistance() ? 1 : -1);
  } catch (KyrGeoOperatorsError& error) {
    if (minimum) minimum->Remove();
    error.Flush();
    return static_cast<KyrSubdPosition>(4);
  } catch (...) {
    if (minimum) minimum->Remove();
    throw;
  }
  minimum->Remove();
  return answer;
}

KyrSubdPosition KyrSubdVertexInFace::IsPositionnedByVertex(KyrSubdVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  return static_cast<KyrSubdPosition>(1);
}

KyrSubdBoolean KyrSubdVertexInFace::IsTouched() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (GetIsoDimContentsCount() > 0) return KyrSubdBooleanTrue;
  KyrVqVertex* cell = GetVqVertex();
  if (!cell) return KyrSubdBooleanFalse;
  // The newest behaviour: a bounding vertex of the class with intersection vertices placed at
  // it touches this vertex too.
  KyrSubdArrayMemVertexP& occurrences = cell->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->IsBV() == KyrSubdBooleanTrue && occurrence->GetIsoDimContentsCount() > 0)
      return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// The vertex's point is looked for on the edge's curve between the edge's ends; where it lies
// on it, a pair of twin intersection vertices is made, the one on the edge going to `results`.
void KyrSubdVertexInFace::IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) {
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* start = edge->GetStart();
  KyrSubdVertex* end = edge->GetEnd();
  KyrPointOnEdgeCurve* first = start ? start->GetPOEC() : nullptr;
  KyrPointOnEdgeCurve* last = end ? end->GetPOEC() : nullptr;
  if (!first || !last) KyrSubdBlockThrowInternalError();
  KyrPoint* point = RetrievePoint();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  KyrCurve* curve = edge->RetrieveCurve();
  KyrEdgeCurve* edgeCurve = edge->RetrieveEdgeCurve(nullptr);
  KyrCrvParam from;
  KyrCrvParam to;
  if (!factory || !curve || !edgeCurve || !first->GetParam(curve, from) ||
      !last->GetParam(curve, to))
    KyrSubdBlockThrowInternalError();
  KyrInclusionPtCrv* inclusion = KyrCreateInclusion(factory, configuration, point->GetMathPoint(),
                                                    edgeCurve, curve, factory->GetResolution(), 1);
  if (!inclusion) KyrSubdBlockThrowInternalError();
  try {
    inclusion->SetLimits(KyrCrvLimits(from, to));
    inclusion->Run();
    if (inclusion->GetNumberOfPoints() > 1) KyrSubdBlockThrowInternalError();
    inclusion->Beginning();
    while (inclusion->Next()) {
      KyrPointOnEdgeCurve* onEdge = inclusion->GetPointOnEdgeCurve();
      KyrSubdIntersectionVertex* mine = CreateTwinIntersectionVertices(
          point, onEdge, nullptr, curve, 9, 9, 5, 5, 5, 5, 1);
      KyrSubdIntersectionVertex* theirs =
          mine ? (mine->GetInterLink() ? mine->GetInterLink()->CastToIntersectionVertex() : nullptr) : nullptr;
      if (!theirs) KyrSubdBlockThrowInternalError();
      // A point confused with an end of the edge becomes that end.
      theirs->SetCuttingKindOnEdge(1, 1, first, last);
      if (theirs->GetCuttingKind() == 8 || !theirs->GetPOEC()) KyrSubdBlockThrowInternalError();
      results.Add(theirs);
    }
  } catch (...) {
    inclusion->Remove();
    throw;
  }
  inclusion->Remove();
}

KyrSurface* KyrSubdVertexInFace::RetrieveSurface() {
  KyrSubdBoundingFace* face = RetrieveFace();
  if (!vertexInFace_ || !face) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = face->RetrieveSurface();
  if (!surface) KyrSubdBlockThrowInternalError();
  return surface;
}

KyrVqDomain* KyrSubdVertexInFace::GetHighestDomain() {
  KyrSubdBoundingFace* face = RetrieveFace();
  if (!face) KyrSubdBlockThrowInternalError(0x20002);
  return face->GetHighestDomain();
}

KyrVqLoop* KyrSubdVertexInFace::ReturnLoop() { return nullptr; }

KyrError* KyrSubdVertexInFace::GetMathPoint(KyrMathPoint& point) {
  KyrSubdBoundingFace* face = RetrieveFace();
  if (!IsLive(face)) return new KyrSubdInternalError(0x2000d);
  auto* onSurface = dynamic_cast<KyrPointOnSurface*>(GetSupportPoint());
  if (!onSurface) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = face->RetrieveSurface();
  if (!surface) KyrSubdBlockThrowInternalError();
  point = surface->EvalPoint(onSurface->GetSurParam());
  return nullptr;
}

void KyrSubdVertexInFace::DumpPoint(KyrMathPoint& point, const char* label) {
  if (KyrError* error = GetMathPoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (label)
    KyrOrxOutput::GetOut() << label << "(" << point.GetX() << "," << point.GetY() << ","
                           << point.GetZ() << ")" << KyrOrxEndl;
}

void KyrSubdVertexInFace::DestroyArray(KyrSubdArrayOccurenceP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < vertices->GetCount(); ++i) {
    KyrSubdOccurence* vertex = (*vertices)[i];
    if (!vertex || vertex->IsVIF() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  }
  for (int i = 0; i < vertices->GetCount(); ++i) {
    KyrSubdOccurence* vertex = (*vertices)[i];
    vertex->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(vertex);
  }
  vertices->RemoveAllFrom(0);
}

int KyrSubdCompareVerticesOnCurve(const void* first, const void* second) {
  KyrSubdVertex* a = VertexAt(first);
  KyrSubdVertex* b = VertexAt(second);
  if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
    KyrSubdBlockThrowInternalError();
  KyrCrvParam pa;
  KyrCrvParam pb;
  a->GetParamOnCurve(pa);
  b->GetParamOnCurve(pb);
  return CompareParameters(pa.GetParam(), pb.GetParam());
}

int KyrSubdCompareVerticesOnSortingEdge(const void* first, const void* second) {
  if (!KyrSubdOccurence::IsLive(sortingEdge)) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* a = VertexAt(first);
  KyrSubdVertex* b = VertexAt(second);
  if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
    KyrSubdBlockThrowInternalError();
  auto parameter = [](KyrSubdVertex* v) {
    KyrCrvParam p;
    if (v->IsIV() == KyrSubdBooleanTrue)
      v->CastToIntersectionVertex()->GetParameterOnEdge(sortingEdge, p, 0);
    else
      v->GetParamOnCurve(p);
    return p.GetParam();
  };
  return CompareParameters(parameter(a), parameter(b));
}

void KyrSubdSetSortingEdge(KyrSubdEdge* edge) { sortingEdge = edge; }

KyrSubdEdge* KyrSubdGetSortingEdge() { return sortingEdge; }
