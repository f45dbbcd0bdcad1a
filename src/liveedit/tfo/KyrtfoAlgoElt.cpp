/*
 * Links working objects into doubly linked chains whose ends, counters and slot locks sit in a
 * shared chain master, while the context supplies tags that run across all its chains.
 * Construction appends an element at the young end and destruction unhooks it, so a walk from the
 * oldest goes in order of joining. The static operations start from the master to search, mark,
 * check or dump a chain. An algorithm finds a free scratch slot, locks it, fills it over the chain
 * and unlocks it afterwards; a dump shows the slots locked at that moment.
 */
#include "KyrtfoAlgoElt.h"

#include <vector>

#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoContext.h"

KYR_DEFINE_POOL(KyrtfoAlgoElt, kyrorxPoolTEMP, 32)

namespace {
constexpr const char* kRule = "--------------------------------------------------------------";
}  // namespace

KyrtfoAlgoElt::KyrtfoAlgoElt(KyrtfoContext* context, KyrtfoChainMaster* master) {
  JoinChain(context, master);
}

KyrtfoAlgoElt::KyrtfoAlgoElt(const KyrtfoAlgoElt& other) {
  // Joining comes first because it sets the master that tells how many slots to copy, and because
  // it zeroes those slots.
  JoinChain(other.context_, other.master_);
  CopySlotsInUse(other);
}

KyrtfoAlgoElt& KyrtfoAlgoElt::operator=(const KyrtfoAlgoElt& other) {
  // Without this test an element that is its chain's youngest would join again behind itself and
  // end up linked to itself.
  if (this == &other) return *this;
  if (!master_ || !master_->youngest_) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return *this;
  }
  JoinChain(other.context_, other.master_);
  CopySlotsInUse(other);
  return *this;
}

// The element takes the next tag of its context and becomes the youngest of its chain.
void KyrtfoAlgoElt::JoinChain(KyrtfoContext* context, KyrtfoChainMaster* master) {
  previous_ = next_ = nullptr;
  num_ = 0;
  context_ = context;
  master_ = master;
  if (context) {
    // The context stores the last tag given, so with 7 stored this element takes 8 and 8 is
    // written back for the next element of whatever chain.
    utag_ = context->GetLastUTag() + 1;
    context->SetLastUTag(utag_);
  }
  if (!master) return;
  // The former youngest must be read before the master's pointer is overwritten below; it is null
  // for an empty chain, where this element also becomes the oldest.
  previous_ = master->youngest_;
  if (previous_) previous_->next_ = this;
  if (!master->oldest_) master->oldest_ = this;
  master->youngest_ = this;
  // The number comes from the last number given, not from the element count, so it is not reused
  // after a deletion: with 1, 2, 3 in the chain and 2 deleted, the next element is 4.
  num_ = ++master->lastNum_;
  ++master->count_;
  // The slot count of the master is capped at 3, the size of the element's slot array, here and in
  // the other loops over slots.
  for (int i = 0; i < master->slotCount_ && i < 3; ++i) ztr_[i] = 0;
}

void KyrtfoAlgoElt::CopySlotsInUse(const KyrtfoAlgoElt& other) {
  const int inUse = master_ ? master_->slotCount_ : 0;
  for (int i = 0; i < inUse && i < 3; ++i) ztr_[i] = other.ztr_[i];
}

KyrtfoAlgoElt::~KyrtfoAlgoElt() {
  if (master_) {
    // The master's ends move by this element's own links, so they must be adjusted before the
    // links are cleared. The comparisons with this element let the destructor also follow
    // RemoveEltFromChain, which has already joined the neighbours to each other.
    if (master_->youngest_ == this) master_->youngest_ = previous_;
    if (master_->oldest_ == this) master_->oldest_ = next_;
  }
  if (previous_ && previous_->next_ == this) previous_->next_ = next_;
  if (next_ && next_->previous_ == this) next_->previous_ = previous_;
  previous_ = next_ = nullptr;
  master_ = nullptr;
  num_ = 0;
}

KyrtfoAlgoElt* KyrtfoAlgoElt::GetRoot() const { return master_ ? master_->youngest_ : nullptr; }

const char* KyrtfoAlgoElt::Logo() const { return master_ ? master_->GetClassName() : nullptr; }

KyrtfoAlgoElt* KyrtfoAlgoElt::GetAlgoElt(int num) const {
  if (!master_) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return nullptr;
  }
  return GetAlgoElt(master_, num);
}

KyrtfoAlgoElt* KyrtfoAlgoElt::GetAlgoElt(const KyrtfoChainMaster* master, int num) {
  if (!master || num < 1) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return nullptr;
  }
  // Numbers can have gaps after deletions, so the walk compares numbers and does not count steps.
  for (KyrtfoAlgoElt* e = master->oldest_; e; e = e->next_)
    if (e->num_ == num) return e;
  return nullptr;
}

KyrtfoAlgoElt* KyrtfoAlgoElt::NextElt(const KyrtfoChainMaster* master,
                                      const KyrtfoAlgoElt* element) {
  // Null means both "start" as input and "end" as result, so a loop that feeds the result back in
  // must stop at null or it starts over from the oldest.
  if (element) return element->next_;
  if (master) return master->oldest_;
  KyrOrxnull("KyrtfoAlgoElt", __LINE__);
  return nullptr;
}

KyrtfoAlgoElt* KyrtfoAlgoElt::PrevElt(const KyrtfoChainMaster* master,
                                      const KyrtfoAlgoElt* element) {
  if (element) return element->previous_;
  if (master) return master->youngest_;
  KyrOrxnull("KyrtfoAlgoElt", __LINE__);
  return nullptr;
}

// Walks the links and ignores the master's stored count, which the destructor leaves as it was.
int KyrtfoAlgoElt::GetCount(const KyrtfoChainMaster* master) {
  int count = 0;
  if (master)
    for (const KyrtfoAlgoElt* e = master->oldest_; e; e = e->next_) ++count;
  return count;
}

KyrtfoAlgoElt* KyrtfoAlgoElt::SafeCastToChain(const KyrtfoChainMaster* master) {
  // The first test keeps an element without master from matching a null argument.
  return master_ && master_ == master ? this : nullptr;
}

void KyrtfoAlgoElt::RemoveEltFromChain(KyrtfoAlgoElt*& element, short deleteElement) {
  if (!element) return;
  if (element->previous_) element->previous_->next_ = element->next_;
  if (element->next_) element->next_->previous_ = element->previous_;
  // The destructor does not touch the count and clears the master pointer, so the count is taken
  // down here, before any deletion.
  if (element->master_) --element->master_->count_;
  if (deleteElement) {
    // The destructor still finds the element's own links and uses them to move the master's ends.
    // Removing 3 from the chain 1, 2, 3 thus leaves 2 as the youngest.
    delete element;
    element = nullptr;
  }
}

void KyrtfoAlgoElt::DeleteAllObjects(KyrtfoChainMaster* master) {
  if (!master) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return;
  }
  // The oldest is read again on each pass because the destructor moves it to the next element.
  while (KyrtfoAlgoElt* oldest = master->oldest_) {
    delete oldest;
    // A derived destructor may leave the chain's oldest in place; never loop on it.
    if (master->oldest_ == oldest) master->oldest_ = nullptr;
  }
  master->youngest_ = nullptr;
  for (short& lock : master->locks_) lock = 0;
  master->count_ = 0;
  // Numbering restarts, so the next element to join gets number 1.
  master->lastNum_ = 0;
}

int64_t KyrtfoAlgoElt::GetZtr(int slot) const {
  if (slot < 1 || slot > 3) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return 0;
  }
  return ztr_[slot - 1];
}

void KyrtfoAlgoElt::SetZtr(int slot, int64_t value) {
  if (slot < 1 || slot > 3) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return;
  }
  ztr_[slot - 1] = value;
}

int KyrtfoAlgoElt::GetFreeZtrNum(const KyrtfoChainMaster* master) {
  if (!master) return 0;
  // Slots are numbered from 1 but the lock array is indexed from 0; the lowest free slot wins.
  for (int i = 1; i <= master->slotCount_ && i <= 3; ++i)
    if (master->locks_[i - 1] == 0) return i;
  return 0;
}

void KyrtfoAlgoElt::LockZtr(KyrtfoChainMaster* master, int slot, const char* /*label*/) {
  if (!master || slot < 1 || slot > master->slotCount_ || slot > 3) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return;
  }
  if (master->locks_[slot - 1] != 0) KyrOrxnull("KyrtfoAlgoElt", __LINE__);
  // The lock is a flag and not a counter, so one unlock frees the slot however often it was
  // locked.
  master->locks_[slot - 1] = 1;
}

void KyrtfoAlgoElt::UnlockZtr(KyrtfoChainMaster* master, int slot, const char* /*label*/) {
  if (!master || slot < 0 || slot > master->slotCount_ || slot > 3) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return;
  }
  if (slot == 0) {
    for (int i = 0; i < master->slotCount_ && i < 3; ++i) master->locks_[i] = 0;
  } else {
    master->locks_[slot - 1] = 0;
  }
}

void KyrtfoAlgoElt::SetZtrForAllObjects(KyrtfoChainMaster* master, int slot, int64_t value) {
  if (!master || slot < 0 || slot > master->slotCount_ || slot > 3) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return;
  }
  // The locks are not consulted, so the caller should hold the slot before overwriting it; with
  // slot 0 the marks of all slots in use are replaced.
  for (KyrtfoAlgoElt* e = master->oldest_; e; e = e->next_) {
    if (slot != 0) {
      e->ztr_[slot - 1] = value;
    } else {
      for (int i = 0; i < master->slotCount_ && i < 3; ++i) e->ztr_[i] = value;
    }
  }
}

void KyrtfoAlgoElt::ReplaceZtr(KyrtfoChainMaster* master, int slot, int64_t oldValue,
                               int64_t newValue) {
  // This test comes before the argument checks, so equal values return without a report even for a
  // null master.
  if (oldValue == newValue) return;
  if (!master || slot < 1 || slot > master->slotCount_ || slot > 3) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return;
  }
  for (KyrtfoAlgoElt* e = master->oldest_; e; e = e->next_)
    if (e->ztr_[slot - 1] == oldValue) e->ztr_[slot - 1] = newValue;
}

void KyrtfoAlgoElt::CheckValid(short level) {
  if (!master_ || !context_) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return;
  }
  if (num_ < 0 || num_ > master_->lastNum_) KyrOrxnull("KyrtfoAlgoElt", __LINE__);
  if (level > 0) {
    // The context and master are checked again for each element when CheckAllObjects runs with a
    // level above 0.
    context_->CheckValid(level);
    master_->CheckValid(level);
  }
}

void KyrtfoAlgoElt::CheckAllObjects(KyrtfoChainMaster* master, short level) {
  if (!master) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return;
  }
  master->CheckValid(level);
  for (KyrtfoAlgoElt* e = master->oldest_; e; e = e->next_) e->CheckValid(level);
}

// The base dump: the name line with the tag, then the locked slots unless brief.
void KyrtfoAlgoElt::DumpObj(KyrOrxOutput& out, short /*dumpMode*/, short brief) {
  out << " " << (master_ ? master_->GetClassName() : "") << "#";
  // The owner's number goes before the element's own: element 2 of a chain owned by element 5
  // shows as "#5.2:".
  if (master_ && master_->owningElt_) out << master_->owningElt_->num_ << ".";
  out << num_ << ":" << "-----------------------------------------------------------"
      << "_UTag " << utag_ << "\n";
  if (brief || !master_) return;
  bool written = false;
  for (int i = 1; i <= master_->slotCount_ && i <= 3; ++i) {
    if (master_->locks_[i - 1] == 0) continue;
    if (!written) out << "              Ztravs:";
    written = true;
    out << "  ZT" << i << ": " << static_cast<long long>(ztr_[i - 1]);
  }
  if (written) out << "\n";
}

void KyrtfoAlgoElt::DumpClass(KyrtfoChainMaster* master, short dumpMode,
                              KyrtfoAlgoEltFilter filter, void* data) {
  DumpClassOnStream(KyrOrxOutput::GetOut(), master, dumpMode, filter, data);
}

void KyrtfoAlgoElt::DumpClassOnStream(KyrOrxOutput& out, KyrtfoChainMaster* master,
                                      short dumpMode, KyrtfoAlgoEltFilter filter, void* data) {
  if (!master) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return;
  }
  switch (dumpMode) {
    case -1:
      master->DumpChain(KyrOrxOutput::GetOut(), 0, 1, nullptr, nullptr, 0);
      return;
    case -2:
      return;
    case -3:
      if (master->youngest_) master->youngest_->DumpObj(KyrOrxOutput::GetOut(), 1, 0);
      // Mode -3 leaves the switch here and goes on to the chain dump below, unlike -1 and -2,
      // which return.
      break;
    default:
      break;
  }
  master->DumpChain(out, 0, dumpMode, filter, data, 0);
}

namespace {
// Dumps one element of the chronological dump; a platform error becomes a line of its own.
void ChronoDumpOne(KyrOrxOutput& out, KyrtfoAlgoElt* element, short dumpMode) {
  try {
    element->DumpObj(out, dumpMode, 0);
  } catch (KyrError& error) {
    // A not-yet-built error goes up to the caller; any other platform error is flushed so that the
    // remaining elements still get dumped.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    out << " objet non dumpable : " << element->GetNum() << "\n";
  }
}
}  // namespace

// Merges the chains of the context's admins by unique tag. The cursors move in their chain's
// order, where tags grow; deleted elements leave gaps, so after a pass that finds no element
// with the wanted tag, the wanted tag jumps to the smallest tag still ahead.
void KyrtfoAlgoElt::ChronoDumpClassesOnStream(KyrOrxOutput& out, KyrtfoContext* context,
                                              short dumpMode) {
  if (!context) {
    KyrOrxnull("KyrtfoAlgoElt", __LINE__);
    return;
  }
  const int count = context->GetNbAdmin();
  std::vector<KyrtfoAlgoElt*> cursors(count, nullptr);
  for (int i = 0; i < count; ++i) {
    KyrtfoChainMaster* admin = context->GetAdmin(i);
    cursors[i] = admin ? admin->GetOldest() : nullptr;
  }
  int wanted = 1;
  for (;;) {
    bool dumped = false;
    int smallest = 0;
    for (int i = 0; i < count; ++i) {
      KyrtfoAlgoElt* cursor = cursors[i];
      const int tag = cursor ? cursor->utag_ : 0;
      if (tag != 0 && tag == wanted) {
        ChronoDumpOne(out, cursor, dumpMode);
        cursors[i] = cursor->next_;
        // Raising the wanted tag inside the pass lets a later chain supply the next tag at once.
        // With tags 1 and 5 in one chain and 3 in another, the first pass dumps 1 and wants 2, the
        // second finds nothing and jumps to 3, and later passes dump 3 and 5.
        ++wanted;
        dumped = true;
      } else if (!dumped && tag != 0 && (smallest == 0 || tag < smallest)) {
        smallest = tag;
      }
    }
    if (dumped) continue;
    // No match and no tag ahead means the chains are used up.
    if (smallest == 0) break;
    wanted = smallest;
  }
}

KyrOrxOutput& operator<<(KyrOrxOutput& out, KyrtfoAlgoElt& element) {
  out << kRule << "\n";
  element.DumpObj(out, 0, 0);
  out << kRule << "\n";
  return out;
}
