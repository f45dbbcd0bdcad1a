// The edges group of a wire projection: the confused edges that carry one piece of the
// projection along the tested edges, its range and direction, and its projected points.

#include "KyrSubdEdgesGroup.h"

#include <cstring>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestedEdges.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// Multiplies two signs; an unset operand makes the product unset, so nested calls carry the marker
// through instead of using it as a number.
int Times(int a, int b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return a * b;
}

// The orientation of the confused edge's container in its edge domain: the wire sense.
int WireSense(KyrSubdConfusedEdge* edge) {
  KyrSubdOccurence* holder = edge->HasContainer();
  KyrSubdEdge* container = IsLive(holder) ? holder->CastToEdge() : nullptr;
  if (!container) KyrSubdBlockThrowInternalError();
  return container->GetOriVsEdgeDomain();
}

// The limit vertex at which the confused edge enters the projected wire (leading) or leaves it.
KyrSubdVertex* LimitVertex(KyrSubdConfusedEdge* edge, bool leading) {
  const bool forward = WireSense(edge) == KyrSubdBooleanTrue;
  return (forward == leading) ? static_cast<KyrSubdVertex*>(edge->GetStart())
                              : static_cast<KyrSubdVertex*>(edge->GetEnd());
}

// The intersection vertex that a limit vertex of `edge` bounds.
KyrSubdIntersectionVertex* LimitOf(KyrSubdConfusedEdge* edge, KyrSubdVertex* vertex) {
  // Side 1 asks for the limit at the start of the edge and -1 for the one at its end.
  KyrSubdIntersectionVertex* limit =
      edge->GetExtremityLimit(vertex == static_cast<KyrSubdVertex*>(edge->GetStart()) ? 1 : -1);
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  return limit;
}

// `line` only goes into the error raised when the vertex cannot give its point.
KyrMathPoint PointOf(KyrSubdVertex* vertex, int line) {
  KyrMathPoint point;
  if (KyrError* error = vertex->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, "KyrSubdEdgesGroup", line);
  return point;
}

// gL·o·p of a group edge: its wire sense, its projection's entry in the tested edges and its
// relative orientation.
int SenseAlongWire(KyrSubdTestedEdges* tested, KyrSubdConfusedEdge* edge) {
  KyrSubdIntersectionEdge* result = edge->GetProjectionResultEdge();
  if (!IsLive(result)) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean entry = KyrSubdBooleanUnset;
  // Only `entry` is wanted here; the index that FindEdge answers is dropped.
  tested->FindEdge(result, entry);
  return Times(Times(WireSense(edge), entry), edge->GetThisVsProjection());
}

}  // namespace

KyrSubdEdgesGroup::KyrSubdEdgesGroup(KyrSubdTestedEdges* tested) : tested_(tested) {}

// Frees the array only; the confused edges and the tested edges are not deleted by the group.
KyrSubdEdgesGroup::~KyrSubdEdgesGroup() { delete[] edges_; }

// Tells which end of the range grows: `last_` when both signs are set and equal, `first_`
// otherwise. An unset sign counts as not forward.
bool KyrSubdEdgesGroup::IsForward() const {
  return direction_ != KyrSubdBooleanUnset && orientation_ != KyrSubdBooleanUnset &&
         direction_ * orientation_ == 1;
}

// Answers 1 when the edge joins the group, 0 when it projects onto a vertex and -1 when it cannot
// continue the group. `orientation` is read and may also be reversed for the caller, so its value
// after a -1 matters.
int KyrSubdEdgesGroup::AddEdge(KyrSubdConfusedEdge* edge, int& orientation) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!IsLive(edge) || !parameters || !parameters->_SoftwareConfiguration)
    KyrSubdBlockThrowInternalError();
  const int level =
      parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_SmartProject_AllerRetour");
  KyrSubdConfusedEdge* previous = count_ ? edges_[count_ - 1] : nullptr;
  KyrSubdIntersectionEdge* previousResult = nullptr;
  if (count_) {
    if (!IsLive(previous)) KyrSubdBlockThrowInternalError();
    previousResult = previous->GetProjectionResultEdge();
    if (!IsLive(previousResult)) KyrSubdBlockThrowInternalError();
  }
  KyrSubdIntersectionEdge* result = edge->GetProjectionResultEdge();
  if (!IsLive(result)) {
    if (IsLive(edge->GetProjectionResultVertex())) return 0;
    KyrSubdBlockThrowInternalError();
  }
  // Two successive edges projected onto the same class would cover the same piece twice; the group
  // and `orientation` stay unchanged.
  if (count_ && result->GetClass() == previousResult->GetClass()) return -1;
  if (count_ && level >= KyrOrxVersionLevel_SmartProject_AllerRetour &&
      edge->HasContainer() == previous->HasContainer()) {
    auto sameClass = [](KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
      return a && b && a->GetClass() && a->GetClass() == b->GetClass();
    };
    // Two successive pieces of one container that share their start class, or their end class,
    // turn back at that vertex. The sign is reversed for the caller and the edge stays out; an
    // unset orientation is left as it is.
    if (sameClass(edge->GetExtremityLimit(1), previous->GetExtremityLimit(1)) ||
        sameClass(edge->GetExtremityLimit(-1), previous->GetExtremityLimit(-1))) {
      if (orientation == 1 || orientation == -1) orientation = -orientation;
      return -1;
    }
  }
  if (count_ == capacity_) {
    // Capacity grows as 0, 2, 6, 14, so adding edges one by one seldom copies the array.
    const int room = 2 * count_ + 2;
    auto** grown = new KyrSubdConfusedEdge*[room]();
    if (count_) std::memcpy(grown, edges_, sizeof(*edges_) * count_);
    delete[] edges_;
    edges_ = grown;
    capacity_ = room;
  }
  edges_[count_++] = edge;
  if (!tested_) KyrSubdBlockThrowInternalError();
  const int n = tested_->GetNbEdges();
  const bool closed = tested_->IsClosed() == 1;
  if (count_ == 1) {
    KyrVqCell* cell = result->GetClass();
    KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    const int wire = WireSense(edge);
    KyrSubdBoolean entry = KyrSubdBooleanUnset;
    const int index = tested_->FindEdge(result, entry);
    int g = model->GetGeometryOrientation();
    if (g != 1 && g != -1 && g != 0) g = KyrSubdBooleanUnset;
    const int product =
        Times(Times(Times(g, entry), result->GetOriVsClass()), edge->GetThisVsProjection());
    // Compares the sense of the projection with the wire sense. With g = 1, entry = -1 and the
    // other two signs 1, the product is -1; against a wire sense of 1 the direction is -1.
    direction_ = product == wire ? 1 : -1;
    // The range is kept in point indices: tested edge `index` runs from point `index` to point
    // `index + 1`.
    first_ = index;
    last_ = index + 1;
    state_ = -1;
    orientation_ = orientation;
  } else {
    // One group has one orientation, and each further edge extends the range by one point. From
    // [2, 3], a forward group becomes [2, 4] and a backward one [1, 3].
    if (orientation != orientation_) KyrSubdBlockThrowInternalError();
    if (direction_ != KyrSubdBooleanUnset && orientation != KyrSubdBooleanUnset &&
        direction_ * orientation == 1)
      ++last_;
    else
      --first_;
  }
  // A closed chain of n edges has n points, so point n is point 0. An open chain has n + 1 points:
  // with n = 4, a last point of 4 is valid and 5 is an error.
  if (last_ >= n) {
    if (closed)
      last_ = 0;
    else if (last_ > n)
      KyrSubdBlockThrowInternalError();
  }
  if (first_ < 0) {
    if (!closed) KyrSubdBlockThrowInternalError();
    first_ = n - 1;
  }
  // Equal limits mean a full turn of a closed chain. With n = 3 and a first edge at index 1,
  // `last_` goes 2, 0, 1 and meets `first_` at the third edge.
  if (last_ == first_) {
    if (!closed) KyrSubdBlockThrowInternalError();
    state_ = 1;
  }
  return 1;
}

KyrSubdConfusedEdge* KyrSubdEdgesGroup::GetEdge(int index) const {
  if (index < 0 || index >= count_) KyrSubdBlockThrowInternalError();
  return edges_[index];
}

// On a closed chain the range may pass point 0, so `first` can be greater than `last`.
void KyrSubdEdgesGroup::GetLimits(int* first, int* last) const {
  if (!first || !last) KyrSubdBlockThrowInternalError();
  *first = first_;
  *last = last_;
}

double KyrSubdEdgesGroup::GetMaxDistance() const {
  double largest = 0.0;
  for (int i = 0; i < count_; ++i)
    if (edges_[i] && edges_[i]->GetDistance() > largest) largest = edges_[i]->GetDistance();
  return largest;
}

int KyrSubdEdgesGroup::GetCount() const { return tested_ ? tested_->GetNbEdges() : 0; }

// Answers 2 when there are no tested edges, which callers can tell from the chain's own 0 or 1.
int KyrSubdEdgesGroup::IsChainClosed() const { return tested_ ? tested_->IsClosed() : 2; }

// Finds the projected point for tested point `i`, or, with `ratio`, a point within tested edge
// `i`. When several candidates exist, the one furthest along the tested direction wins. Answers -1
// when `i` lies outside the range.
int KyrSubdEdgesGroup::GetExtremePoint(int i, KyrMathPoint& point, const double* ratio) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !tested_) KyrSubdBlockThrowInternalError();
  const double tolerance = factory->GetResolution();
  const int n = tested_->GetNbEdges();
  const bool closed = tested_->IsClosed() == 1;
  if (state_ != 1) {
    // The second form covers a range that passes point 0: with limits 3 and 1 on five points, 3,
    // 4, 0 and 1 are inside and 2 is not. A full turn skips the test.
    const bool inside =
        (first_ <= i && i <= last_) || (closed && first_ >= last_ && (i >= first_ || i <= last_));
    if (!inside) return -1;
  }
  const bool forward = IsForward();
  // Counts the steps from the point where the group begins. Forward, with n = 5, `first_` = 3 and
  // i = 0, k is -3 + 5 = 2: edges_[1] ends there and edges_[2] begins there.
  int k = forward ? i - first_ : last_ - i;
  if (k < 0) k += n;
  if (k > count_) return 1;
  KyrMathPoint origin;
  KyrMathVector axis;
  bool sampled = false;
  // Measures a point along the tested direction at `i`; origin and axis are read once, at the
  // first comparison.
  auto along = [&](const KyrMathPoint& p) {
    if (!sampled) {
      tested_->GetPoint(i, origin);
      tested_->GetDirection(i, axis);
      sampled = true;
    }
    return (p - origin).Dot(axis);
  };
  bool found = false;
  auto offer = [&](const KyrMathPoint& candidate) {
    if (!found) {
      point = candidate;
      found = true;
      return;
    }
    // A new candidate must differ from the kept one by more than the tolerance, ahead or behind; a
    // closer one is ambiguous and raises the internal error.
    const double c = along(candidate), q = along(point);
    if (c > q + tolerance)
      point = candidate;
    else if (!(q - tolerance > c))
      KyrSubdBlockThrowInternalError();
  };
  // A group that goes round a closed chain more than once meets the same point again every n
  // edges. With n = 4, k = 1 and six edges, positions 1 and 5 are examined and 9 ends the loop.
  for (int m = 0;; ++m) {
    if (!ratio) {
      const int km = k + m * n;
      if (m > 0 && (state_ != 1 || km > count_)) break;
      KyrSubdVertex* trailing = nullptr;
      KyrSubdVertex* leading = nullptr;
      KyrSubdConfusedEdge* before = nullptr;
      KyrSubdConfusedEdge* after = nullptr;
      if (km >= 1) {
        before = edges_[km - 1];
        if (!IsLive(before)) KyrSubdBlockThrowInternalError();
        trailing = LimitVertex(before, false);
      }
      if (km < count_) {
        after = edges_[km];
        if (!IsLive(after)) KyrSubdBlockThrowInternalError();
        leading = LimitVertex(after, true);
      }
      // Different classes mean that the projection has a gap between the two edges, so both points
      // are compared; the leading one is kept unless the trailing one is further by more than the
      // tolerance. With one class, either point would do and the trailing one is taken.
      if (trailing && leading &&
          LimitOf(before, trailing)->GetClass() != LimitOf(after, leading)->GetClass()) {
        const KyrMathPoint p1 = PointOf(trailing, 431);
        const KyrMathPoint p2 = PointOf(leading, 431);
        offer(along(p1) > along(p2) + tolerance ? p1 : p2);
      } else if (trailing || leading) {
        offer(PointOf(trailing ? trailing : leading, 465));
      } else {
        throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdEdgesGroup", 465);
      }
    } else {
      // Finds the group edge lying over tested edge `i`. Backward with range [1, 4], i = 3 gives
      // 0, the edge added first, which covers points 3 to 4.
      int e0 = forward ? i - first_ : last_ - i - 1;
      if (e0 < 0) e0 += n;
      const int em = e0 + m * n;
      if (m == 0 && em >= count_) KyrSubdBlockThrowInternalError();
      if (m > 0 && (state_ != 1 || em >= count_)) break;
      KyrSubdConfusedEdge* edge = edges_[em];
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
      KyrMathPoint candidate;
      tested_->GetEquivalentPoint(i, edge, ratio, candidate);
      offer(candidate);
    }
  }
  return 1;
}

// Gives the vertices where the group begins and ends, and whether it runs with (1) or against (-1)
// the order of the edge domain.
void KyrSubdEdgesGroup::GetEnds(KyrSubdVertex*& start, KyrSubdVertex*& end, int& order) const {
  start = end = nullptr;
  order = 0;
  if (count_ < 1) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* lastEdge = edges_[count_ - 1];
  if (!IsLive(lastEdge)) KyrSubdBlockThrowInternalError();
  auto* lastContainer = dynamic_cast<KyrSubdBoundingEdge*>(lastEdge->HasContainer());
  if (!IsLive(lastContainer)) KyrSubdBlockThrowInternalError();
  auto* domain = dynamic_cast<KyrVqEdgeDomain*>(lastContainer->GetHighestDomain());
  if (!domain || !tested_) KyrSubdBlockThrowInternalError();
  const int qL = SenseAlongWire(tested_, lastEdge);
  if (qL == 1)
    end = lastEdge->GetEnd();
  else if (qL == -1)
    end = lastEdge->GetStart();
  else
    KyrSubdBlockThrowInternalError();
  const int posL = domain->GetPosition(lastContainer);
  KyrSubdConfusedEdge* firstEdge = edges_[0];
  if (!IsLive(firstEdge)) KyrSubdBlockThrowInternalError();
  auto* firstContainer = dynamic_cast<KyrSubdBoundingEdge*>(firstEdge->HasContainer());
  if (!IsLive(firstContainer)) KyrSubdBlockThrowInternalError();
  // Both positions are asked of the last edge's domain, so that they can be compared.
  const int posF = domain->GetPosition(firstContainer);
  const int qF = SenseAlongWire(tested_, firstEdge);
  if (qF == 1)
    start = firstEdge->GetStart();
  else if (qF == -1)
    start = firstEdge->GetEnd();
  else
    KyrSubdBlockThrowInternalError();
  if (posF < posL) {
    order = 1;
  } else if (posF > posL) {
    order = -1;
  } else {
    // Within one container positions cannot decide, so the parameters of both ends on one curve
    // do. With sense -1, ts = 2 and te = 5, the sign 1 is reversed and `order` is -1; equal
    // parameters give 0.
    if (qF != qL || !start || !end) KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* ps = start->RetrievePOEC();
    KyrPointOnEdgeCurve* pe = end->RetrievePOEC();
    KyrCrvParam ts, te;
    KyrCurve* curve = ps ? ps->GetEdgeCurve() : nullptr;
    if (!curve || !pe || !ps->GetParam(curve, ts) || !pe->GetParam(curve, te))
      KyrSubdBlockThrowInternalError();
    const int sign = ts < te ? 1 : (te < ts ? -1 : 0);
    order = qF == 1 ? sign : -sign;
  }
}

// Puts the edges of `other` in front of this group's and joins the two ranges; `other` keeps its
// own array and is not changed.
void KyrSubdEdgesGroup::Prepend(KyrSubdEdgesGroup* other) {
  if (!other || !tested_) KyrSubdBlockThrowInternalError();
  const int total = count_ + other->count_;
  if (total > capacity_) {
    auto** grown = new KyrSubdConfusedEdge*[total]();
    if (count_) std::memcpy(grown, edges_, sizeof(*edges_) * count_);
    delete[] edges_;
    edges_ = grown;
    capacity_ = total;
  }
  // The old and new places can overlap, hence memmove; this must precede the copy of the other
  // edges into the front.
  if (count_) std::memmove(edges_ + other->count_, edges_, sizeof(*edges_) * count_);
  for (int j = 0; j < other->count_; ++j) edges_[j] = other->edges_[j];
  count_ = total;
  const bool forward = IsForward();
  if (tested_->IsClosed() != 0) {
    const int n = tested_->GetNbEdges();
    if (other->state_ == 1) {
      state_ = 1;
    } else if (other->state_ == -1 && state_ != 1 && n > 0) {
      if (forward) {
        // Walks this group's points in search of the point where `other` begins; meeting it means
        // that the two ranges together go all round. With n = 5, this range 3 to 1 and `other`
        // beginning at 0, the walk 3, 4, 0 finds it.
        for (int j = first_; j % n != last_ % n; j = (j + 1) % n)
          if (j == other->first_) {
            state_ = 1;
            break;
          }
      } else {
        // The backward case mirrors this, going down from `last_` to find the last point of
        // `other`.
        for (int j = last_; j % n != first_ % n; j = j == 0 ? n - 1 : j - 1)
          if (j == other->last_) {
            state_ = 1;
            break;
          }
      }
    }
  }
  // The limit moves only after the walk above, which would otherwise start on the very point it
  // looks for and report a full turn at once.
  if (forward)
    first_ = other->first_;
  else
    last_ = other->last_;
}
