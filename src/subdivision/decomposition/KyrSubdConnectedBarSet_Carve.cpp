/*
 * Moves the bars enclosed by a closed path out of a connected bar set and into the oriented set
 * that owns the path. Carve runs the steps in a fixed order: enclosed max contours are taken over,
 * the path and its neighbours get a side, connectors along used loops spread that side, and bars
 * still unset are tested against the path. The steps talk to each other through _Position on bars
 * and connectors, so a later step relies on what earlier ones stored. Path bars and In bars are
 * then transferred, while Out bars stay. Contradictory positions end in an internal error.
 */
#include <map>
#include <set>
#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSubdBar.h"
#include "KyrSubdCBSIntError.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdConnector.h"
#include "KyrSubdContour.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOrientedConnectedBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"

namespace {
// Steps back along a used loop. A null bar, a missing link or an unused previous bar is an error,
// so callers can go round the loop without checks of their own.
KyrSubdBar* RequiredUsedPrevious(KyrSubdBar* bar) {
  KyrSubdBar* previous = bar ? bar->_Previous : nullptr;
  if (!previous || previous->_IsUsed != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  return previous;
}

KyrSubdBar* RequiredBoundaryOpposite(KyrSubdBar* bar) {
  KyrSubdBar* opposite = bar->_Opposite;
  if (!opposite || opposite->_IsOnBoundary != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  return opposite;
}
}  // namespace

// Resets the positions left by an earlier carving, then seeds new ones from the path. Interior
// path bars become Boundary. Path bars on the boundary become In, and the used loop on their other
// side is followed to mark the bars of this set that border it.
void KyrSubdConnectedBarSet::InitSidePositions(KyrSubdOrientedConnectedBarSet* carved) {
  if (!carved || !carved->_OwnPath) KyrSubdBlockThrowInternalError();
  KyrSubdPath* q = carved->_OwnPath;
  for (int i = 0; i < GetBarCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    bar->_Position = KyrSubdPositionUnset;
    if (bar->_StartConnector) bar->_StartConnector->_Position = KyrSubdPositionUnset;
    if (bar->_Opposite) bar->_Opposite->_Position = KyrSubdPositionUnset;
  }
  for (int i = 0; i < q->GetBarCount(); ++i) {
    KyrSubdBar* bar = q->GetBar(i);
    // An opposite that is also on the path has the path on both its sides, so it is Boundary;
    // otherwise it lies across the path and is Out.
    if (KyrSubdBar* opposite = bar->_Opposite)
      opposite->_Position =
          opposite->_PathNumber == q->_Number ? KyrSubdPositionBoundary : KyrSubdPositionOut;
    if (bar->_StartConnector) bar->_StartConnector->_Position = KyrSubdPositionBoundary;
    if (bar->_IsOnBoundary == KyrSubdBooleanFalse) {
      bar->_Position = KyrSubdPositionBoundary;
    } else if (bar->_IsOnBoundary == KyrSubdBooleanTrue) {
      if (bar->_Position == KyrSubdPositionUnset) {
        bar->_Position = KyrSubdPositionIn;
        KyrSubdBar* o = bar->_Opposite;
        if (!o) KyrSubdBlockThrowInternalError();
        // Goes backwards round the used loop facing this bar. If the loop is o, w1, w2 and the
        // opposite of w1 is on the path while that of w2 is not, they become In and Out. Bars
        // facing other sets are passed over.
        for (KyrSubdBar* w = RequiredUsedPrevious(o); w != o; w = RequiredUsedPrevious(w)) {
          KyrSubdBar* wOpposite = RequiredBoundaryOpposite(w);
          if (wOpposite->_BarSet != this) continue;
          // A position already set means an earlier path bar has treated this stretch of the loop,
          // so the rest is left to that pass.
          if (wOpposite->_Position != KyrSubdPositionUnset) break;
          wOpposite->_Position =
              wOpposite->_PathNumber == q->_Number ? KyrSubdPositionIn : KyrSubdPositionOut;
        }
      } else if (bar->_Position != KyrSubdPositionIn) {
        KyrSubdBlockThrowInternalError(0x20003);
      }
    } else {
      KyrSubdBlockThrowInternalError(0x20006);
    }
  }
}

// Looks at neighbouring bars of used loops that face this set and gives their shared connector a
// side when both agree. It reads the In and Out marks of InitSidePositions and so must run after
// it.
void KyrSubdConnectedBarSet::PositionBoundaryConnectors(KyrSubdOrientedConnectedBarSet* carved,
                                                        KyrSubdGraph*, int) {
  if (!carved || !carved->_OwnPath) KyrSubdBlockThrowInternalError();
  KyrSubdPath* q = carved->_OwnPath;
  for (int i = 0; i < q->GetBarCount(); ++i) {
    KyrSubdBar* bar = q->GetBar(i);
    if (bar->_IsOnBoundary == KyrSubdBooleanFalse) continue;
    if (bar->_IsOnBoundary != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);
    KyrSubdBar* o = bar->_Opposite;
    if (!o || o->_IsUsed != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    KyrSubdBar* x = o;
    KyrSubdBar* y = RequiredUsedPrevious(o);
    do {
      KyrSubdBar* xo = RequiredBoundaryOpposite(x);
      KyrSubdBar* yo = RequiredBoundaryOpposite(y);
      if (xo->_BarSet == this && yo->_BarSet == this) {
        // y comes before x on the loop, so the opposite of x ends at the connector the two share.
        KyrSubdConnector* c = xo->_EndConnector;
        if (!c) KyrSubdBlockThrowInternalError();
        const KyrSubdPosition px = xo->_Position;
        const KyrSubdPosition py = yo->_Position;
        KyrSubdPosition side = KyrSubdPositionUnset;
        if (px == KyrSubdPositionIn && py == KyrSubdPositionIn)
          side = KyrSubdPositionIn;
        else if (px == KyrSubdPositionOut && py == KyrSubdPositionOut)
          side = KyrSubdPositionOut;
        else if (!((px == KyrSubdPositionIn && py == KyrSubdPositionOut) ||
                   (px == KyrSubdPositionOut && py == KyrSubdPositionIn)))
          KyrSubdBlockThrowInternalError(0x20003);
        if (side != KyrSubdPositionUnset) {
          // Boundary may be overwritten, since InitSidePositions gives it to the start connectors
          // of path bars. A connector that already holds the other side is a contradiction.
          if (c->_Position == KyrSubdPositionBoundary || c->_Position == KyrSubdPositionUnset) {
            c->_Position = side;
            c->PropagatePosition(this);
          } else if (c->_Position != side) {
            KyrSubdBlockThrowInternalError(0x20003);
          }
        }
      }
      x = y;
      y = RequiredUsedPrevious(y);
    } while (x != o);
  }
}

// Tests unset bars one at a time against the path. An In or Out answer is propagated, and bars
// that have a position by the time the scan reaches them cost no test. Unknown is stored on the
// one bar without being propagated.
void KyrSubdConnectedBarSet::PositionBars(KyrSubdPath* carvingPath) {
  if (!carvingPath) KyrSubdBlockThrowInternalError();
  KyrSubdInternalError* pending = nullptr;
  {
    KyrSubdPath::PositionCaches caches(10);
    KyrVqLoop* loop = nullptr;
    for (int i = 0; i < GetBarCount() && !pending; ++i) {
      KyrSubdBar* bar = GetBar(i);
      if (bar->_Position != KyrSubdPositionUnset) continue;
      const KyrSubdPosition position = carvingPath->ComputeBarPosition(bar, caches, 0, &loop);
      if (position == KyrSubdPositionIn || position == KyrSubdPositionOut) {
        bar->_Position = position;
        bar->PropagatePosition(this);
      } else if (position == KyrSubdPositionUnknown) {
        bar->_Position = position;
      } else if (position == KyrSubdPositionBoundary) {
        pending = MakeDoubleTraceError(bar);
      }
    }
  }
  // The error is thrown after the block above has ended, when the caches are already destroyed.
  // The throw uses a copy, which lets the allocated error be deleted first.
  if (pending) {
    KyrSubdInternalError error(*pending);
    delete pending;
    throw error;
  }
}

// Gives one position to a whole group of bars joined away from the path, since the side can change
// only at a connector of the path. One conclusive bar therefore decides for its group.
void KyrSubdConnectedBarSet::PositionBarGroups(KyrSubdPath* carvingPath) {
  if (!carvingPath) KyrSubdBlockThrowInternalError();
  if (GetBarCount() == 0) return;
  KyrSubdInternalError* pending = nullptr;
  bool inconsistent = false;
  {
    // 1. The connectors of the carving path.
    std::set<KyrSubdConnector*> onPath;
    for (int i = 0; i < carvingPath->GetBarCount(); ++i) {
      onPath.insert(carvingPath->GetBar(i)->_StartConnector);
      onPath.insert(carvingPath->GetBar(i)->_EndConnector);
    }
    // 2. The bars that take part, listed at their connectors away from the path.
    auto takesPart = [](const KyrSubdBar* bar) {
      return bar->_Position == KyrSubdPositionOut || bar->_Position == KyrSubdPositionIn ||
             bar->_Position == KyrSubdPositionUnset;
    };
    std::vector<std::vector<KyrSubdBar*>> groups;
    std::set<KyrSubdBar*> visited;
    std::map<KyrSubdConnector*, std::vector<KyrSubdBar*>> lists;
    for (int i = 0; i < GetBarCount(); ++i) {
      KyrSubdBar* bar = GetBar(i);
      if (!takesPart(bar)) continue;
      const bool startOn = onPath.count(bar->_StartConnector) != 0;
      const bool endOn = onPath.count(bar->_EndConnector) != 0;
      // With both ends on the path the bar shares no free connector with others, so it forms a
      // group alone.
      if (startOn && endOn) {
        groups.push_back({bar});
        visited.insert(bar);
        continue;
      }
      if (!startOn) lists[bar->_StartConnector].push_back(bar);
      if (!endOn) lists[bar->_EndConnector].push_back(bar);
    }
    // 3. Groups connected through connectors away from the path, breadth first.
    for (int i = 0; i < GetBarCount(); ++i) {
      KyrSubdBar* bar = GetBar(i);
      if (!takesPart(bar) || visited.count(bar)) continue;
      visited.insert(bar);
      std::vector<KyrSubdBar*> group{bar};
      // The group grows while it is scanned, which makes it its own queue. Path connectors have no
      // list, so the search never crosses the path, and the visited set keeps a bar listed at both
      // ends from entering twice.
      for (std::size_t g = 0; g < group.size(); ++g) {
        for (KyrSubdConnector* connector : {group[g]->_StartConnector, group[g]->_EndConnector}) {
          auto found = lists.find(connector);
          if (found == lists.end()) continue;
          for (KyrSubdBar* other : found->second)
            if (visited.insert(other).second) group.push_back(other);
        }
      }
      groups.push_back(std::move(group));
    }
    // 4. One position per group.
    KyrSubdPath::PositionCaches caches(10);
    KyrVqLoop* loop = nullptr;
    for (std::vector<KyrSubdBar*>& group : groups) {
      if (inconsistent || pending) break;
      KyrSubdPosition p = KyrSubdPositionUnset;
      // Positions known from earlier steps decide the group without a test. In and Out in the same
      // group contradict each other.
      for (KyrSubdBar* bar : group) {
        if (bar->_Position != KyrSubdPositionIn && bar->_Position != KyrSubdPositionOut) continue;
        if (p != KyrSubdPositionUnset && p != bar->_Position) inconsistent = true;
        p = bar->_Position;
      }
      if (inconsistent) break;
      KyrSubdBar* doubled = nullptr;
      if (p == KyrSubdPositionUnset) {
        // Testing goes on until a bar answers In or Out, which overrides weaker answers. Unknown,
        // Boundary, In gives In; Unknown, Boundary, Unknown gives Boundary and thus an error on
        // the bar kept in doubled.
        for (KyrSubdBar* bar : group) {
          if (bar->_Position != KyrSubdPositionUnset) continue;
          const KyrSubdPosition tested = carvingPath->ComputeBarPosition(bar, caches, 0, &loop);
          if (tested == KyrSubdPositionIn || tested == KyrSubdPositionOut) {
            p = tested;
            break;
          }
          if (tested == KyrSubdPositionBoundary) {
            p = KyrSubdPositionBoundary;
            doubled = bar;
          } else if (tested == KyrSubdPositionUnknown && p != KyrSubdPositionBoundary) {
            p = KyrSubdPositionUnknown;
          }
        }
      }
      if (p == KyrSubdPositionIn || p == KyrSubdPositionOut || p == KyrSubdPositionUnknown) {
        for (KyrSubdBar* bar : group) {
          if (bar->_Position != KyrSubdPositionUnset) continue;
          bar->_Position = p;
          bar->PropagatePosition(this);
        }
      } else if (p == KyrSubdPositionBoundary) {
        pending = MakeDoubleTraceError(doubled);
      }
    }
  }
  if (inconsistent) KyrSubdBlockThrowInternalError();
  if (pending) {
    KyrSubdInternalError error(*pending);
    delete pending;
    throw error;
  }
}

void KyrSubdConnectedBarSet::Carve(KyrSubdOrientedConnectedBarSet* carved, KyrSubdGraph* graph,
                                   int mode) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!carved || !carved->_OwnPath || !parameters || !parameters->_SoftwareConfiguration)
    KyrSubdBlockThrowInternalError();
  // Absorbing comes first, and the seeds must exist before the connectors and the remaining bars
  // are positioned from them.
  KyrSubdPath* q = carved->_OwnPath;
  AbsorbEnclosedMaxContours(carved);
  InitSidePositions(carved);
  PositionBoundaryConnectors(carved, graph, mode);
  if (KyrSubdGraphNamedLevel("Orx_Versionning_Compatible_Journal") >=
      KyrOrxVersionLevel_Disconnect_PerfosSelectInternalBars)
    PositionBarGroups(q);
  else
    PositionBars(q);
  // Path bars leave before the scan below, so those marked In are not collected and transferred a
  // second time.
  for (int i = 0; i < q->GetBarCount(); ++i) {
    KyrSubdBar* bar = q->GetBar(i);
    RemoveBar(bar);
    carved->InsertBar(bar);
  }
  // In bars are gathered first because removing them during the scan would change the array being
  // indexed.
  std::vector<KyrSubdBar*> inside;
  for (int i = 0; i < GetBarCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    switch (bar->_Position) {
      case KyrSubdPositionIn:
        inside.push_back(bar);
        break;
      case KyrSubdPositionBoundary:
        if (bar->_BarSet != carved) KyrSubdBlockThrowInternalError();
        break;
      // A bar whose side could not be settled stops the carving here, before any In bar has moved.
      case KyrSubdPositionUnknown:
        throw *KyrSubdCBSIntError(0x20009).Setup(__FILE__, __LINE__);
      case KyrSubdPositionOut:
        break;
      default:
        KyrSubdBlockThrowInternalError();
    }
  }
  for (KyrSubdBar* bar : inside) {
    RemoveBar(bar);
    carved->InsertBar(bar);
  }
}

void KyrSubdConnectedBarSet::AbsorbEnclosedMaxContours(KyrSubdOrientedConnectedBarSet* carved) {
  if (!carved || !carved->_OwnPath) KyrSubdBlockThrowInternalError();
  KyrSubdPath* q = carved->_OwnPath;
  // Runs downwards so that removing a contour does not disturb the indices still to be visited.
  for (int i = _MaxContours.GetCount() - 1; i >= 0; --i) {
    KyrSubdContourMax* contour = _MaxContours[i];
    if (!contour || !contour->_Path) KyrSubdBlockThrowInternalError();
    if (q->IsInside(contour->_Path) != 1) continue;
    KyrSubdPath* path = contour->_Path;
    path->ReleaseBars();
    for (int k = 0; k < path->GetBarCount(); ++k) {
      KyrSubdBar* bar = path->GetBar(k);
      // The bars become free again, so a later walk of the carved set can start from them or pass
      // along them.
      bar->_IsUsed = KyrSubdBooleanFalse;
      carved->InsertBar(bar);
    }
    // The path gives up its bars before its contour is destroyed, because they now belong to the
    // carved set.
    path->Clear();
    if (_MaxContours.Remove(contour) < 0) KyrSubdBlockThrowInternalError();
    contour->Reset();
    delete contour;
  }
}
