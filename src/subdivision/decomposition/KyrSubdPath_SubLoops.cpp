#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdPathIntError.h"
#include "KyrSubdSession.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

namespace {

// On a surface closed in a direction, one connector stands for a seam vertex on every side of
// the seam, and the cycles of another path hanging there leave it and come back to it at
// places a period apart: inserted in any order, the path would jump between the sides of the
// seam where its bars meet, and its polygon in the face's parameters would not be drawn in one
// piece. `order` is reordered so that each cycle starts where the one before it ends, the first
// where the bar of `path` before index `at` ends, the last ending where its bar at `at` starts
// (1). Without such an order it is left as it is: 0 on a surface closed in one direction, -1
// on a surface closed in both; 0 also off a closed surface.
int ChainAcrossSeams(const KyrSubdPath& path, int at, std::vector<KyrSubdPath*>& order) {
  const int n = path.GetBarCount();
  if (order.empty() || n == 0) return 0;
  KyrSurface* surface = path.GetBar(at % n)->GetSurface();
  if (!surface || (!surface->IsClosedU() && !surface->IsClosedV())) return 0;
  const bool both = surface->IsClosedU() && surface->IsClosedV();
  KyrSurLimits limits;
  surface->GetLimits(limits);
  double lowU, lowV, highU, highV;
  limits.GetExtremities(lowU, lowV, highU, highV);
  // Measured on the periods: a direction that is not closed may be unbounded.
  const double tolerance = 1e-6 * std::max(surface->IsClosedU() ? highU - lowU : 0.0,
                                           surface->IsClosedV() ? highV - lowV : 0.0);
  const auto same = [tolerance](const KyrSurParam& a, const KyrSurParam& b) {
    return std::fabs(a.GetU() - b.GetU()) <= tolerance &&
           std::fabs(a.GetV() - b.GetV()) <= tolerance;
  };
  KyrSurParam reached, leaving;
  path.GetBar((at + n - 1) % n)->GetEndParam(reached);
  path.GetBar(at % n)->GetStartParam(leaving);
  std::vector<KyrSubdPath*> chained;
  std::vector<KyrSubdPath*> left = order;
  while (!left.empty()) {
    auto next = left.end();
    for (auto it = left.begin(); it != left.end() && next == left.end(); ++it) {
      KyrSurParam start;
      (*it)->GetBar(0)->GetStartParam(start);
      if (same(start, reached)) next = it;
    }
    if (next == left.end()) return both ? -1 : 0;
    (*next)->GetBar((*next)->GetBarCount() - 1)->GetEndParam(reached);
    chained.push_back(*next);
    left.erase(next);
  }
  if (!same(reached, leaving)) return both ? -1 : 0;
  order.swap(chained);
  return 1;
}

// On a surface closed in one direction, a cycle of another path hanging at a seam vertex that
// leaves it on the other side of the seam from where `path` reaches it (its bar before index
// `at`) would make the path jump a period there and run once more round the surface: such
// cycles leave `order` and `hanging` and are deleted, and the bars of the walk met in them (in
// `walkBarsMet` from `metBefore` on) are forgotten, so that they stay on the walk.
void DropCyclesAcrossTheSeam(const KyrSubdPath& path, int at, std::vector<KyrSubdPath*>& order,
                             std::vector<KyrSubdPath*>& hanging,
                             std::vector<KyrSubdBar*>& walkBarsMet, std::size_t metBefore) {
  const int n = path.GetBarCount();
  if (n == 0) return;
  const KyrSubdBar* reaching = path.GetBar((at + n - 1) % n);
  std::vector<KyrSubdPath*> kept;
  for (KyrSubdPath* cycle : order) {
    if (cycle->GetBarCount() == 0 || !reaching->StartsAcrossSeam(cycle->GetBar(0))) {
      kept.push_back(cycle);
      continue;
    }
    for (int k = 0; k < cycle->GetBarCount(); ++k) {
      auto met = std::find(walkBarsMet.begin() + metBefore, walkBarsMet.end(), cycle->GetBar(k));
      if (met != walkBarsMet.end()) walkBarsMet.erase(met);
    }
    hanging.erase(std::find(hanging.begin(), hanging.end(), cycle));
    delete cycle;
  }
  order.swap(kept);
}

// Whether `cycle`, inserted into `path` on a surface closed in both directions, is one bar of a
// seam whose other use `path` holds too: the path then runs along the seam on both of its sides
// and the pair is part of its boundary there, not a loop of its own to sort.
bool IsSeamUsedOnBothSides(const KyrSubdPath& path, const KyrSubdPath& cycle) {
  if (cycle.GetBarCount() != 1) return false;
  const KyrSubdBar* bar = cycle.GetBar(0);
  KyrSurface* surface = bar->GetSurface();
  if (!surface || !surface->IsClosedU() || !surface->IsClosedV()) return false;
  return bar->_IsTwiceMet == KyrSubdBooleanTrue && bar->_Opposite &&
         bar->_Opposite->_PathNumber == path._Number;
}

// Whether `sub`, a sub-path of `path` on a surface closed in both directions, runs once round
// the surface as a stretch of the path's own polygon in the face's parameters: its ends are a
// period apart, and the path's bar before it ends, and its bar after it starts, where the
// sub-path starts and ends, with no jump across a seam. The path is then drawn in one piece
// through it (a torus face's square of seams, one of whose sides is the sub-path), and the
// sub-path is a side of the region, not a loop of its own.
bool ChainsOnceRoundIntoPath(const KyrSubdPath& path, const KyrSubdPath& sub) {
  const int n = path.GetBarCount();
  const int length = sub.GetBarCount();
  if (length == 0 || length >= n) return false;
  const KyrSubdBar* first = sub.GetBar(0);
  const KyrSubdBar* last = sub.GetBar(length - 1);
  KyrSurface* surface = first->GetSurface();
  if (!surface || !surface->IsClosedU() || !surface->IsClosedV()) return false;
  const int at = path._Bars.Find(const_cast<KyrSubdBar*>(first));
  if (at < 0) return false;
  for (int k = 1; k < length; ++k)
    if (path.GetBar((at + k) % n) != sub.GetBar(k)) return false;
  const KyrSubdBar* before = path.GetBar((at + n - 1) % n);
  const KyrSubdBar* after = path.GetBar((at + length) % n);
  return last->StartsAcrossSeam(first) && !before->StartsAcrossSeam(first) &&
         !last->StartsAcrossSeam(after);
}

}  // namespace

void KyrSubdPath::MergeHangingCycles(KyrSubdPath* ownPath, KyrSubdPath* walk,
                                     KyrSubdArrayPathP& cycles, KyrSubdArrayConnectorP& branching) {
  if (!ownPath || !walk) KyrSubdBlockThrowInternalError();
  if (_Bars.GetCount() == 0) throw *KyrSubdPathIntError(0x2000d).Setup(__FILE__, __LINE__);
  KyrSubdConnector* end = GetEndConnector();
  int unused = -1;
  if (ownPath->LocateSingleBarOfConnector(end, unused) != KyrSubdBooleanTrue)
    branching.FindOrAdd(end);
  std::vector<KyrSubdBar*> walkBarsMet;
  const int connectorCount = branching.GetCount();
  // On a surface closed in both directions the connectors whose cycles chain in the face's
  // parameters from where this path passes them are taken first: a cycle that hangs at such a
  // connector on another side of the seams (where it does not chain) is found there again
  // running along this path, and is not inserted at the wrong side.
  std::vector<bool> done(connectorCount, false);
  for (int pass = 0; pass < 2; ++pass) {
    for (int c = 0; c < connectorCount; ++c) {
      if (done[c]) continue;
      KyrSubdConnector* connector = branching[c];
      if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
      const int at = LocateConnector(connector);
      if (at < 0) {
        done[c] = true;
        continue;
      }
      int found = 0;
      int last = -1;
      for (int k = 0; k < connector->_Bars.GetCount(); ++k) {
        const int position = ownPath->_Bars.Find(connector->_Bars[k]);
        if (position >= 0) {
          ++found;
          last = position;
        }
      }
      if (found == 1 || found == 0) KyrSubdBlockThrowInternalError();
      const int n = ownPath->GetBarCount();
      KyrSubdPath* cycle = nullptr;
      std::vector<KyrSubdPath*> hangingCycles;
      // The bars of the walk met here, dropped again when the connector waits for the second
      // pass.
      const std::size_t metBefore = walkBarsMet.size();
      for (int step = 0; step < n; ++step) {
        KyrSubdBar* bar = ownPath->GetBar((last + step) % n);
        if (bar->_StartConnector == connector) {
          delete cycle;
          cycle = new KyrSubdPath;
        }
        if (!cycle) continue;
        if (bar->_PathNumber == walk->_Number) walkBarsMet.push_back(bar);
        if (bar->_PathNumber == _Number) {
          delete cycle;
          cycle = nullptr;
          continue;
        }
        cycle->_Bars.Add(bar);
        if (bar->_EndConnector == connector) {
          hangingCycles.push_back(cycle);
          cycle = nullptr;
        }
      }
      if (cycle) {
        delete cycle;
        for (KyrSubdPath* hanging : hangingCycles) delete hanging;
        KyrSubdBlockThrowInternalError();
      }
      // Each cycle is inserted at the connector in turn, so the last one found comes first; on
      // a closed surface the cycles are put in the order that chains them in the face's
      // parameters from where this path reaches the connector, when there is one.
      std::vector<KyrSubdPath*> order(hangingCycles.rbegin(), hangingCycles.rend());
      const int chain = ChainAcrossSeams(*this, at, order);
      KyrSurface* onSurface = GetBar(at % GetBarCount())->GetSurface();
      const bool bothClosed = onSurface && onSurface->IsClosedU() && onSurface->IsClosedV();
      if (chain < 0 && pass == 0) {
        for (KyrSubdPath* hanging : hangingCycles) delete hanging;
        walkBarsMet.resize(metBefore);
        continue;
      }
      done[c] = true;
      if (chain == 0 && onSurface && !bothClosed)
        DropCyclesAcrossTheSeam(*this, at, order, hangingCycles, walkBarsMet, metBefore);
      for (auto it = order.rbegin(); it != order.rend(); ++it) InsertClosedPath(connector, at, *it);
      for (KyrSubdPath* hanging : hangingCycles) {
        hanging->Recompute();
        if (IsSeamUsedOnBothSides(*this, *hanging)) {
          delete hanging;
          continue;
        }
        // A cycle chained on a surface closed in both directions takes the place of the
        // cutting paths it shares bars with (an earlier closed walk once round one direction
        // that it runs along): the sub-loops sorted against them must leave the rest closed.
        if (chain == 1 && bothClosed) {
          for (int i = cycles.GetCount() - 1; i >= 0; --i) {
            if (cycles[i] && cycles[i]->SharesBarWith(hanging)) {
              delete cycles[i];
              cycles.RemoveByIndex(i);
            }
          }
        }
        cycles.Add(hanging);
      }
    }
  }
  // A bar of the walk met in a cycle that ran along this path at one connector, and met again
  // in the cycle inserted at another, leaves the walk once.
  std::vector<KyrSubdBar*> removed;
  for (KyrSubdBar* bar : walkBarsMet) {
    if (bar->_PathNumber != _Number) KyrSubdBlockThrowInternalError();
    if (std::find(removed.begin(), removed.end(), bar) != removed.end()) continue;
    if (walk->_Bars.Remove(bar) < 0) KyrSubdBlockThrowInternalError();
    removed.push_back(bar);
  }
  if (!walkBarsMet.empty()) walk->Recompute();
  branching.Reset();
}

void KyrSubdPath::FilterSubPaths(KyrSubdArrayPathP& subPaths, KyrSubdPath* rest) {
  if (!rest) KyrSubdBlockThrowInternalError();
  for (int i = subPaths.GetCount() - 1; i >= 0; --i) {
    KyrSubdPath* sub = subPaths[i];
    if (!sub) KyrSubdBlockThrowInternalError(0x2000d);
    bool foreign = false;
    for (int k = 0; k < sub->GetBarCount() && !foreign; ++k)
      foreign = _Bars.Find(sub->GetBar(k)) < 0;
    if (!foreign) continue;
    subPaths.RemoveByIndex(i);
    delete sub;
  }
  for (int i = 0; i < GetBarCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    bool held = false;
    for (int k = 0; k < subPaths.GetCount() && !held; ++k) held = subPaths[k]->_Bars.Find(bar) >= 0;
    if (!held) rest->_Bars.Add(bar);
  }
  rest->Recompute();
}

namespace {
bool Healing() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters && parameters->_OperationType == 8;
}

// The orientation of a path's loop, with the configuration from the level of the switch on.
KyrSubdBoolean LoopOrientation(KyrSubdPath* path) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const bool withConfiguration = KyrSubdGraphNamedLevel("Orx_Versionning_Boolean_SplitLoop") >=
                                 KyrOrxVersionLevel_Boolean_SoftwareConfig1;
  return path->ComputeOrientation(
      withConfiguration && parameters ? parameters->_SoftwareConfiguration : nullptr, 1);
}

// 1 when `inner` lies IN or on the BOUNDARY of `outer`, 0 when OUT; else 0x20003.
int InsideOrOn(KyrSubdPath* outer, KyrSubdPath* inner) {
  const KyrSubdPosition position = outer->ComputePathPosition(inner, 1);
  if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) return 1;
  if (position == KyrSubdPositionOut) return 0;
  KyrSubdBlockThrowInternalError(0x20003);
}

// Puts a separate loop at the front of `loops`, unless it shares a bar with one of them.
void KeepSeparateLoop(KyrSubdPath* loop, KyrSubdArrayPathP& loops) {
  for (int i = 0; i < loops.GetCount(); ++i) {
    if (loops[i] && loops[i]->SharesBarWith(loop)) {
      delete loop;
      return;
    }
  }
  loop->RelinkAsCycle();
  loops.InsertByIndex(0, loop);
}
}  // namespace

int KyrSubdPath::SplitSubLoops(KyrSubdArrayPathP& subPaths, KyrSubdArrayPathP& separate) {
  int result = -1;
  KyrSubdPath* reference = new KyrSubdPath;
  auto cleanUp = [&] {
    for (int i = 0; i < subPaths.GetCount(); ++i) delete subPaths[i];
    subPaths.Reset();
    delete reference;
    reference = nullptr;
  };
  try {
    // On a surface closed in both directions a sub-path that is one bar of a seam whose other
    // use this path holds too (a torus face bounded by its two seams alone, each met on both
    // of its sides) encloses nothing: in the face's parameters it is one side of the period
    // rectangle, and no position against it or of it means anything. Its bar is left to the
    // rest of the path, which the seam's two uses bound together.
    for (int i = subPaths.GetCount() - 1; i >= 0; --i) {
      KyrSubdPath* sub = subPaths[i];
      if (!sub || !IsSeamUsedOnBothSides(*this, *sub)) continue;
      subPaths.RemoveByIndex(i);
      delete sub;
    }
    // There, too, a sub-path that runs once round the surface as a stretch of this path's own
    // polygon in the face's parameters is a side of the region the path bounds: it stays in
    // the path as a retained sub-path, without a position asked of it. Each side of the
    // period rectangle reads a turning sense of its own (a side and the side facing it turn
    // opposite ways round the same direction), so the sort would keep one and drop the other.
    for (int i = subPaths.GetCount() - 1; i >= 0; --i) {
      KyrSubdPath* sub = subPaths[i];
      if (!sub || !ChainsOnceRoundIntoPath(*this, *sub)) continue;
      subPaths.RemoveByIndex(i);
      delete sub;
      result = 1;
    }
    FilterSubPaths(subPaths, reference);
    bool fromSubPaths = false;
    bool chosen = false;
    if (reference->GetBarCount() != 0 && reference->_NbExt == reference->GetBarCount()) {
      subPaths.Add(reference);
      reference = nullptr;
    } else if (reference->GetBarCount() == 0) {
      delete reference;
      reference = nullptr;
    } else {
      chosen = true;
    }
    const bool healing = Healing();
    if (!chosen) {
      if (healing) {
        KyrSubdArrayPathP closed(4);
        KyrSubdPath::CloseOpenPaths(subPaths, closed);
        subPaths.Reset();
        for (int i = 0; i < closed.GetCount(); ++i) subPaths.Add(closed[i]);
      }
      KyrSubdPath* candidate = nullptr;
      for (int i = 0; i < subPaths.GetCount() && !candidate; ++i) {
        KyrSubdPath* x = subPaths[i];
        bool inside = false;
        for (int k = 0; k < subPaths.GetCount() && !inside; ++k) {
          KyrSubdPath* y = subPaths[k];
          if (y == x || y->_Closed != KyrSubdBooleanTrue) continue;
          inside = InsideOrOn(y, x) == 1;
        }
        if (!inside) candidate = x;
      }
      if (!candidate) KyrSubdBlockThrowInternalError();
      if (subPaths.Remove(candidate) < 0) KyrSubdBlockThrowInternalError();
      reference = candidate;
      fromSubPaths = true;
    }
    KyrSubdBoolean referenceOrientation = KyrSubdBooleanUnset;
    if (subPaths.GetCount() != 0) {
      if (reference->GetBarCount() == 0)
        throw *KyrSubdPathIntError(0x2000d).Setup(__FILE__, __LINE__);
      referenceOrientation = LoopOrientation(reference);
      if (referenceOrientation != KyrSubdBooleanTrue && referenceOrientation != KyrSubdBooleanFalse)
        KyrSubdBlockThrowInternalError(0x20006);
    }
    for (int k = 0; k < subPaths.GetCount();) {
      KyrSubdPath* x = subPaths[k];
      const bool isDouble = x->IsDoubleBarCycle() == KyrSubdBooleanTrue;
      int orientation = 0;
      if (!isDouble) {
        if (x->GetBarCount() == 0) throw *KyrSubdPathIntError(0x2000d).Setup(__FILE__, __LINE__);
        orientation = LoopOrientation(x);
        if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse) {
          // A sub-loop without a turning sense (one that encloses nothing) is taken as
          // turning neither way while healing; anywhere else it is a broken graph.
          if (!healing) KyrSubdBlockThrowInternalError();
          orientation = 0;
        }
      }
      const int xInR = InsideOrOn(reference, x);
      const int rInX = fromSubPaths ? 0 : InsideOrOn(x, reference);
      const bool turnsFalse = isDouble || orientation == KyrSubdBooleanFalse;
      const bool turnsTrue = isDouble || orientation == KyrSubdBooleanTrue;
      const bool retained =
          (referenceOrientation == KyrSubdBooleanTrue && turnsFalse && xInR == 1) ||
          (referenceOrientation == KyrSubdBooleanFalse && turnsTrue && rInX == 1) ||
          (referenceOrientation == KyrSubdBooleanFalse && turnsFalse && xInR == 0 && rInX == 0);
      const bool separateLoop = orientation == KyrSubdBooleanTrue && rInX == 0;
      if (retained) {
        if (separateLoop) KyrSubdBlockThrowInternalError();
        result = 1;
        if (healing) {
          ++k;
        } else {
          subPaths.RemoveByIndex(k);
          delete x;
        }
        continue;
      }
      RemoveBarsOf(x, 0);
      subPaths.RemoveByIndex(k);
      if (separateLoop)
        KeepSeparateLoop(x, separate);
      else
        delete x;
    }
    Recompute();
    if (_Closed != KyrSubdBooleanTrue || IsChained() != KyrSubdBooleanTrue) {
      if (!healing) KyrSubdBlockThrowInternalError();
      while (subPaths.GetCount() != 0) {
        KyrSubdPath* x = subPaths[0];
        subPaths.RemoveByIndex(0);
        KyrSubdArrayConnectorP common(3);
        reference->CollectCommonConnectors(x, common);
        if (common.GetCount() == 0) {
          RemoveBarsOf(x, 0);
          KeepSeparateLoop(x, separate);
        } else {
          delete x;
        }
      }
      Recompute();
      if (_Closed != KyrSubdBooleanTrue || IsChained() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
    }
  } catch (const KyrError&) {
    cleanUp();
    throw;
  }
  cleanUp();
  return result;
}
