#include "PropagateOrientations.h"

#include <new>
#include <vector>

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrVqA_Cell.h"
#include "KyrVqA_Debug.h"
#include "KyrVqA_Link.h"
#include "KyrVqA_Lower.h"
#include "KyrVqA_LowerTable.h"
#include "KyrVqSwitch.h"
#include "KyrVqTopology.h"

namespace {

bool DumpSwitch() {
  static KyrReadOnce<int> onOnce;
  const int on =
      onOnce.Get([&] { return KyrVqSwitch::DebugTextPresent("KyrTopToolsCreateDomainsError"); });
  return on != 0;
}

// The order array is filled from both ends: the front part grows from index 0 with the cells
// reached going with the start cell's orientation, the back part from index n - 1 down with
// those reached going against it.
struct Queue {
  int n;
  int* order;
  int front = 0;
  int back = 0;
  int frontDone = 0;
  int backDone = 0;

  int Queued() const { return front + back; }
  void PushFront(int cell) { order[front++] = cell; }
  void PushBack(int cell) { order[n - 1 - back++] = cell; }
  int BackStart() const { return n - back; }
  // The next cell to process: the front part in index order, then the back part downwards.
  int Next() {
    if (frontDone < front) return order[frontDone++];
    if (backDone < back) return order[n - 1 - backDone++];
    KyrVqTopology::InvalidUpwardModelisation();
  }
};

// Puts the reached cells at the start of the order array. A chain of edges reads backwards
// part first (from its far end), unless the last forward cell closes up on the far end of the
// backward part, which makes the forward part first the chain's order.
void Arrange(Queue& queue, short dimension, const KyrVqA_Cell* cells) {
  if (queue.back == 0) return;
  const int n = queue.n;
  int* order = queue.order;
  bool frontFirst = dimension >= 2;
  if (!frontFirst && queue.front > 0) {
    const KyrVqA_Cell& last = cells[order[queue.front - 1]];
    const int farBack = order[queue.BackStart()];
    const KyrVqA_Link* link = last.firstLink;
    if (link) {
      do {
        if (link->partner && link->partner->cellIndex == farBack &&
            link->orientation * last.orientation == -1)
          frontFirst = true;
        link = link->nextOfCell;
      } while (link && link != last.firstLink);
    }
  }
  std::vector<int> arranged;
  try {
    arranged.reserve(queue.Queued());
  } catch (const std::bad_alloc&) {
    KYR_THROW(KyrOrxNoMoreMemory());
  }
  auto frontPart = [&] { arranged.insert(arranged.end(), order, order + queue.front); };
  auto backPart = [&] { arranged.insert(arranged.end(), order + queue.BackStart(), order + n); };
  if (frontFirst) {
    frontPart();
    backPart();
  } else {
    backPart();
    frontPart();
  }
  for (int i = 0; i < static_cast<int>(arranged.size()); ++i) order[i] = arranged[i];
}

}  // namespace

int PropagateOrientations(int start, short dimension, int n, KyrVqA_Cell* cells,
                          KyrVqA_LowerTable& lowers, KyrVqA_Debug* debug, int* order, int& errors) {
  if (!cells || !order || start < 0 || start >= n) {
    KyrOrxnull();
    return -1;
  }
  Queue queue{n, order};
  KyrVqA_Cell& first = cells[start];
  if (first.orientation == 2) first.orientation = 1;
  first.state = 1;
  queue.PushFront(start);

  int processed = 0;
  while (processed < queue.Queued()) {
    const int c = queue.Next();
    ++processed;
    KyrVqA_Cell& cell = cells[c];
    KyrVqA_Link* link = cell.firstLink;
    if (!link) continue;
    do {
      if (!link->partner) {
        const KyrVqA_Lower* lower = lowers.Find(link->lowerTag);
        if (!lower) {
          KyrOrxnull();
          return -1;
        }
        if (lower->useCount <= 2) {
          const int p = cell.orientation * link->orientation;
          KyrVqA_Link* other = link->nextOnLower;
          for (; other && other != link; other = other->nextOnLower) {
            if (other->partner) continue;
            if (other->cellIndex < 0 || other->cellIndex >= n) {
              KyrOrxnull();
              return -1;
            }
            KyrVqA_Cell& next = cells[other->cellIndex];
            if (next.state >= 2) continue;
            if (next.orientation == 2) {
              const int wanted = -(other->orientation * p);
              if (wanted != 1 && wanted != -1) KyrVqTopology::InvalidUpwardModelisation();
              next.orientation = static_cast<short>(wanted);
            } else if (other->orientation * next.orientation * p != -1) {
              if (lower->useCount < 3) {
                ++errors;
                const bool display = debug && debug->IsInteractive();
                if (DumpSwitch() || display)
                  DumpOrientationConflict(display, debug, n, cells, lowers, queue.front,
                                          queue.BackStart(), order, c, other->cellIndex, link,
                                          other);
              }
              continue;
            }
            link->partner = other;
            other->partner = link;
            if (next.state == 0) {
              next.state = 1;
              if (p == -1)
                queue.PushFront(other->cellIndex);
              else
                queue.PushBack(other->cellIndex);
            }
            break;
          }
          if (!other) {
            KyrOrxnull();
            return -1;
          }
        }
      }
      link = link->nextOfCell;
      if (!link) {
        KyrOrxnull();
        return -1;
      }
    } while (link != cell.firstLink);
  }
  Arrange(queue, dimension, cells);
  return queue.Queued();
}
