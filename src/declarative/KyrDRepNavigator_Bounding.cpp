// List queries of the navigator: the cells and cell manifolds bounding a set of cell manifolds,
// the cell manifolds a set bounds, the neighbourhood of a set, the smooth border edges of groups
// of cells, the smoothness of a vertex and the plane fitted to a plane manifold.

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrDRepNavigator.h"
#include "KyrDeclarativeShared.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrPlaneManifold.h"

using KyrDeclarativeShared::DimensionOf;

namespace {
// Used by the vertex test below; ComputeG1Edges calls its sharpness function without passing this
// tolerance.
constexpr double kSharpnessTolerance = 0.0087266463;

// Raised for broken internal state, while unusable input is answered with KYR_E_FAIL. As it does
// not return, callers can use the pointer they have just checked.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrDRepNavigator", line));
}

}  // namespace

// ---- Bounding cells.

long KyrDRepNavigator::ComputeBoundingCells(const KyrCellManifold* manifold,
                                            KyrListPtrKyrEdge* edges,
                                            KyrListPtrKyrVertex* vertices,
                                            KyrListPtrKyrCellManifold* edgeManifolds,
                                            KyrListPtrKyrCellManifold* vertexManifolds) {
  // Collects what bounds one manifold, filling the outputs that are not null; at least one must be
  // given. Edges and manifolds are added to what the lists already hold, but `vertices` is
  // replaced.
  if (!liveBody_ || !manifold) return KYR_E_FAIL;
  if (!edges && !vertices && !edgeManifolds && !vertexManifolds) return KYR_E_FAIL;
  auto* input = const_cast<KyrCellManifold*>(manifold);
  const int dimension = input->GetDimension();
  // A vertex has nothing below it, so this is a success with no output, unlike a negative
  // dimension.
  if (dimension == 0) return KYR_S_OK;
  if (dimension < 0) return KYR_E_FAIL;
  const bool volumic = KyrtfoBodyUtil::IsVolumic(liveBody_->GetBody());
  KyrListPtrKyrCellManifold one;
  one.Append(input);

  KyrListPtrKyrEdge ownEdges;
  KyrListPtrKyrEdge borders;
  if (dimension == 2) {
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(one, faces);
    // When edge manifolds are the sole request, the border edges are enough and the inner ones are
    // not computed. On a volumic body even the borders are skipped, as nothing below would read
    // them.
    if (edgeManifolds && !edges && !vertices && !vertexManifolds) {
      if (!volumic) KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
    } else {
      KyrListPtrKyrEdge inner;
      KyrGMTessformUtilities::GetBorders(faces, borders, &inner, 0, nullptr);
      ownEdges = inner;
      ownEdges.Append(borders);
    }
  } else if (dimension == 1) {
    KyrGMTessformUtilities::GetEdges(one, ownEdges);
  }
  // `edges` is filled for faces alone: the edges of an edge manifold are its own cells, not its
  // bounds, and serve below to find the vertices.
  if (edges && dimension == 2) edges->Append(ownEdges);
  if (edgeManifolds && dimension == 2 && !volumic) {
    for (KyrEdge* border : borders) {
      KyrCellManifold* owner = border ? liveBody_->GetCellManifoldFromCell(border) : nullptr;
      // Several border edges can belong to one manifold, which is added once; border edges without
      // a manifold are passed over.
      if (owner && !edgeManifolds->Locate(owner)) edgeManifolds->Append(owner);
    }
  }
  if (vertices || vertexManifolds) {
    KyrListPtrKyrVertex extremities;
    KyrListPtrKyrVertex inner;
    KyrGMTessformUtilities::GetExtremities(ownEdges, extremities, &inner);
    if (vertices) {
      *vertices = inner;
      // Inner vertices come first and extremities after them. The vertex manifolds below are
      // looked up from the extremities alone.
      vertices->Append(extremities);
    }
    if (vertexManifolds && !volumic) {
      for (KyrVertex* extremity : extremities) {
        KyrCellManifold* owner =
            extremity ? liveBody_->GetCellManifoldFromCell(extremity) : nullptr;
        if (owner && !vertexManifolds->Locate(owner)) vertexManifolds->Append(owner);
      }
    }
  }
  return KYR_S_OK;
}

long KyrDRepNavigator::ComputeBoundingCells(const KyrListPtrKyrCellManifold& manifolds,
                                            KyrListPtrKyrCell& cells,
                                            KyrListPtrKyrCellManifold& cellManifolds,
                                            KyrListPtrKyrEdge* edges,
                                            KyrListPtrKyrVertex* vertices) {
  // Lists the borders of each cell of a set of manifolds, which must share one dimension. The
  // outputs are appended to, not emptied, so the caller supplies them in the state it wants.
  if (!liveBody_) return KYR_E_FAIL;
  const bool volumic = KyrtfoBodyUtil::IsVolumic(liveBody_->GetBody());
  // A border met from two cells is reported once. It is not dropped as an inner border, as
  // GetBoundary would do for several cells.
  KyrCellHashTable seenCells(10);
  KyrListPtrKyrCellManifold seenManifolds;
  // -2 means that no manifold has been read yet. A set with dimensions 2, 2, 1 fails at the third,
  // when the borders of the first two are already in the lists.
  int dimension = -2;
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    const int own = manifold->GetDimension();
    if (dimension == -2) dimension = own;
    if (own != dimension) return KYR_E_FAIL;
    KyrListPtrKyrCell ownCells;
    manifold->GetCells(ownCells);
    for (KyrCell* cell : ownCells) {
      if (!cell) continue;
      KyrListPtrKyrCell bordering;
      KyrGMTessformUtilities::GetBorders(*cell, bordering);
      for (KyrCell* border : bordering) {
        if (!border || seenCells.Locate(border)) continue;
        seenCells.Insert(border);
        cells.Append(border);
        // On a volumic body `cells` is the one output filled. On other bodies, a border without a
        // manifold likewise goes into `cells` but not into `edges` or `vertices`.
        if (volumic) continue;
        KyrCellManifold* owner = liveBody_->GetCellManifoldFromCell(border);
        if (!owner) continue;
        if (!seenManifolds.Locate(owner)) {
          seenManifolds.Append(owner);
          cellManifolds.Append(owner);
        }
        const int borderDimension = DimensionOf(border);
        if (edges && borderDimension == 1) edges->Append(dynamic_cast<KyrEdge*>(border));
        if (vertices && borderDimension == 0) vertices->Append(dynamic_cast<KyrVertex*>(border));
      }
    }
  }
  return KYR_S_OK;
}

long KyrDRepNavigator::ComputeBoundedCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                                   KyrListPtrKyrCellManifold& bounded) {
  // Goes upward: from the vertices and edges of the set to the cells they bound in the body, then
  // to the manifolds owning those cells.
  if (!liveBody_) return KYR_E_FAIL;
  KyrBody* body = liveBody_->GetBody();
  if (!body) Invalid(__LINE__);
  // An empty set returns before the list is emptied, so `bounded` keeps its earlier content.
  if (manifolds.Size() == 0) return KYR_S_OK;
  bounded.RemoveAll();
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(manifolds, cells);
  KyrCellHashTable seen(10);
  for (KyrCell* cell : cells) {
    const int dimension = DimensionOf(cell);
    // Cells of other dimensions, faces included, are skipped and contribute nothing to the result.
    if (dimension != 0 && dimension != 1) continue;
    KyrListPtrKyrCell above;
    TopologicalBasic::GetBnddCells(cell, body, above);
    for (KyrCell* upper : above) {
      // Two edges of one face both lead to that face; the table saves a second lookup of its
      // manifold.
      if (!upper || seen.Locate(upper)) continue;
      seen.Insert(upper);
      KyrCellManifold* owner = liveBody_->GetCellManifoldFromCell(upper);
      // Each cell found above must have a manifold; one without is treated as broken internal
      // data, not skipped.
      if (!owner) Invalid(__LINE__);
      if (!bounded.Locate(owner)) bounded.Append(owner);
    }
  }
  return KYR_S_OK;
}

long KyrDRepNavigator::ComputeAdjancentCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                                     KyrListPtrKyrCellManifold& adjacent) {
  if (!liveBody_) return KYR_E_FAIL;
  if (!liveBody_->GetBody()) Invalid(__LINE__);
  // As in ComputeBoundedCellManifolds, an empty set leaves the output list untouched.
  if (manifolds.Size() == 0) return KYR_S_OK;
  adjacent.RemoveAll();
  KyrGMTessformUtilities::GetCellManifoldsNeighbourhood(manifolds, liveBody_, 0, adjacent);
  return KYR_S_OK;
}

// ---- Edge cell manifolds, smooth border edges, smooth vertex.

long KyrDRepNavigator::GetBorderEdgeManifolds(KyrListPtrKyrCellManifold& manifolds) {
  if (!liveBody_ || !cellManifold_) Invalid(__LINE__);
  if (cellManifold_->GetDimension() != 2) return KYR_E_FAIL;
  KyrListPtrKyrCell cells;
  cellManifold_->GetCells(cells);
  KyrListPtrKyrCell edges;
  for (KyrCell* cell : cells) {
    if (!cell) Invalid(__LINE__);
    KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(cell);
    if (!impl) Invalid(__LINE__);
    KyrListPtrKyrCell sub;
    // Takes all cells of dimension 1 of the face, so edges between two faces of the manifold are
    // gathered as well as outer ones, and such an edge enters the list once per face.
    impl->GetAllCells(sub, 1);
    edges.Append(sub);
  }
  return GetLiveBodyOrx()->GetCellManifoldFromCells(edges, manifolds);
}

void KyrDRepNavigator::ComputeG1Edges(const KyrListPtrOf<KyrListPtrKyrCell>& cells,
                                      KyrListPtrKyrEdge& edges, KyrListPtrKyrFace& firstFaces,
                                      KyrListPtrKyrFace& secondFaces) {
  // Needs two passes: a border of one group is skipped when it is among the edges gathered from
  // any group, including groups that come later, so these must all be known first.
  KyrListPtrKyrEdge all;
  for (KyrListPtrKyrCell* list : cells) {
    if (!list) Invalid(__LINE__);
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetEdges(*list, own);
    all.Append(own);
  }
  for (KyrListPtrKyrCell* list : cells) {
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(*list, faces);
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
    for (KyrEdge* border : borders) {
      if (all.Locate(border)) continue;
      if (!border) Invalid(__LINE__);
      KyrListPtrKyrFace bounded;
      TopologicalBasic::GetBnddFaces(border, body_, bounded);
      // Smoothness is judged between two faces. A border with one face in the body, or with three
      // or more, is skipped.
      if (bounded.Size() != 2) continue;
      KyrShell* shell = KyrTopTools::GetShell(body_, bounded[1]);
      KyrTopSharpness record;
      TopologicalBasic::GetGlobalSharpness(topData_.GetSoftwareConfiguration(), border, bounded[1],
                                           bounded[2], record, nullptr, shell);
      if (record.sharpness != KyrTopSharpness::kSmooth) continue;
      edges.Append(border);
      // The null entries keep both face lists as long as `edges`; readers must not expect faces in
      // them.
      firstFaces.Append(nullptr);
      secondFaces.Append(nullptr);
    }
  }
  // The three lists are appended to and not emptied, so this holds if they had equal sizes on
  // entry.
  if (edges.Size() != firstFaces.Size() || edges.Size() != secondFaces.Size()) Invalid(__LINE__);
}

long KyrDRepNavigator::IsVertexSmooth() {
  // The answer is a code, not a truth value: KYR_S_OK for smooth, 1 for not smooth, KYR_E_FAIL
  // when the input cell is not a vertex.
  if (DimensionOf(cell_) != 0) return KYR_E_FAIL;
  if (!liveBody_ || !body_) Invalid(__LINE__);
  auto* vertex = dynamic_cast<KyrVertex*>(cell_);
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetAdjacentEdges(topData_.GetSoftwareConfiguration(), vertex, body_,
                                           edges);
  // A vertex with one edge, or with three or more, counts as not smooth, since the test compares
  // exactly two edges.
  if (edges.Size() != 2) return 1;
  if (!edges[1] || !edges[2]) return KYR_E_FAIL;
  short continuity = KyrTopSharpness::kUndetermined;
  KyrOrxTopologyImpl::GetImplementVqVertex(vertex)->EvalSharpness(
      edges[1], edges[2], continuity, nullptr, nullptr, nullptr, kSharpnessTolerance, 1);
  return continuity == KyrTopSharpness::kSmooth ? KYR_S_OK : 1;
}

// ---- Adapted plane.

long KyrDRepNavigator::GetAdaptedPlane(KyrMathPlane& plane) {
  // Takes the plane of the input's plane manifold and moves its origin to near the middle of the
  // manifold's faces. The orientation stays that of the manifold.
  ClearOutputs();
  KyrDeclarativeManifold* owner = cellManifold_ ? cellManifold_->GetDeclarativeManifold() : nullptr;
  KyrPlaneManifold* planeManifold = owner ? owner->GetAsPlaneManifold() : nullptr;
  if (!planeManifold) return KYR_E_FAIL;
  KyrMathPoint origin(0.0, 0.0, 0.0);
  KyrMathVector normal(1.0, 0.0, 0.0);
  planeManifold->GetOriginAndNormal(origin, normal);
  KyrListPtrKyrCell cells;
  cellManifold_->GetCells(cells);
  double sum[3] = {0.0, 0.0, 0.0};
  int count = 0;
  for (KyrCell* cell : cells) {
    if (!cell) continue;
    auto* face = DimensionOf(cell) == 2 ? dynamic_cast<KyrFace*>(cell) : nullptr;
    const KyrSurLimits* limits = face ? face->Get2DBoundingBox() : nullptr;
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    // A null cell is passed over, but one cell that is not a face, or a face lacking limits or a
    // surface, fails the whole query; a partial average is not used.
    if (!limits || !surface) return KYR_E_FAIL;
    // This is the centre of the face's box in parameter space. Each face weighs the same in the
    // average whatever its area, and on a trimmed face the point may lie outside the face itself.
    const KyrMathPoint middle = surface->EvalPoint(limits->GetParamAt(0.5, 0.5));
    sum[0] += middle.GetX();
    sum[1] += middle.GetY();
    sum[2] += middle.GetZ();
    ++count;
  }
  if (count == 0) return KYR_E_FAIL;
  const KyrMathPoint average(sum[0] / count, sum[1] / count, sum[2] / count);
  // The manifold's plane, placed at the middle of the faces: the average taken back onto it
  // along the normal (its height above the plane is d times the normal's length squared).
  const double d = (average.GetX() - origin.GetX()) * normal.GetX() +
                   (average.GetY() - origin.GetY()) * normal.GetY() +
                   (average.GetZ() - origin.GetZ()) * normal.GetZ();
  const double squared =
      normal.GetX() * normal.GetX() + normal.GetY() * normal.GetY() + normal.GetZ() * normal.GetZ();
  // With origin (0, 0, 0), normal (0, 0, 2) and average (1, 1, 3), d is 6 and squared is 4, so
  // back is 1.5 and the point becomes (1, 1, 0). Dividing by squared is what allows a normal that
  // is not of unit length. A zero normal gives back = 0, which avoids a division by zero and
  // leaves the average where it is.
  const double back = squared > 0.0 ? d / squared : 0.0;
  const KyrMathPoint through(average.GetX() - back * normal.GetX(),
                             average.GetY() - back * normal.GetY(),
                             average.GetZ() - back * normal.GetZ());
  plane = KyrMathPlane(through, KyrMathDirection(normal.GetX(), normal.GetY(), normal.GetZ()));
  return KYR_S_OK;
}
