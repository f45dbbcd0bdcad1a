// The delayed twins of a father connector resolved around their common edge: the faces around the
// edge are ordered where they cross a small circle drawn around it, and the bars of neighbouring
// faces are joined into new connectors that replace the twins.

#include <utility>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntCurveReducer.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"

namespace {

// The bar on `skin` among `bars` (the last match), null when none.
KyrSubd3DBar* BarOnSkin(const KyrSubdArray3DBarP& bars, KyrSubdIntersectionSkin* skin) {
  KyrSubd3DBar* found = nullptr;
  for (int i = 0; i < bars.GetCount(); ++i)
    if (bars[i] && bars[i]->GetSkin() == skin) found = bars[i];
  return found;
}

// `GetLastLinkedBar` stands for the whole list here: a null bar, or one whose last linked bar is
// null, counts as having no linked bars.
bool HasLinkedBars(const KyrSubd3DBar* bar) { return bar && bar->GetLastLinkedBar(); }

// A mark that is unset or false leaves the bar free. Pass 1 (without unpaired bars) and
// `TryConnectBars` set the mark when they join a bar, and step 10 clears it on the bars of the new
// connectors.
bool Available(const KyrSubd3DBar* bar) {
  return bar && bar->GetConnectedMark() != KyrSubdBooleanTrue;
}

// Whether the linked bars of `a` and `b` meet.
bool LinkedBarsMeet(KyrSubd3DBar* a, KyrSubd3DBar* b) {
  KyrSubdArray3DBarP* la = a ? a->GetLinkedBars() : nullptr;
  KyrSubdArray3DBarP* lb = b ? b->GetLinkedBars() : nullptr;
  // A bar without a list meets nothing, so such a pair stays unjoined in the first pass and is
  // left to the orientation tests of the later passes.
  if (!la || !lb) return false;
  for (int i = 0; i < la->GetCount(); ++i)
    if ((*la)[i] && lb->Find((*la)[i]) >= 0) return true;
  return false;
}

// A new connector for the pair, with a copy of the father's scar edges and IsBoundary 1.
KyrSubd3DConnector* NewBoundaryConnector(KyrSubd3DConnector* father) {
  // For connectors that hold a single bar on purpose. The caller adds them to `made` itself,
  // because `KeepOrDrop` would destroy a connector with one empty side.
  auto* connector = new KyrSubd3DConnector();
  if (!connector) KyrSubdBlockThrowInternalError();
  connector->GetScarEdges().Concat(father->GetScarEdges());
  connector->SetIsBoundary(KyrSubdBooleanTrue);
  return connector;
}

// Keeps `connector` in `made` when it joins two bars; otherwise detaches and destroys it.
void KeepOrDrop(KyrSubd3DConnector* father, KyrSubd3DConnector* connector,
                KyrSubdArray3DConnectorP& made) {
  // Both sides must be set for the connector to survive. After this call it is either held by
  // `made` or deleted, so the caller must not use the pointer again.
  if (connector->GetLeft3DBar() && connector->GetRight3DBar()) {
    connector->GetScarEdges().Concat(father->GetScarEdges());
    connector->SetIsBoundary(KyrSubdBooleanTrue);
    made.Add(connector);
    return;
  }
  // The connector may still hold one bar, so it is detached before the delete to take it off that
  // bar's list. With force -1, `Detach` does not delete side bars that end up without connector.
  int result = 1;
  connector->Detach(result, -1, -1);
  delete connector;
}

// Restores the set each bar of `bars` had (`set`), taking it out of the temporary one.
void GiveBack(std::initializer_list<KyrSubd3DBar*> bars, KyrSubdConnected3DBarSet& temporary,
              KyrSubdConnected3DBarSet* set) {
  // One `set` goes to all the bars listed, so they must have shared it beforehand. Null entries
  // are skipped. A bar listed twice is harmless: the second time it is no longer in `temporary`.
  for (KyrSubd3DBar* bar : bars) {
    if (!bar) continue;
    if (bar->GetSet() == &temporary) temporary.RemoveBar(bar);
    bar->SetSet(set);
  }
}

}  // namespace

std::vector<int> KyrSubd3DConnector::RankAroundEdge(const std::vector<double>& parameters) {
  const int n = static_cast<int>(parameters.size());
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  // For {0.7, 0.2, 0.5} the order goes 0,1,2 -> 1,0,2 -> 1,2,0. Equal values are not swapped with
  // each other but may still end up reversed: {2, 2, 1} gives 2,1,0.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (parameters[order[i]] > parameters[order[j]]) std::swap(order[i], order[j]);
  return order;
}

int KyrSubd3DConnector::PairingDirection(int p0, int p1, int n) {
  // The wrap-around cases must come before the plain comparison, which would give them the
  // opposite sign. With n = 4: (0,3) gives 1 and (3,0) gives -1, while the inner neighbours (2,1)
  // give 1 and (1,2) give -1. For neighbouring ranks, the result makes `pairOf` put the first
  // unpaired bar's face first, and the second one's face second, in the pairs they form with their
  // other neighbours.
  if (p0 == -1 || p1 == -1) return -1;
  if (p0 == 0 && p1 == n - 1) return 1;
  if (p0 == n - 1 && p1 == 0) return -1;
  return p0 > p1 ? 1 : -1;
}

void KyrSubd3DConnector::PositionFaceOnCircle(KyrSubdBoundingFace* face, KyrCurve* circle,
                                              KyrCrvParam& parameter) {
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrTopData data(KyrSubdSession::SafeGetConfig(), nullptr);
  KyrSubdIntCurveReducer reducer(::GetFactory(), &data, circle, face);
  // Just the first crossing is read; any further one the reducer may hold is ignored.
  reducer.Run();
  if (reducer.Next()) parameter = reducer.GetCurrentCrvParam();
}

void KyrSubd3DConnector::TryConnectBars(KyrSubd3DBar* first, KyrSubd3DBar* second,
                                        KyrSubdEdgeCurve* firstEdge, KyrSubdEdgeCurve* secondEdge,
                                        KyrSubd3DConnector* connector, bool& joined) {
  if (!first || !second || !connector) KyrSubdBlockThrowInternalError(0x2000d);
  // Read before the bars are moved. `first`, `second` and the second's last linked bar all get
  // this one set back, so they must be in the same set on entry.
  KyrSubdConnected3DBarSet* set = first->GetSet();
  KyrSubd3DBar* secondLinked = second->GetLastLinkedBar();
  int firstOrientation = 0;
  int secondOrientation = 0;
  {
    // The path and its composite shell are computed from a set, so the bars are put alone into a
    // short-lived one. That way both orientations are measured against the same shell.
    KyrSubdConnected3DBarSet temporary;
    for (KyrSubd3DBar* bar : {first, second, secondLinked})
      if (bar && bar->GetSet() != &temporary) {
        // The test above keeps a bar from being added twice, for instance when the second's last
        // linked bar is `first` itself.
        bar->SetSet(nullptr);
        temporary.AddBar(bar);
      }
    try {
      KyrSubd3DPath* path = temporary.GetPath();
      if (!path) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdCompositeShell* composite = path->GetCompositeShell();
      firstOrientation = first->OrientationInCompositeShell(firstEdge, composite);
      secondOrientation = second->OrientationInCompositeShell(secondEdge, composite);
    } catch (...) {
      // The temporary set is destroyed as the exception leaves the block; without this the bars
      // would keep a pointer to a dead set.
      GiveBack({first, second, secondLinked}, temporary, set);
      throw;
    }
    GiveBack({first, second, secondLinked}, temporary, set);
  }
  // Equal orientations leave the connector empty and `joined` false, so the caller can try another
  // pair of bars with the same connector.
  if (firstOrientation == secondOrientation) return;
  connector->SetLeft3DBar(first);
  connector->SetRight3DBar(second);
  // The linked bars of `second` go in before `second` itself: if it holds c and d, `first` gains
  // c, d, `second`, in that order. The list now makes `first` count as linked in the rest of the
  // pass.
  if (KyrSubdArray3DBarP* linked = second->GetLinkedBars()) first->AppendLinkedBars(*linked);
  first->AppendLinkedBar(second);
  first->SetConnectedMark(KyrSubdBooleanTrue);
  second->SetConnectedMark(KyrSubdBooleanTrue);
  joined = true;
}

// The bars are first taken off the twins, so that they outlive them. The faces are ranked around
// the common edge and the twins destroyed; then neighbouring faces are paired, first by shared
// linked bars (or by the unpaired bars), then by orientation. Without twins no edge is found and
// 0x2000d is raised.
void KyrSubd3DConnector::ResolveDelayedTwinsAroundEdge(KyrSubdArray3DConnectorP* connectors) {
  if (!connectors) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DConnectorP* twins = _DelayedTwins;
  // 1. The bars of the twins.
  KyrSubdArray3DBarP lefts;
  KyrSubdArray3DBarP rights;
  KyrSubdArray3DBarP unpaired;
  // One bar for each face: the left bars, plus right bars without opposite. A right bar with an
  // opposite is left out, because its skin is expected through a bar in `lefts`; adding it would
  // count that skin twice and spoil the comparison with the edge counts in step 2.
  KyrSubdArray3DBarP skinBars;
  for (int i = 0; twins && i < twins->GetCount(); ++i) {
    KyrSubd3DConnector* twin = (*twins)[i];
    if (!twin) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubd3DBar* bar = twin->GetLeft3DBar()) {
      twin->ClearLeft3DBar();
      (bar->GetOppositeBar() ? lefts : unpaired).Add(bar);
      skinBars.Add(bar);
    }
    if (KyrSubd3DBar* bar = twin->GetRight3DBar()) {
      twin->ClearRight3DBar();
      if (bar->GetOppositeBar()) {
        rights.Add(bar);
      } else {
        unpaired.Add(bar);
        skinBars.Add(bar);
      }
    }
  }

  // 2. The model edge that every skin holds: entries in the order they are met.
  struct Entry {
    KyrVqEdge* edge;
    KyrSubdIntersectionSkin* skin;
    KyrSubdEdgeCurve* curve;
  };
  std::vector<Entry> entries;
  // A vector searched in sequence keeps the edges in the order they are met, so the choice among
  // several common edges does not depend on addresses.
  std::vector<std::pair<KyrVqEdge*, int>> counts;
  for (int i = 0; i < skinBars.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skinBars[i]->GetSkin();
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayEdgeCurveP& curves = skin->GetScar();
    for (int j = 0; j < curves.GetCount(); ++j) {
      KyrSubdEdgeCurve* curve = curves[j];
      if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqEdge* edge = curve->GetVqEdge();
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      // This clears the scar mark on all the scar edges of these skins, not just on the common
      // edge.
      edge->SetIsScar(KyrSubdBooleanFalse);
      entries.push_back({edge, skin, curve});
      bool counted = false;
      for (auto& count : counts)
        if (count.first == edge) {
          ++count.second;
          counted = true;
        }
      if (!counted) counts.push_back({edge, 1});
    }
  }
  // The first edge whose count equals the number of skin bars wins: with three skins and counts e1
  // = 1, e2 = 3, it is e2. If there is none, `uses` stays empty and step 3 raises the error.
  KyrVqEdge* common = nullptr;
  for (const auto& count : counts)
    if (!common && count.second == skinBars.GetCount()) common = count.first;
  // `uses`, `useSkins` and `faces` run in parallel: one index means the same face in all three,
  // and `order` holds such indices.
  std::vector<KyrSubdEdgeCurve*> uses;
  std::vector<KyrSubdIntersectionSkin*> useSkins;
  std::vector<KyrSubdBoundingFace*> faces;
  for (const Entry& entry : entries) {
    if (!common || entry.edge != common) continue;
    uses.push_back(entry.curve);
    useSkins.push_back(entry.skin);
    faces.push_back(entry.curve->RetrieveFace());
  }

  // 3. The positioning circle around the first use.
  if (uses.empty()) KyrSubdBlockThrowInternalError(0x2000d);
  const int n = static_cast<int>(uses.size());
  KyrCurve* circle = uses[0]->MakeCircleForPositioning(5);

  // 4. The faces ranked by where they cross the circle.
  std::vector<double> at(n, 0.0);
  // A face that the circle misses is not rejected; it is ranked by the value of a freshly built
  // `KyrCrvParam`.
  for (int i = 0; i < n; ++i) {
    KyrCrvParam parameter;
    PositionFaceOnCircle(faces[i], circle, parameter);
    at[i] = parameter.GetParam();
  }
  const std::vector<int> order = RankAroundEdge(at);

  // 5. The twins go.
  for (int i = twins ? twins->GetCount() - 1 : -1; i >= 0; --i) {
    KyrSubd3DConnector* twin = (*twins)[i];
    RemoveDelayedTwin(twin);
    connectors->Remove(twin);
    ForgetSideConnector(twin);
    int result = 1;
    twin->Detach(result, -1, -1);
    delete twin;
  }

  // 6. The sense of the pairs.
  auto ownBarOfRank = [&](int rank) { return useSkins[order[rank]]->Get3DBar(); };
  int direction = 1;
  if (unpaired.GetCount() > 0) {
    // With a single unpaired bar p1 stays -1, so the pairs are taken backwards.
    int p0 = -1;
    int p1 = -1;
    for (int k = 0; k < n; ++k) {
      if (ownBarOfRank(k) == unpaired[0]) p0 = k;
      if (unpaired.GetCount() > 1 && ownBarOfRank(k) == unpaired[1]) p1 = k;
    }
    direction = PairingDirection(p0, p1, n);
  }
  // The faces of the pair at rank k: (first, second) as skins and edge uses.
  auto pairOf = [&](int k, int& firstIndex, int& secondIndex) {
    // The last rank pairs with rank 0, closing the ring. With order {1, 2, 0} the pairs are (1,2),
    // (2,0), (0,1), or each one swapped when the direction is -1.
    const int next = (k + 1) % n;
    firstIndex = order[k];
    secondIndex = order[next];
    if (unpaired.GetCount() > 0 && direction == -1) std::swap(firstIndex, secondIndex);
  };
  auto fourBars = [&](KyrSubdIntersectionSkin* a, KyrSubdIntersectionSkin* b, KyrSubd3DBar*& la,
                      KyrSubd3DBar*& lb, KyrSubd3DBar*& ra, KyrSubd3DBar*& rb) {
    // Each of the two skins must have a bar in `lefts` and one in `rights`; a skin whose bar is
    // unpaired does not meet this.
    la = BarOnSkin(lefts, a);
    lb = BarOnSkin(lefts, b);
    ra = BarOnSkin(rights, a);
    rb = BarOnSkin(rights, b);
    if (!la || !lb || !ra || !rb) KyrSubdBlockThrowInternalError(0x2000d);
  };

  // 7. First pass.
  KyrSubdArray3DConnectorP made;
  for (int k = 0; k < n; ++k) {
    int fi = 0;
    int si = 0;
    pairOf(k, fi, si);
    KyrSubdIntersectionSkin* a = useSkins[fi];
    KyrSubdIntersectionSkin* b = useSkins[si];
    if (unpaired.GetCount() >= 2) {
      // The pair formed by the two unpaired bars themselves gets no connector, in whichever order
      // they come.
      KyrSubd3DBar* ownA = a->Get3DBar();
      KyrSubd3DBar* ownB = b->Get3DBar();
      if ((ownA == unpaired[0] && ownB == unpaired[1]) ||
          (ownA == unpaired[1] && ownB == unpaired[0]))
        continue;
    }
    KyrSubd3DConnector* connector = new KyrSubd3DConnector();
    if (unpaired.GetCount() == 0) {
      KyrSubd3DBar *la, *lb, *ra, *rb;
      fourBars(a, b, la, lb, ra, rb);
      // Linked lists that share a bar decide the pair. `la` is tried before `ra`, and the left bar
      // of the other skin before its right one. If nothing meets, the connector stays empty and is
      // destroyed below.
      if (HasLinkedBars(la)) {
        if (LinkedBarsMeet(la, lb)) {
          connector->SetLeft3DBar(la);
          connector->SetRight3DBar(lb);
        } else if (LinkedBarsMeet(la, rb)) {
          connector->SetLeft3DBar(la);
          connector->SetRight3DBar(rb);
        }
      }
      // Both sides are set together above, so an empty left side means that `la` found no partner.
      if (!connector->GetLeft3DBar() && HasLinkedBars(ra)) {
        if (LinkedBarsMeet(ra, lb)) {
          connector->SetLeft3DBar(ra);
          connector->SetRight3DBar(lb);
        } else if (LinkedBarsMeet(ra, rb)) {
          connector->SetLeft3DBar(ra);
          connector->SetRight3DBar(rb);
        }
      }
      for (KyrSubd3DBar* bar : {connector->GetLeft3DBar(), connector->GetRight3DBar()})
        if (bar) bar->SetConnectedMark(KyrSubdBooleanTrue);
    } else {
      // An unpaired bar is in neither `lefts` nor `rights`, so it is picked through its skin: the
      // first one as left bar, the second as right bar. If either side finds no bar, `KeepOrDrop`
      // destroys the connector.
      KyrSubd3DBar* left = a->Get3DBar() == unpaired[0] ? unpaired[0] : BarOnSkin(lefts, a);
      KyrSubd3DBar* right = nullptr;
      if (unpaired.GetCount() > 1 && b->Get3DBar() == unpaired[1])
        right = unpaired[1];
      else
        right = BarOnSkin(rights, b);
      if (left) connector->SetLeft3DBar(left);
      if (right) connector->SetRight3DBar(right);
      if (left && right && left->GetNonManifoldMark() != KyrSubdBooleanTrue &&
          right->GetNonManifoldMark() != KyrSubdBooleanTrue) {
        // Same borrowing as in `TryConnectBars`: both bars get the left bar's set back, also when
        // the path fails. A pair with a non-manifold mark on either bar skips this test and keeps
        // its connector.
        KyrSubdConnected3DBarSet* set = left->GetSet();
        int orientation = 0;
        {
          KyrSubdConnected3DBarSet temporary;
          for (KyrSubd3DBar* bar : {left, right}) {
            bar->SetSet(nullptr);
            temporary.AddBar(bar);
          }
          try {
            KyrSubd3DPath* path = temporary.GetPath();
            if (!path) KyrSubdBlockThrowInternalError(0x2000d);
            orientation = path->GetOrientation();
          } catch (...) {
            GiveBack({left, right}, temporary, set);
            throw;
          }
          GiveBack({left, right}, temporary, set);
        }
        if (orientation == -1) {
          // Orientation -1 separates the pair: each bar gets a connector of its own. Clearing the
          // shared connector first makes `KeepOrDrop` destroy it. Such a pair adds two entries to
          // `made`, not one.
          connector->ClearSideBars();
          KyrSubd3DConnector* onlyLeft = NewBoundaryConnector(this);
          onlyLeft->SetLeft3DBar(left);
          made.Add(onlyLeft);
          KyrSubd3DConnector* onlyRight = NewBoundaryConnector(this);
          onlyRight->SetRight3DBar(right);
          made.Add(onlyRight);
        }
      }
    }
    KeepOrDrop(this, connector, made);
  }

  // Passes 2 and 3 walk the pairs alike: the four bars of the pair (all required), the edge uses
  // of its faces, a new connector that `join` may fill, kept or destroyed after.
  auto eachPair = [&](const auto& join) {
    for (int k = 0; k < n; ++k) {
      int fi = 0;
      int si = 0;
      pairOf(k, fi, si);
      KyrSubd3DBar *la, *lb, *ra, *rb;
      fourBars(useSkins[fi], useSkins[si], la, lb, ra, rb);
      // Pairs joined in an earlier pass are walked again; a connector that `join` leaves empty is
      // destroyed at once.
      KyrSubd3DConnector* connector = new KyrSubd3DConnector();
      bool joined = false;
      join(la, lb, ra, rb, uses[fi], uses[si], connector, joined);
      KeepOrDrop(this, connector, made);
    }
  };

  // 8. Second pass: bars without linked bars joined to neighbours that have some.
  if (unpaired.GetCount() == 0 && made.GetCount() < lefts.GetCount()) {
    // Reached when fewer connectors were made than there are left bars. With four faces, all
    // paired, there are four left bars and four pairs, so three connectors mean that one pair is
    // still open.
    eachPair([&](KyrSubd3DBar* la, KyrSubd3DBar* lb, KyrSubd3DBar* ra, KyrSubd3DBar* rb,
                 KyrSubdEdgeCurve* ua, KyrSubdEdgeCurve* ub, KyrSubd3DConnector* connector,
                 bool& joined) {
      auto tryIf = [&](KyrSubd3DBar* x, KyrSubd3DBar* y, KyrSubdEdgeCurve* ex,
                       KyrSubdEdgeCurve* ey) {
        // `x` needs no availability test: a bar without linked bars has not been joined yet, since
        // the first pass joins bars that have them and `TryConnectBars` gives them to its first
        // bar.
        if (!joined && HasLinkedBars(y) && Available(y))
          TryConnectBars(x, y, ex, ey, connector, joined);
      };
      if (!HasLinkedBars(la)) {
        // The bar on the other side of the neighbour is tried first, then the one on the same
        // side.
        tryIf(la, rb, ua, ub);
        tryIf(la, lb, ua, ub);
      }
      if (!joined && !HasLinkedBars(ra)) {
        tryIf(ra, lb, ua, ub);
        tryIf(ra, rb, ua, ub);
      }
      if (!joined && !HasLinkedBars(lb)) {
        // `lb` now comes first, so the edge uses are swapped to stay with their bars. If `ra`
        // qualifies but its orientation agrees, `la` is not tried.
        if (HasLinkedBars(ra) && Available(ra))
          TryConnectBars(lb, ra, ub, ua, connector, joined);
        else
          tryIf(lb, la, ub, ua);
      }
      if (!joined && !HasLinkedBars(rb)) {
        if (HasLinkedBars(la) && Available(la))
          TryConnectBars(rb, la, ub, ua, connector, joined);
        else
          tryIf(rb, ra, ub, ua);
      }
    });
  }

  // 9. Third pass: whatever is still available.
  if (made.GetCount() < lefts.GetCount()) {
    eachPair([&](KyrSubd3DBar* la, KyrSubd3DBar* lb, KyrSubd3DBar* ra, KyrSubd3DBar* rb,
                 KyrSubdEdgeCurve* ua, KyrSubdEdgeCurve* ub, KyrSubd3DConnector* connector,
                 bool& joined) {
      // Linked bars no longer matter here, just that both bars are free. `joined` is checked
      // between attempts because a second success would overwrite the sides of the same connector.
      if (Available(la)) {
        if (Available(rb)) TryConnectBars(la, rb, ua, ub, connector, joined);
        if (!joined && Available(lb)) TryConnectBars(la, lb, ua, ub, connector, joined);
      }
      if (!joined && Available(ra)) {
        if (Available(lb)) TryConnectBars(ra, lb, ua, ub, connector, joined);
        if (!joined && Available(rb)) TryConnectBars(ra, rb, ua, ub, connector, joined);
      }
    });
  }

  // 10. The new connectors join the caller's list; the circle goes.
  for (int i = 0; i < made.GetCount(); ++i) {
    KyrSubd3DConnector* connector = made[i];
    // The connected marks serve this resolution alone; left set, they would make these bars look
    // taken in a later one. A one-sided connector has a null bar here.
    for (KyrSubd3DBar* bar : {connector->GetLeft3DBar(), connector->GetRight3DBar()})
      if (bar) bar->SetConnectedMark(KyrSubdBooleanFalse);
    connectors->Add(connector);
  }
  if (circle) ::GetFactory()->Remove(circle);
}
