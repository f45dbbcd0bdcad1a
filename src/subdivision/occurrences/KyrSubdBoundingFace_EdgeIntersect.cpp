// The intersection of an engine edge with an input face: the edge's boxes against the face's,
// then either the edge lying on the face's support surface (it has a p-curve there) or the
// platform's crossing of the edge curve with the surface, whose point solutions become twin
// intersection vertices (one on the face, one on the edge).

#include "KyrCrossingInterEdgeCrvSur.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

constexpr const char* kMixedSolutionName = "Orx_Versionning_Relimit_MixedSolution";

KyrSubdParameters* RequiredParameters() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  return parameters;
}

// The 3D box of an occurrence's box on support; a missing one is broken. A box on a surface
// computes its 3D box from its limits the first time it is asked.
const KyrMathBox& Box3DOf(KyrSubdOccurence* occurrence) {
  KyrSubdBoundingBox* box = occurrence->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* uv = box ? box->CastToBoxUV() : nullptr;
  KyrSubdBoundingBoxXYZ* xyz = uv ? uv->ComputeBoxXYZ() : box ? box->GetBoxXYZ() : nullptr;
  if (!xyz) KyrSubdBlockThrowInternalError(0x2000d);
  return xyz->GetBox();
}

// The location of a vertex on the edge between its extremity points. A vertex confused with an
// extremity is snapped onto it, also on a wire edge in space (its confusion is measured on the
// curve its point was placed on): otherwise the edge would be cut beside its own end vertex and
// keep a piece of no length there.
void LocateOnEdge(KyrSubdIntersectionVertex* vertex, KyrCurve*, KyrPointOnEdgeCurve* start,
                  KyrPointOnEdgeCurve* end) {
  vertex->SetCuttingKindOnEdge(1, 1, start, end);
}

// Sign and crossing codes of the vertex on the edge from a point solution's signature: the edge
// going to the normal side (1) or from it (-1); anything else is left unset (5).
void CodesOfSignature(short signature, int& sign, int& crossing) {
  if (signature == KyrCrossingInterEdgeCrvSur::kSignatureToNormalSide) {
    sign = 2;
    crossing = 1;
  } else if (signature == KyrCrossingInterEdgeCrvSur::kSignatureFromNormalSide) {
    sign = 1;
    crossing = 1;
  } else {
    sign = 5;
    crossing = 5;
  }
}

// One point solution of the crossing: twin intersection vertices, A on the face (dimension 2)
// and B on the edge (dimension 1); B is answered.
KyrSubdIntersectionVertex* MakeCrossingVertices(KyrSubdBoundingFace* face, KyrSubdEdge* edge,
                                                KyrCrossingInterEdgeCrvSur* operation,
                                                KyrGeoFactory* factory, KyrEdgeCurve* curve,
                                                KyrCurve* support, KyrPointOnEdgeCurve* start,
                                                KyrPointOnEdgeCurve* end, bool markMixed) {
  KyrPointOnEdgeCurve* onCurve = operation->GetPointOnEdgeCurve();
  KyrEdgeCurveIterator curves(curve);
  KyrCurve* first = curves.Next();
  if (!onCurve || !first) KyrSubdBlockThrowInternalError(0x2000d);
  KyrPoint* onSurface =
      factory->CreatePointOnSurface(face->GetSupportSurface(), operation->GetSurParam(first));
  if (!onSurface) KyrSubdBlockThrowInternalError(0x2000d);

  int sign = 5;
  int crossing = 5;
  CodesOfSignature(operation->GetSignature(), sign, crossing);
  KyrSubdIntersectionVertex* onFace = KyrSubdVertex::CreateTwinIntersectionVertices(
      onSurface, onCurve, nullptr, support, 9, 9, 5, sign, 5, crossing, 1);
  if (!KyrSubdOccurence::IsLive(onFace)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdVertex* twin = onFace->GetTwin();
  KyrSubdIntersectionVertex* onEdge = twin ? twin->CastToIntersectionVertex() : nullptr;
  if (!KyrSubdOccurence::IsLive(onEdge)) KyrSubdBlockThrowInternalError(0x2000d);
  onFace->SetContainerDimension(2);
  onEdge->SetContainerDimension(1);

  LocateOnEdge(onEdge, support, start, end);
  onFace->SetPositions(KyrSubdPositionUnset, KyrSubdPositionUnset, KyrSubdPositionUnset,
                       KyrSubdPositionUnset);
  onFace->SetTopoStatus(1);
  onEdge->PositionOnEdgeVsFace(face, edge);
  onEdge->SetTopoStatus(1);
  // Both vertices come out of a crossing, not of a merge of positions.
  onFace->SetPositionMerge(KyrSubdBooleanFalse);
  onEdge->SetPositionMerge(KyrSubdBooleanFalse);
  onFace->ClearUnsetConfusionLimits();
  onEdge->ClearUnsetConfusionLimits();
  if (markMixed && operation->IsMixedSolution()) {
    onEdge->SetMixed(KyrSubdBooleanTrue);
    onFace->SetMixed(KyrSubdBooleanTrue);
  }
  return onEdge;
}

// The positions of a confused edge's limits, asked for with neither a face nor a partner to
// read them from: nothing beyond the limits themselves fixes them, so each limit's vertex keeps
// what it holds, its codes only made readable (an error code becomes unset); the positions are
// given later, by the positioning of the wire or of the shell that the stretch bounds. The
// limits must be bound to live vertices.
void CompleteLimitPositions(KyrSubdConfusedEdge* confused) {
  for (const int side : {1, -1}) {
    KyrSubdIntersectionVertex* vertex = confused->GetExtremityLimit(side);
    if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(0x2000d);
    vertex->ResolveUnsetPositions();
  }
}

// One curve solution of the crossing, a stretch of the edge lying on the surface: a model edge
// on the merged curve with two intersection edges linked as inters (IE1 on the p-curve, IE2 on
// the edge's support curve), and a confused edge of the edge limited by two intersection
// vertices; IE2 is answered.
KyrSubdIntersectionEdge* MakeStretch(KyrSubdEdge* edge, KyrCrossingInterEdgeCrvSur* operation,
                                     KyrSubdParameters* parameters, KyrGeoFactory* factory,
                                     KyrCurve* support, KyrPointOnEdgeCurve* start,
                                     KyrPointOnEdgeCurve* end) {
  KyrVqBody* container = parameters->_ContainerBody;
  KyrPointOnEdgeCurve* s = nullptr;
  KyrPointOnEdgeCurve* t = nullptr;
  KyrEdgeCurve* merged = operation->GetEdgeCurve(s, t);
  KyrPCurve* pcurve = operation->GetPCurve();
  KyrPointOnEdgeCurve* i1 = nullptr;
  KyrPointOnEdgeCurve* i2 = nullptr;
  operation->GetRelatedInit(i1, i2);
  if (!merged || !pcurve || !s || !t || !i1 || !i2) KyrSubdBlockThrowInternalError(0x2000d);
  const short o1 = merged->GetOrientation(pcurve);
  const short o2 = merged->GetOrientation(support);
  if ((o1 != 1 && o1 != -1) || (o2 != 1 && o2 != -1)) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdBoolean f = o1 == o2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;

  auto* onSurface = new KyrSubdIntersectionEdge(pcurve, o1 == 1 ? s : t, o1 == 1 ? t : s);
  auto* onEdge = new KyrSubdIntersectionEdge(support, o2 == 1 ? s : t, o2 == 1 ? t : s);
  for (KyrSubdIntersectionEdge* made : {onSurface, onEdge}) {
    made->SetPositions(KyrSubdPositionUnset, KyrSubdPositionUnset, KyrSubdPositionUnset,
                       KyrSubdPositionUnset);
    made->SetTopoStatus(5, 1, 5);
  }
  KyrVqEdge* model = container->CreateEdgeInContainer();
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  model->SetGeometry(merged, 1);
  model->LinkOccurence(onSurface);
  onSurface->SetOriVsClass(static_cast<KyrSubdBoolean>(o1));
  onSurface->LinkInter(onEdge, f);

  auto* confused = new KyrSubdConfusedEdge;
  auto* w1 = new KyrSubdIntersectionVertex;
  auto* w2 = new KyrSubdIntersectionVertex;
  confused->CreateLimitVertices(support, w1, w2, KyrSubdBooleanTrue);
  KyrSubdBoundingVertex* startLimit = confused->GetStart();
  KyrSubdBoundingVertex* endLimit = confused->GetEnd();
  if (!KyrSubdOccurence::IsLive(startLimit) || !KyrSubdOccurence::IsLive(endLimit))
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrPCurve* onSupport = dynamic_cast<KyrPCurve*>(support);
  w1->SetCuttingData(o2 == 1 ? i1 : i2, onSupport, 5, 9, KyrSubdBooleanFalse);
  w2->SetCuttingData(o2 == 1 ? i2 : i1, onSupport, 5, 9, KyrSubdBooleanFalse);
  startLimit->SetSupportPoint(o2 == 1 ? s : t);
  endLimit->SetSupportPoint(o2 == 1 ? t : s);
  for (KyrSubdIntersectionVertex* w : {w1, w2}) {
    w->SetPositions(KyrSubdPositionUnset, KyrSubdPositionUnset, KyrSubdPositionUnset,
                    KyrSubdPositionUnset);
    w->SetPositionMerge(KyrSubdBooleanFalse);
    LocateOnEdge(w, support, start, end);
    w->LinkOnEdgeByKind(edge);
  }

  edge->LinkIsoDimContent(confused, 0);
  onEdge->LinkConfusedEdge(confused, KyrSubdBooleanTrue);
  onEdge->SetContainerDimension(0);
  CompleteLimitPositions(confused);

  // Two model vertices stand for the stretch's ends, S and T: each gathers the end's point on
  // the merged curve and the limit's point on the edge's own curve, and takes the ends of both
  // intersection edges and the limit that lie there.
  KyrVqVertex* atS = container->CreateVertexInContainer();
  KyrVqVertex* atT = container->CreateVertexInContainer();
  KyrMacroPoint* pointS = factory->CreateMacroPoint();
  KyrMacroPoint* pointT = factory->CreateMacroPoint();
  if (!atS || !atT || !pointS || !pointT) KyrSubdBlockThrowInternalError(0x2000d);
  atS->SetGeometry(pointS, 1);
  atT->SetGeometry(pointT, 1);
  pointS->AddPoint(s);
  pointT->AddPoint(t);
  KyrSubdVertex* surfaceAtS = o1 == 1 ? onSurface->GetStart() : onSurface->GetEnd();
  KyrSubdVertex* surfaceAtT = o1 == 1 ? onSurface->GetEnd() : onSurface->GetStart();
  KyrSubdVertex* edgeAtS = o2 == 1 ? onEdge->GetStart() : onEdge->GetEnd();
  KyrSubdVertex* edgeAtT = o2 == 1 ? onEdge->GetEnd() : onEdge->GetStart();
  KyrSubdIntersectionVertex* limitAtS = o2 == 1 ? w1 : w2;
  KyrSubdIntersectionVertex* limitAtT = o2 == 1 ? w2 : w1;
  if (!KyrSubdOccurence::IsLive(surfaceAtS) || !KyrSubdOccurence::IsLive(surfaceAtT) ||
      !KyrSubdOccurence::IsLive(edgeAtS) || !KyrSubdOccurence::IsLive(edgeAtT))
    KyrSubdBlockThrowInternalError(0x2000d);
  atS->LinkOccurence(surfaceAtS);
  atT->LinkOccurence(surfaceAtT);
  atS->LinkOccurence(limitAtS);
  atS->LinkOccurence(edgeAtS);
  atT->LinkOccurence(limitAtT);
  atT->LinkOccurence(edgeAtT);
  pointS->AddPoint(limitAtS->GetSupportPoint());
  pointT->AddPoint(limitAtT->GetSupportPoint());

  model->UpdateRefToVertices(onEdge);
  if (KyrOrxJournalList* journal = parameters->_Journal) {
    auto* created = dynamic_cast<KyrIOrxObject*>(model->GetInterface());
    if (!created) KyrSubdBlockThrowInternalError(0x2000d);
    journal->ReportCreation(KyrListPtrKyrIOrxObject(), created);
  }
  return onEdge;
}

// The engine objects of an edge's image on new model cells go to the garbage: the limits'
// intersection vertices of the confused edge, the confused edge, the image's inter and the
// image itself.
void CollectImage(KyrSubdIntersectionEdge* image) {
  KyrSubdIntersectionEdge* inter = image->GetInter();
  KyrSubdEdge* held = KyrSubdOccurence::IsLive(inter) ? inter->GetConfusedEdge() : nullptr;
  KyrSubdConfusedEdge* confused =
      KyrSubdOccurence::IsLive(held) ? held->CastToConfusedEdge() : nullptr;
  KyrSubdOccurence* made[5] = {nullptr, nullptr, confused, inter, image};
  if (confused) {
    made[0] = confused->GetExtremityLimit(1);
    made[1] = confused->GetExtremityLimit(-1);
  }
  for (KyrSubdOccurence* occurrence : made) {
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    occurrence->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

}  // namespace

// The edge lies on the face's support surface: it is duplicated onto a new model edge with two
// new model vertices (each on a new point that gathers the points of the edge's ends), and the
// inter of the intersection edge that the duplication answers is the result. The model cells
// made on the way leave the body again when the duplication fails.
void KyrSubdBoundingFace::IntersectWithEdgeOnSupport(KyrSubdEdge* edge,
                                                     KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = RequiredParameters();
  KyrVqBody* container = parameters->_ContainerBody;
  KyrGeoFactory* factory = GetFactory();
  if (!container || !factory) KyrSubdBlockThrowInternalError(0x2000d);

  short orientation = 2;
  KyrEdgeCurve* curve = edge->RetrieveEdgeCurve(&orientation);
  KyrSubdVertex* startVertex = edge->GetStart();
  KyrSubdVertex* endVertex = edge->GetEnd();
  KyrPointOnEdgeCurve* start = startVertex ? startVertex->RetrievePOEC() : nullptr;
  KyrPointOnEdgeCurve* end = endVertex ? endVertex->RetrievePOEC() : nullptr;
  KyrVqEdge* source = dynamic_cast<KyrVqEdge*>(edge->GetClass());
  if (!curve || !source) KyrSubdBlockThrowInternalError(0x2000d);

  KyrVqEdge* made = container->CreateEdgeInContainer();
  KyrVqVertex* first = container->CreateVertexInContainer();
  KyrVqVertex* second = container->CreateVertexInContainer();
  KyrMacroPoint* firstPoint = factory->CreateMacroPoint();
  KyrMacroPoint* secondPoint = factory->CreateMacroPoint();
  KyrSubdIntersectionEdge* image = nullptr;
  // Inside a session a model cell that loses its last occurrence leaves the factory and may die
  // there: the collection of a failed image frees the new cells before their take-back reads
  // them. Each object made here is held until this member is done with it.
  struct Held {
    KyrOrxObject* objects[5];
    ~Held() {
      for (KyrOrxObject* object : objects)
        if (object) object->Release();
    }
  } held{{made, first, second, firstPoint, secondPoint}};
  for (KyrOrxObject* object : held.objects)
    if (object) object->AddRef();
  auto takeBack = [&]() {
    for (KyrOrxObject* object : held.objects)
      if (object)
        if (KyrOrxContainer* owner = object->GetContainer()) owner->Remove(object);
  };
  try {
    if (!made || !first || !second || !firstPoint || !secondPoint)
      KyrSubdBlockThrowInternalError(0x2000d);
    made->SetGeometry(curve, orientation);
    // The coupling bits of the source edge go with its copy.
    made->VqSetJunctionStatus(source->GetJunctionStatus());
    first->SetGeometry(firstPoint, 1);
    second->SetGeometry(secondPoint, 1);
    if (start) firstPoint->AddPoint(start);
    if (end) secondPoint->AddPoint(end);
    KyrSubdEdgeCurve* edgeCurve = edge->CastToEdgeCurve();
    if (!edgeCurve) KyrSubdBlockThrowInternalError(0x2000d);
    image = edgeCurve->Duplicate(made, first, second);
    KyrSubdIntersectionEdge* inter = IsLive(image) ? image->GetInter() : nullptr;
    KyrSubdEdge* confused = IsLive(inter) ? inter->GetConfusedEdge() : nullptr;
    if (!IsLive(confused) || !IsLive(confused->GetStart()) || !IsLive(confused->GetEnd()) ||
        !confused->CastToConfusedEdge())
      KyrSubdBlockThrowInternalError(0x2000d);
    made->UpdateRefToVertices(image);
    CompleteLimitPositions(confused->CastToConfusedEdge());
    if (KyrOrxJournalList* journal = parameters->_Journal) {
      auto* created = dynamic_cast<KyrIOrxObject*>(made->GetInterface());
      if (!created) KyrSubdBlockThrowInternalError(0x2000d);
      journal->ReportCreation(KyrListPtrKyrIOrxObject(), created);
    }
    results.Add(inter);
  } catch (...) {
    // The engine objects of the duplication went to the garbage with its failure; those of a
    // failure after it go there now, before their model cells leave the body.
    if (KyrSubdOccurence::IsLive(image)) CollectImage(image);
    takeBack();
    throw;
  }
}

void KyrSubdBoundingFace::IntersectWithCrossingEdge(KyrSubdEdge* edge,
                                                    KyrSubdArrayOccurenceP& results) {
  KyrSubdBoundingFace* face = this;
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = RequiredParameters();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!factory || !configuration || !face->GetClass() || !parameters->_ContainerBody ||
      !edge->GetClass())
    KyrSubdBlockThrowInternalError(0x2000d);
  const int level = configuration->GetOrxLevel(kMixedSolutionName);

  KyrEdgeCurve* curve = edge->RetrieveEdgeCurve(nullptr);
  KyrCurve* support = edge->RetrieveCurve();
  KyrSubdBoundingBox* faceBox = face->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* faceUV = faceBox ? faceBox->GetBoxUV() : nullptr;
  KyrSubdBoundingBox* edgeBox = edge->CalculateBoxOnSupport();
  KyrSubdBoundingBoxS* edgeLimits = edgeBox ? edgeBox->GetBoxS() : nullptr;
  KyrSurface* surface = face->GetSupportSurface();
  if (!curve || !support || !faceUV || !edgeLimits || !surface)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrPointOnEdgeCurve* start = edgeLimits->GetStart();
  KyrPointOnEdgeCurve* end = edgeLimits->GetEnd();
  if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);

  KyrCrossingInterEdgeCrvSur* operation = nullptr;
  try {
    operation = KyrCreateCrossingInterEdgeCrvSur(factory, configuration, curve, start, end,
                                                 surface, faceUV->GetLimits());
    if (!operation) KyrSubdBlockThrowInternalError(0x2000d);
    operation->SetAllConfusions(1);
    operation->Run();

    const bool markMixed = level >= KyrOrxVersionLevel_Relimit_MixedSolution;
    operation->BeginningPoint();
    while (operation->NextPoint())
      results.Add(MakeCrossingVertices(face, edge, operation, factory, curve, support, start, end,
                                       markMixed));

    operation->BeginningCurve();
    while (operation->NextCurve())
      results.Add(MakeStretch(edge, operation, parameters, factory, support, start, end));
  } catch (KyrError& error) {
    // The operator goes before any error leaves; a platform error carries this position.
    if (operation) operation->Remove();
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(__FILE__, __LINE__);
    throw;
  } catch (...) {
    if (operation) operation->Remove();
    throw;
  }
  operation->Remove();
}

void KyrSubdBoundingFace::IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrMathBox& mine = Box3DOf(this);
  const KyrMathBox& theirs = Box3DOf(edge);
  if (!mine.Intersects(theirs, KyrWithinResolution::Reach(GetFactoryResolution()))) return;
  if (!edge->GetClass()) KyrSubdBlockThrowInternalError(0x2000d);
  KyrPCurve* pcurve = edge->ReturnPCurve();
  if (pcurve && pcurve->GetSurface() == GetSupportSurface())
    IntersectWithEdgeOnSupport(edge, results);
  else
    IntersectWithCrossingEdge(edge, results);
}
