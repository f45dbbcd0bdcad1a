// The model check-up of a confused loop: what the loop must hold for the confused face's steps
// to walk it, checked without raising so that every fault of a broken loop is recorded.

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqReport.h"
#include "KyrVq_CHECKUP.h"

namespace {

// One error record on `loop`, with the place of the limit edge concerned when there is one.
void Record(KyrVq_CHECKUP& checkup, KyrSubdConfusedLoop* loop, const char* name, int place,
            int& count) {
  std::vector<std::string> values;
  if (place > 0) values.push_back(std::to_string(place));
  checkup.AddReport(new KyrVqReport(name, {loop}, std::move(values), 1));
  checkup.AddRepressiveError();
  ++count;
}

bool IsSide(KyrSubdBoolean b) { return b == KyrSubdBooleanTrue || b == KyrSubdBooleanFalse; }

// The model vertex where `limit` starts (`atEnd` false) or ends in the direction of the loop;
// null when the orientation is undetermined or the vertex is missing, dead or without model
// vertex.
KyrVqCell* EndClass(KyrSubdConfusionLimitEdge* limit, bool atEnd) {
  const KyrSubdBoolean along = limit->GetOriVsEdgeDomain();
  if (!IsSide(along)) return nullptr;
  KyrSubdBoundingVertex* vertex =
      (along == KyrSubdBooleanTrue) == atEnd ? limit->GetEnd() : limit->GetStart();
  if (!KyrSubdOccurence::IsLive(vertex)) return nullptr;
  return vertex->RetrieveClass();
}

// Whether `container` holds `limit` at one of its four corners.
bool HoldsAtCorner(KyrSubdIntersectionEdge* container, KyrSubdConfusionLimitEdge* limit) {
  for (int corner = 0; corner < 4; ++corner)
    if (container->GetConfusionLimit(corner) == limit) return true;
  return false;
}

// 1 when `limit` runs along its container edge (their orientations against their model edges
// agree), -1 when it runs against it, 0 when either orientation is undetermined.
int Along(KyrSubdConfusionLimitEdge* limit, KyrSubdIntersectionEdge* container) {
  const KyrSubdBoolean a = limit->GetOriVsClass();
  const KyrSubdBoolean b = container->GetOriVsClass();
  if (!IsSide(a) || !IsSide(b)) return 0;
  return a == b ? 1 : -1;
}

// Whether `limit` stands between the model vertices of its container edge's ends, in the order
// `along` gives; a vertex missing or without model vertex does not.
bool RunsAlong(KyrSubdConfusionLimitEdge* limit, KyrSubdIntersectionEdge* container, int along) {
  KyrSubdBoundingVertex* ends[2] = {container->GetStart(), container->GetEnd()};
  if (along == -1) std::swap(ends[0], ends[1]);
  KyrSubdBoundingVertex* own[2] = {limit->GetStart(), limit->GetEnd()};
  for (int k = 0; k < 2; ++k) {
    if (!KyrSubdOccurence::IsLive(own[k]) || !KyrSubdOccurence::IsLive(ends[k])) return false;
    KyrVqCell* model = own[k]->RetrieveClass();
    if (!model || model != ends[k]->RetrieveClass()) return false;
  }
  return true;
}

}  // namespace

// The walk follows the chain from the first edge as every step of the loop does; it keeps the
// edges met so that a chain that loops back short of the first edge ends the check instead of
// the walk.
int KyrSubdConfusedLoop::CheckUp(KyrVq_CHECKUP& checkup) {
  int count = 0;
  if (IsHermetic() == KyrSubdBooleanTrue)
    Record(checkup, this, "ConfusedLoop.Hermetised", 0, count);
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!first) {
    Record(checkup, this, "ConfusedLoop.Empty", 0, count);
    return count;
  }

  std::vector<KyrSubdConfusionLimitEdge*> limits;
  std::unordered_set<KyrSubdBoundingEdge*> met;
  bool closed = false;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    const int place = static_cast<int>(limits.size()) + 1;
    KyrSubdOccurence* occurrence = edge;
    KyrSubdConfusionLimitEdge* limit =
        KyrSubdOccurence::IsLive(occurrence) ? edge->CastToCLE() : nullptr;
    if (!limit) {
      Record(checkup, this, "ConfusedLoop.NotALimit", place, count);
      return count;
    }
    met.insert(edge);
    limits.push_back(limit);
    if (limit->RetrieveEdgeDomain() != this)
      Record(checkup, this, "ConfusedLoop.ForeignEdge", place, count);
    KyrSubdIntersectionEdge* container = limit->GetLimit();
    KyrSubdOccurence* held = container;
    bool sides = IsSide(limit->GetOriVsEdgeDomain());
    if (!KyrSubdOccurence::IsLive(held)) {
      Record(checkup, this, "ConfusedLoop.NoContainer", place, count);
    } else if (!HoldsAtCorner(container, limit)) {
      Record(checkup, this, "ConfusedLoop.NotHeldByContainer", place, count);
    } else {
      const int along = Along(limit, container);
      if (along == 0)
        sides = false;
      else if (!RunsAlong(limit, container, along))
        Record(checkup, this, "ConfusedLoop.OffItsContainer", place, count);
    }
    if (!sides) Record(checkup, this, "ConfusedLoop.BadOrientation", place, count);
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) {
      closed = true;
      break;
    }
    if (edge && met.count(edge)) break;
  }
  if (!closed) {
    Record(checkup, this, "ConfusedLoop.Open", 0, count);
    return count;
  }

  // Each limit ends on the model vertex where the next one starts, the last one where the
  // first one starts.
  const int size = static_cast<int>(limits.size());
  for (int i = 0; i < size; ++i) {
    KyrSubdConfusionLimitEdge* next = limits[(i + 1) % size];
    // An undetermined orientation is recorded already and tells no direction to compare by.
    if (!IsSide(limits[i]->GetOriVsEdgeDomain()) || !IsSide(next->GetOriVsEdgeDomain())) continue;
    KyrVqCell* end = EndClass(limits[i], true);
    KyrVqCell* start = EndClass(next, false);
    if (!end || !start || end != start)
      Record(checkup, this, "ConfusedLoop.DisjointVertices", i + 1, count);
  }
  return count;
}
