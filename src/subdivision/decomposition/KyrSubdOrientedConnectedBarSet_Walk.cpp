#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBarIntError.h"
#include "KyrSubdConnector.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOrientedConnectedBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"

namespace {

bool HasList(const KyrSubdConnector* connector) {
  return connector && connector->_FaceConnectors != nullptr;
}

// Whether the bar `x` ends where one of the first `count` bars of `walk` starts: taking it
// closes the walk on a connector reached before them.
bool EndsBeforeBar(const KyrSubdBar* x, const KyrSubdPath* walk, int count) {
  const KyrSubdConnector* end = x->_EndConnector;
  for (int i = 0; end && i < count; ++i)
    if (walk->GetBar(i)->_StartConnector == end) return true;
  return false;
}

// The interior candidates of a walk at a connector, by the state of their opposite.
struct InteriorCandidates {
  KyrSubdBar* uTurn = nullptr;
  KyrSubdBar* freeOpposite = nullptr;
  KyrSubdBar* ordinary = nullptr;
  KyrSubdBar* onBoundary = nullptr;
  // The walk's bars before its trailing run of interior bars (0: no preference below), and
  // whether the held free-opposite candidate closes the walk on one of their connectors.
  int beforeRun = 0;
  bool freeOppositeClosesBeforeRun = false;

  // Judges the interior bar `x` leaving `c` after `b` (which started at `s`) on the walk `walk`.
  // Among free-opposite candidates the last one met is held, but one that closes the walk
  // before its trailing interior run is kept against one that does not: the run then ends on
  // the walk's own bars instead of closing a cycle of interior bars only behind it.
  void Judge(KyrSubdBar* x, KyrSubdBar* b, KyrSubdConnector* s, KyrSubdConnector* c,
             KyrSubdPath* walk, unsigned missingOpposite) {
    KyrSubdBar* o = x->_Opposite;
    if (!o) KyrSubdBlockThrowInternalError(missingOpposite);
    const bool oOnWalk = o->_PathNumber == walk->_Number;
    if (!oOnWalk && o->_IsUsed == KyrSubdBooleanFalse) {
      if (o == b) {
        uTurn = x;
        return;
      }
      const bool closes = beforeRun > 0 && EndsBeforeBar(x, walk, beforeRun);
      if (!freeOpposite || closes || !freeOppositeClosesBeforeRun) {
        freeOpposite = x;
        freeOppositeClosesBeforeRun = closes;
      }
      return;
    }
    if (x->_IsOnBoundary == KyrSubdBooleanFalse) {
      (o == b ? uTurn : ordinary) = x;
    } else if (x->_IsOnBoundary == KyrSubdBooleanTrue) {
      if (onBoundary && HasList(c)) {
        KyrSubdConnector* end = x->_EndConnector;
        if (!HasList(end) || end == s) onBoundary = x;
      } else {
        onBoundary = x;
      }
    } else {
      KyrSubdBlockThrowInternalError(0x20006);
    }
  }
};

// On a surface closed in a direction, a vertex on the seam is one connector of the face's graph
// while its bars leave it on both sides of the seam in the face's parameters, a period apart:
// the walk goes on where it stands, so the candidates that leave the connector on the other side
// of the seam from where b ends are dropped (all are kept when none leaves on b's side).
void KeepSameSideOfSeam(const KyrSubdBar* b, std::vector<KyrSubdBar*>& candidates) {
  if (candidates.size() < 2) return;
  std::vector<KyrSubdBar*> sameSide;
  for (KyrSubdBar* x : candidates)
    if (!b->StartsAcrossSeam(x)) sameSide.push_back(x);
  if (!sameSide.empty() && sameSide.size() < candidates.size()) candidates.swap(sameSide);
}

}  // namespace

KyrSubdBar* KyrSubdOrientedConnectedBarSet::NextBar(KyrSubdBar* b, KyrSubdPath* walk,
                                                    KyrSubdArrayConnectorP& branching) {
  if (!b || !walk || !b->_StartConnector || !b->_EndConnector) KyrSubdBlockThrowInternalError();
  KyrSubdConnector* s = b->_StartConnector;
  KyrSubdConnector* c = b->_EndConnector;
  // The outgoing bars of c that the walk may take.
  std::vector<KyrSubdBar*> candidates;
  for (int i = 0; i < c->_Bars.GetCount(); ++i) {
    KyrSubdBar* x = c->_Bars[i];
    if (!x) KyrSubdBlockThrowInternalError(0x2000d);
    if (x->_PathNumber == walk->_Number || x->_IsUsed != KyrSubdBooleanFalse || x->_BarSet != this)
      continue;
    candidates.push_back(x);
  }
  // Every exterior candidate counts towards c's branching, on either side of a seam: the own
  // path passes c once for each.
  int leavingExterior = 0;
  for (KyrSubdBar* x : candidates)
    if (x->_IsExterior == KyrSubdBooleanTrue) ++leavingExterior;
  KeepSameSideOfSeam(b, candidates);
  int exteriorCount = 0;
  auto noteBranching = [&] {
    if (std::max(exteriorCount, leavingExterior) > 1) branching.FindOrAdd(c);
  };

  if (b->_IsExterior == KyrSubdBooleanFalse) {
    KyrSubdBar* exterior = nullptr;
    InteriorCandidates interior;
    interior.beforeRun = walk->GetBarCount();
    while (interior.beforeRun > 0 &&
           walk->GetBar(interior.beforeRun - 1)->_IsExterior == KyrSubdBooleanFalse)
      --interior.beforeRun;
    for (KyrSubdBar* x : candidates) {
      if (x->_IsExterior == KyrSubdBooleanTrue) {
        ++exteriorCount;
        if (!exterior) {
          exterior = x;
          continue;
        }
        KyrSubdBar* p = x->_Previous;
        while (p && p != x && p->_IsExterior != KyrSubdBooleanTrue) p = p->_Previous;
        if (!p || p == x) throw *KyrSubdBarIntError(0x20001).Setup(__FILE__, __LINE__);
        if (!_OwnPath) KyrSubdBlockThrowInternalError();
        exterior = _OwnPath->FirstAfter(p, exterior, x);
      } else if (!exterior) {
        interior.Judge(x, b, s, c, walk, 0x20006);
      }
    }
    if (walk->HasExteriorBars() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    noteBranching();
    if (exterior) return exterior;
    if (interior.onBoundary) return interior.onBoundary;
    if (interior.ordinary) return interior.ordinary;
    if (interior.freeOpposite) return interior.freeOpposite;
    return interior.uTurn;
  }
  if (b->_IsExterior != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);

  if (walk->HasInteriorBars() != KyrSubdBooleanTrue) {
    KyrSubdBar* successor = nullptr;
    InteriorCandidates interior;
    for (KyrSubdBar* x : candidates) {
      if (x->_IsExterior == KyrSubdBooleanTrue) {
        ++exteriorCount;
        // The own path of a face that collapses to a point at the end of its seam (a cone's
        // apex) runs down one use of the seam and straight up the other, b's opposite: that
        // opposite is then the own path's way on, not a turn back.
        if (x == b->_Opposite && !(_OwnPath && b->_IsTwiceMet == KyrSubdBooleanTrue &&
                                   _OwnPath->GetNextBar(b) == x))
          continue;
        if (_OwnPath) {
          if (_OwnPath->GetNextBar(b) == x) {
            if (successor) KyrSubdBlockThrowInternalError();
            successor = x;
          }
        } else if (!(successor && HasList(c) && successor->_EndConnector == c)) {
          successor = x;
        }
      } else {
        interior.Judge(x, b, s, c, walk, 0x2000d);
      }
    }
    noteBranching();
    if (interior.freeOpposite) return interior.freeOpposite;
    if (interior.ordinary) return interior.ordinary;
    if (interior.onBoundary) return interior.onBoundary;
    if (successor) return successor;
    return interior.uTurn;
  }

  // b exterior on a walk that holds interior bars.
  if (c->_Bars.GetCount() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdBar* interiorCandidate = nullptr;
  KyrSubdBar* pathStart = nullptr;
  KyrSubdBar* afterUsed = nullptr;
  KyrSubdBar* follower = nullptr;
  KyrSubdBar* paired = nullptr;
  for (KyrSubdBar* x : candidates) {
    if (x == b->_Opposite && x->_IsTwiceMet == KyrSubdBooleanTrue && x->_Previous == b) {
      if (paired) KyrSubdBlockThrowInternalError();
      paired = x;
    }
    if (x->_IsExterior == KyrSubdBooleanFalse) {
      if (interiorCandidate && HasList(c)) {
        KyrSubdConnector* end = x->_EndConnector;
        if (!HasList(end) || end == s) interiorCandidate = x;
      } else {
        interiorCandidate = x;
      }
      continue;
    }
    if (x->_IsExterior != KyrSubdBooleanTrue) continue;
    ++exteriorCount;
    if (x == b->_Opposite) continue;
    KyrSubdBar* p = x->_Previous;
    if (!p) {
      if (pathStart) KyrSubdBlockThrowInternalError();
      pathStart = x;
    } else if (p != b && p->_IsUsed == KyrSubdBooleanTrue) {
      if (afterUsed) KyrSubdBlockThrowInternalError();
      afterUsed = x;
    } else if (p == b) {
      if (!follower) {
        follower = x;
      } else {
        if (!HasList(c)) KyrSubdBlockThrowInternalError();
        KyrSubdConnector* end = x->_EndConnector;
        if (!HasList(end) || end == s) follower = x;
      }
    }
  }
  noteBranching();
  KyrSubdBar* chosen = follower ? follower
                                : (pathStart ? pathStart
                                             : (afterUsed ? afterUsed
                                                          : (paired ? paired : interiorCandidate)));
  if (!chosen) KyrSubdBlockThrowInternalError();
  return chosen;
}

namespace {
// The bars of the own path `own` that run on from `from` to `to`, each available, exterior, in
// `set` and on neither `walk` nor `twins`; empty when the own path leaves `from` on no such run.
std::vector<KyrSubdBar*> OwnRunBetween(KyrSubdPath* own, const KyrSubdConnectedBarSet* set,
                                       const KyrSubdPath* walk, const KyrSubdPath* twins,
                                       const KyrSubdConnector* from, const KyrSubdConnector* to) {
  const auto free = [&](KyrSubdBar* bar) {
    return bar->_BarSet == set && bar->_IsUsed == KyrSubdBooleanFalse &&
           bar->_IsExterior == KyrSubdBooleanTrue && bar->_PathNumber != walk->_Number &&
           twins->_Bars.Find(bar) < 0;
  };
  const int count = own->GetBarCount();
  for (int i = 0; from && to && i < count; ++i) {
    KyrSubdBar* bar = own->GetBar(i);
    if (bar->_StartConnector != from || !free(bar)) continue;
    std::vector<KyrSubdBar*> run{bar};
    while (run.back()->_EndConnector != to && static_cast<int>(run.size()) < count) {
      KyrSubdBar* next = own->GetNextBar(run.back());
      if (!free(next)) break;
      run.push_back(next);
    }
    if (run.back()->_EndConnector == to) return run;
  }
  return {};
}

int AllowMultipleResultThreshold() {
  static KyrReadOnce<int> threshold;
  return threshold.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("BoundaryHealer_AllowMultipleResult");
    return forced == -2 ? KyrOrxVersionLevel_BoundaryHealer_AllowMultipleResult : forced;
  });
}
}  // namespace

void KyrSubdOrientedConnectedBarSet::CloseWalk(KyrSubdPath* walk,
                                               KyrSubdArrayConnectorP& branching,
                                               KyrSubdArrayPathP& closedPaths) {
  if (!walk) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = KyrSubdGraphGeneralLevel();
  int allExterior = 0;
  const int start = walk->FindCycleStart(allExterior);
  if (start < 0) KyrSubdBlockThrowInternalError();
  const int length = walk->GetBarCount() - start;

  if (allExterior == KyrSubdBooleanTrue) {
    int exteriorBars = 0;
    if (_OwnPath) {
      exteriorBars = _OwnPath->_NbExt;
    } else {
      for (int i = 0; i < GetBarCount(); ++i) {
        const KyrSubdBoolean flag = GetBar(i)->_IsExterior;
        if (flag == KyrSubdBooleanTrue)
          ++exteriorBars;
        else if (flag != KyrSubdBooleanFalse)
          KyrSubdBlockThrowInternalError();
      }
    }
    bool stop = false;
    if (exteriorBars != length) {
      if (level >= KyrOrxVersionLevel_FaceDisconnect_TreatStrangledFace &&
          walk->GetBarCount() == 1) {
        KyrSubdArrayConnectorP ignored(2);
        stop = NextBar(walk->GetBar(0), walk, ignored) == nullptr;
      }
      // From the multiple-result level on, a walk that closes on its start is handed back whole
      // when it passes two pinch connectors or more, and is a cutting path with fewer. A walk
      // that came back to a connector it passed on the way gives a cutting path of its cycle
      // when that cycle closes in the face's parameters (the sort of sub-loops then drops it
      // from the region it does not bound); one that closes only across a seam bounds nothing
      // there and is no cutting path.
      const bool multiple = level >= AllowMultipleResultThreshold();
      const bool closedOnStart = walk->GetStartConnector() == walk->GetEndConnector();
      const bool acrossSeam =
          multiple && !closedOnStart && walk->GetLastBar()->StartsAcrossSeam(walk->GetBar(start));
      if (!stop && multiple && closedOnStart) {
        int pinches = 0;
        for (int i = 0; i < walk->GetBarCount(); ++i) {
          KyrSubdConnector* end = walk->GetBar(i)->_EndConnector;
          if (!end || end->_Bars.GetCount() < 2) continue;
          bool pinch = true;
          for (int k = 0; k < end->_Bars.GetCount() && pinch; ++k) {
            KyrSubdBar* leaving = end->_Bars[k];
            pinch = leaving && leaving->_IsExterior != KyrSubdBooleanFalse && !leaving->_Opposite;
          }
          if (pinch) ++pinches;
        }
        stop = pinches >= 2;
      }
      if (!stop && !acrossSeam) AddCuttingPath(walk->SplitAt(start, 1));
    }
    if (GetBarCount() == walk->GetBarCount() || stop)
      closedPaths.Add(walk->SplitAt(0, 0));
    return;
  }

  KyrSubdPath* cycle = walk->SplitAt(start, 0);
  const KyrSubdBoolean hasExterior = cycle->HasExteriorBars();
  const KyrSubdBoolean hasInterior = cycle->HasInteriorBars();
  if (hasExterior == KyrSubdBooleanTrue) {
    if (_OwnPath) cycle->MergeHangingCycles(_OwnPath, walk, _CuttingPaths, branching);
    if (hasInterior != KyrSubdBooleanTrue) {
      delete cycle;
      KyrSubdBlockThrowInternalError(hasInterior == KyrSubdBooleanFalse ? 0x2000d : 0x20006);
    }
    if (!HasList(cycle->GetStartConnector())) {
      closedPaths.Add(cycle);
      return;
    }
    const int orientation = cycle->ComputeOrientation(configuration, 0);
    if (orientation == 1) {
      closedPaths.Add(cycle);
    } else if (orientation == -1) {
      walk->Append(cycle);
      delete cycle;
    } else {
      delete cycle;
      KyrSubdBlockThrowInternalError();
    }
    return;
  }
  if (hasExterior != KyrSubdBooleanFalse) {
    delete cycle;
    KyrSubdBlockThrowInternalError(0x20006);
  }
  // A cycle of interior bars only, bridged to the own path where it can be.
  int w = -1;
  if (_OwnPath) {
    KyrSubdConnector* end = cycle->GetEndConnector();
    int onOwn = 0;
    for (int k = 0; end && k < end->_Bars.GetCount(); ++k)
      if (_OwnPath->_Bars.Find(end->_Bars[k]) >= 0) ++onOwn;
    if (onOwn >= 2) w = 1;
  }
  // Mode 0 in every operation: a cycle whose opposites are all owned twins turns negatively
  // without the geometry being asked, and is bridged as walked.
  const int r = cycle->ComputeOrientation(configuration, 0);
  KyrSubdPath* tail = walk->SplitOffInteriorTail();
  if (!_OwnPath || tail->AreAllOppositesFree() != KyrSubdBooleanTrue) {
    walk->Append(tail);
    walk->Append(cycle);
    delete tail;
    delete cycle;
    if (GetBarCount() == walk->GetBarCount()) {
      KyrSubdPath* all = walk->SplitAt(0, 0);
      if (all->HasExteriorBars() != KyrSubdBooleanTrue) {
        delete all;
        KyrSubdBlockThrowInternalError();
      }
      closedPaths.Add(all);
    }
    return;
  }
  KyrSubdPath* back = tail->CreateOppositePath();
  KyrSubdConnector* f = tail->GetBarCount() ? tail->GetStartConnector() : cycle->GetStartConnector();
  KyrSubdBar* last = walk->GetLastBar();
  auto dropAll = [&] {
    delete tail;
    delete back;
    delete cycle;
  };
  if (!f) {
    dropAll();
    KyrSubdBlockThrowInternalError();
  }
  KyrSubdPath* result = nullptr;
  KyrSubdPath* around = cycle;  // the cycle, or its opposites
  // A walk that is the cycle alone (a circle round a closed surface from a vertex on its seam
  // back to it, walked first) has no bar before the cycle, and none met twice.
  if (last && last->_IsTwiceMet == KyrSubdBooleanTrue) {
    const KyrSubdBoolean inside = cycle->HasTwiceMetBarInside(f);
    if (inside != KyrSubdBooleanTrue && inside != KyrSubdBooleanFalse) {
      dropAll();
      KyrSubdBlockThrowInternalError();
    }
    if (inside == KyrSubdBooleanTrue) {
      // The opposites of the walk's trailing bars met twice are read before the walk's bars
      // join the new path: that stamps them with its number, and the read stops at the first
      // opposite that carries the walk's.
      KyrSubdPath* twins = walk->CreateTwiceMetOppositePath();
      // A walk started inside the exterior run that goes round the surface up to the bars met
      // twice (a seam) reached them without closing that run, so the set holds no cutting path
      // and the new path would end where the opposites of the bars met twice come back, short
      // of the walk's start. The path then starts where they come back, on the own path's bars
      // up to the walk's start, and the run round the surface, closed there, is the cutting
      // path, as when the walk starts at that connector.
      std::vector<KyrSubdBar*> lead;
      if (_CuttingPaths.GetCount() == 0 && _OwnPath) {
        KyrSubdConnector* back = twins->GetBarCount() ? twins->GetEndConnector() : f;
        if (back != walk->GetStartConnector()) {
          lead = OwnRunBetween(_OwnPath, this, walk, twins, back, walk->GetStartConnector());
          int runStart = walk->GetBarCount();
          while (runStart > 0 && walk->GetBar(runStart - 1)->_IsTwiceMet == KyrSubdBooleanTrue)
            --runStart;
          if (!lead.empty() && runStart > 0 &&
              walk->GetBar(runStart - 1)->_EndConnector == lead.front()->_StartConnector) {
            auto* round = new KyrSubdPath;
            for (KyrSubdBar* bar : lead) round->_Bars.Add(bar);
            for (int i = 0; i < runStart; ++i) round->_Bars.Add(walk->GetBar(i));
            round->Recompute();
            AddCuttingPath(round);
          } else {
            lead.clear();
          }
        }
      }
      // A walk that climbed the seam along the own path where a region carved before (a cut
      // loop's piece on one side of the seam) left a bar that is not met twice has its trailing
      // bars met twice only above that bar: their opposites come back down the other side to
      // where the bar ends, short of the walk's start. The new path then goes on along the own
      // path's bars from there down to the walk's start, as the own path bounds the region there.
      std::vector<KyrSubdBar*> trail;
      if (lead.empty() && _OwnPath) {
        KyrSubdConnector* back = twins->GetBarCount() ? twins->GetEndConnector() : f;
        if (back != walk->GetStartConnector())
          trail = OwnRunBetween(_OwnPath, this, walk, twins, back, walk->GetStartConnector());
      }
      result = new KyrSubdPath;
      for (KyrSubdBar* bar : lead) result->AddBar(bar);
      result->Append(walk);
      if (CuttingPathOrientation() == r) {
        around = cycle->CreateOppositePath();
        delete cycle;
        cycle = nullptr;
      }
      result->Append(around);
      result->Append(twins);
      delete twins;
      for (KyrSubdBar* bar : trail) result->AddBar(bar);
      if (result->_Closed != KyrSubdBooleanTrue) {
        delete result;
        if (around != cycle) delete around;
        dropAll();
        KyrSubdBlockThrowInternalError();
      }
    }
  }
  if (!result && tail->GetBarCount() == 0 && w == 1) {
    KyrSubdArrayPathP hanging(4);
    KyrSubdArrayPathP separate(4);
    cycle->MergeHangingCycles(_OwnPath, walk, hanging, branching);
    const int kept = cycle->SplitSubLoops(hanging, separate);
    if (separate.GetCount() != 0) {
      for (int i = 0; i < separate.GetCount(); ++i) delete separate[i];
      dropAll();
      KyrSubdBlockThrowInternalError();
    }
    if (kept == 1) {
      result = cycle;
    } else {
      w = -1;
    }
  }
  if (!result) {
    KyrSubdPath* bridged = nullptr;
    if (r == 1) {
      bridged = cycle->CreateOppositePath();
      delete cycle;
      cycle = nullptr;
      around = bridged;
    } else if (r == -1) {
      bridged = cycle;
    } else {
      dropAll();
      KyrSubdBlockThrowInternalError();
    }
    result = _OwnPath->CreateRotatedCopy(f->_Bars);
    result->Append(tail);
    result->Append(bridged);
    result->Append(back);
    around = bridged;
  }
  delete tail;
  delete back;
  if (around && around != result) delete around;
  if (cycle && cycle != result && cycle != around) delete cycle;
  walk->Clear();
  closedPaths.Add(result);
}
