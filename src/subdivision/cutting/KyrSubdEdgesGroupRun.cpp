// Runs of edges groups of a wire projection: the groups strung in the order in which they come
// along the tested edges, their projected points and the comparison of two runs.

#include "KyrSubdEdgesGroupRun.h"

#include <algorithm>
#include <cstring>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgesGroup.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestedEdges.h"
#include "KyrSubdVertex.h"

namespace {

// Needs an open session with a software configuration; without one it is an internal error, not a
// default level.
int LevelOf(const char* name) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  return parameters->_SoftwareConfiguration->GetOrxLevel(name);
}

int RoundLevel() { return LevelOf("Orx_Versionning_SmartProject_AllerRetour"); }

// The product of two signs; 2 for either is the internal error.
int SignProduct(int a, int b) {
  // Callers test the product against 1 and take everything else as -1, so an unset 2 let through
  // would pass for an opposite sign.
  if (a == 2 || b == 2) KyrSubdBlockThrowInternalError();
  return a * b;
}

void LimitsOf(KyrSubdEdgesGroup* group, int& first, int& last) { group->GetLimits(&first, &last); }

// The parameter of `vertex` on `curve`, false when it has none there.
bool ParamOn(KyrSubdVertex* vertex, KyrCurve*& curve, KyrCrvParam& param) {
  // `curve` goes in and out: when null it takes the curve of this point, and later calls with the
  // same variable measure their points on that curve, which makes the parameters comparable.
  KyrPointOnEdgeCurve* point = vertex ? vertex->RetrievePOEC() : nullptr;
  if (!point) return false;
  if (!curve) curve = point->GetEdgeCurve();
  return curve && point->GetParam(curve, param);
}

}  // namespace

KyrSubdEdgesGroupRun::KyrSubdEdgesGroupRun() = default;

KyrSubdEdgesGroupRun::~KyrSubdEdgesGroupRun() {
  // The run owns its cached points and the two arrays, but not the groups, which are left alone.
  for (int i = 0; i < cacheSize_; ++i) delete points_[i];
  delete[] points_;
  delete[] groups_;
}

void KyrSubdEdgesGroupRun::Append(KyrSubdEdgesGroup* group) {
  if (count_ == capacity_) {
    // A full array of 2 grows to 6 and one of 6 to 14; the added 2 lets it grow from empty.
    const int room = 2 * count_ + 2;
    auto** grown = new KyrSubdEdgesGroup*[room]();
    if (count_) std::memcpy(grown, groups_, sizeof(*groups_) * count_);
    delete[] groups_;
    groups_ = grown;
    capacity_ = room;
  }
  groups_[count_++] = group;
}

int KyrSubdEdgesGroupRun::SignOf(KyrSubdEdgesGroup* group) const {
  return SignProduct(direction_, group->GetOrientation());
}

// Returns 1 when the group is taken into the run and -1 when it is refused, in which case the run
// is unchanged. `extension` becomes 1 when the group carries the covered range further; the first
// group of a run leaves it at -1.
int KyrSubdEdgesGroupRun::AppendGroup(KyrSubdEdgesGroup* group, int* extension) {
  if (!group || !extension) KyrSubdBlockThrowInternalError();
  const int n = group->GetCount();
  const int d = group->GetDirection();
  int s = 0, e = 0;
  LimitsOf(group, s, e);
  *extension = -1;
  // A group running against the run is taken only if it turns back inside the range already
  // covered. It is then stored without moving the limits, since the range update below is for
  // groups of the run's own direction.
  if (count_ > 0 && d != direction_) {
    if (group->GetState() == 1) return -1;
    const int rs = start_, re = end_;
    const int product = SignOf(group);
    if (product == 1) {
      if (rs < re && e < s) return -1;
      // For a run from 2 to 5, a group from 1 to 4 is refused because it begins at or before the
      // run's start, while one from 3 to 5 passes.
      if (!(rs >= re && s <= e) && s <= rs) return -1;
    } else {
      if (re < rs) {
        if (e < s && re <= e) return -1;
      } else if (e < s) {
        return -1;
      }
      // For a run from 2 to 5, a group from 3 to 4 stays short of the end and passes; one from 3
      // to 6 reaches it and has to pass the tests on its edges.
      if (re <= e) {
        // Compares with the last group stored, so it must come before the append. The reversal
        // check, which writes `extension`, runs only when the result edges differ.
        const int same = ContinuesOnSameEdge(group);
        if (same == 1 || RoundLevel() < KyrOrxVersionLevel_Projection_ProjEdgeEdge ||
            (same == -1 && CheckEdgeEdgeReversal(group, extension) == 1))
          return -1;
      }
    }
  }
  Append(group);
  // The first group fixes the direction and whether the chain is closed; later groups are measured
  // against both.
  if (count_ == 1) {
    start_ = s;
    end_ = e;
    direction_ = d;
    closed_ = group->IsChainClosed() == 1 ? 1 : 0;
    covered_ = -1;
  } else if (d == direction_) {
    const int product = SignOf(group);
    const int formerStart = start_, formerEnd = end_;
    if (group->GetState() == 1) {
      if (covered_ != 1) *extension = 1;
    } else if (group->GetState() == -1) {
      if (product == 1) {
        if (closed_ == 1) {
          // On a closed chain the indexes wrap, so the group is walked point by point. With n = 6,
          // a run from 1 to 4 and a group from 3 to 1, the walk 3, 4, 5, 0, 1 meets the end, an
          // extension, then the start, full coverage; both limits become 1.
          for (int k = s;; k = (k + 1) % n) {
            if (k == start_) covered_ = 1;
            if (k == end_) *extension = 1;
            if (k == e) break;
          }
        } else if (end_ < e) {
          // An open chain has no wrap, so the end only ever moves up: a run from 1 to 3 with a
          // group from 2 to 5 ends at 5.
          end_ = e;
          if (covered_ != 1) *extension = 1;
        }
      } else {
        if (closed_ == 1) {
          // The mirror case walks backwards from `e` to `s`, and the roles of start and end are
          // exchanged.
          for (int k = e;; k = k == 0 ? n - 1 : k - 1) {
            if (k == start_) *extension = 1;
            if (k == end_) covered_ = 1;
            if (k == s) break;
          }
        } else if (s < start_) {
          start_ = s;
          if (covered_ != 1) *extension = 1;
        }
      }
      // Uses the limits from before this group, as `start_` or `end_` may already have moved. A
      // span of n is a full turn on a closed chain and the whole length of an open one; more than
      // n is impossible on an open chain.
      const int hi = std::max(formerEnd, e), lo = std::min(formerStart, s);
      if (hi - lo >= n) {
        if (closed_ == 1) {
          covered_ = 1;
          if (direction_ == 1)
            start_ = end_;
          else
            end_ = start_;
        } else if (hi - lo > n) {
          KyrSubdBlockThrowInternalError();
        }
      }
    } else {
      KyrSubdBlockThrowInternalError();
    }
    // A fully covered run keeps equal limits, both at the point last reached.
    if (*extension == 1) {
      if (product == 1) {
        end_ = e;
        if (covered_ == 1) start_ = e;
      } else {
        start_ = s;
        if (covered_ == 1) end_ = s;
      }
    }
  }
  // A group in state 1 covers the closed chain alone, so it replaces all groups gathered so far;
  // they are dropped from the array, not deleted.
  if (group->GetState() == 1) {
    if (closed_ != 1) KyrSubdBlockThrowInternalError();
    covered_ = 1;
    start_ = s;
    end_ = e;
    if (SignOf(group) == 1)
      start_ = end_;
    else
      end_ = start_;
    groups_[0] = group;
    count_ = 1;
  }
  return 1;
}

// Begins a run with a group that turns back on `previous`, whose direction must be the opposite
// one. The last groups of `previous` may pass to this run, in their order and ahead of `group`,
// and `extension` tells whether the new run goes beyond the former one.
void KyrSubdEdgesGroupRun::StartFromReversal(KyrSubdEdgesGroup* group,
                                             KyrSubdEdgesGroupRun* previous, int* extension) {
  if (!group || !previous || !extension) KyrSubdBlockThrowInternalError();
  *extension = -1;
  const int o = group->GetOrientation();
  const int d = group->GetDirection();
  if (SignProduct(d, previous->direction_) != -1) KyrSubdBlockThrowInternalError();
  // The turn lies at the end of the previous run when its direction and the group's orientation
  // agree, otherwise at its start.
  const int meet = SignProduct(previous->direction_, o) == 1 ? previous->end_ : previous->start_;
  // The groups after the one where `group` meets the previous run, taken two at a time from its
  // end, change run.
  int moved = 0;
  // With 5 groups the indexes 4 and 2 are examined; a match at 2 moves groups 3 and 4. A match on
  // the last group, or none at all, moves nothing.
  for (int offset = 0; offset < previous->count_ - 1; offset += 2) {
    KyrSubdEdgesGroup* candidate = previous->groups_[previous->count_ - 1 - offset];
    if (!candidate) KyrSubdBlockThrowInternalError();
    int cs = 0, ce = 0;
    LimitsOf(candidate, cs, ce);
    if (candidate->GetState() == -1 && (cs == meet || ce == meet)) {
      moved = offset;
      break;
    }
  }
  for (int i = previous->count_ - moved; i < previous->count_; ++i) Append(previous->groups_[i]);
  // Shortened only after the copy, and before `previous` is asked below about its last group,
  // which is now the one at the turn.
  previous->count_ -= moved;
  Append(group);
  direction_ = d;
  LimitsOf(group, start_, end_);
  const int n = group->GetCount();
  if (group->GetState() == 1) {
    closed_ = 1;
    covered_ = 1;
    groups_[0] = group;
    count_ = 1;
  } else {
    closed_ = group->IsChainClosed() == 1 ? 1 : 0;
    covered_ = -1;
    if (previous->covered_ == 1) {
      covered_ = 1;
    } else {
      // The side facing the turn is set to the meeting point, so the range begins where the
      // previous run was left.
      if (SignProduct(d, o) == 1)
        start_ = meet;
      else
        end_ = meet;
      // An end below the start has wrapped: with n = 6, from 4 to 1 the span is 1 + 6 - 4 = 3.
      const int span = end_ < start_ ? end_ + n - start_ : end_ - start_;
      if (closed_ == 1 && span >= n)
        covered_ = 1;
      else if (closed_ != 1 && span > n)
        KyrSubdBlockThrowInternalError();
    }
  }
  if (covered_ == 1) {
    if (direction_ == 1)
      start_ = end_;
    else
      end_ = start_;
  }
  // A previous run that covered the whole chain cannot be extended, so `extension` stays at -1.
  if (previous->covered_ == 1) return;
  if (covered_ == 1) {
    *extension = 1;
    return;
  }
  const int product = SignProduct(direction_, o);
  if (product == 1) {
    // From this level on, a turn onto a different result edge is decided by the reversal check,
    // which writes `extension`; its return value repeats it. Otherwise reaching the same end means
    // no extension.
    if (RoundLevel() >= KyrOrxVersionLevel_Projection_ProjEdgeEdge &&
        previous->ContinuesOnSameEdge(group) == -1)
      previous->CheckEdgeEdgeReversal(group, extension);
    else
      *extension = end_ == previous->end_ ? -1 : 1;
  } else {
    *extension = start_ == previous->start_ ? -1 : 1;
  }
}

KyrSubdEdgesGroup* KyrSubdEdgesGroupRun::GetGroup(int index) const {
  if (index < 0 || index >= count_) KyrSubdBlockThrowInternalError();
  return groups_[index];
}

double KyrSubdEdgesGroupRun::GetMaxDistance() const {
  // Starting at zero, an empty run gives 0.
  double largest = 0.0;
  for (int i = 0; i < count_; ++i)
    if (groups_[i]) largest = std::max(largest, groups_[i]->GetMaxDistance());
  return largest;
}

// Gives the point of the run at index `k`, the farthest along the tested direction among its
// groups, and returns -1 when no group has one. Results without `ratio` are cached by index, with
// n + 1 places because n edges have n + 1 ends; a point at a ratio is computed each time.
int KyrSubdEdgesGroupRun::GetPointAt(int k, KyrMathPoint& point, const double* ratio) {
  if (count_ < 1 || !groups_[0]) KyrSubdBlockThrowInternalError();
  if (!points_) {
    cacheSize_ = groups_[0]->GetCount() + 1;
    points_ = new KyrMathPoint*[cacheSize_]();
  }
  if (!ratio && k >= 0 && k < cacheSize_ && points_[k]) {
    point = *points_[k];
    return 1;
  }
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double tolerance = factory->GetResolution();
  KyrSubdTestedEdges* tested = groups_[0]->GetTestedEdges();
  bool found = false;
  KyrMathPoint origin;
  KyrMathVector axis;
  for (int i = 0; i < count_; ++i) {
    KyrSubdEdgesGroup* group = groups_[i];
    // Groups stored from a turn back run against the run and do not contribute points.
    if (!group || group->GetDirection() != direction_) continue;
    KyrMathPoint candidate;
    if (group->GetExtremePoint(k, candidate, ratio) != 1) continue;
    if (!found) {
      point = candidate;
      found = true;
      continue;
    }
    if (!tested) KyrSubdBlockThrowInternalError();
    tested->GetPoint(k, origin);
    tested->GetDirection(k, axis);
    // A candidate must win by more than the resolution, so among nearly equal points the earliest
    // group's is kept.
    if ((candidate - origin).Dot(axis) > (point - origin).Dot(axis) + tolerance) point = candidate;
  }
  if (!found) return -1;
  if (!ratio && k >= 0 && k < cacheSize_) points_[k] = new KyrMathPoint(point);
  return 1;
}

// Returns 0 when the runs are equal within the resolution. From the given level on, runs over
// different ranges are compared by largest distance alone, and the larger one on this side gives
// -1. Otherwise points are compared, and 1 means that this run lies farther along the tested
// direction.
int KyrSubdEdgesGroupRun::CompareWith(KyrSubdEdgesGroupRun* other) {
  if (count_ < 1 || !groups_[0] || !other) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double tolerance = factory->GetResolution();
  const int level = RoundLevel();
  const int n = groups_[0]->GetCount();
  KyrSubdTestedEdges* tested = groups_[0]->GetTestedEdges();
  if (!tested) KyrSubdBlockThrowInternalError();
  const bool sameRange = start_ == other->start_ && end_ == other->end_;
  if (!sameRange && level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge) {
    const double dA = GetMaxDistance(), dB = other->GetMaxDistance();
    if (std::abs(dA - dB) < tolerance) return 0;
    return dB < dA ? -1 : 1;
  }
  auto compareAt = [&](int k, const double* ratio) {
    KyrMathPoint origin, a, b;
    KyrMathVector axis;
    tested->GetPoint(k, origin, ratio);
    tested->GetDirection(k, axis, ratio);
    if (GetPointAt(k, a, ratio) != 1 || other->GetPointAt(k, b, ratio) != 1)
      KyrSubdBlockThrowInternalError();
    const double da = (a - origin).Dot(axis), db = (b - origin).Dot(axis);
    if (da > db + tolerance) return 1;
    if (da < db - tolerance) return -1;
    return 0;
  };
  const bool closed = closed_ == 1;
  // Inner points come first, then the limits, then the middle of the first edge; the first
  // difference decides. On a closed chain with n = 6, from 4 to 1, the inner points are 5 and 0;
  // with both limits at 2 they are 3, 4, 5, 0 and 1.
  for (int k = closed ? (start_ + 1) % n : start_ + 1; k != end_;
       k = closed ? (k + 1) % n : k + 1) {
    if (!closed && k > n) KyrSubdBlockThrowInternalError();
    // With equal limits on an open chain `k` starts beyond `end_`, and the loop condition alone
    // would not stop it.
    if (!closed && k > end_) break;
    if (const int answer = compareAt(k, nullptr)) return answer;
  }
  if (const int answer = compareAt(start_, nullptr)) return answer;
  if (start_ != end_)
    if (const int answer = compareAt(end_, nullptr)) return answer;
  const double middle = 0.5;
  return compareAt(start_, &middle);
}

// Returns -1 when the vertex where `group` leaves the run falls on a stretch of curve already used
// by one of the run's groups, and 1 otherwise; `extension` gets the same value.
int KyrSubdEdgesGroupRun::CheckEdgeEdgeReversal(KyrSubdEdgesGroup* group, int* extension) {
  if (!group || !extension) KyrSubdBlockThrowInternalError();
  // This level has its own name, distinct from the one read by `RoundLevel`, though both are
  // compared with the same constant.
  const int level = LevelOf("Orx_Versionning_Projection_ProjEdgeEdge");
  KyrSubdVertex *gStart = nullptr, *gEnd = nullptr;
  int gOrder = 0;
  group->GetEnds(gStart, gEnd, gOrder);
  int s = 0, e = 0;
  LimitsOf(group, s, e);
  *extension = 1;
  const bool atEnd = s == end_;
  if (!atEnd && level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge)
    KyrSubdBlockThrowInternalError();
  // The vertex of `group` where it leaves the run: the first along the projected wire.
  KyrSubdVertex* tested = gOrder == -1 ? gEnd : gStart;
  if (!tested) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < count_; ++i) {
    KyrSubdEdgesGroup* used = groups_[i];
    if (!used) KyrSubdBlockThrowInternalError();
    KyrSubdVertex *uStart = nullptr, *uEnd = nullptr;
    int uOrder = 0;
    used->GetEnds(uStart, uEnd, uOrder);
    if (!uStart || !uEnd) KyrSubdBlockThrowInternalError();
    KyrSubdVertex* probe = level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge ? tested : gStart;
    // Starts null for each group, so the probe's curve is chosen first and both ends are then
    // measured on it.
    KyrCurve* curve = nullptr;
    KyrCrvParam t, a, b;
    if (!ParamOn(probe, curve, t) || !ParamOn(uStart, curve, a) || !ParamOn(uEnd, curve, b))
      continue;  // not along one carrier edge: this group cannot be run over
    // The ends may come in either order along the curve: parameters 5 and 2 give 2 as low and 5 as
    // high. Both bounds count as inside, so a probe at 5 is a hit.
    const KyrCrvParam& low = a < b ? a : b;
    const KyrCrvParam& high = a < b ? b : a;
    if (!(t < low) && !(high < t)) {
      *extension = -1;
      return -1;
    }
  }
  return 1;
}

// Compares the last edge of the run's last group with the first edge of `group`: 1 when their
// projection results belong to the same model cell, -1 when they differ, and 0 when the first edge
// was projected to a vertex. An edge with neither result is an internal error.
int KyrSubdEdgesGroupRun::ContinuesOnSameEdge(KyrSubdEdgesGroup* group) {
  if (!group || count_ < 1 || !groups_[count_ - 1]) KyrSubdBlockThrowInternalError();
  KyrSubdEdgesGroup* last = groups_[count_ - 1];
  if (last->GetNbEdges() < 1) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* lastEdge = last->GetEdge(last->GetNbEdges() - 1);
  KyrSubdIntersectionEdge* lastResult = lastEdge ? lastEdge->GetProjectionResultEdge() : nullptr;
  if (!lastResult || group->GetNbEdges() < 1) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* firstEdge = group->GetEdge(0);
  if (!firstEdge) KyrSubdBlockThrowInternalError();
  if (KyrSubdIntersectionEdge* result = firstEdge->GetProjectionResultEdge())
    return result->GetClass() == lastResult->GetClass() ? 1 : -1;
  if (firstEdge->GetProjectionResultVertex()) return 0;
  KyrSubdBlockThrowInternalError();
}
