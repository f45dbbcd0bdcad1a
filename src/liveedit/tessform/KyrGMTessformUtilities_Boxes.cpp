// Boxes of faces and cells, and the faces that boxes meet.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrCellHashTable.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTolerance.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurLimits.h"
#include "KyrVertex.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathAdvancedBox.h"
#include "KyrOrxOutput.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqWire.h"
#include "KyrtfoDataCache.h"
#include "KyrDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqTopology.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", line));
}

KyrMathBox BoxOf(KyrCell* cell) {
  KyrMathBox box;
  auto* vq = dynamic_cast<KyrVqTopology*>(KyrOrxTopologyImpl::GetImplementVqCell(cell));
  if (vq) vq->GetBoundingBox(box);
  return box;
}

// The oriented box of a cell: the advanced box of that kind the cell makes (a face, that of its
// support over its outer loop); a cell that makes none (an edge, a vertex) stands in its box
// along the coordinate axes.
KyrMathOBB OrientedBoxOf(KyrCell* cell) {
  auto* vq = dynamic_cast<KyrVqTopology*>(KyrOrxTopologyImpl::GetImplementVqCell(cell));
  KyrMathAdvancedBox oriented = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBox);
  if (vq && vq->GetAdvancedBoundingBox(oriented) == 0 && oriented.GetOrientedBox().IsDefined())
    return oriented.GetOrientedBox();
  return KyrMathOBB(BoxOf(cell));
}
}  // namespace

void KyrGMTessformUtilities::GetImpactedByBBFaceHT(KyrBody* body, const KyrMathBox& box,
                                                   KyrFaceHashTable& out) {
  if (!body) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell))
      if (BoxOf(face).Intersects(box, 0.0)) out.Insert(face);
}

void KyrGMTessformUtilities::GetImpactedByBBFaceHT(const KyrFaceHashTable& faces,
                                                   const KyrMathBox& box, KyrFaceHashTable& out) {
  for (int i = 0; i < faces.Size(); ++i) {
    KyrCell* face = faces.Get(i);
    if (!face) Invalid(__LINE__);
    if (BoxOf(face).Intersects(box, 0.0)) out.Insert(face);
  }
}

void KyrGMTessformUtilities::GetImpactedByOBBCloudFaceList(KyrBody* body, KyrGeoFactory* factory,
                                                           const KyrMathOBBCloud& cloud,
                                                           KyrListPtrKyrFace& out) {
  if (!body) return;
  const double resolution =
      (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetResolution();
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell))
      if (cloud.Intersects(KyrMathOBBCloud(OrientedBoxOf(face)), resolution)) out.Append(face);
}

void KyrGMTessformUtilities::ComputeOBBCloudFromCellHT(const KyrCellHashTable& cells,
                                                       KyrMathOBBCloud& cloud) {
  std::vector<KyrMathOBB> boxes(static_cast<size_t>(cells.Size()));
  for (int i = 0; i < cells.Size(); ++i)
    if (KyrCell* cell = cells.Get(i)) boxes[static_cast<size_t>(i)] = OrientedBoxOf(cell);
  cloud.SetChildrenNoAlloc(std::move(boxes));
}

// The rectangle of the plane that covers the projection of the box: along each direction of the
// plane, the farthest corner on the positive side and on the other side (the zero zone
// included), each extent raised only beyond the tolerant comparison.
void KyrGMTessformUtilities::GetPlaneLimits(KyrGeoFactory* factory, const KyrMathPlane& plane,
                                            const KyrMathBox& box, KyrMathPoint& first,
                                            KyrMathPoint& second) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  const double resolution = tolerance.GetResolution();
  // The relative part of the tolerant comparisons is the default set's, whatever the factory.
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const KyrMathPoint& origin = plane.GetOrigin();
  const KyrMathVector u = plane.GetFirstDirection().GetVector();
  const KyrMathVector v = plane.GetSecondDirection().GetVector();
  double positive[2] = {0.0, 0.0}, negative[2] = {0.0, 0.0};
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  const auto raise = [&](double& extent, double d) {
    if (d - extent > std::max(std::fabs(extent), std::fabs(d)) * relative + resolution) extent = d;
  };
  for (int corner = 0; corner < 8; ++corner) {
    const KyrMathPoint point((corner & 4) ? high.GetX() : low.GetX(),
                             (corner & 2) ? high.GetY() : low.GetY(),
                             (corner & 1) ? high.GetZ() : low.GetZ());
    const KyrMathVector* axes[2] = {&u, &v};
    for (int axis = 0; axis < 2; ++axis) {
      const double s = (point - origin).Dot(*axes[axis]);
      const double d = std::fabs(s);  // the distance from the origin to the projection
      if (s > std::fabs(s) * relative + resolution)
        raise(positive[axis], d);
      else
        raise(negative[axis], d);
    }
  }
  first = origin - u * negative[0] - v * negative[1];
  second = origin + u * positive[0] + v * positive[1];
}

// The rectangle of the surface parameters of `vertex` on `face`, seen from the two border edges
// of the face that end at the vertex (the two positions differ on a seam or a degenerate side).
void KyrGMTessformUtilities::GetVertex2DBoundingBox(KyrFace* face, KyrVertex* vertex,
                                                    KyrSurLimits& limits) {
  limits.SetToEmpty();
  if (!face || !vertex) {
    KyrOrxnull("KyrGMTessformUtilities", __LINE__);
    return;
  }
  KyrListPtrKyrFace faces;
  faces.Append(face);
  KyrListPtrKyrEdge borders, kept;
  GetBorders(faces, borders, nullptr, 0, nullptr);
  for (KyrEdge* edge : borders) {
    KyrVertex *start = nullptr, *end = nullptr;
    if (edge) edge->GetVertices(&start, &end);
    if (edge && (start == vertex || end == vertex)) kept.Append(edge);
  }
  if (kept.Size() != 2) KyrOrxnull("KyrGMTessformUtilities", __LINE__);
  KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  for (int i = 1; i <= kept.Size() && i <= 2; ++i) {
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(kept[i]);
    KyrEdgeCurve* curve = vqEdge ? vqEdge->GetCurve() : nullptr;
    // Whichever end the vertex stands at; the start of a closed edge.
    KyrVertex *start = nullptr, *end = nullptr;
    kept[i]->GetVertices(&start, &end);
    short onEdgeSide = start == end ? 1 : 2;
    KyrPointOnEdgeCurve* point = vqVertex ? vqVertex->GetGeometryOnEdge(kept[i], onEdgeSide) : nullptr;
    const short side = vqEdge ? vqEdge->GetSideOnFace(face) : 0;
    auto* onFace = vqEdge ? dynamic_cast<KyrPCurve*>(vqEdge->GetGeometryOnCell(face, side)) : nullptr;
    KyrCrvParam onFaceParam;
    if (!curve || !point || !onFace ||
        !curve->ConvertParam(curve, point->GetParam(), onFace, onFaceParam)) {
      KyrOrxnull("KyrGMTessformUtilities", __LINE__);
      continue;
    }
    limits.AddInside(onFace->EvalParam(onFaceParam));
  }
}

// Draws the advanced box: its oriented box (type 1), or every box of its cloud from the last to
// the first (type 2); a negative colour component takes the default of the kind (red for an
// oriented box, magenta for a cloud). A box of another type is not drawn, only named. The box is
// read only: drawing leaves its cloud as it was.
void KyrGMTessformUtilities::CreateBox(KyrGeoFactory* factory, const KyrMathAdvancedBox& box,
                                       KyrtfoDataCache* cache, double red, double green,
                                       double blue) {
  const auto orDefault = [](double value, double fallback) {
    return value < 0.0 ? fallback : value;
  };
  switch (box.GetType()) {
    case KyrMathAdvancedBox::kOrientedBox:
      CreateBox(factory, box.GetOrientedBox(), cache, orDefault(red, 15), orDefault(green, 0),
                orDefault(blue, 0));
      return;
    case KyrMathAdvancedBox::kOrientedBoxCloud: {
      const std::vector<KyrMathOBB>& children = box.GetCloud().GetChildren();
      for (auto child = children.rbegin(); child != children.rend(); ++child)
        CreateBox(factory, *child, cache, orDefault(red, 15), orDefault(green, 0),
                  orDefault(blue, 15));
      return;
    }
    default:
      KyrOrxOutput::GetOut() << "Cannot draw box of type " << box.GetType() << "\n";
  }
}

namespace {
// A point rounded to single precision, as the drawn corners are.
KyrMathPoint Rounded(const KyrMathPoint& point) {
  return KyrMathPoint(static_cast<float>(point.GetX()), static_cast<float>(point.GetY()),
                      static_cast<float>(point.GetZ()));
}

// The debug body of the cache, made on first use.
KyrVqBody* DebugBodyOf(KyrGeoFactory* factory, KyrtfoDataCache* cache) {
  KyrBody* body = cache ? cache->GetOBBBodyForDebug() : nullptr;
  if (!body && cache && factory) {
    body = factory->CreateBody(1, "Unknown");
    if (body) cache->SetOBBBodyForDebug(body);
  }
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) Invalid(__LINE__);
  return vq;
}

// One edge from `a` to `b` (lengthened by the resolution at both ends) as a one-edge wire of
// the debug body, its line coloured.
void DrawSegment(KyrGeoFactory* factory, KyrtfoDataCache* cache, const KyrMathPoint& a,
                 const KyrMathPoint& b, int red, int green, int blue) {
  const double resolution = factory->GetTolerance().GetResolution();
  KyrMathVector direction = b - a;
  direction.Normalize();
  // The line runs from parameter 0 at the first point to 1 at the second: the edge spans it.
  KyrLine* line = factory->CreateLine(a - direction * resolution, b + direction * resolution);
  KyrVqBody* body = DebugBodyOf(factory, cache);
  if (!line) Invalid(__LINE__);
  KyrEdgeCurve* curve = factory->CreateEdgeCurve(line);
  KyrPointOnEdgeCurve* start = curve ? factory->CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve)
                                     : nullptr;
  KyrPointOnEdgeCurve* end = curve ? factory->CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve)
                                   : nullptr;
  if (!start || !end) Invalid(__LINE__);
  KyrVqVertex* vertices[2] = {};
  KyrPointOnEdgeCurve* points[2] = {start, end};
  for (int k = 0; k < 2; ++k) {
    KyrMacroPoint* macro = factory->CreateMacroPoint();
    vertices[k] = body->CreateVertexInContainer();
    if (!macro || !vertices[k] || !macro->AddPoint(points[k])) Invalid(__LINE__);
    vertices[k]->SetPoint(macro, 1);
  }
  KyrVqEdge* edge = body->CreateEdgeInContainer();
  KyrVqWire* wire = body->CreateWireInContainer();
  if (!edge || !wire) Invalid(__LINE__);
  edge->SetCurve(curve, 1);
  edge->SetStartVertex(vertices[0], 1);
  edge->SetEndVertex(vertices[1], 1);
  edge->SetVerticesPointsOnEdgeCurve(start, end);
  wire->AddCellImpl(edge, 1);
  body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  line->PutColor(red, green, blue);
}
}  // namespace

// Draws the oriented box as twelve one-edge wires of the cache's debug body, corner k of the
// eight at (i, j, k) half-sizes from the centre with k varying fastest. An edge that meets a
// model error is left out and the next one is drawn.
void KyrGMTessformUtilities::CreateBox(KyrGeoFactory* factory, const KyrMathOBB& box,
                                       KyrtfoDataCache* cache, double red, double green,
                                       double blue) {
  if (!factory) Invalid(__LINE__);
  KyrMathPoint corners[8];
  int n = 0;
  for (int i = -1; i <= 1; i += 2)
    for (int j = -1; j <= 1; j += 2)
      for (int k = -1; k <= 1; k += 2)
        corners[n++] = Rounded(box.GetCentre() + box.GetAxis(0) * (i * box.GetHalfSize(0)) +
                               box.GetAxis(1) * (j * box.GetHalfSize(1)) +
                               box.GetAxis(2) * (k * box.GetHalfSize(2)));
  static constexpr int kEdges[12][2] = {{0, 1}, {0, 2}, {0, 4}, {1, 3}, {1, 5}, {2, 3},
                                        {2, 6}, {3, 7}, {4, 5}, {4, 6}, {5, 7}, {6, 7}};
  for (const auto& pair : kEdges) {
    try {
      DrawSegment(factory, cache, corners[pair[0]], corners[pair[1]], static_cast<int>(red),
                  static_cast<int>(green), static_cast<int>(blue));
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      if (!cache || !cache->GetOBBBodyForDebug()) throw;  // no debug body at all
      error.Flush();
    }
  }
}
