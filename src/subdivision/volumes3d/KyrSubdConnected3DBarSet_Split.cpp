// The older contour computation of a connected 3D bar set: each taken bar re-seeds the set from
// the bar and from its opposite, the parts that a skin separates become new sets processed depth
// first on an explicit stack of frames, and their contours are merged back into the parent.

#include <vector>

#include "KyrError.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DContour.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdInternalError.h"

namespace {

// Returns the bar at position 0. The draining loops below remove this bar before asking again, so
// they shrink the set by at least one bar per round and end. A null entry raises, so callers do
// not test the result.
KyrSubd3DBar* FirstBar(KyrSubdSet3DBarP& bars) {
  auto* bar = static_cast<KyrSubd3DBar*>(bars.Get(0));
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  return bar;
}

KyrSubd3DConnector* ConnectorAt(KyrSubdArray3DConnectorP& connectors, int i) {
  KyrSubd3DConnector* connector = connectors[i];
  if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
  return connector;
}

// Detaches (result preset 1, statuses -1, -1) and deletes `connector`; a refusal is the internal
// error.
void DetachAndDelete(KyrSubd3DConnector* connector) {
  // Detach reports through `result`, and only -1 counts as a refusal. The throw comes before the
  // delete, so a refused connector stays alive for whoever still points to it.
  int result = 1;
  connector->Detach(result, -1, -1);
  if (result == -1) KyrSubdBlockThrowInternalError();
  delete connector;
}

// One frame of the walk: visit (1), merge a child (2), merge the last child and check (3), drop
// the path (4).
struct Frame {
  KyrSubdConnected3DBarSet* set;
  int state;
  // Filled for states 2 and 3 only. It is also how the error path finds the child sets that must
  // be deleted.
  KyrSubdConnected3DBarSet* child;
  // Used by state 1 only: null for an ordinary visit, the queue of cutting bars still to take, or
  // the address of the walk's marker array. A real queue is on the heap and travels with its
  // frame.
  KyrSubdArray3DBarP* work;
};

// The frame stack: room for 10 frames at first, then twice the room plus 2; last in, first out.
class FrameStack {
 public:
  FrameStack() { frames_.reserve(10); }
  void Push(KyrSubdConnected3DBarSet* set, int state, KyrSubdConnected3DBarSet* child = nullptr,
            KyrSubdArray3DBarP* work = nullptr) {
    // The requested rooms are 10, then 2 * 10 + 2 = 22, then 46, and so on.
    if (frames_.size() == frames_.capacity()) frames_.reserve(2 * frames_.capacity() + 2);
    frames_.push_back({set, state, child, work});
  }
  bool Empty() const { return frames_.empty(); }
  // The frame is copied out before pop_back destroys it. Callers must test Empty() first, since
  // back() on an empty vector is undefined.
  Frame Pop() {
    Frame frame = frames_.back();
    frames_.pop_back();
    return frame;
  }
  // Open access for the error path, which edits the waiting frames in place.
  std::vector<Frame>& Frames() { return frames_; }

 private:
  std::vector<Frame> frames_;
};

}  // namespace

// A set made from a kind -1 set keeps kind 2, because it is not yet known which part is the
// outside; SplitAtTakenBar settles that later. With kind 1 the answer is known at once, as the
// parts of a cell are cells.
KyrSubdConnected3DBarSet* KyrSubdConnected3DBarSet::NewSetOfKind() const {
  if (_Kind != KyrSubdBooleanTrue && _Kind != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  auto* set = new KyrSubdConnected3DBarSet();
  if (_Kind == KyrSubdBooleanTrue) set->_Kind = KyrSubdBooleanTrue;
  return set;
}

// A state 1 visit does one thing: it closes a final piece, separates a set without free bars, or
// takes one bar. It then pushes what must follow in reverse order, because the last frame pushed
// runs first. Merge frames carry the contours up from child to parent, so they end in this set.
void KyrSubdConnected3DBarSet::BuildContoursBySplitting(KyrSubdArray3DConnectorP* connectors) {
  if (!connectors) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DConnectorP& graph = *connectors;
  FrameStack stack;
  // Its address is the message. It stays empty, so the pass loop runs zero times, yet being
  // non-null it makes the visit bypass the final-piece test and the search for single cutting
  // bars. It is a local object, hence the comparisons before a delete.
  KyrSubdArray3DBarP continueWithFree;  // the work array that means: go on with the free bars
  // Declared outside the try block so that the error path can clean up the connectors of an
  // interrupted step.
  KyrSubdArray3DConnectorP split;
  // Sets merged into their parents are deleted once the walk is over, so that no bar of theirs
  // names a deleted set while the walk goes on.
  std::vector<KyrSubdConnected3DBarSet*> merged;
  auto dropMerged = [&] {
    // DisownMembers must come first: it clears the owner pointers that would otherwise name the
    // deleted set.
    for (KyrSubdConnected3DBarSet* set : merged) {
      DisownMembers(set);
      delete set;
    }
    merged.clear();
  };
  // State 4 is pushed last and so runs first: the cached path is dropped, then the visit lets
  // GetPath build a new one from the bars the set holds by then.
  auto pushFinish = [&](KyrSubdConnected3DBarSet* set) {
    stack.Push(set, 1);
    stack.Push(set, 4);
  };
  // Run order is the reverse of the push order: visit `a`, merge `a`, visit `b`, merge `b` with
  // the final check. When `b` is the set itself it gets no frames here, since a set cannot be
  // merged into itself; the caller has already pushed its next visit.
  auto pushChildren = [&](KyrSubdConnected3DBarSet* set, KyrSubdConnected3DBarSet* a,
                          KyrSubdConnected3DBarSet* b) {
    if (b && b != set) {
      stack.Push(set, 3, b);
      stack.Push(b, 1);
    }
    stack.Push(set, 2, a);
    stack.Push(a, 1);
  };

  stack.Push(this, 1);
  try {
    while (!stack.Empty()) {
      Frame frame = stack.Pop();
      KyrSubdConnected3DBarSet* x = frame.set;
      if (!x) KyrSubdBlockThrowInternalError(0x2000d);
      if (frame.state == 2 || frame.state == 3) {
        KyrSubdConnected3DBarSet* child = frame.child;
        if (!child) KyrSubdBlockThrowInternalError(0x2000d);
        // The contours move up by pointer, and the child's arrays are reset so that a contour is
        // not listed by two sets.
        x->_MinContours.Concat(child->_MinContours);
        x->_MaxContours.Concat(child->_MaxContours);
        child->_MinContours.Reset();
        child->_MaxContours.Reset();
        merged.push_back(child);
        // State 3 is pushed when the set was divided between two other sets, so a bar still here
        // was reached by neither part.
        if (frame.state == 3 && x->_Bars.Size() != 0) KyrSubdBlockThrowInternalError(0x2000d);
        continue;
      }
      if (frame.state == 4) {
        delete x->_Path;
        x->_Path = nullptr;
        continue;
      }
      if (frame.state != 1) KyrSubdBlockThrowInternalError(0x2000d);

      KyrSubdArray3DBarP* work = frame.work;
      // No free bar and no queue: taking bars is over for this set. It is now either a final piece
      // or still has to be separated, because of delayed fathers or the to-split mark.
      if (x->_NbFreeBars == 0 && !work) {
        KyrSubdArray3DConnectorP fathers;
        x->CollectDelayedFathers(fathers);
        if (x->_Bars.Size() == 0 ||
            (fathers.GetCount() == 0 && x->_ToSplit != KyrSubdBooleanTrue)) {
          // A final piece: a cell, or the outside of a component seeded from a connector.
          if (KyrSubd3DPath* path = x->GetPath()) {
            // The second test reads the kind of the set the walk started from, not that of `x`. A
            // piece whose kind is not 1 therefore becomes a contour max when the root has kind -1.
            // An empty set has no path and adds nothing.
            if (x->_Kind == KyrSubdBooleanTrue)
              x->_MinContours.Add(new KyrSubd3DContourMin(path));
            else if (_Kind == KyrSubdBooleanFalse)
              x->_MaxContours.Add(new KyrSubd3DContourMax(path));
            else
              KyrSubdBlockThrowInternalError(0x20006);
            // The contour now carries the path; without this reset the set's destructor would
            // delete it.
            x->_Path = nullptr;
          }
          continue;
        }
        KyrSubdConnected3DBarSet* a = nullptr;
        KyrSubdConnected3DBarSet* b = nullptr;
        if (fathers.GetCount() == 0) {
          x->SplitInTwo(a, b);
        } else {
          x->DistributeTwins(fathers, connectors, a, b);
          if (!a) KyrSubdBlockThrowInternalError(0x2000d);
          // Bars that no twin reached are accepted only for a set marked to split. They go to a
          // new `b`, or to `a` when `b` is already in use.
          if (x->_Bars.Size() > 0) {
            if (x->_ToSplit != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
            KyrSubdConnected3DBarSet* target = a;
            if (!b) {
              b = new KyrSubdConnected3DBarSet();
              b->_Kind = x->_Kind;
              target = b;
            }
            // One round moves a seed bar and whatever the spread reaches from it, so the target
            // can collect several groups that do not touch. That is why it is marked to split
            // afterwards: its own visit separates them again.
            while (x->_Bars.Size() > 0) {
              KyrSubd3DBar* bar = FirstBar(x->_Bars);
              x->RemoveBar(bar);
              target->AddBar(bar);
              bar->PropagateOwner(x);
            }
            target->_ToSplit = KyrSubdBooleanTrue;
          }
        }
        if (!a) KyrSubdBlockThrowInternalError(0x2000d);
        pushChildren(x, a, b);
        continue;
      }

      // Single cutting bars of the set's connectors are taken first, one per visit.
      if (!work) {
        // Bars with answer 1 go ahead of those with answer 2, whatever order the connectors are
        // met in. FindOrAdd keeps a bar shared by several connectors from being queued twice
        // within a list.
        KyrSubdArray3DBarP first;
        KyrSubdArray3DBarP second;
        for (int i = graph.GetCount() - 1; i >= 0; --i) {
          KyrSubd3DConnector* connector = ConnectorAt(graph, i);
          if (connector->GetSet() != x) continue;
          connector->JoinSideGroups();
          KyrSubd3DBar* single = nullptr;
          const int answer = connector->CheckSingleCuttingBar(single);
          if (!single) continue;
          if (answer == 1) first.FindOrAdd(single);
          if (answer == 2) second.FindOrAdd(single);
        }
        // The queue is built for kind 1 sets alone. For other kinds the two lists are dropped, but
        // JoinSideGroups has still been applied to the set's connectors.
        if (x->_Kind == KyrSubdBooleanTrue && first.GetCount() + second.GetCount() > 0) {
          work = new KyrSubdArray3DBarP();
          work->Concat(first);
          work->Concat(second);
        }
      }
      bool took = false;
      if (work) {
        // A pass consumes the head of the queue, and the loop stops at the first bar taken. With
        // three queued bars, the first gone from the set and the second taken, one bar is left and
        // the same array goes back on the stack.
        const int passes = work->GetCount();
        for (int pass = 0; pass < passes && !took; ++pass) {
          KyrSubd3DBar* bar = (*work)[0];
          work->RemoveByIndex(0);
          if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
          // A queued bar may have gone to another part since the queue was built; it is then
          // passed over.
          if (!x->_Bars.Locate(bar)) continue;
          KyrSubdArray3DConnectorP settled;
          KyrSubd3DBar* opposite = x->TakeFreeBar(connectors, bar, settled);
          if (!opposite) KyrSubdBlockThrowInternalError(0x2000d);
          // The bar leaves the set before its sides change and joins its new set afterwards, so
          // that the free-bar counts follow its state at each move.
          x->RemoveBar(bar);
          bar->SetSides(KyrSubdBooleanTrue, bar->GetSecondSide(), bar->GetThirdSide());
          opposite->SetSides(KyrSubdBooleanTrue, opposite->GetSecondSide(),
                             opposite->GetThirdSide());
          // The side that keeps a lone connector seeds the new part; the other side goes back
          // to the set unless the part reached it.
          const bool oppositeSeeds = opposite->HasLoneConnector() == 1;
          KyrSubd3DBar* seed = oppositeSeeds ? opposite : bar;
          KyrSubd3DBar* other = oppositeSeeds ? bar : opposite;
          KyrSubdConnected3DBarSet* part = x->NewSetOfKind();
          part->AddBar(seed);
          seed->PropagateOwner(x);
          // Without an owner, the other side was out of reach: the skin separates, and the bar
          // returns to `x`. If the part reached it, both sides belong to one piece. An owner other
          // than the part is an internal error.
          if (!other->GetSet())
            x->AddBar(other);
          else if (other->GetSet() == part)
            part->_Kind = x->_Kind;
          else
            KyrSubdBlockThrowInternalError(0x2000d);
          for (int i = 0; i < settled.GetCount(); ++i) DetachAndDelete(ConnectorAt(settled, i));
          settled.Reset();
          // With the queue used up, the set either finishes or goes on with its remaining free
          // bars. These frames are pushed before those of the part, so the part is visited and
          // merged first.
          if (work->GetCount() == 0) {
            if (!x->PickSeedBar(1))
              pushFinish(x);
            else
              stack.Push(x, 1, nullptr, &continueWithFree);
            if (work != &continueWithFree) delete work;
          } else {
            // Ownership of the queue passes to this frame; the part gets no queue and searches for
            // its own cutting bars.
            stack.Push(x, 1, nullptr, work);
          }
          stack.Push(x, 2, part);
          stack.Push(part, 1);
          took = true;
        }
        // None of the queued bars was still in the set. The queue is dropped and the same visit
        // goes on with the generic step.
        if (!took && work != &continueWithFree) delete work;
      }
      if (took) continue;

      // The generic step: the next free bar is taken and the set re-seeded from both its sides.
      KyrSubd3DBar* bar = x->PickSeedBar(1);
      if (!bar) {
        pushFinish(x);
        continue;
      }
      split.Reset();
      x->TakeFreeBar(connectors, bar, split);
      KyrSubdConnected3DBarSet* a = nullptr;
      KyrSubdConnected3DBarSet* b = nullptr;
      x->SplitAtTakenBar(bar, split, a, b, connectors);
      if (!a) KyrSubdBlockThrowInternalError(0x2000d);
      // Must follow SplitAtTakenBar, which still consults `split` while it settles the fathers.
      x->DisposeSplitConnectors(&split);
      split.Reset();
      // When `b` is `x` itself, the set still holds the opposite's part and may have free bars
      // left. When `b` is another set or null, `x` is normally empty, and its last visit adds no
      // contour.
      if (!x->PickSeedBar(1))
        pushFinish(x);
      else
        stack.Push(x, 1, nullptr, &continueWithFree);
      pushChildren(x, a, b);
    }
  } catch (const KyrError&) {
    for (Frame& frame : stack.Frames()) {
      // The queue pointer is cleared in each waiting frame that holds it, this one included,
      // before the delete, so no frame can free it twice.
      if (frame.work && frame.work != &continueWithFree) {
        KyrSubdArray3DBarP* work = frame.work;
        for (Frame& other : stack.Frames())
          if (other.work == work) other.work = nullptr;
        delete work;
      }
      // Only merge frames name a child, so the set the walk started from is not deleted here.
      // Contours merged earlier are held by a parent, whose own merge frame releases them if that
      // parent is a child too.
      KyrSubdConnected3DBarSet* child = frame.child;
      if (!child) continue;
      for (int i = 0; i < child->_MinContours.GetCount(); ++i) {
        if (!child->_MinContours[i]) KyrSubdBlockThrowInternalError(0x2000d);
        child->_MinContours[i]->Release(1);
        delete child->_MinContours[i];
      }
      for (int i = 0; i < child->_MaxContours.GetCount(); ++i) {
        if (!child->_MaxContours[i]) KyrSubdBlockThrowInternalError(0x2000d);
        child->_MaxContours[i]->Release(1);
        delete child->_MaxContours[i];
      }
      child->_MinContours.Reset();
      child->_MaxContours.Reset();
      while (child->_Bars.Size() > 0) child->RemoveBar(FirstBar(child->_Bars));
      // The bars are already gone; this clears the connectors that still name the child.
      DisownMembers(child);
      delete child;
      frame.child = nullptr;
    }
    for (int i = 0; i < split.GetCount(); ++i) {
      KyrSubd3DConnector* connector = ConnectorAt(split, i);
      int result = 1;
      connector->Detach(result, -1, -1);
      // The links to the side connectors are undone even when Detach refused.
      if (KyrSubd3DConnector* side = connector->GetLeft3DConnector())
        connector->ForgetSideConnector(side);
      if (KyrSubd3DConnector* side = connector->GetRight3DConnector())
        connector->ForgetSideConnector(side);
      // A connector that refused stays alive and listed. Otherwise it leaves the graph array
      // before the delete, so the array keeps no dangling pointer.
      if (result != -1) {
        graph.Remove(connector);
        connector->ClearCutting3DBars();
        connector->ClearSideBars();
        delete connector;
      }
    }
    split.Reset();
    // Contours of merged sets were already handed to their parents, so these sets can be deleted
    // without a release.
    dropMerged();
    throw;
  }
  dropMerged();
}

// The owner of the opposite bar is the test for separation. It has none when it comes in; after
// the spread from `taken` it either belongs to `first`, so the skin does not separate the
// component, or still has none, so it does. The results are written to `a` and `b` at the very
// end.
void KyrSubdConnected3DBarSet::SplitAtTakenBar(KyrSubd3DBar* taken,
                                               KyrSubdArray3DConnectorP& split,
                                               KyrSubdConnected3DBarSet*& a,
                                               KyrSubdConnected3DBarSet*& b,
                                               KyrSubdArray3DConnectorP* connectors) {
  if (!taken) KyrSubdBlockThrowInternalError(0x2000d);
  RemoveBar(taken);
  KyrSubd3DBar* opposite = taken->GetOppositeBar();
  if (!opposite) KyrSubdBlockThrowInternalError(0x2000c);
  taken->SetSides(KyrSubdBooleanTrue, taken->GetSecondSide(), taken->GetThirdSide());
  opposite->SetSides(KyrSubdBooleanTrue, opposite->GetSecondSide(), opposite->GetThirdSide());
  KyrSubdConnected3DBarSet* first = NewSetOfKind();
  KyrSubdConnected3DBarSet* second = nullptr;
  try {
    first->AddBar(taken);
    taken->PropagateOwner(this);
    // The part of the opposite bar, once the skin is known to separate the component.
    auto splitOff = [&] {
      // Without delayed fathers, the bars left in this set already are the opposite's part, so the
      // set itself is reused and no second set is made. Its cached path is dropped because its
      // bars changed.
      KyrSubdArray3DConnectorP fathers;
      first->CollectDelayedFathers(fathers);
      if (fathers.GetCount() == 0) {
        second = this;
        AddBar(opposite);
        delete _Path;
        _Path = nullptr;
        return;
      }
      second = NewSetFromBar(this, opposite);
      // Fathers can have twins on both sides. An answer of 1 means that the second set still has
      // bars, so its fathers are settled too, with the roles of the two sets exchanged. That
      // second call may delete `first`, hence the test after it.
      if (SolveFathers(fathers, first, second, connectors, split) == 1) {
        KyrSubdArray3DConnectorP more;
        second->CollectDelayedFathers(more);
        if (more.GetCount() == 0) KyrSubdBlockThrowInternalError(0x2000d);
        SolveFathers(more, second, first, connectors, split);
        if (!first) KyrSubdBlockThrowInternalError(0x2000d);
      }
    };
    KyrSubdConnected3DBarSet* owner = opposite->GetSet();
    if (owner == first) {
      // One piece only, so it inherits the kind. This matters for kind -1, where NewSetOfKind left
      // 2.
      first->_Kind = _Kind;
      // Bars still here were not reached by the spread; the fathers already in `first` draw their
      // twins after them.
      if (_Bars.Size() > 0) MoveFathersToSet(1, first);
    } else if (!owner) {
      if (_Kind == KyrSubdBooleanFalse) {
        KyrSubd3DPath* path = first->GetPath();
        if (!path) KyrSubdBlockThrowInternalError(0x2000d);
        // The path is built just to ask its orientation. It is deleted at once, because settling
        // the fathers may still change the bars of `first`.
        const int orientation = path->GetOrientation();
        delete path;
        first->_Path = nullptr;
        // Orientation 1 makes the taken bar's part a cell and the opposite's part the outside; -1
        // is the reverse.
        if (orientation == 1) {
          splitOff();
          if (!second) KyrSubdBlockThrowInternalError(0x2000d);
          first->_Kind = KyrSubdBooleanTrue;
          second->_Kind = KyrSubdBooleanFalse;
        } else if (orientation == -1) {
          second = NewSetFromBar(this, opposite);
          if (!second) KyrSubdBlockThrowInternalError(0x2000d);
          first->_Kind = KyrSubdBooleanFalse;
          second->_Kind = KyrSubdBooleanTrue;
        } else {
          KyrSubdBlockThrowInternalError(0x20006);
        }
      } else if (_Kind == KyrSubdBooleanTrue) {
        splitOff();
      } else {
        KyrSubdBlockThrowInternalError(0x20006);
      }
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  } catch (const KyrError&) {
    // `first` may be null here, after SolveFathers deleted it. This set can stand in for `second`
    // and belongs to the caller, so it is left out of the delete.
    if (first) {
      DisownMembers(first);
      delete first;
    }
    if (second && second != this) {
      DisownMembers(second);
      delete second;
    }
    throw;
  }
  a = first;
  b = second;
}

void KyrSubdConnected3DBarSet::DistributeTwins(KyrSubdArray3DConnectorP& fathers,
                                               KyrSubdArray3DConnectorP* connectors,
                                               KyrSubdConnected3DBarSet*& a,
                                               KyrSubdConnected3DBarSet*& b) {
  if (!connectors) KyrSubdBlockThrowInternalError(0x2000d);
  a = NewSetOfKind();
  for (int i = 0; i < fathers.GetCount(); ++i) {
    KyrSubd3DConnector* father = ConnectorAt(fathers, i);
    KyrSubd3DBar* left = father->GetLeft3DBar();
    KyrSubd3DBar* right = father->GetRight3DBar();
    // A father has either no side bar or the same bar on both sides; anything else is an internal
    // error. A shared bar that has further connectors is let go, which makes the father bare for
    // the second loop.
    if (!left != !right) KyrSubdBlockThrowInternalError(0x2000d);
    if (left && left != right) KyrSubdBlockThrowInternalError(0x2000d);
    if (left && left->GetConnectors().GetCount() > 1) {
      father->ClearLeft3DBar();
      father->ClearRight3DBar();
    }
  }
  bool firstTwin = true;  // the mode: the first twin of this set goes to A, the next ones to B
  for (int i = 0; i < fathers.GetCount(); ++i) {
    KyrSubd3DConnector* father = ConnectorAt(fathers, i);
    KyrSubdArray3DConnectorP* twins = father->GetDelayedTwins();
    if (!twins || twins->GetCount() == 0) KyrSubdBlockThrowInternalError(0x2000d);
    const bool bare = !father->GetLeft3DBar() && !father->GetRight3DBar();
    // The index moves on only when the twin stays in the list. Removing a twin brings the next one
    // to the same index.
    int index = 0;
    while (index < twins->GetCount()) {
      KyrSubd3DConnector* twin = ConnectorAt(*twins, index);
      KyrSubdConnected3DBarSet* owner = twin->GetSet();
      if (!owner) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdConnected3DBarSet* leftOwner =
          twin->GetLeft3DBar() ? twin->GetLeft3DBar()->GetSet() : nullptr;
      KyrSubdConnected3DBarSet* rightOwner =
          twin->GetRight3DBar() ? twin->GetRight3DBar()->GetSet() : nullptr;
      const bool bothSides = twin->GetLeft3DBar() && twin->GetRight3DBar();
      // Spreads `target` from the twin without its father, which is then `restore`.
      auto spread = [&](KyrSubd3DConnector* restore) {
        // The father link is cut during the spread, so that the spread starts from the twin alone,
        // and put back afterwards because the twin stays delayed.
        twin->SetDelayedFather(nullptr);
        twin->PropagateOwner(this);
        twin->SetDelayedFather(restore);
      };
      if (owner == this) {
        // A twin with two side bars lets go of the side that belongs to another set, so the spread
        // does not run across into it.
        if (bothSides) {
          if (leftOwner != this)
            twin->ClearLeft3DBar();
          else if (rightOwner != this)
            twin->ClearRight3DBar();
        }
        // The flag is shared by all fathers, so one twin in total seeds `a`. It leaves its father
        // before the spread, whereas twins given to `b` keep theirs and are dealt with when `b` is
        // visited.
        if (firstTwin) {
          firstTwin = false;
          twin->SetSet(a);
          father->RemoveDelayedTwin(twin);
          twin->PropagateOwner(this);
        } else {
          if (!b) b = NewSetOfKind();
          twin->SetSet(b);
          spread(father);
          ++index;
        }
      } else if (owner == a) {
        // The spread of `a` already reached this twin. A side bar in a foreign set is released,
        // provided the other side is in `a`; otherwise the spread runs again to fetch a side still
        // in this set. In each case the father loses the twin.
        if (bothSides) {
          if (leftOwner != this && leftOwner != a) {
            if (rightOwner != a) KyrSubdBlockThrowInternalError(0x2000d);
            twin->ClearLeft3DBar();
          } else if (rightOwner == this || rightOwner == a) {
            if (leftOwner != a && rightOwner != a) KyrSubdBlockThrowInternalError(0x2000d);
            spread(father);
          } else {
            if (leftOwner != a) KyrSubdBlockThrowInternalError(0x2000d);
            twin->ClearRight3DBar();
          }
        }
        father->RemoveDelayedTwin(twin);
      } else if (b && owner == b) {
        // The same side test as for `a`, but the twin stays with its father. After a foreign side
        // was released the other side is already in `b`, so no further spread is needed.
        if (bothSides) {
          if (leftOwner != this && leftOwner != b) {
            if (rightOwner != b) KyrSubdBlockThrowInternalError(0x2000d);
            twin->ClearLeft3DBar();
            ++index;
            continue;
          }
          if (rightOwner != this && rightOwner != b) {
            if (leftOwner != b) KyrSubdBlockThrowInternalError(0x2000d);
            twin->ClearRight3DBar();
            ++index;
            continue;
          }
          if (leftOwner != b && rightOwner != b) KyrSubdBlockThrowInternalError(0x2000d);
        }
        spread(father);
        ++index;
      } else {
        ++index;
      }
    }
    // `bare` was read before the twins were dealt, so a father that still has its side bar is kept
    // even without twins.
    if (twins->GetCount() == 0 && bare) {
      connectors->Remove(father);
      DetachAndDelete(father);
      fathers[i] = nullptr;
      fathers.RemoveByIndex(i);
      // Removal shifts the list: with the entry at 1 deleted, the old entry 2 is now at 1, and the
      // loop's increment brings it back there.
      --i;
    }
  }
  if (_Bars.Size() == 0 || _ToSplit == KyrSubdBooleanTrue) return;
  while (a->_Bars.Size() > 0) a->RemoveBar(FirstBar(a->_Bars));
  // `a` is emptied, deleted and cleared before the throw, so the caller is not left with a
  // dangling pointer.
  delete a;
  a = nullptr;
  KyrSubdBlockThrowInternalError(0x2000d);
}

int KyrSubdConnected3DBarSet::SolveFathers(KyrSubdArray3DConnectorP& fathers,
                                           KyrSubdConnected3DBarSet* a,
                                           KyrSubdConnected3DBarSet*& b,
                                           KyrSubdArray3DConnectorP* connectors,
                                           KyrSubdArray3DConnectorP& split) {
  if (!a || !b) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DConnectorP outside;  // fathers of this set with no pair of twins in A or B
  for (int i = 0; i < fathers.GetCount(); ++i) {
    KyrSubd3DConnector* father = ConnectorAt(fathers, i);
    if (!father->GetSet()) KyrSubdBlockThrowInternalError(0x2000d);
    // Selects fathers still in this set, cut by at least one bar, whose twins form no pair in `a`
    // or in `b`. One such father is enough to choose the second procedure below.
    if (father->GetSet() == this && father->GetCutting3DBars().GetCount() > 0 &&
        a->CountTwinsInSet(father) == -1 && b->CountTwinsInSet(father) == -1)
      outside.Add(father);
  }
  if (outside.GetCount() == 0) {
    int index = 0;
    while (index < fathers.GetCount()) {
      KyrSubd3DConnector* father = ConnectorAt(fathers, index);
      // An answer of 2 makes the father deletable. It leaves the list first, and the index stays
      // where it is because the next father moves into its place.
      if (SolveFather(father, a, b, connectors, split) == 2) {
        fathers.RemoveByIndex(index);
        DetachAndDelete(father);
      } else {
        ++index;
      }
    }
    // Bars left after the fathers were settled are offered to `b`, then to `a`. The answer -1
    // tells the caller that no second round is needed; `b` is kept here.
    if (_Bars.Size() == 0) return -1;
    MoveFathersToSet(-1, b);
    if (_Bars.Size() == 0) return -1;
    MoveFathersToSet(-1, a);
    if (_Bars.Size() == 0) return -1;
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  for (int i = 0; i < outside.GetCount(); ++i) {
    KyrSubd3DConnector* father = ConnectorAt(outside, i);
    // Two steps bring the twins together in `a`: those in `b` first return to this set, then this
    // set's twins go to `a`. With one twin in `b` and one here, both end in `a`, followed by the
    // father and what it reaches.
    father->MoveDelayedTwinsToSet(b, this);
    father->MoveDelayedTwinsToSet(this, a);
    father->SetSet(a);
    father->PropagateOwner(this);
  }
  if (_Bars.Size() > 0) {
    MoveFathersToSet(-1, a);
    if (_Bars.Size() > 0) KyrSubdBlockThrowInternalError(0x2000d);
  }
  // The moves above may have taken the last bar of `b`. The parameter is a reference, so the
  // caller sees the null.
  if (b->_Bars.Size() == 0) {
    delete b;
    b = nullptr;
    return -1;
  }
  return 1;
}

int KyrSubdConnected3DBarSet::SolveFather(KyrSubd3DConnector* father,
                                          KyrSubdConnected3DBarSet* a,
                                          KyrSubdConnected3DBarSet* b,
                                          KyrSubdArray3DConnectorP* connectors,
                                          KyrSubdArray3DConnectorP& split) {
  if (!a || !b || !father || !connectors) KyrSubdBlockThrowInternalError(0x2000d);
  // Two twins have a procedure of their own, and fewer than two leave nothing to pair. The rest of
  // the method deals with three or more.
  const int twins = father->GetNbDelayedTwins();
  if (twins == 2) return father->SolveTwoDelayedTwins(this, a, b, connectors, &split);
  if (twins < 2) return 1;
  bool balanced = true;  // the status: 1 until this set still had bars to share
  KyrSubdConnected3DBarSet* kept = nullptr;
  KyrSubdConnected3DBarSet* other = nullptr;
  if (_Bars.Size() > 0) {
    balanced = false;
    // The father goes to the set without a pair, so that this set's remaining bars follow it
    // there; `kept` is the set that already had its pair. With a pair in neither,
    // SolveFourDelayedTwins chooses both. With a pair in both, the bars are pulled into the twins'
    // sets and none may remain.
    const int inA = a->CountTwinsInSet(father);
    const int inB = b->CountTwinsInSet(father);
    if (inA == 1 && inB == -1) {
      father->SetSet(b);
      father->PropagateOwner(this);
      kept = a;
      other = b;
    } else if (inA == -1 && inB == 1) {
      father->SetSet(a);
      father->PropagateOwner(this);
      kept = b;
      other = a;
    } else if (inA == -1 && inB == -1) {
      father->SolveFourDelayedTwins(this, a, b, kept, other);
    } else {
      father->PullBarsIntoTwinSets(this, a, b);
      if (_Bars.Size() > 0) KyrSubdBlockThrowInternalError(0x2000d);
      balanced = true;
    }
    if (_Bars.Size() > 0) father->MoveStrayBarToSet(this, kept, other);
  }
  KyrSubdArray3DConnectorP inFirst;
  KyrSubdArray3DConnectorP inSecond;
  father->SortDelayedTwinsBySet(a, b, inFirst, inSecond);
  // Counted before the first merge, which can take an entry out of `inSecond`. The second pair is
  // merged only if it was a pair then and still is.
  const int secondCount = inSecond.GetCount();
  KyrSubd3DConnector* merged = nullptr;
  KyrSubd3DConnector* mergedFirst = nullptr;
  KyrSubd3DConnector* mergedSecond = nullptr;
  if (inFirst.GetCount() == 2) {
    // The merge answers the twin that stays, or null when nothing was merged. The other twin may
    // also be listed in `inSecond` and is removed there, so it is not used again.
    mergedFirst = father->MergeDelayedTwinPair(inFirst[0], inFirst[1], connectors);
    if (mergedFirst == inFirst[0])
      inSecond.Remove(inFirst[1]);
    else if (mergedFirst == inFirst[1])
      inSecond.Remove(inFirst[0]);
    else if (mergedFirst)
      KyrSubdBlockThrowInternalError(0x2000d);
    if (mergedFirst) merged = mergedFirst;
  }
  if (secondCount == 2 && inSecond.GetCount() == 2) {
    mergedSecond = father->MergeDelayedTwinPair(inSecond[0], inSecond[1], connectors);
    // When both pairs were merged, the second result is the one that receives the father's side
    // bar below.
    if (mergedSecond) merged = mergedSecond;
  }
  if (balanced) {
    if (father->GetNbDelayedTwins() == 0) {
      if (!merged) KyrSubdBlockThrowInternalError(0x2000d);
      father->TransferSameBarTo(merged);
      // A father listed in `split` is left to the cleanup of the split connectors; answering 2 for
      // it would have it deleted twice.
      if (split.Find(father) < 0) return 2;
    }
    return 1;
  }
  // The merge result of the kept set is passed first and that of the other set second, which is
  // why the two calls exchange them. This path answers 1, so the father is not deleted here.
  if (kept == a)
    father->SettleSameBarSides(a, other, mergedFirst, mergedSecond);
  else if (kept == b)
    father->SettleSameBarSides(b, other, mergedSecond, mergedFirst);
  else
    KyrSubdBlockThrowInternalError(0x2000d);
  return 1;
}

void KyrSubdConnected3DBarSet::SplitInTwo(KyrSubdConnected3DBarSet*& a,
                                          KyrSubdConnected3DBarSet*& b) {
  // Two spreads must empty the set. With two separate groups, the first seed takes one and the bar
  // then at position 0 takes the other; a third group raises. With a single group, `b` stays null.
  if (_Bars.Size() == 0) KyrSubdBlockThrowInternalError(0x2000d);
  b = nullptr;
  KyrSubd3DBar* bar = FirstBar(_Bars);
  RemoveBar(bar);
  a = NewSetOfKind();
  a->AddBar(bar);
  bar->PropagateOwner(this);
  if (_Bars.Size() > 0) {
    bar = FirstBar(_Bars);
    RemoveBar(bar);
    b = NewSetOfKind();
    b->AddBar(bar);
    bar->PropagateOwner(this);
    if (_Bars.Size() > 0) KyrSubdBlockThrowInternalError(0x2000d);
    // The visit of `b` therefore comes back to this method. If `b` is one group, it yields a
    // single set that is not to split, and that set is final.
    b->_ToSplit = KyrSubdBooleanTrue;
  }
  _ToSplit = KyrSubdBooleanFalse;
}

void KyrSubdConnected3DBarSet::MoveFathersToSet(int flag, KyrSubdConnected3DBarSet* target) {
  KyrSubdArray3DConnectorP fathers;
  // The fathers are listed before any of them moves, since moving changes what this set holds.
  CollectDelayedFathers(fathers);
  if (fathers.GetCount() == 0) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < fathers.GetCount(); ++i) {
    KyrSubd3DConnector* father = ConnectorAt(fathers, i);
    // Twins are taken from this set alone; those in other sets stay where they are. A flag other
    // than -1 and 1 moves nothing.
    if (flag == -1 || (flag == 1 && father->GetSet() == target)) {
      father->SetSet(target);
      father->MoveDelayedTwinsToSet(this, target);
    }
  }
}

int KyrSubdConnected3DBarSet::CountTwinsInSet(KyrSubd3DConnector* father) {
  if (!father) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DConnectorP* twins = father->GetDelayedTwins();
  if (!twins) KyrSubdBlockThrowInternalError(0x2000d);
  int count = 0;
  for (int i = 0; i < twins->GetCount(); ++i)
    if (ConnectorAt(*twins, i)->GetSet() == this) ++count;
  if (count > 2) KyrSubdBlockThrowInternalError(0x2000d);
  // With four twins, two of them here, the answer is 1; with one here it is -1, the same as for
  // none; with three here the test above raises.
  return count == 2 ? 1 : -1;
}
