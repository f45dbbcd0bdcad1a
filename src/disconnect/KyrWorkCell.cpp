/*
 * Keeps a cell's place in a graph whose edges are boundary links, each having a bounded and a
 * bounding end. Every query filters the one link list by which end this cell occupies, so the same
 * list serves both directions. Two-step searches go through a neighbouring cell and read its links
 * by position, which leaves that cell's walk state alone. A separately allocated work record hangs
 * on the cell and must exist before its orientation is read or set.
 */
#include "KyrWorkCell.h"

#include <vector>

#include "BasicList.h"
#include "DiscoErrors.h"
#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrDisconnectEngine.h"
#include "KyrOrxOutput.h"

KyrWorkCell::KyrWorkCell(KyrDisconnectEngine* engine) : engine_(engine) {}

KyrWorkCell::KyrWorkCell(KyrDisconnectEngine* engine, void* clientId)
    : engine_(engine), clientId_(clientId) {}

KyrWorkCell::~KyrWorkCell() {
  // The loop ends only because deleting a link takes it out of this list, so the size and last
  // entry are read afresh on each pass. The engine is not owned and is merely forgotten.
  while (links_.Size() > 0) {
    auto* last = static_cast<KyrBoundaryLink*>(links_[links_.Size() - 1]);
    delete last;
  }
  ReleaseRecord();
  engine_ = nullptr;
  clientId_ = nullptr;
}

void KyrWorkCell::AddLink(KyrBoundaryLink* link) {
  DiscoAssert(link);
  link->Other(this);
  links_.AppendUnique(link);
}

void KyrWorkCell::RemoveLink(KyrBoundaryLink* link) {
  if (links_.Remove(link) < 0) BadError("KyrWorkCell::RemoveLink, link not in list");
}

KyrBoundaryLink* KyrWorkCell::GetLinkByPosition(int position) const {
  return static_cast<KyrBoundaryLink*>(links_[position]);
}

KyrBoundaryLink* KyrWorkCell::GetLink(KyrWorkCell* other) {
  if (other == this) BadError("KyrWorkCell::GetLink, aliasing");
  // A null `other` matches nothing and ends in the error below, after this cell has been dumped.
  for (int i = 0; i < links_.Size(); ++i) {
    auto* link = static_cast<KyrBoundaryLink*>(links_[i]);
    if (link && other && (link->GetBoundedCell() == other || link->GetBoundingCell() == other))
      return link;
  }
  KyrOrxOutput::GetOut() << "There is a problem with these two cells in GetLink: " << KyrOrxEndl;
  Dump(0);
  if (other) other->Dump(0);
  BadError("KyrWorkCell::GetLink, link not found");
}

// Needs a walk opened with BeginWalk. Running to the end closes it here, but a caller that stops
// early must call EndWalk itself before another walk can start on this cell.
KyrBoundaryLink* KyrWorkCell::NextLink(bool asBounded) {
  for (;;) {
    auto* link = static_cast<KyrBoundaryLink*>(links_.Next());
    if (!link) {
      links_.EndWalk();
      return nullptr;
    }
    if ((asBounded ? link->GetBoundedCell() : link->GetBoundingCell()) == this) return link;
  }
}

KyrWorkCell* KyrWorkCell::NextBoundingCell() {
  KyrBoundaryLink* link = NextLink(true);
  return link ? link->GetBoundingCell() : nullptr;
}

KyrBoundaryLink* KyrWorkCell::NextBoundingLink() { return NextLink(true); }

KyrWorkCell* KyrWorkCell::NextBoundedCell() {
  KyrBoundaryLink* link = NextLink(false);
  return link ? link->GetBoundedCell() : nullptr;
}

KyrBoundaryLink* KyrWorkCell::NextBoundedLink() { return NextLink(false); }

// The result is a snapshot, so links may be added or removed while the caller goes through it.
std::vector<KyrWorkCell*> KyrWorkCell::BoundingCells() const {
  std::vector<KyrWorkCell*> cells;
  for (int i = 0; i < links_.Size(); ++i) {
    auto* link = static_cast<KyrBoundaryLink*>(links_[i]);
    if (link && link->GetBoundedCell() == this) cells.push_back(link->GetBoundingCell());
  }
  return cells;
}

std::vector<KyrBoundaryLink*> KyrWorkCell::BoundedLinks() const {
  std::vector<KyrBoundaryLink*> links;
  for (int i = 0; i < links_.Size(); ++i) {
    auto* link = static_cast<KyrBoundaryLink*>(links_[i]);
    if (link && link->GetBoundingCell() == this) links.push_back(link);
  }
  return links;
}

void KyrWorkCell::CollectNeighbours(BasicList& cells) {
  for (int i = 0; i < links_.Size(); ++i) {
    auto* link = static_cast<KyrBoundaryLink*>(links_[i]);
    if (!link || link->GetBoundedCell() != this) continue;
    KyrWorkCell* bounding = link->GetBoundingCell();
    for (int j = 0; j < bounding->GetNbLinks(); ++j) {
      KyrBoundaryLink* around = bounding->GetLinkByPosition(j);
      if (!around) continue;
      // Links on which `bounding` is itself the bounded end lead to its own bounding cells, not to
      // neighbours, and are skipped. Duplicates are not filtered: a cell sharing two bounding
      // cells with this one is passed to Append twice.
      KyrWorkCell* first = around->GetBoundedCell();
      if (first != bounding && first != this) cells.Append(first);
    }
  }
}

int KyrWorkCell::SharesBoundingCell(KyrWorkCell* cell) {
  for (int i = 0; i < links_.Size(); ++i) {
    auto* link = static_cast<KyrBoundaryLink*>(links_[i]);
    if (!link || link->GetBoundedCell() != this) continue;
    KyrWorkCell* bounding = link->GetBoundingCell();
    for (int j = 0; j < bounding->GetNbLinks(); ++j) {
      KyrBoundaryLink* around = bounding->GetLinkByPosition(j);
      if (around && around->GetBoundedCell() == cell) return 1;
    }
  }
  return 0;
}

KyrWorkCell* KyrWorkCell::OtherBoundedCell(KyrWorkCell* cell) {
  KyrWorkCell* found = nullptr;
  for (int i = 0; i < links_.Size(); ++i) {
    auto* link = static_cast<KyrBoundaryLink*>(links_[i]);
    if (!link || link->GetBoundingCell() != this) continue;
    KyrWorkCell* bounded = link->GetBoundedCell();
    if (bounded == cell) continue;
    // Several links to the same cell count as one. With bounded cells A and B, asking for A gives
    // B; with A, B and C the second differing cell makes the answer null.
    if (found && found != bounded) return nullptr;
    found = bounded;
  }
  return found == cell ? nullptr : found;
}

// The cell owns the record, so the reference is valid only until ReleaseRecord or the destructor
// runs.
KyrWorkCell::WorkRecord& KyrWorkCell::Record() {
  if (!record_) record_ = new WorkRecord();
  return *record_;
}

int KyrWorkCell::GetWorkOrientation() const {
  DiscoAssert(record_);
  return record_->orientation;
}

void KyrWorkCell::SetWorkOrientation(int orientation) {
  DiscoAssert(record_);
  record_->orientation = orientation;
}

void KyrWorkCell::ReleaseRecord() {
  delete record_;
  // Clearing the pointer makes repeated release harmless, which ReleaseWorkRecords relies on when
  // it reaches a cell by several paths.
  record_ = nullptr;
}

void KyrWorkCell::ReleaseWorkRecords() {
  for (int i = 0; i < links_.Size(); ++i) {
    auto* link = static_cast<KyrBoundaryLink*>(links_[i]);
    if (!link || link->GetBoundedCell() != this) continue;
    KyrWorkCell* skin = link->GetBoundingCell();
    for (int j = 0; j < skin->GetNbLinks(); ++j) {
      KyrBoundaryLink* toConnector = skin->GetLinkByPosition(j);
      if (!toConnector || toConnector->GetBoundedCell() != skin) continue;
      KyrWorkCell* connector = toConnector->GetBoundingCell();
      connector->ReleaseRecord();
      for (int k = 0; k < connector->GetNbLinks(); ++k) {
        KyrBoundaryLink* toSkin = connector->GetLinkByPosition(k);
        if (toSkin && toSkin->GetBoundingCell() == connector)
          toSkin->GetBoundedCell()->ReleaseRecord();
      }
    }
  }
}

// Both `s1` and `s2` must already have work records. Swapping them leaves the result unchanged.
// With left/right values 1 and 0 for the cells and 1 and 0 for the links, a and b are both 1 and
// the result is 0.
int KyrWorkCell::RelativeOrientation(KyrWorkCell* c, KyrWorkCell* s1, KyrWorkCell* s2) {
  DiscoAssert(c);
  DiscoAssert(s1);
  DiscoAssert(s2);
  KyrBoundaryLink* l1 = c->GetLink(s1);
  KyrBoundaryLink* l2 = c->GetLink(s2);
  const int a =
      Flags::Xor(Flags::LR(s1->GetWorkOrientation()), Flags::LR(s2->GetWorkOrientation()));
  const int b = Flags::Xor(Flags::LR(l1->GetOrientation()), Flags::LR(l2->GetOrientation()));
  return Flags::Xor(a, b);
}

// Takes ownership of `sides`, which must come from new[], and frees it on the no-engine path too.
int KyrWorkCell::CallMatterCB(const BasicList& skinCells, int* sides) {
  if (!engine_) {
    delete[] sides;
    return 0;
  }
  std::vector<void*> ids(static_cast<std::size_t>(skinCells.Size()));
  for (int i = 0; i < skinCells.Size(); ++i) {
    auto* cell = static_cast<KyrWorkCell*>(skinCells[i]);
    // A null cell still fills its slot, keeping the identifiers aligned with the positions in
    // `skinCells`.
    ids[static_cast<std::size_t>(i)] = cell ? cell->GetClientId() : nullptr;
  }
  engine_->IncrementNbIsMatterInsideCB();
  const int answer = engine_->IsMatterInsideCB(skinCells.Size(), ids.data(), sides);
  delete[] sides;
  return answer == 0 ? 1 : 0;
}
