// Delayed twins of a father connector when the older contour computation splits a connected 3D
// bar set S0 into two new sets S1 and S2: which new set each bar and twin belongs to, stray bars
// moved, twins that now describe one pairing fused, and a bar on both sides of the father handed
// to a surviving connector.

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"

namespace {

KyrSubd3DConnector* TwinAt(KyrSubdArray3DConnectorP* twins, int i) {
  KyrSubd3DConnector* twin = (*twins)[i];
  if (!twin) KyrSubdBlockThrowInternalError(0x2000d);
  return twin;
}

// The set's path (required), handed to `use`, then deleted and forgotten by the set.
template <class Use>
auto WithPath(KyrSubdConnected3DBarSet* set, Use use) {
  // The answer is taken by value before the path is deleted, so `use` must not return anything
  // that points into the path. The set's pointer is cleared in the same step, so it never names a
  // deleted path.
  if (!set) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubd3DPath* path = set->GetPath();
  if (!path) KyrSubdBlockThrowInternalError(0x2000d);
  const auto answer = use(path);
  delete path;
  set->SetPath(nullptr);
  return answer;
}

// Moves `bar` from its set into `target` (membership only).
void MoveMember(KyrSubd3DBar* bar, KyrSubdConnected3DBarSet* target) {
  // A bar without a set is accepted here, unlike in MoveAndSpread. The connectors on the bar keep
  // their own set, so the caller has to bring them into line.
  if (KyrSubdConnected3DBarSet* set = bar->GetSet()) set->RemoveBar(bar);
  target->AddBar(bar);
}

// Moves `bar` from `from` into `target` and spreads it with `from` as former set.
void MoveAndSpread(KyrSubd3DBar* bar, KyrSubdConnected3DBarSet* from,
                   KyrSubdConnected3DBarSet* target) {
  // The bar must still belong to `from`. It changes membership before PropagateOwner is called, so
  // the spreading starts from a bar that is already in its new set.
  if (bar->GetSet() != from) KyrSubdBlockThrowInternalError(0x2000d);
  from->RemoveBar(bar);
  target->AddBar(bar);
  bar->PropagateOwner(from);
}

// The twin's bar without opposite: its left bar, else its right bar; null when both have one.
KyrSubd3DBar* UnpairedBar(const KyrSubd3DConnector* twin) {
  // A missing bar does not count as unpaired, so a twin without bars gives null too. When both
  // bars lack an opposite, only the left one is reported.
  if (twin->GetLeft3DBar() && !twin->GetLeft3DBar()->GetOppositeBar()) return twin->GetLeft3DBar();
  if (twin->GetRight3DBar() && !twin->GetRight3DBar()->GetOppositeBar())
    return twin->GetRight3DBar();
  return nullptr;
}

}  // namespace

// This is the father's own list, not a copy. RemoveDelayedTwin shortens it while a caller walks
// it, which is why loops that remove twins advance their index only when nothing was removed.
KyrSubdArray3DConnectorP* KyrSubd3DConnector::RequiredTwins() const {
  if (!_DelayedTwins) KyrSubdBlockThrowInternalError(0x2000d);
  return _DelayedTwins;
}

// Both places that may still name the twin, `retained` and the father's side connector fields, let
// go of it before the delete. The list of delayed twins is not touched here, so callers take the
// twin out with RemoveDelayedTwin first.
void KyrSubd3DConnector::DestroyTwin(KyrSubd3DConnector* twin, KyrSubdArray3DConnectorP* retained) {
  if (retained) retained->Remove(twin);
  ForgetSideConnector(twin);
  delete twin;
}

// Answers 2 only when both twins lie in the new sets, the father belongs to neither twin's set and
// it has no side bar; both twins are then released from it. Every other path that does not throw
// answers 1, even when nothing had to change.
int KyrSubd3DConnector::SolveTwoDelayedTwins(KyrSubdConnected3DBarSet* s0,
                                             KyrSubdConnected3DBarSet* s1,
                                             KyrSubdConnected3DBarSet* s2,
                                             KyrSubdArray3DConnectorP* retained,
                                             KyrSubdArray3DConnectorP* dropped) {
  if (!s0 || !s1 || !s2 || !retained || !dropped) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const char* name = "Orx_Versionning_Compatible_Journal";
  const int level = configuration ? configuration->GetOrxLevel(name)
                                  : KyrSoftwareConfiguration().GetOrxLevel(name);
  KyrSubdArray3DConnectorP* twins = RequiredTwins();
  if (twins->GetCount() != 2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubd3DConnector* t1 = TwinAt(twins, 0);
  KyrSubd3DConnector* t2 = TwinAt(twins, 1);
  KyrSubdConnected3DBarSet* o1 = t1->GetSet();
  KyrSubdConnected3DBarSet* o2 = t2->GetSet();
  KyrSubdConnected3DBarSet* own = GetSet();
  if (!o1 || !o2 || !own) KyrSubdBlockThrowInternalError(0x2000d);
  // Twins that share one set need no decision, but that set must not be S0, which is the one being
  // split.
  if (o1 == o2) {
    if (o1 == s0) KyrSubdBlockThrowInternalError(0x2000d);
    return 1;
  }
  auto isNew = [&](KyrSubdConnected3DBarSet* set) { return set == s1 || set == s2; };
  if (isNew(o1) && isNew(o2)) {
    // The father keeps the pairing of the twin of its own set; the other twin goes too when a
    // second set holds it as well.
    auto absorb = [&](KyrSubd3DConnector* kept, KyrSubd3DConnector* other) {
      // The bars move first, while `kept` still exists. TakeBarsFrom throws if the father already
      // has a bar on a side that `kept` fills, so no bar is overwritten.
      TakeBarsFrom(kept);
      RemoveDelayedTwin(kept);
      RemoveDelayedTwin(other);
      retained->Remove(kept);
      // The father takes the place of `kept` among the retained connectors and must leave
      // `dropped`, or it would stand in both lists.
      retained->Add(this);
      dropped->Remove(this);
      // `kept` has already left `retained`, hence the null argument.
      DestroyTwin(kept, nullptr);
      // Without a second set, `other` survives as a connector of its own set, no longer delayed.
      // With one, its side bars are cleared before it is destroyed.
      if (other->GetSecondSet()) {
        other->ClearSideBars();
        DestroyTwin(other, retained);
      }
      return 1;
    };
    if (own == o1) return absorb(t1, t2);
    if (own == o2) return absorb(t2, t1);
    if (_CuttingBars.GetCount() != 0) KyrSubdBlockThrowInternalError(0x2000d);
    if (!_Left3DBar && !_Right3DBar) {
      RemoveDelayedTwin(t1);
      RemoveDelayedTwin(t2);
      return 2;
    }
    KyrSubd3DBar* bar = _Left3DBar;
    // What remains is a father outside both twins' sets, with no cutting bar and with one bar of
    // its own set on both sides. That bar has to go to one of the twins.
    if (!bar || bar != _Right3DBar || bar->GetSet() != own) KyrSubdBlockThrowInternalError(0x2000d);
    // Each twin holds one side bar; `side` is the free side (1 left, -1 right).
    auto single = [](KyrSubd3DConnector* twin, int& side) {
      KyrSubd3DBar* left = twin->GetLeft3DBar();
      KyrSubd3DBar* right = twin->GetRight3DBar();
      // Comparing the negations throws when both sides are filled as well as when both are empty:
      // exactly one bar is required.
      if (!left == !right) KyrSubdBlockThrowInternalError(0x2000d);
      side = left ? -1 : 1;
      return left ? left : right;
    };
    int side1 = 0;
    int side2 = 0;
    KyrSubd3DBar* b1 = single(t1, side1);
    KyrSubd3DBar* b2 = single(t2, side2);
    // The two single bars must be opposites of each other, which shows that the twins hold the two
    // faces of one pairing.
    if (b1->GetOppositeBar() != b2) KyrSubdBlockThrowInternalError(0x2000d);
    const int n1 = b1->GetConnectors().GetCount();
    const int n2 = b2->GetConnectors().GetCount();
    // 1 means that the position of the bar decides between the two sets, -1 that it goes straight
    // to `second`. With n1 = 2 and n2 = 1 the choice is 1 whatever the kind; with n1 = n2 = 1 the
    // kind of the father's set decides, true giving -1 and false giving 1. A count of 0 beside a
    // count below 2 is an error.
    int choice = 0;
    if (n1 >= 2 || n2 >= 2) {
      choice = 1;
    } else if (n1 == 1 && n2 == 1) {
      const KyrSubdBoolean kind = own->GetKind();
      if (kind == KyrSubdBooleanTrue)
        choice = -1;
      else if (kind == KyrSubdBooleanFalse)
        choice = 1;
      else
        KyrSubdBlockThrowInternalError(0x2000d);
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    const int orientation = WithPath(o1, [](KyrSubd3DPath* path) { return path->GetOrientation(); });
    KyrSubdConnected3DBarSet* first = nullptr;
    KyrSubdConnected3DBarSet* second = nullptr;
    // Only the path of t1's set is asked: 1 puts that set first, -1 puts the set of t2 first.
    if (orientation == 1) {
      first = o1;
      second = o2;
    } else if (orientation == -1) {
      first = o2;
      second = o1;
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    // The bar leaves the father's sides and the father's set before it enters the target, so it is
    // never a member of two sets.
    ClearSideBars();
    own->RemoveBar(bar);
    KyrSubdConnected3DBarSet* target = second;
    if (choice == 1) {
      const int position =
          WithPath(first, [bar](KyrSubd3DPath* path) { return path->PositionBar(bar); });
      if (position == 1) {
        target = first;
      } else if (position != -1) {
        RemoveDelayedTwin(t1);
        RemoveDelayedTwin(t2);
        KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
    target->AddBar(bar);
    // The receiver is the twin whose set was chosen, and the bar goes on its free side. For
    // example, if t1 holds only a left bar, side1 is -1 and t1 gets the bar on its right. The
    // receiver then has both sides filled, and both twins can be released.
    KyrSubd3DConnector* receiver = t1->GetSet() == target ? t1 : t2;
    const int side = receiver == t1 ? side1 : side2;
    if (side == 1)
      receiver->SetLeft3DBar(bar);
    else if (side == -1)
      receiver->SetRight3DBar(bar);
    else
      KyrSubdBlockThrowInternalError(0x2000d);
    RemoveDelayedTwin(t1);
    RemoveDelayedTwin(t2);
    return 1;
  }
  // Used when one twin is still in S0 and the other is in a new set: the father and its twins
  // follow into that new set. Below this level the father must itself be in S0; from this level
  // on, a father in another set is accepted.
  auto takeOver = [&](KyrSubdConnected3DBarSet* target) {
    if (own != s0 && level < KyrOrxVersionLevel_Connector_SimpleSolve_PropagateNoThrow)
      KyrSubdBlockThrowInternalError(0x2000d);
    SetSet(target);
    MoveDelayedTwinsToSet(s0, target);
  };
  // Other combinations, such as one twin in S0 and the other in a set that is neither S1 nor S2,
  // change nothing.
  if (o1 == s0 && isNew(o2))
    takeOver(o2);
  else if (o2 == s0 && isNew(o1))
    takeOver(o1);
  return 1;
}

// First pairs bars across the twins and pulls those still in S0 into the new sets, then counts how
// the twins' sides fall on S1 and S2. The counts decide which set becomes `first` and which
// `second`, and whether a stray bar has to change set.
void KyrSubd3DConnector::SolveFourDelayedTwins(KyrSubdConnected3DBarSet* s0,
                                               KyrSubdConnected3DBarSet* s1,
                                               KyrSubdConnected3DBarSet* s2,
                                               KyrSubdConnected3DBarSet*& first,
                                               KyrSubdConnected3DBarSet*& second) {
  if (!s0 || !s1 || !s2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DConnectorP* twins = RequiredTwins();
  if (twins->GetCount() != 4) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DBarP lefts;
  KyrSubdArray3DBarP rights;
  // Only bars with an opposite are collected. Unpaired bars are left for SolveBalancedDelayedTwins
  // or MoveStrayBarToSet.
  for (int i = 0; i < twins->GetCount(); ++i) {
    KyrSubd3DConnector* twin = TwinAt(twins, i);
    if (twin->GetLeft3DBar() && twin->GetLeft3DBar()->GetOppositeBar())
      lefts.Add(twin->GetLeft3DBar());
    if (twin->GetRight3DBar() && twin->GetRight3DBar()->GetOppositeBar())
      rights.Add(twin->GetRight3DBar());
  }
  auto isNew = [&](KyrSubdConnected3DBarSet* set) { return set && (set == s1 || set == s2); };
  for (int i = 0; i < lefts.GetCount(); ++i) {
    KyrSubd3DBar* left = lefts[i];
    KyrSubd3DBar* right = nullptr;
    // A left bar is matched with the first right bar that is not its own opposite. With lefts A, B
    // and rights A', B', where A' is opposite A and B' opposite B, A takes B' and B then takes A'.
    for (int j = 0; j < rights.GetCount() && !right; ++j)
      if (rights[j] != left->GetOppositeBar()) right = rights[j];
    if (!right) continue;
    // One bar of the pair must be in S0 and the other in a new set, and the first follows the
    // second. Both in S0, or both already in new sets, is an error.
    if (left->GetSet() == s0 && isNew(right->GetSet()))
      MoveAndSpread(left, s0, right->GetSet());
    else if (right->GetSet() == s0 && isNew(left->GetSet()))
      MoveAndSpread(right, s0, left->GetSet());
    else
      KyrSubdBlockThrowInternalError(0x2000d);
    // A matched right bar is used up, so the next left bar cannot take the same entry.
    rights.Remove(right);
  }
  int c1 = 0;
  int c2 = 0;
  for (int i = 0; i < twins->GetCount(); ++i) {
    KyrSubd3DConnector* twin = TwinAt(twins, i);
    // Sides are counted, not distinct bars: a bar on both sides of a twin, or on two twins, counts
    // each time. Bars outside S1 and S2 add to neither count.
    for (KyrSubd3DBar* bar : {twin->GetLeft3DBar(), twin->GetRight3DBar()}) {
      if (!bar) continue;
      if (bar->GetSet() == s1) ++c1;
      if (bar->GetSet() == s2) ++c2;
    }
  }
  // Equality is tested first, so 3 and 3 is balanced, while 3 and 1, both odd but different, is an
  // error. With 3 and 4, S1 is the odd set and becomes `second`, so a stray bar is taken from
  // twins of S2 and given to S1. With 4 and 3, or 4 and 2, S1 is `first` and a stray goes to S2.
  if (c1 == c2) {
    SolveBalancedDelayedTwins(s0, s1, s2, first, second);
  } else if (c1 % 2 == 1 && c2 % 2 == 1) {
    KyrSubdBlockThrowInternalError(0x2000d);
  } else if (c1 % 2 == 1) {
    first = s2;
    second = s1;
    MoveStrayBarToSet(s0, s2, s1);
  } else {
    first = s1;
    second = s2;
    MoveStrayBarToSet(s0, s1, s2);
  }
}

// Decides the order of the two sets from their paths, then takes the unpaired bar off the twin of
// `first` and gives it to the twins of `second` that lack a side. The order must be settled before
// any twin is changed, because the unpaired bars are also what decides it when the orientations
// are equal.
void KyrSubd3DConnector::SolveBalancedDelayedTwins(KyrSubdConnected3DBarSet* s0,
                                                   KyrSubdConnected3DBarSet* s1,
                                                   KyrSubdConnected3DBarSet* s2,
                                                   KyrSubdConnected3DBarSet*& first,
                                                   KyrSubdConnected3DBarSet*& second) {
  if (!s0 || !s1 || !s2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DConnectorP* twins = RequiredTwins();
  KyrSubd3DPath* p1 = s1->GetPath();
  KyrSubd3DPath* p2 = s2->GetPath();
  if (!p1 || !p2) KyrSubdBlockThrowInternalError(0x2000d);
  const int o1 = p1->GetOrientation();
  const int o2 = p2->GetOrientation();
  first = nullptr;
  second = nullptr;
  // With equal orientations the paths do not tell the sets apart, so the unpaired bars do. A bar
  // at 1 on S1's path must be at -1 on S2's and makes S2 first; the reverse makes S1 first. Later
  // unpaired bars must agree with the choice already made, or it is an error. Other positions on
  // S1's path decide nothing.
  if (o1 == o2) {
    for (int i = 0; i < twins->GetCount(); ++i) {
      KyrSubd3DBar* bar = UnpairedBar(TwinAt(twins, i));
      if (!bar) continue;
      const int r1 = p1->PositionBar(bar);
      const int r2 = p2->PositionBar(bar);
      if (r1 == 1) {
        if (r2 != -1 || first == s1) KyrSubdBlockThrowInternalError(0x2000d);
        first = s2;
        second = s1;
      } else if (r1 == -1) {
        if (r2 != 1 || first == s2) KyrSubdBlockThrowInternalError(0x2000d);
        first = s1;
        second = s2;
      }
    }
  } else if (o1 == 1 && o2 == -1) {
    first = s1;
    second = s2;
  } else if (o1 == -1 && o2 == 1) {
    first = s2;
    second = s1;
  } else {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  // Both paths are needed until the last position has been asked. After that the sets must not
  // keep a pointer to them.
  delete p1;
  s1->SetPath(nullptr);
  delete p2;
  s2->SetPath(nullptr);
  // Reached with null when the orientations were equal and no unpaired bar gave a decision.
  if (!first || !second) KyrSubdBlockThrowInternalError(0x2000d);

  // At most one twin of `first` may give up an unpaired bar. A second one is an error even when it
  // holds the very same bar.
  KyrSubd3DBar* unpaired = nullptr;
  bool second_unpaired = false;
  for (int i = 0; i < twins->GetCount(); ++i) {
    KyrSubd3DConnector* twin = TwinAt(twins, i);
    if (twin->GetSet() != first) continue;
    KyrSubd3DBar* bar = UnpairedBar(twin);
    if (!bar) continue;
    if (twin->GetLeft3DBar() == bar)
      twin->ClearLeft3DBar();
    else
      twin->ClearRight3DBar();
    if (unpaired) second_unpaired = true;
    unpaired = bar;
  }
  if (second_unpaired) KyrSubdBlockThrowInternalError(0x2000d);
  // Only a father without side bars completes the twins here. A father with one bar on both sides
  // keeps its twins as they are, and any other filling is an error.
  if (!_Left3DBar && !_Right3DBar) {
    int index = 0;
    while (index < twins->GetCount()) {
      KyrSubd3DConnector* twin = TwinAt(twins, index);
      if (twin->GetSet() != second) {
        ++index;
        continue;
      }
      // A twin of `second` may only hold a bar that has an opposite; the unpaired bar then fills
      // its empty side.
      KyrSubd3DBar* held = twin->GetLeft3DBar() ? twin->GetLeft3DBar() : twin->GetRight3DBar();
      if (held && !held->GetOppositeBar()) KyrSubdBlockThrowInternalError(0x2000d);
      if (twin->GetLeft3DBar() && !twin->GetRight3DBar())
        twin->SetRight3DBar(unpaired);
      else if (twin->GetRight3DBar() && !twin->GetLeft3DBar())
        twin->SetLeft3DBar(unpaired);
      // The twin leaves the father's list before it spreads its set. `index` stays put, because
      // the next twin moves into the freed place. S0 is only worth replacing while it still has
      // bars.
      RemoveDelayedTwin(twin);
      if (s0->GetBars().Size() > 0) twin->PropagateOwner(s0);
    }
    second->SetToSplit(KyrSubdBooleanTrue);
  } else if (!_Left3DBar || _Left3DBar != _Right3DBar) {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
}

// Each twin must already be in S1 or S2, and a side bar outside its twin's set must still be in
// S0. The bars are only noted in this loop and moved after it, since spreading changes the sets
// that the loop checks.
void KyrSubd3DConnector::PullBarsIntoTwinSets(KyrSubdConnected3DBarSet* s0,
                                              KyrSubdConnected3DBarSet* s1,
                                              KyrSubdConnected3DBarSet* s2) {
  if (!s0 || !s1 || !s2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DConnectorP* twins = RequiredTwins();
  KyrSubd3DBar* forFirst = nullptr;
  KyrSubd3DBar* forSecond = nullptr;
  for (int i = 0; i < twins->GetCount(); ++i) {
    KyrSubd3DConnector* twin = TwinAt(twins, i);
    KyrSubdConnected3DBarSet* set = twin->GetSet();
    if (set != s1 && set != s2) KyrSubdBlockThrowInternalError(0x2000d);
    for (KyrSubd3DBar* bar : {twin->GetLeft3DBar(), twin->GetRight3DBar()}) {
      if (!bar || bar->GetSet() == set) continue;
      if (bar->GetSet() != s0) KyrSubdBlockThrowInternalError(0x2000d);
      // The slot is a reference, so the assignment below fills `forFirst` or `forSecond`. The same
      // bar may turn up on several twins, but two different bars for one new set are an error.
      KyrSubd3DBar*& slot = set == s1 ? forFirst : forSecond;
      if (slot && slot != bar) KyrSubdBlockThrowInternalError(0x2000d);
      slot = bar;
    }
  }
  // The father takes the set of the bar before the bar is spread. When both slots are filled it
  // passes through S1 and ends in S2, and the second bar must still be in S0 after the first one
  // has spread.
  if (forFirst) {
    SetSet(s1);
    MoveAndSpread(forFirst, s0, s1);
  }
  if (forSecond) {
    SetSet(s2);
    MoveAndSpread(forSecond, s0, s2);
  }
}

// Takes the one bar still in S0 off a twin of `kept`, gives it to a twin of `other` with the same
// side empty, then moves the bar itself into `other`. `side` remembers where it came from: 1 for
// left, -1 for right.
void KyrSubd3DConnector::MoveStrayBarToSet(KyrSubdConnected3DBarSet* s0,
                                           KyrSubdConnected3DBarSet* kept,
                                           KyrSubdConnected3DBarSet* other) {
  if (!s0 || !kept || !other) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DConnectorP* twins = RequiredTwins();
  KyrSubd3DBar* stray = nullptr;
  int side = 0;
  for (int i = 0; i < twins->GetCount(); ++i) {
    KyrSubd3DConnector* twin = TwinAt(twins, i);
    KyrSubd3DBar* left = twin->GetLeft3DBar();
    KyrSubd3DBar* right = twin->GetRight3DBar();
    if (!left && !right) KyrSubdBlockThrowInternalError(0x2000d);
    if (twin->GetSet() != kept) continue;
    // Only a twin with both sides filled can give up its S0 bar, since it still holds one
    // afterwards. A twin of `kept` whose single bar is in S0 is an error, and so is a second
    // stray.
    if (left && right) {
      KyrSubd3DBar* found = nullptr;
      if (left->GetSet() == s0) {
        found = left;
        side = 1;
        twin->ClearLeft3DBar();
      } else if (right->GetSet() == s0) {
        found = right;
        side = -1;
        twin->ClearRight3DBar();
      }
      if (found) {
        if (stray) KyrSubdBlockThrowInternalError(0x2000d);
        stray = found;
      }
    } else if ((left ? left : right)->GetSet() == s0) {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  // When the twins of `kept` hold no bar of S0, everything is already in place and no twin is
  // released.
  if (!stray) return;
  // Both answers are taken before the stray changes set, so every twin in the loop is judged by
  // the same state.
  const int otherHasFree = other->HasFreeBars();
  const int s0HasFree = s0->HasFreeBars();
  bool given = false;
  int index = 0;
  while (index < twins->GetCount()) {
    KyrSubd3DConnector* twin = TwinAt(twins, index);
    if (twin->GetSet() != other) {
      ++index;
      continue;
    }
    // The side must match: a stray taken from a left side (1) only fits a twin whose left side is
    // empty. Only one twin of `other` may be incomplete.
    if (!twin->GetLeft3DBar() || !twin->GetRight3DBar()) {
      if (given) KyrSubdBlockThrowInternalError(0x2000d);
      if (!twin->GetLeft3DBar()) {
        if (side != 1) KyrSubdBlockThrowInternalError(0x2000d);
        twin->SetLeft3DBar(stray);
      } else {
        if (side != -1) KyrSubdBlockThrowInternalError(0x2000d);
        twin->SetRight3DBar(stray);
      }
      given = true;
    }
    // A twin is released only when neither `other` nor S0 has free bars. The entry after it then
    // takes its index, so the loop goes on without advancing. If either set still has free bars,
    // the twin stays delayed.
    if (otherHasFree == -1) {
      if (s0HasFree == -1) {
        RemoveDelayedTwin(twin);
        continue;
      }
      if (s0HasFree != 1) KyrSubdBlockThrowInternalError(0x2000d);
    } else if (otherHasFree != 1) {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    ++index;
  }
  MoveAndSpread(stray, s0, other);
  // Asked again because the stray and whatever followed it may have changed the answer since the
  // first call.
  if (other->HasFreeBars() == -1) other->SetToSplit(KyrSubdBooleanTrue);
}

// Used when the father itself changes set. Twins in `previous` or already in `target` end in
// `target`; twins of an unrelated set keep theirs.
void KyrSubd3DConnector::MoveDelayedTwinsToSet(KyrSubdConnected3DBarSet* previous,
                                               KyrSubdConnected3DBarSet* target) {
  if (!previous || !target) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DConnectorP* twins = RequiredTwins();
  for (int i = 0; i < twins->GetCount(); ++i) {
    KyrSubd3DConnector* twin = TwinAt(twins, i);
    KyrSubdConnected3DBarSet* set = twin->GetSet();
    if (!set) KyrSubdBlockThrowInternalError(0x2000d);
    if (set != previous && set != target) continue;
    // A twin shared between the two sets now lies wholly in `target`, so its second set is
    // dropped.
    if (set == target && twin->GetSecondSet() == previous) twin->SetSecondSet(nullptr);
    twin->SetSet(target);
    // The father is taken off only while the twin spreads its new set, and is put back right
    // after, so the twin stays delayed. PropagateGroupNumber likewise treats a connector with a
    // father as a barrier.
    KyrSubd3DConnector* father = twin->GetDelayedFather();
    twin->SetDelayedFather(nullptr);
    twin->PropagateOwner(previous);
    twin->SetDelayedFather(father);
  }
}

// A twin goes into the list of each set it belongs to: with S1 as its set and S2 as its second
// set, it is added to both. Twins of other sets are added to neither. The lists are appended to,
// not emptied first.
void KyrSubd3DConnector::SortDelayedTwinsBySet(KyrSubdConnected3DBarSet* s1,
                                               KyrSubdConnected3DBarSet* s2,
                                               KyrSubdArray3DConnectorP& inFirst,
                                               KyrSubdArray3DConnectorP& inSecond) {
  KyrSubdArray3DConnectorP* twins = RequiredTwins();
  for (int i = 0; i < twins->GetCount(); ++i) {
    KyrSubd3DConnector* twin = TwinAt(twins, i);
    KyrSubdConnected3DBarSet* set = twin->GetSet();
    if (set == s1) inFirst.Add(twin);
    if (set == s2) inSecond.Add(twin);
    KyrSubdConnected3DBarSet* secondSet = twin->GetSecondSet();
    if (!secondSet) continue;
    // A second set equal to the first would enter the twin twice in one list.
    if (secondSet == set) KyrSubdBlockThrowInternalError(0x2000d);
    if (secondSet == s1) inFirst.Add(twin);
    if (secondSet == s2) inSecond.Add(twin);
  }
}

// Fuses two twins into the one that is a side connector of the father and answers it; the left
// side connector is tried first. `a` or `b`, whichever is not kept, is destroyed, so the caller
// may only go on with the answer.
KyrSubd3DConnector* KyrSubd3DConnector::MergeDelayedTwinPair(KyrSubd3DConnector* a,
                                                             KyrSubd3DConnector* b,
                                                             KyrSubdArray3DConnectorP* connectors) {
  if (!_DelayedTwins || !_Left3DConnector || !_Right3DConnector || !connectors)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubd3DConnector* kept = nullptr;
  if (_Left3DConnector == a || _Left3DConnector == b)
    kept = _Left3DConnector;
  else if (_Right3DConnector == a || _Right3DConnector == b)
    kept = _Right3DConnector;
  else
    KyrSubdBlockThrowInternalError(0x2000d);
  // A twin with both sides filled has no room for a bar. Null is answered before anything has
  // changed, and both twins stay valid.
  if (kept->_Left3DBar && kept->_Right3DBar) return nullptr;
  KyrSubd3DConnector* merged = kept == a ? b : a;
  RemoveDelayedTwin(kept);
  RemoveDelayedTwin(merged);
  // The kept twin gets only the side it lacks. If it holds a left bar, it takes the right bar of
  // `merged`, and a left bar of `merged` is let go, since that side is already filled. The branch
  // below mirrors this, and a kept twin without any bar is an error.
  if (kept->_Left3DBar) {
    if (KyrSubd3DBar* bar = merged->_Right3DBar) {
      // The bar leaves `merged` before it is set on `kept`, as in TakeBarsFrom.
      merged->ClearRight3DBar();
      kept->SetRight3DBar(bar);
    }
    if (merged->_Left3DBar) merged->ClearLeft3DBar();
  } else if (kept->_Right3DBar) {
    if (KyrSubd3DBar* bar = merged->_Left3DBar) {
      merged->ClearLeft3DBar();
      kept->SetLeft3DBar(bar);
    }
    if (merged->_Right3DBar) merged->ClearRight3DBar();
  } else {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  // The father must not keep naming the destroyed twin as a side connector.
  DestroyTwin(merged, connectors);
  return kept;
}

// Does nothing unless the father has one bar on both sides. Otherwise the path of `first` decides:
// at 1 the bar belongs in `first`, at -1 in `second`, and it goes to the connector given for that
// set. That path is used up even when the bar turns out to be in the right set already.
void KyrSubd3DConnector::SettleSameBarSides(KyrSubdConnected3DBarSet* first,
                                            KyrSubdConnected3DBarSet* second,
                                            KyrSubd3DConnector* forFirst,
                                            KyrSubd3DConnector* forSecond) {
  KyrSubd3DBar* bar = _Left3DBar;
  if (!bar || bar != _Right3DBar) return;
  if (!first || !forFirst || !bar->GetSet()) KyrSubdBlockThrowInternalError(0x2000d);
  const int position =
      WithPath(first, [bar](KyrSubd3DPath* path) { return path->PositionBar(bar); });
  if (position == 1) {
    if (bar->GetSet() == second) {
      // The bar changes set before the connectors are touched, because `forFirst` must be in the
      // same set as the bar it receives.
      MoveMember(bar, first);
      if (_Left3DBar == bar && _Right3DBar == bar) {
        if (forFirst->GetSet() != bar->GetSet()) KyrSubdBlockThrowInternalError(0x2000d);
        ClearSideBars();
        forFirst->SetLeft3DBar(bar);
        forFirst->SetRight3DBar(bar);
      }
    }
  } else if (position == -1) {
    if (bar->GetSet() != second) {
      if (!forSecond || !second) KyrSubdBlockThrowInternalError(0x2000d);
      // TransferSameBarTo throws when the receiver and the bar are in different sets, so the move
      // into `second` has to come first.
      MoveMember(bar, second);
      TransferSameBarTo(forSecond);
    }
  } else {
    KyrSubdBlockThrowInternalError(0x20003);
  }
}
