// Edge packets: the chain of edges that continues an edge smoothly between the same cell
// manifolds, its extremities and one edge that stands for it.

#include <algorithm>
#include <cmath>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrDRepNavigator.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"

namespace {
// Used for both the steps of the walk and the closing test, through ContinuityAt, so the two judge
// smoothness in the same way.
constexpr double kSharpnessTolerance = 0.0087266463;

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrDRepNavigator", line));
}

bool IsEdge(const KyrCell* cell) {
  return cell && cell->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode);
}

// The cell manifolds of the faces of `edge`, each once.
KyrListPtrKyrCellManifold FaceManifoldsOf(KyrEdge* edge, KyrLiveBodyOrx* liveBody) {
  // The neighbour search takes a list, hence the list of one edge.
  KyrListPtrKyrCell one;
  one.Append(edge);
  KyrListPtrKyrCell faces;
  liveBody->QuickFindNeighbours(one, faces, 2);
  KyrListPtrKyrCellManifold manifolds;
  for (KyrCell* face : faces) manifolds.Append(liveBody->GetCellManifoldFromCell(face));
  // An edge inside one cell manifold has two faces that give the same manifold; it must count
  // once, because SameSet compares sizes.
  manifolds.RemoveDuplicates();
  return manifolds;
}

// Checking one direction is enough since the sizes are equal and the lists hold no duplicates. The
// order of the manifolds does not matter.
bool SameSet(const KyrListPtrKyrCellManifold& first, const KyrListPtrKyrCellManifold& second) {
  if (first.Size() != second.Size()) return false;
  for (KyrCellManifold* manifold : first)
    if (!second.Locate(manifold)) return false;
  return true;
}

// The continuity of `first` and `second` at `vertex` (0 when unknown).
short ContinuityAt(KyrVertex* vertex, KyrEdge* first, KyrEdge* second) {
  KyrVqVertex* impl = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  // An undetermined continuity is not smooth, so the walk stops at a vertex that has no
  // implementation.
  if (!impl) return KyrTopSharpness::kUndetermined;
  short continuity = KyrTopSharpness::kUndetermined;
  impl->EvalSharpness(first, second, continuity, nullptr, nullptr, nullptr, kSharpnessTolerance, 1);
  return continuity;
}

// A vertex without a point is placed at the origin, which gives ChooseRepresentative a key to
// compare in every case.
KyrMathPoint PointOf(KyrVertex* vertex) {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : KyrMathPoint(0.0, 0.0, 0.0);
}

// Compares two points coordinate by coordinate (x, then y, then z), each within the absolute
// tolerance plus the relative one times the larger magnitude: -1, 0 or 1.
int Compare(const KyrMathPoint& a, const KyrMathPoint& b, double absolute, double relative) {
  const double first[3] = {a.GetX(), a.GetY(), a.GetZ()};
  const double second[3] = {b.GetX(), b.GetY(), b.GetZ()};
  for (int i = 0; i < 3; ++i) {
    // With an absolute tolerance of 0.001 and a relative one of 0, (1.0000, 5, 0) and (1.0005, 3,
    // 0) tie on x, then 5 > 3.001 on y gives 1.
    const double tolerance =
        absolute + relative * std::max(std::fabs(first[i]), std::fabs(second[i]));
    if (first[i] < second[i] - tolerance) return -1;
    if (first[i] > second[i] + tolerance) return 1;
  }
  return 0;
}
}  // namespace

// ---- The walk.

void KyrDRepNavigator::GetNextPacketEdge(KyrEdge* edge, KyrVertex* vertex,
                                         KyrLiveBodyOrx* liveBody, KyrEdge*& next,
                                         KyrVertex*& far) const {
  // The outputs next and far are written only when an edge is found, so callers set both to null
  // before each call and read a null next as the end of the walk.
  if (!edge || !vertex || !liveBody) Invalid(__LINE__);
  const KyrListPtrKyrCellManifold around = FaceManifoldsOf(edge, liveBody);
  KyrListPtrKyrCell one;
  one.Append(edge);
  KyrListPtrKyrCell faces;
  liveBody->QuickFindNeighbours(one, faces, 2);
  KyrListPtrKyrCell candidates;
  KyrCellManifold* own = liveBody->GetCellManifoldFromCell(edge);
  // An edge with a single face takes its candidates from its own cell manifold when it has one;
  // other edges take them from their neighbours.
  if (faces.Size() == 1 && own)
    own->GetCells(candidates);
  else
    liveBody->QuickFindNeighbours(one, candidates, 0);
  for (KyrCell* candidate : candidates) {
    // The candidates can include other kinds of cells and the edge itself, which must not continue
    // itself.
    if (!IsEdge(candidate) || candidate == edge) continue;
    auto* other = dynamic_cast<KyrEdge*>(candidate);
    KyrVertex* ends[2] = {nullptr, nullptr};
    other->GetVertices(&ends[0], &ends[1]);
    if (ends[0] != vertex && ends[1] != vertex) continue;
    // An edge that leaves one of the cell manifolds, or touches another one, ends the packet even
    // if it is tangent.
    if (!SameSet(around, FaceManifoldsOf(other, liveBody))) continue;
    if (ContinuityAt(vertex, edge, other) != KyrTopSharpness::kSmooth) continue;
    next = other;
    // The end opposite to the shared vertex is where the walk goes on. For an edge closed on one
    // vertex, that is the same vertex again.
    far = ends[0] == vertex ? ends[1] : ends[0];
    return;
  }
}

// Walks from both ends of the edge and gathers the packet. The table is not emptied here, so
// callers pass a new one; start and end are the vertices where the two walks stopped.
long KyrDRepNavigator::GetConnexComponent(KyrEdge* edge, KyrEdgeHashTable& packet,
                                          KyrVertex*& start, KyrVertex*& end,
                                          unsigned char& closedSmooth) const {
  start = nullptr;
  end = nullptr;
  closedSmooth = 0;
  if (!edge || !liveBody_) Invalid(__LINE__);
  KyrLiveBodyOrx* live = GetLiveBodyOrx();
  KyrVertex* a = nullptr;
  KyrVertex* b = nullptr;
  edge->GetVertices(&a, &b);
  packet.Insert(edge);

  // Forward from a; a walk that comes back to the first edge closes the packet.
  bool closed = false;
  KyrEdge* current = edge;
  KyrVertex* vertex = a;
  KyrEdge* lastForward = edge;
  for (;;) {
    KyrEdge* next = nullptr;
    KyrVertex* far = nullptr;
    GetNextPacketEdge(current, vertex, live, next, far);
    if (!next) break;
    // Has to come before the lookup in the table: the first edge is already there, and the closed
    // packet would otherwise be taken for a plain stop.
    if (next == edge) {
      closed = true;
      break;
    }
    // Meeting an edge already gathered ends the walk, which would otherwise turn around the same
    // edges for ever.
    if (packet.Locate(next)) break;
    packet.Insert(next);
    vertex = far;
    current = next;
    lastForward = next;
  }
  // On a closed ring the last vertex reached is b. For edges ab, ac and cb starting from ab, the
  // walk goes a, c, b and meets ab again, so start and end are both b.
  start = vertex;
  end = b;
  KyrEdge* lastBackward = edge;
  // A closed ring has been gathered completely, so the walk from b is needed only for an open one.
  if (!closed) {
    current = edge;
    vertex = b;
    for (;;) {
      KyrEdge* next = nullptr;
      KyrVertex* far = nullptr;
      GetNextPacketEdge(current, vertex, live, next, far);
      if (!next || next == edge || packet.Locate(next)) break;
      packet.Insert(next);
      vertex = far;
      current = next;
      lastBackward = next;
    }
    end = vertex;
  }
  // Equal ends are not enough: a chain can come back to its first vertex with a corner there. Only
  // a smooth junction between the two last edges sets the flag.
  if (start && start == end &&
      ContinuityAt(start, lastForward, lastBackward) == KyrTopSharpness::kSmooth)
    closedSmooth = 1;
  return KYR_S_OK;
}

long KyrDRepNavigator::ChooseRepresentative(const KyrEdgeHashTable& packet,
                                            KyrEdge*& representative) const {
  representative = nullptr;
  KyrGeoFactory* factory = body_ ? body_->GetFactory() : nullptr;
  // The resolution comes from the body's factory when there is one, while the relative tolerance
  // is the default one in both cases.
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  const double absolute = tolerance.GetResolution();
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // Each edge is keyed by its lower end point, then its upper one; the edge of the lowest key
  // stands for the packet, whatever edge or order the question starts from.
  KyrMathPoint bestLow;
  KyrMathPoint bestHigh;
  for (int i = 0; i < packet.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(packet.Get(i));
    if (!edge) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    KyrMathPoint low = PointOf(ends[0]);
    KyrMathPoint high = PointOf(ends[1]);
    // Ordering the two ends makes the key independent of the direction of the edge.
    if (Compare(high, low, absolute, relative) < 0) std::swap(low, high);
    if (representative) {
      const int byLow = Compare(low, bestLow, absolute, relative);
      // The upper ends decide between equal lower ones: (0,0,0)-(2,0,0) replaces (0,0,0)-(5,0,0).
      // On a full tie the edge already held stays.
      if (byLow > 0 || (byLow == 0 && Compare(high, bestHigh, absolute, relative) >= 0)) continue;
    }
    representative = edge;
    bestLow = low;
    bestHigh = high;
  }
  return KYR_S_OK;
}

// ---- Queries.

long KyrDRepNavigator::GetPacket(KyrEdge* edge, KyrListPtrKyrCell& packet) {
  packet.RemoveAll();
  KyrEdgeHashTable table;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  unsigned char closedSmooth = 0;
  const long status = GetConnexComponent(edge, table, start, end, closedSmooth);
  // The table is read from index 0, and the starting edge is part of the result.
  for (int i = 0; i < table.Size(); ++i) packet.Append(table.Get(i));
  return status;
}

long KyrDRepNavigator::GetPacketExtremities(KyrEdge* edge, KyrVertex*& start, KyrVertex*& end) {
  KyrEdgeHashTable table;
  unsigned char closedSmooth = 0;
  long status = GetConnexComponent(edge, table, start, end, closedSmooth);
  // A smooth ring has no natural end, and the walk's own would depend on the starting edge. The
  // first vertex of the representative is returned as both extremities instead.
  if (status == KYR_S_OK && closedSmooth) {
    KyrEdge* representative = nullptr;
    status = ChooseRepresentative(table, representative);
    KyrVertex* first = nullptr;
    if (representative) representative->GetVertices(&first, nullptr);
    start = first;
    end = first;
  }
  return status;
}

long KyrDRepNavigator::GetRepresentative(KyrEdge* edge, KyrEdge*& representative) {
  KyrEdgeHashTable table;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  unsigned char closedSmooth = 0;
  const long status = GetConnexComponent(edge, table, start, end, closedSmooth);
  // The choice is made only on a complete packet.
  if (status != KYR_S_OK) return status;
  return ChooseRepresentative(table, representative);
}

long KyrDRepNavigator::GetRepresentative(const KyrListPtrKyrCell& cells, KyrEdge*& representative) {
  representative = nullptr;
  if (cells.Size() == 0) return KYR_E_FAIL;
  // The list is indexed from 1, so this is its first cell.
  if (!IsEdge(cells[1])) return KYR_E_FAIL;
  auto* first = dynamic_cast<KyrEdge*>(cells[1]);
  // A single edge represents itself, without checking whether its packet is longer.
  if (cells.Size() == 1) {
    representative = first;
    return KYR_S_OK;
  }
  KyrEdgeHashTable table;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  unsigned char closedSmooth = 0;
  const long status = GetConnexComponent(first, table, start, end, closedSmooth);
  // Several cells must make up the packet of the first one: 2 edges out of a packet of 3 are
  // refused with a null representative.
  if (cells.Size() != table.Size()) return KYR_E_FAIL;
  for (KyrCell* cell : cells)
    if (!cell || !table.Locate(cell)) return KYR_E_FAIL;
  if (status != KYR_S_OK) return status;
  return ChooseRepresentative(table, representative);
}
