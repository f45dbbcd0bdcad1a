#include "KyrVqA_Scanner.h"

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrVqA_Cell.h"
#include "KyrVqA_Link.h"
#include "KyrVqA_Lower.h"
#include "KyrVqA_LowerTable.h"
#include "KyrVqCell.h"
#include "KyrVqDecodePath.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqA_Scanner, kyrorxPoolTEMP, 3)

KyrVqA_Scanner::KyrVqA_Scanner(std::vector<KyrVqA_Cell>& cells, KyrVqA_LowerTable& lowers,
                               std::vector<KyrVqA_Link*>& links)
    : cells_(cells), lowers_(lowers), links_(links) {}

KyrVqA_Scanner::~KyrVqA_Scanner() = default;

const char* KyrVqA_Scanner::IsA() const { return "KyrVqA_Scanner"; }

void KyrVqA_Scanner::SetCurrentCell(int index) {
  current_ = index;
  lastOfCurrent_ = nullptr;
}

// The lower cell ends the path; the level above it, when it is a domain (the loop of a face,
// the shell of a volume), is the domain through which the scanned cell uses it.
int KyrVqA_Scanner::enableGetLowerPath(int depth) {
  KyrVqTopology* path[kMaxPathLength] = {};
  KyrVqLinkType links[kMaxPathLength];
  if (depth <= 0 || !GetLowerPath(depth, path, links) || current_ < 0 ||
      current_ >= static_cast<int>(cells_.size())) {
    KyrOrxnull();
    return 0;
  }
  KyrVqA_Cell& record = cells_[current_];
  KyrVqTopology* lower = path[depth - 1];
  KyrVqTopology* domain = depth >= 2 && path[depth - 2]->IsDomain() ? path[depth - 2] : nullptr;
  short orientation = 2;
  KyrVqDecodePath(lower, record.cell, domain, links[depth - 1], &orientation, nullptr, 0);
  if (orientation != 1 && orientation != -1) return 0;

  const int tag = lower->GetTag();
  const bool shown = !lower->IsBody() && !lower->IsDomain();
  KyrVqA_Lower* lowerRecord = lowers_.FindOrInsert(tag, shown ? lower : nullptr);
  auto* link = new KyrVqA_Link(current_, tag, orientation);
  if (!link) KYR_THROW(KyrOrxNoMoreMemory());
  try {
    links_.push_back(link);
  } catch (...) {
    delete link;
    KYR_THROW(KyrOrxNoMoreMemory());
  }
  ++lowerRecord->useCount;

  if (!record.firstLink) {
    record.firstLink = link;
  } else {
    KyrVqA_Link* previous = lastOfCurrent_;
    if (!previous) {
      // Links made by an earlier scan of the same cell: find the end of its ring.
      previous = record.firstLink;
      while (previous->nextOfCell && previous->nextOfCell != record.firstLink)
        previous = previous->nextOfCell;
    }
    previous->nextOfCell = link;
  }
  link->nextOfCell = record.firstLink;
  lastOfCurrent_ = link;

  if (!lowerRecord->firstLink) {
    lowerRecord->firstLink = link;
    link->nextOnLower = link;
  } else {
    KyrVqA_Link* previous = lowerRecord->firstLink;
    while (previous->nextOnLower && previous->nextOnLower != lowerRecord->firstLink)
      previous = previous->nextOnLower;
    previous->nextOnLower = link;
    link->nextOnLower = lowerRecord->firstLink;
  }
  return 0;
}
