/*
 * Places a batch of contours under a region by first working out which candidate directly holds
 * each one, then handing it to that holder's PlaceInRegion. The candidates are the region's
 * children followed by the new contours, and a candidate's index is also its slot in the
 * distribution. When no new contour has regions, the children alone are tried; otherwise a sweep
 * over the sorted sides of the parameter boxes finds the holders. The sweep needs its events
 * built, sorted and ranked, in that order.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "KyrSubdContour.h"
#include "KyrSubdContourEvent.h"
#include "KyrSubdInternalError.h"

namespace {
using Distribution = std::vector<KyrSubdArrayContourMaxP*>;

void AddTo(Distribution& distribution, int index, KyrSubdContourMax* contour) {
  // A slot stays null until its first contour arrives; QuickPosition deletes the lists.
  if (!distribution[index]) distribution[index] = new KyrSubdArrayContourMaxP(5);
  distribution[index]->Add(contour);
}
}  // namespace

void KyrSubdContourMin::QuickPosition(KyrSubdArrayContourMaxP& contours) {
  const int size = contours.GetCount() + _Children.GetCount();
  KyrSubdArrayContourMaxP candidates(size);
  Distribution distribution;
  try {
    if (size > 0) DistributeContours(contours, candidates, distribution);
    for (int j = 0; j < candidates.GetCount(); ++j) {
      KyrSubdContourMax* holder = candidates[j];
      if (!holder) KyrSubdBlockThrowInternalError();
      KyrSubdArrayContourMaxP* placed = distribution[j];
      if (!placed) continue;
      for (int k = 0; k < placed->GetCount(); ++k) {
        if (!(*placed)[k]) KyrSubdBlockThrowInternalError();
        holder->PlaceInRegion((*placed)[k]);
      }
      delete placed;
      // Clearing the slot keeps the handler below from deleting the list a second time if a later
      // placement throws.
      distribution[j] = nullptr;
    }
  } catch (...) {
    for (KyrSubdArrayContourMaxP* list : distribution) delete list;
    throw;
  }
}

void KyrSubdContourMin::DistributeContours(KyrSubdArrayContourMaxP& contours,
                                           KyrSubdArrayContourMaxP& candidates,
                                           Distribution& distribution) {
  // The children must come first: BuildSweepEvents recognises their events by an index below the
  // number of children.
  for (int i = 0; i < _Children.GetCount(); ++i) candidates.Add(_Children[i]);
  bool withRegions = false;
  for (int i = 0; i < contours.GetCount(); ++i) {
    KyrSubdContourMax* contour = contours[i];
    if (!contour) KyrSubdBlockThrowInternalError();
    if (contour->_Regions.GetCount() + contour->_AdoptedRegions.GetCount() != 0)
      withRegions = true;
    candidates.Add(contour);
  }
  distribution.assign(static_cast<std::size_t>(candidates.GetCount()), nullptr);
  // Contours without regions cannot hold one another, so no sweep is needed.
  if (!withRegions) {
    AssignToChildren(contours, distribution);
    return;
  }
  KyrSubdContourEvent* events = nullptr;
  std::vector<KyrSubdContourEvent*> eventsU, eventsV, *primary = nullptr, *secondary = nullptr;
  int axis = 0;
  try {
    BuildSweepEvents(candidates, &events, eventsU, eventsV, axis);
    RankSweepEvents(eventsU, eventsV, axis, primary, secondary);
    if (primary) Sweep(*primary, candidates, distribution);
  } catch (...) {
    delete[] events;
    throw;
  }
  delete[] events;
}

void KyrSubdContourMin::AssignToChildren(KyrSubdArrayContourMaxP& contours,
                                         Distribution& distribution) {
  const int children = _Children.GetCount();
  for (int i = 0; i < contours.GetCount(); ++i) {
    KyrSubdContourMax* contour = contours[i];
    if (!contour) KyrSubdBlockThrowInternalError();
    if (children == 0) continue;
    // The last child is the default and is not tested: with three children, 0 and 1 are asked in
    // turn and 2 takes what they refuse. A single child receives each contour without a test.
    int chosen = children - 1;
    for (int k = 0; k + 1 < children; ++k) {
      if (_Children[k]->Contains(contour) == 1) {
        chosen = k;
        break;
      }
    }
    AddTo(distribution, chosen, contour);
  }
}

void KyrSubdContourMin::BuildSweepEvents(KyrSubdArrayContourMaxP& candidates,
                                         KyrSubdContourEvent** events,
                                         std::vector<KyrSubdContourEvent*>& eventsU,
                                         std::vector<KyrSubdContourEvent*>& eventsV, int& axis) {
  KyrSubdFindContourInclusions(candidates, events, eventsU, eventsV, axis);
  const int n = candidates.GetCount();
  for (int i = 0; i < _Children.GetCount(); ++i) {
    if (!_Children[i]) KyrSubdBlockThrowInternalError();
    // The four events of a candidate lie n apart: with n = 5, child 1 has events 1, 6, 11 and 16.
    for (int k = 0; k < 4; ++k) (*events)[k * n + i]._OfRootChild = 1;
  }
  auto before = [](const KyrSubdContourEvent* a, const KyrSubdContourEvent* b) {
    return KyrSubdContourEvent::Compare(a, b) < 0;
  };
  std::sort(eventsU.begin(), eventsU.end(), before);
  std::sort(eventsV.begin(), eventsV.end(), before);
}

void KyrSubdContourMin::RankSweepEvents(std::vector<KyrSubdContourEvent*>& eventsU,
                                        std::vector<KyrSubdContourEvent*>& eventsV, int axis,
                                        std::vector<KyrSubdContourEvent*>*& primary,
                                        std::vector<KyrSubdContourEvent*>*& secondary) {
  if (axis == 1) {
    primary = &eventsU;
    secondary = &eventsV;
  } else if (axis == -1) {
    primary = &eventsV;
    secondary = &eventsU;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  // Both lists get ranks: Sweep compares those of the primary axis, and ContourContains those of
  // the other one.
  for (std::vector<KyrSubdContourEvent*>* list : {secondary, primary})
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (!(*list)[i]) KyrSubdBlockThrowInternalError();
      (*list)[i]->_Rank = static_cast<int32_t>(i);
    }
}

void KyrSubdContourMin::Sweep(std::vector<KyrSubdContourEvent*>& primary,
                              KyrSubdArrayContourMaxP& candidates, Distribution& distribution) {
  std::vector<KyrSubdContourEvent*> chains(static_cast<std::size_t>(candidates.GetCount()),
                                           nullptr);
  KyrSubdContourEvent* tail = nullptr;    // the active list's newest low event
  KyrSubdContourEvent* closed = nullptr;  // the closed list's newest high event
  for (KyrSubdContourEvent* e : primary) {
    if (e->_Kind == 1) {
      // An opening contour joins the end of the active list, which therefore runs from the
      // earliest opened to the latest.
      e->_Previous = tail;
      e->_Next = nullptr;
      if (tail) tail->_Next = e;
      tail = e;
      continue;
    }
    KyrSubdContourEvent* s = e->_Partner;
    if (!s) KyrSubdBlockThrowInternalError();
    const int r = s->_Rank;
    const int i = s->_Index;
    // The closing contour leaves the active list before the searches, so it cannot be found as its
    // own container.
    if (s->_Previous) s->_Previous->_Next = s->_Next;
    if (s->_Next) s->_Next->_Previous = s->_Previous;
    if (tail == s) tail = s->_Previous;
    s->_Previous = s->_Next = nullptr;
    // Children of the region already have their place, so no container is sought for them, but
    // they still enter the closed list and can hold others.
    if (e->_OfRootChild != 1) {
      KyrSubdContourEvent* closedCandidate = nullptr;
      // Ranks fall from the newest closed event to the oldest, so the walk can stop at the first
      // one that closed before this contour opened. With r = 4 and closed ranks 7, 5 and 2, only 7
      // and 5 are tried.
      for (KyrSubdContourEvent* c = closed; c && r < c->_Rank; c = c->_Previous) {
        if (KyrSubdContourEvent::ContourContains(c, s, candidates) == 1) {
          closedCandidate = c;
          break;
        }
      }
      KyrSubdContourEvent* activeCandidate = nullptr;
      // The contours still open are tried from the latest opened back, and the first that contains
      // this one is kept.
      for (KyrSubdContourEvent* c = tail; c; c = c->_Previous) {
        if (KyrSubdContourEvent::ContourContains(c, s, candidates) == 1) {
          activeCandidate = c;
          break;
        }
      }
      // A closed container wins over an open one. If both exist, AreNested must accept the pair,
      // and a contour left without any container raises the internal error.
      KyrSubdContourEvent* container = closedCandidate ? closedCandidate : activeCandidate;
      if (activeCandidate && closedCandidate &&
          KyrSubdContourEvent::AreNested(activeCandidate, closedCandidate) != 1)
        KyrSubdBlockThrowInternalError();
      if (!container) KyrSubdBlockThrowInternalError();
      const int j = container->_Index;
      // Re-parenting of the contours that the closing contour holds.
      KyrSubdContourEvent* previous = nullptr;
      // Contours chained earlier under j may belong inside the one now closing, and those it
      // contains move to its own chain. The walk ends at the first one that closed before this
      // contour opened.
      for (KyrSubdContourEvent* h = chains[j]; h && h->_Rank > r;) {
        // The link is read first because moving h overwrites it.
        KyrSubdContourEvent* next = h->_ChainNext;
        if (KyrSubdContourEvent::ContourContains(s, h, candidates) == 1) {
          if (previous)
            previous->_ChainNext = next;
          else
            chains[j] = next;
          h->_ChainNext = chains[i];
          chains[i] = h;
        } else {
          previous = h;
        }
        h = next;
      }
      // The contour joins the chain of j only after the walk, so it is not tested against itself.
      e->_ChainNext = chains[j];
      chains[j] = e;
    }
    // The closed list.
    if (closed && r > closed->_Rank) {
      // The contour opened after the newest closed one had ended, so the two do not overlap on
      // this axis; the old list is unlinked and restarts with e alone.
      for (KyrSubdContourEvent* c = closed; c;) {
        KyrSubdContourEvent* older = c->_Previous;
        c->_Previous = c->_Next = nullptr;
        c = older;
      }
      e->_Previous = nullptr;
    } else {
      // Events arrive in rank order, so adding e at the newest end keeps the falling ranks that
      // the closed search relies on.
      e->_Previous = closed;
      if (closed) closed->_Next = e;
    }
    e->_Next = nullptr;
    closed = e;
  }
  // Chains are turned into lists only at the end, because a later closing contour can still move
  // entries between them. Children of the region are never chained and so appear in no list.
  for (std::size_t j = 0; j < chains.size(); ++j)
    for (KyrSubdContourEvent* h = chains[j]; h; h = h->_ChainNext)
      AddTo(distribution, static_cast<int>(j), candidates[h->_Index]);
}
