// Copies and moves of the edge through the clone and transformation managers. The edge never
// copies what it links to: it asks the manager for the images of its curve, its vertices and
// their points, so that what several edges share is copied once.
//
// A vertex bounds the edge through the edge's own vertex setters (start for side 1, end for
// side -1), which take the vertex into the edge and drop the one it replaces.

#include "KyrCloneManager.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrIOrxObject.h"
#include "KyrMathTransformation1D.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVertex.h"
#include "KyrVqCopySteps.h"
#include "KyrVqEdge.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqVertex.h"

namespace {

KyrEdge* EdgeItf(const KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

// The image of `vertex` as a vertex of the model: null after a null report when the vertex, its
// interface, its image or the image's implementation is missing.
KyrVqVertex* VertexImage(KyrCloneManager& manager, KyrVqVertex* vertex) {
  KyrIOrxObject* itf = vertex ? vertex->GetInterface() : nullptr;
  KyrIOrxObject* image = itf ? manager.Compute(itf) : nullptr;
  KyrOrxObject* impl = image ? image->GetBoundImplementation() : nullptr;
  KyrVqTopology* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
  KyrVqVertex* result = topology ? topology->CastToVertex() : nullptr;
  if (!result) KyrOrxnull(__FILE__, __LINE__);
  return result;
}

// The image of a point of the edge curve; null for no point (no report) or no image (reported).
KyrPointOnEdgeCurve* PointImage(KyrCloneManager& manager, KyrPointOnEdgeCurve* point) {
  if (!point) return nullptr;
  auto* image = dynamic_cast<KyrPointOnEdgeCurve*>(manager.ComputeImage(point));
  if (!image) KyrOrxnull(__FILE__, __LINE__);
  return image;
}

// The vertex of `edge` at its end `side` (1 start, -1 end).
KyrVqVertex* VertexAt(const KyrVqEdge* edge, short side) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  return side == 1 ? start : end;
}

// The point of the edge curve that carries the edge's end `side`.
KyrPointOnEdgeCurve* PointAt(const KyrVqEdge* edge, short side) {
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  return side == 1 ? start : end;
}

void SetVertexAt(KyrVqEdge* edge, short side, KyrVqVertex* vertex) {
  if (side == 1)
    edge->SetStartVertex(vertex, 1);
  else
    edge->SetEndVertex(vertex, 1);
}

}  // namespace

KyrIOrxObject* KyrVqEdge::Clone(KyrCloneManager& manager) { return CopyInto(manager, false); }

KyrIOrxObject* KyrVqEdge::CloneAndMove3D(KyrTransfoManager& manager) {
  return CopyInto(manager, true);
}

// The copy takes the image of the curve first (so that the images of the points land on it),
// then each end: the image of the vertex bounds the copy at the same side and carries the image
// of the point there. A closed edge's one vertex is imaged once and bounds both ends.
KyrIOrxObject* KyrVqEdge::CopyInto(KyrCloneManager& manager, bool transformed) {
  // An edge without both vertices has no copy; refused before anything is made, so that no
  // half-made copy (and the image of its curve) stays in the target factory.
  if (!startVertex_ || !endVertex_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqTopology* made = KyrVqCopyCreate(*this, manager);
  KyrVqEdge* copy = made ? made->CastToEdge() : nullptr;
  if (!copy) {
    if (made) KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqCopyReportAttributes(*this, manager, copy);
  KyrVqCopyRegister(copy);
  copy->VqSetJunctionStatus(GetJunctionStatus());

  short orientation = GetGeometryOrientation();
  KyrEdgeCurve* curveImage = nullptr;
  if (curve_) {
    KyrMathTransformation1D w;
    curveImage = dynamic_cast<KyrEdgeCurve*>(manager.ComputeW(curve_, w));
    if (!curveImage) KyrOrxnull(__FILE__, __LINE__);
    if (transformed && w.IsReversing() && (orientation == 1 || orientation == -1))
      orientation = static_cast<short>(-orientation);
  }
  copy->SetCurve(curveImage, orientation);

  KyrVqVertex* start = startVertex_;
  KyrVqVertex* end = endVertex_;
  for (short side : {short{1}, short{-1}}) {
    KyrVqVertex* vertex = side == 1 ? start : end;
    if (!vertex) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    KyrVqVertex* image = VertexImage(manager, vertex);
    if (!image) return nullptr;
    KyrPointOnEdgeCurve* pointImage = PointImage(manager, side == 1 ? startPoint_ : endPoint_);
    SetVertexAt(copy, side, image);
    if (pointImage) {
      short at = side;
      image->SetGeometryOnEdge(EdgeItf(copy), at, pointImage);
    }
  }
  // The records are copied once the copy has its end points: a new end point drops the records
  // that were evaluated at another one.
  if (sharpness_) CloneSharpnessData(manager, copy);
  // The vertex records that name this edge follow the copy onto the images of the vertices.
  CloneSharpnessDataForBoundingVertices(manager, copy, start, end);
  // The copy of an edge marked infinite is marked too when the manager keeps unbounded objects
  // unbounded (an edge marked infinite may run over a bounded stretch of its line).
  if (GetInfinite() && KyrTransfoManagerFixed(manager, 1)) copy->SetInfinite(1);
  if (transformed) copy->IsModified();
  return copy->GetInterface();
}

// The curve moves first; then each end takes the image of its vertex and of its point. The
// orientation is read once, after the curve, so that each end is compared with the same state.
void KyrVqEdge::Move3D(KyrTransfoManager& manager) {
  KyrVqCopyReportAttributes(*this, manager, nullptr);
  // The records name the p-curves, which the move may replace: they are kept aside and come
  // back on the images once everything moved.
  struct KeptSharpness {
    KyrOrxSharpnessData* first = nullptr;
    ~KeptSharpness() { KyrOrxSharpnessData::KyrDeleteSharpnessDataForMainOrxObject(first); }
  } kept;
  if (sharpness_) {
    kept.first = CopySharpnessData();
    DeleteAllSharpnessData();
  }

  KyrMathTransformation1D w;
  if (curve_) {
    auto* image = dynamic_cast<KyrEdgeCurve*>(manager.ComputeW(curve_, w));
    if (!image)
      KyrOrxnull(__FILE__, __LINE__);
    else
      SetCurve(image, GetGeometryOrientation());
  }

  const KyrSoftwareConfiguration* configuration = manager.GetSoftwareConfiguration();
  if (configuration &&
      configuration->GetOrxLevel("KyrVqEdge::Move3D") >= KyrOrxVersionLevel_EdgeMove3D &&
      HasHiddenOccurrenceFlag()) {
    // The links lying on the edge follow the move of their curves.
    KyrSubdArrayMemEdgeP lying;
    KyrSubdArrayMemEdgeP bad;
    GetLyingOnIEandCE(lying, 2, &bad);
    for (int i = 0; i < lying.GetCount(); ++i) {
      KyrSubdEdge* object = lying[i];
      if (!object) KyrSubdBlockThrowInternalError(0x2000d);
      KyrCurve* support = object->GetSupportCurve();
      auto* image = support ? dynamic_cast<KyrCurve*>(manager.ReadImage(support)) : nullptr;
      if (image && image != support) object->SetSupportCurve(image);
    }
  }

  KyrEdge* self = EdgeItf(this);
  if (!self) KyrOrxnull(__FILE__, __LINE__);
  KyrVqVertex* vertices[2] = {VertexAt(this, 1), VertexAt(this, -1)};
  KyrPointOnEdgeCurve* points[2] = {PointAt(this, 1), PointAt(this, -1)};
  for (KyrVqVertex* vertex : vertices)
    if (!vertex) KyrOrxnull(__FILE__, __LINE__);
  bool orientationChanged = false;
  const short orientation = GetGeometryOrientation();
  if (w.IsReversing() && (orientation == 1 || orientation == -1)) {
    SetGeometryOrientation(static_cast<short>(-orientation));
    orientationChanged = true;
  }

  for (int i = 0; i < 2; ++i) {
    const short side = i == 0 ? 1 : -1;
    KyrVqVertex* vertex = vertices[i];
    if (!vertex) continue;
    KyrVqVertex* image = VertexImage(manager, vertex);
    if (!image) continue;
    KyrPointOnEdgeCurve* pointImage = PointImage(manager, points[i]);
    if (image != vertex) SetVertexAt(this, side, image);
    if (self && pointImage && (image != vertex || pointImage != points[i] || orientationChanged)) {
      short at = side;
      image->SetGeometryOnEdge(self, at, pointImage);
    }
  }
  if (kept.first) RestoreSharpnessData(kept.first, manager);
}
