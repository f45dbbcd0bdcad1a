// The neighbourhood queries of the navigator: the cell manifolds around the input, the
// boundary cells two cell manifolds share, and the mid point of a shared border.

#include <memory>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoneManifold.h"
#include "KyrBoundaryIterator.h"
#include "KyrCrvParam.h"
#include "KyrDRepNavigator.h"
#include "KyrDeclarativeShared.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrJointFillet.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentUtilities.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVertexIterator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

using KyrDeclarativeShared::DimensionOf;

namespace {
// The border query and the vertex query below both pass this value to GetGlobalSharpness, so they
// judge the same pair of faces with the same tolerance.
constexpr double kSharpnessTolerance = 0.0087266463;

KyrEdge* AsEdge(KyrCell* cell) { return DimensionOf(cell) == 1 ? dynamic_cast<KyrEdge*>(cell) : nullptr; }
KyrFace* AsFace(KyrCell* cell) { return DimensionOf(cell) == 2 ? dynamic_cast<KyrFace*>(cell) : nullptr; }

// The position of `vertex`, (0, 0, 0) when it has no point.
KyrMathPoint PointOf(KyrVertex* vertex) {
  // A missing vertex and a vertex without a point both give the origin, so a caller that must tell
  // them from a real origin has to check beforehand.
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : KyrMathPoint(0.0, 0.0, 0.0);
}

// The middle of `edge` on its curve: 0, or 0x80004005 without curve.
long MiddleOf(KyrEdge* edge, KyrMathPoint& point) {
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  if (!curve) return KYR_E_FAIL;
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* second = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&first, &second);
  // An edge with a curve also fails here when either end has no point on that curve; the end
  // parameters are read after this check.
  if (!first || !second) return KYR_E_FAIL;
  KyrCrvParam start;
  KyrCrvParam end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  KyrCrvParam middle;
  // The ratio 0.5 is taken between the two end parameters, so this is the middle in parameter,
  // which need not be the middle in length.
  middle.SetParam(0.5, start, end);
  point = curve->EvalPoint(middle);
  return KYR_S_OK;
}
}  // namespace

// ---- Boundaries.

long KyrDRepNavigator::GetBoundary(const KyrListPtrKyrCellManifold& manifolds, int level,
                                   KyrListPtrKyrCell& cells, KyrListPtrKyrCell* owners) const {
  // Gathers the cells of the distinct manifolds, checks that they share one dimension, collects
  // their bounding cells one dimension lower and drops the inner borders. For faces with level 0
  // it then goes on from the border edges to their vertices. The outputs are emptied first, so a
  // failure leaves them empty.
  cells.RemoveAll();
  if (owners) owners->RemoveAll();
  if (level < 0) return KYR_E_FAIL;
  KyrListPtrKyrCellManifold seen;
  KyrListPtrKyrCell gathered;
  for (KyrCellManifold* manifold : manifolds) {
    // A manifold listed twice would bring its cells in twice; its whole boundary would then count
    // as inner and vanish from the result.
    if (!manifold || seen.Locate(manifold)) continue;
    seen.Append(manifold);
    manifold->GetCells(gathered);
  }
  if (gathered.Size() == 0) return KYR_E_FAIL;
  // -1 means that no cell has been read yet; the first cell sets the dimension the others must
  // match.
  int dimension = -1;
  for (KyrCell* cell : gathered) {
    if (!cell) return KYR_E_FAIL;
    const int own = DimensionOf(cell);
    if (dimension >= 0 && own != dimension) return KYR_E_FAIL;
    dimension = own;
  }
  // The level must lie below the dimension of the cells: faces accept 1 or 0, edges accept 0, and
  // vertices have no valid level.
  if (level >= dimension) return KYR_E_FAIL;
  // Vertices of faces are reached through edges and then stripped of duplicates, so no owner list
  // could stay parallel to them.
  if (dimension == 2 && level == 0 && owners) return KYR_E_FAIL;

  KyrListPtrKyrCell scratch;
  KyrListPtrKyrCell scratchOwners;
  for (KyrCell* cell : gathered) {
    KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    std::unique_ptr<KyrBoundaryIterator> boundary(impl ? impl->CreateBoundaryIterator() : nullptr);
    if (!boundary) continue;
    while (KyrCell* bounding = boundary->Next(nullptr, nullptr, nullptr)) {
      if (DimensionOf(bounding) != dimension - 1) continue;
      scratch.Append(bounding);
      // Both lists grow together: scratchOwners[i] is the input cell that scratch[i] bounds. The
      // filtering below must keep that pairing.
      scratchOwners.Append(cell);
    }
  }
  // Inside a set of several cells, a boundary cell met twice is an inner border of the set.
  if (gathered.Size() > 1) {
    KyrListPtrKyrCell kept;
    KyrListPtrKyrCell keptOwners;
    for (int i = 1; i <= scratch.Size(); ++i) {
      // For two faces with edges a, e and e, b, the count is 1 for a and b and 2 for e. Both
      // entries of e are dropped, and a and b stay with their owners. With a single input cell
      // this step is skipped, so an edge that the cell meets twice is kept.
      int count = 0;
      for (KyrCell* other : scratch) count += other == scratch[i];
      if (count > 1) continue;
      kept.Append(scratch[i]);
      keptOwners.Append(scratchOwners[i]);
    }
    scratch = kept;
    scratchOwners = keptOwners;
  }
  if (dimension == 2 && level == 0) {
    KyrListPtrKyrCell vertices;
    for (KyrCell* cell : scratch) {
      KyrEdge* edge = AsEdge(cell);
      if (!edge) continue;
      KyrVertex* start = nullptr;
      KyrVertex* end = nullptr;
      edge->GetVertices(&start, &end);
      vertices.Append(start);
      vertices.Append(end);
    }
    // Neighbouring border edges share a vertex, and a closed edge may give the same vertex at both
    // ends, so repeats are expected here.
    vertices.RemoveDuplicates();
    cells.Append(vertices);
    return KYR_S_OK;
  }
  cells.Append(scratch);
  if (owners) owners->Append(scratchOwners);
  return KYR_S_OK;
}

long KyrDRepNavigator::GetCommonBorderEdgesOrSharpness(
    KyrCellManifold* first, const KyrListPtrKyrCell& firstCells,
    const KyrListPtrKyrCell& firstOwners, KyrCellManifold* second,
    const KyrListPtrKyrCell& secondCells, const KyrListPtrKyrCell& secondOwners, short* sharpness,
    KyrListPtrKyrEdge* edges) {
  // Compares two boundaries already computed by GetBoundary, each with its parallel owner list.
  // The caller may ask for the sharpness across the shared edges, for the edges themselves, or for
  // both, but must ask for at least one. Outputs are reset before the checks, so bad input leaves
  // the sharpness undetermined and the edge list empty.
  if (sharpness) *sharpness = KyrTopSharpness::kUndetermined;
  if (edges) edges->RemoveAll();
  if (!sharpness && !edges) return KYR_E_FAIL;
  if (!first || !second) return KYR_E_FAIL;
  if (firstCells.Size() == 0 || firstCells.Size() != firstOwners.Size()) return KYR_E_FAIL;
  if (secondCells.Size() == 0 || secondCells.Size() != secondOwners.Size()) return KYR_E_FAIL;
  // The answer starts as smooth and one sharp shared edge turns it to sharp. Two boundaries with
  // nothing in common therefore come out smooth with KYR_S_OK.
  if (sharpness) *sharpness = KyrTopSharpness::kSmooth;
  for (int i = 1; i <= firstCells.Size(); ++i) {
    // When no edges are wanted, the first sharp edge settles the answer. `sharpness` can be
    // dereferenced because the check above refuses a call with both outputs null.
    if (!edges && *sharpness != KyrTopSharpness::kSmooth) break;
    // Locate gives a position counted from 1, or 0 when the cell is absent; the same position
    // picks the face on the second side from secondOwners.
    const int at = secondCells.Locate(firstCells[i]);
    if (!at) continue;
    KyrEdge* edge = AsEdge(firstCells[i]);
    if (sharpness) {
      KyrFace* owner1 = AsFace(firstOwners[i]);
      KyrFace* owner2 = AsFace(secondOwners[at]);
      KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
      if (!impl || !owner1 || !owner2) {
        *sharpness = KyrTopSharpness::kUndetermined;
        return KYR_E_FAIL;
      }
      KyrTopSharpness record;
      impl->GetGlobalSharpness(&topData_, owner1, owner2, record, nullptr, nullptr, 1, 0, nullptr,
                               kSharpnessTolerance);
      // One undetermined edge makes the whole comparison fail, even if the edges before it were
      // smooth. Edges already appended to the list stay there.
      if (record.sharpness == KyrTopSharpness::kUndetermined) {
        *sharpness = KyrTopSharpness::kUndetermined;
        return KYR_E_FAIL;
      }
      if (record.sharpness == KyrTopSharpness::kSharp) *sharpness = KyrTopSharpness::kSharp;
    }
    if (edges) edges->Append(edge);
  }
  return KYR_S_OK;
}

// ---- Mid point of a chain of edges.

long KyrDRepNavigator::ComputeMidPoint(const KyrListPtrKyrEdge& edges, KyrMathPoint& point) const {
  // Orders the edges into a chain and takes its middle by number of edges, not by length. An odd
  // chain gives the middle of its central edge, an even one the vertex between its two central
  // edges.
  const int count = edges.Size();
  KyrGeoFactory* factory = body_ ? body_->GetFactory() : nullptr;
  if (count == 0 || !factory) return KYR_E_FAIL;
  KyrPersistentUtilities utilities(factory, topData_.GetSoftwareConfiguration());
  KyrListPtrKyrEdge ordered;
  KyrRawCollint orientations;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  const bool chained = utilities.OrientListOfEdges(edges, ordered, orientations, &start, &end);
  if (!chained || !start || !end) {
    KyrOrxOutput::GetOut() << "KyrDRepNavigator::ComputeMidPoint: point instable" << "\n";
    // When the edges form no chain with two ends, the middle of the first ordered edge stands in
    // for the chain's middle, and the call still succeeds if that edge can be evaluated.
    if (ordered.Size() == 0) return KYR_E_FAIL;
    return MiddleOf(ordered[1], point);
  }
  // Positions count from 1: with 3 edges, 3 / 2 + 1 is 2, the central edge.
  if (count % 2 == 1) return MiddleOf(ordered[count / 2 + 1], point);
  // With 4 edges this takes edges 2 and 3, whose common vertex has two edges on either side.
  KyrEdge* left = ordered[count / 2];
  KyrEdge* right = ordered[count / 2 + 1];
  if (!left || !right) return KYR_E_FAIL;
  KyrVertex* leftEnds[2] = {nullptr, nullptr};
  KyrVertex* rightEnds[2] = {nullptr, nullptr};
  left->GetVertices(&leftEnds[0], &leftEnds[1]);
  right->GetVertices(&rightEnds[0], &rightEnds[1]);
  KyrVertex* common = nullptr;
  // The vertices are compared by pointer, so two edges that merely touch at the same place have no
  // common vertex and the call fails.
  for (KyrVertex* a : leftEnds)
    for (KyrVertex* b : rightEnds)
      if (a && a == b) common = a;
  if (!common) return KYR_E_FAIL;
  point = PointOf(common);
  return KYR_S_OK;
}

// ---- Faces and edges at a vertex.

long KyrDRepNavigator::GetBoundedFacesAndEdges(KyrVertex* vertex, KyrListPtrKyrFace& faces,
                                               KyrListPtrKyrEdge& edges, unsigned char sharpOnly) {
  // Walks the cells around the vertex within body_ and sorts them into faces and edges. The result
  // is KYR_S_OK, 1 for a vertex that is not inside the body, or KYR_E_FAIL, so callers must
  // compare with KYR_S_OK rather than look for KYR_E_FAIL alone.
  faces.RemoveAll();
  edges.RemoveAll();
  KyrVqVertex* impl = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!impl) return KYR_E_FAIL;
  if (!impl->IsInside(body_, nullptr, 0)) return 1;
  std::unique_ptr<KyrVertexIterator> radial(impl->CreateRadialIterator(body_, topData_));
  if (!radial) return KYR_E_FAIL;
  while (KyrCell* cell = radial->Next()) {
    if (KyrFace* face = AsFace(cell)) {
      faces.Append(face);
      continue;
    }
    KyrEdge* edge = AsEdge(cell);
    if (!edge) continue;
    if (sharpOnly) {
      // With sharpOnly, an edge bounding no face is left out, an edge bounding one face is kept
      // without a test, and an edge between two faces is kept when the faces meet sharply.
      KyrFace* bounded[2] = {nullptr, nullptr};
      KyrTopTools::GetBnddFacesOnShell(edge, nullptr, body_, bounded, 2);
      if (!bounded[0]) continue;
      if (bounded[1]) {
        KyrTopSharpness record;
        KyrOrxTopologyImpl::GetImplementVqEdge(edge)->GetGlobalSharpness(
            &topData_, bounded[0], bounded[1], record, nullptr, nullptr, 1, 0, nullptr,
            kSharpnessTolerance);
        if (record.sharpness != KyrTopSharpness::kSharp) continue;
      }
    }
    edges.Append(edge);
  }
  radial.reset();
  // Lists without repeats let callers treat the sizes as numbers of distinct cells.
  faces.RemoveDuplicates();
  edges.RemoveDuplicates();
  return KYR_S_OK;
}

// ---- Adjacent elements.

long KyrDRepNavigator::ComputeCellManifoldsAdjacentToCell() {
  // Handles an input cell instead of an input manifold: an edge leads to the manifolds of its
  // faces, a vertex to those of its faces and edges. An input face is refused.
  if (!liveBody_ || !cell_) return KYR_E_FAIL;
  if (KyrEdge* edge = AsEdge(cell_)) {
    KyrFace* faces[2] = {nullptr, nullptr};
    KyrTopTools::GetBnddFacesOnShell(edge, nullptr, body_, faces, 2);
    for (KyrFace* face : faces) {
      if (!face) continue;
      KyrCellManifold* manifold = liveBody_->GetCellManifoldFromCell(face);
      // A face without a manifold is a failure here, whereas the vertex case below passes over
      // cells that have none.
      if (!manifold) return KYR_E_FAIL;
      // Nothing filters repeats here: when both faces belong to one manifold, it is listed twice.
      manifolds_.Append(manifold);
    }
    return KYR_S_OK;
  }
  if (DimensionOf(cell_) == 0) {
    KyrListPtrKyrFace faces;
    KyrListPtrKyrEdge edges;
    if (GetBoundedFacesAndEdges(dynamic_cast<KyrVertex*>(cell_), faces, edges, 0) != KYR_S_OK)
      return KYR_E_FAIL;
    KyrListPtrKyrCell cells;
    for (KyrFace* face : faces) cells.Append(face);
    for (KyrEdge* edge : edges) cells.Append(edge);
    for (KyrCell* cell : cells) {
      KyrCellManifold* manifold = cell ? liveBody_->GetCellManifoldFromCell(cell) : nullptr;
      if (manifold && !manifolds_.Locate(manifold)) manifolds_.Append(manifold);
    }
    return KYR_S_OK;
  }
  return KYR_E_FAIL;
}

long KyrDRepNavigator::ComputeAdjacentElements(unsigned char smoothOnly, unsigned char commonEdges,
                                               unsigned char confusedOnly) {
  // Finds the neighbours of the input manifold, sets bones and joint fillets apart, filters by
  // smoothness, adds common edges and mid points, and lastly keeps the confused ones if asked. An
  // input cell takes precedence over an input manifold, and the three flags then have no effect.
  ClearOutputs();
  if (!liveBody_) return KYR_E_FAIL;
  if (cell_) return ComputeCellManifoldsAdjacentToCell();
  KyrCellManifold* input = cellManifold_;
  if (!input) return KYR_E_FAIL;
  const bool mode = ignoreBoneManifolds_ != 0;
  // Manifolds found beyond a bone get no common edge with the input computed for them, so this
  // combination of options is refused.
  if (mode && !smoothOnly && commonEdges) return KYR_E_FAIL;

  KyrListPtrKyrCellManifold one;
  one.Append(input);
  KyrListPtrKyrCellManifold neighbours;
  if (liveBody_->GetConnectedCellManifolds(one, neighbours, false, nullptr) != KYR_S_OK)
    return KYR_E_FAIL;

  // Bones and joints: kept aside (J) or, in the ignore mode, looked through (X).
  KyrListPtrKyrCellManifold aside;
  KyrListPtrKyrCellManifold through;
  // With neither option set, the loop is skipped and bones and joint fillets remain ordinary
  // neighbours.
  if (mode || smoothOnly) {
    for (int i = 1; i <= neighbours.Size(); ++i) {
      KyrCellManifold* neighbour = neighbours[i];
      KyrDeclarativeManifold* owner = neighbour ? neighbour->GetDeclarativeManifold() : nullptr;
      if (!owner) continue;
      KyrBoneManifold* bone = owner->GetAsBoneManifold();
      if (!bone) {
        if (owner->GetAsJointFillet()) {
          if (!mode) aside.Append(neighbour);
          // Entries are set to null instead of being removed so that the positions used by both
          // loops stay valid; RemoveNulls closes the gaps at the end.
          neighbours[i] = nullptr;
        }
        continue;
      }
      KyrListPtrKyrCellManifold supports[2];
      bone->GetContexts(supports);
      const bool onSide1 = supports[1].Locate(input) != 0;
      // A bone that has the input on neither side is not crossed from here and stays an ordinary
      // neighbour.
      if (!onSide1 && !supports[0].Locate(input)) continue;
      neighbours[i] = nullptr;
      if (!mode) {
        aside.Append(neighbour);
        continue;
      }
      if (smoothOnly) continue;
      KyrListPtrKyrCellManifold boneCells;
      boneCells.Append(neighbour);
      // One bone may own several neighbours. They are gathered so that the bone is crossed once,
      // and their entries are cleared so that the outer loop passes over them.
      for (int j = i + 1; j <= neighbours.Size(); ++j) {
        KyrCellManifold* later = neighbours[j];
        if (later && later->GetDeclarativeManifold() == owner) {
          boneCells.Append(later);
          neighbours[j] = nullptr;
        }
      }
      KyrListPtrKyrCellManifold beyond;
      if (liveBody_->GetConnectedCellManifolds(boneCells, beyond, false, nullptr) != KYR_S_OK)
        return KYR_E_FAIL;
      // The far side is the one that does not hold the input: an input in supports[1] keeps what
      // is reached in supports[0]. Other manifolds touching the bone are ignored.
      const KyrListPtrKyrCellManifold& other = onSide1 ? supports[0] : supports[1];
      for (KyrCellManifold* reached : beyond)
        if (other.Locate(reached)) through.Append(reached);
    }
    neighbours.RemoveNulls();
  }

  KyrListPtrKyrCellManifold result;
  if (!smoothOnly && !commonEdges) {
    neighbours.Append(through);
    neighbours.RemoveDuplicates();
    result = neighbours;
  } else {
    KyrListPtrKyrCell inputBoundary;
    KyrListPtrKyrCell inputOwners;
    if (GetBoundary(one, 1, inputBoundary, &inputOwners) != KYR_S_OK) return KYR_E_FAIL;
    KyrListPtrKyrEdge common;
    // When edges are wanted, the manifolds set aside must join the loop to get theirs, and so they
    // also face the smoothness test. Without edges they are added after the loop, untested.
    if (commonEdges) neighbours.Append(aside);
    for (KyrCellManifold* neighbour : neighbours) {
      KyrListPtrKyrCellManifold single;
      single.Append(neighbour);
      KyrListPtrKyrCell boundary;
      KyrListPtrKyrCell owners;
      if (GetBoundary(single, 1, boundary, &owners) != KYR_S_OK) return KYR_E_FAIL;
      short sharpness = KyrTopSharpness::kUndetermined;
      if (GetCommonBorderEdgesOrSharpness(input, inputBoundary, inputOwners, neighbour, boundary,
                                          owners, smoothOnly ? &sharpness : nullptr,
                                          commonEdges ? &common : nullptr) != KYR_S_OK)
        return KYR_E_FAIL;
      if (smoothOnly && sharpness != KyrTopSharpness::kSmooth) continue;
      result.Append(neighbour);
      if (commonEdges) {
        KyrMathPoint middle(0.0, 0.0, 0.0);
        // ComputeMidPoint fails on an empty list, so a kept neighbour that shares no border edge
        // with the input makes the whole query fail.
        if (ComputeMidPoint(common, middle) != KYR_S_OK) return KYR_E_FAIL;
        points_.Append(middle);
        edges_.Append(common);
      }
    }
    if (!commonEdges) result.Append(aside);
  }

  if (confusedOnly) {
    KyrSoftwareConfiguration* configuration = topData_.GetSoftwareConfiguration();
    std::unique_ptr<KyrFaceAnalyzer> analyser(
        KyrCreateFaceAnalyzer(configuration, input, liveBody_, 0));
    if (!analyser) return KYR_E_FAIL;
    // The walk runs backwards because a removal shifts the later positions: removing entry 2 of 3
    // moves entry 3, already examined, into place 2.
    for (int i = result.Size(); i >= 1; --i) {
      if (!result[i]) return KYR_E_FAIL;
      std::unique_ptr<KyrFaceAnalyzer> other(
          KyrCreateFaceAnalyzer(configuration, result[i], liveBody_, 0));
      if (!other || !analyser->IsConfused(other.get())) result.RemovePosition(i);
    }
  }
  // Filled last, so a failure earlier on this path adds nothing to manifolds_, though points_ and
  // edges_ may already have entries.
  manifolds_.Append(result);
  return KYR_S_OK;
}

// ---- Common border edges of the two inputs.

long KyrDRepNavigator::ComputeCommonBorderEdges() {
  // Keeps the edges found in the boundaries of both input manifolds. A null input ends in a
  // failure already at GetBoundary, which skips it and then finds no cells.
  KyrListPtrKyrCellManifold first;
  first.Append(cellManifold_);
  KyrListPtrKyrCellManifold second;
  second.Append(secondCellManifold_);
  KyrListPtrKyrCell boundary1;
  KyrListPtrKyrCell owners1;
  KyrListPtrKyrCell boundary2;
  KyrListPtrKyrCell owners2;
  if (GetBoundary(first, 1, boundary1, &owners1) != KYR_S_OK) return KYR_E_FAIL;
  if (GetBoundary(second, 1, boundary2, &owners2) != KYR_S_OK) return KYR_E_FAIL;
  // Emptied once both boundaries are known; a failure above leaves edges_ as it was.
  edges_.RemoveAll();
  if (!cellManifold_ || !secondCellManifold_) return KYR_E_FAIL;
  if (boundary1.Size() == 0 || boundary2.Size() == 0) return KYR_E_FAIL;
  if (boundary1.Size() != owners1.Size() || boundary2.Size() != owners2.Size()) return KYR_E_FAIL;
  // Edges match by identity, not by position in space. Two manifolds with no edge in common give
  // an empty list and KYR_S_OK.
  for (KyrCell* cell : boundary1)
    if (boundary2.Locate(cell)) edges_.Append(AsEdge(cell));
  return KYR_S_OK;
}
