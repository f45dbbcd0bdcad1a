#include "KyrMultiPAD.h"

#include <cstdint>
#include <vector>

#include "KyrOrxnull.h"
#include "KyrPAD.h"

// Per object, for each class (disappeared, persistent, appeared: one byte each) the answer of
// the search over the analyses: 0 when not asked yet, else the position that answered plus
// one (1: none did). The answers stand for the collection as it was stamped: every position's
// analysis with its state stamp. They are kept only while no analysis could be taken deeper
// by a query, since whether a query runs an analysis deeper depends on the object asked and
// not only on the tables.
struct KyrMultiPAD::Answers {
  struct Stamp {
    const KyrPAD* analysis;
    unsigned long long state;
  };
  std::vector<Stamp> stamps;
  bool usable = false;
  // Open addressing on the object's address; a null key is a free slot.
  std::vector<KyrTopology*> keys;
  std::vector<uint32_t> values;
  size_t used = 0;
  int bits = 0;
  // The size of the table at its first insertion, from what the analyses classified.
  int firstBits = 10;

  bool Matches(const KyrMultiPAD& multi) const {
    if (static_cast<int>(stamps.size()) != multi.Size()) return false;
    for (int i = 1; i <= multi.Size(); ++i) {
      const auto* analysis = static_cast<const KyrPAD*>(multi[i]);
      const Stamp& stamp = stamps[static_cast<size_t>(i - 1)];
      if (stamp.analysis != analysis || (analysis && stamp.state != analysis->GetStateStamp()))
        return false;
    }
    return true;
  }

  void Restamp(const KyrMultiPAD& multi) {
    stamps.clear();
    // A position needs a byte of its own, and a query must never take an analysis deeper.
    usable = multi.Size() < 255;
    // The objects asked are mostly those the analyses classified: room for them from the start.
    size_t classified = 0;
    for (int i = 1; i <= multi.Size(); ++i) {
      const KyrPAD* analysis = multi.GetPAD(i);
      stamps.push_back({analysis, analysis ? analysis->GetStateStamp() : 0});
      if (!analysis) continue;
      if (analysis->GetAutomaticReRun() == 1 &&
          KyrPAD::TypeToDimension(analysis->GetLevelReached()) > 0)
        usable = false;
      for (int comparison : {KyrPAD_Disappeared, KyrPAD_Persistent, KyrPAD_Appeared})
        classified += static_cast<size_t>(analysis->GetNbElements(comparison, KyrPAD_AllTypes));
    }
    keys.clear();
    values.clear();
    used = 0;
    bits = 0;
    firstBits = 10;
    while (firstBits < 26 && (size_t{1} << firstBits) < 2 * classified) ++firstBits;
  }

  size_t Home(const KyrTopology* object) const {
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object));
    return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - bits));
  }

  uint32_t Find(const KyrTopology* object) const {
    if (bits == 0) return 0;
    const size_t mask = keys.size() - 1;
    for (size_t slot = Home(object);; slot = (slot + 1) & mask) {
      if (keys[slot] == object) return values[slot];
      if (!keys[slot]) return 0;
    }
  }

  uint32_t& Insert(KyrTopology* object) {
    if (2 * (used + 1) > keys.size()) Grow();
    const size_t mask = keys.size() - 1;
    size_t slot = Home(object);
    while (keys[slot] && keys[slot] != object) slot = (slot + 1) & mask;
    if (!keys[slot]) {
      keys[slot] = object;
      values[slot] = 0;
      ++used;
    }
    return values[slot];
  }

  void Grow() {
    std::vector<KyrTopology*> oldKeys;
    std::vector<uint32_t> oldValues;
    oldKeys.swap(keys);
    oldValues.swap(values);
    bits = bits == 0 ? firstBits : bits + 1;
    keys.assign(size_t{1} << bits, nullptr);
    values.assign(size_t{1} << bits, 0);
    const size_t mask = keys.size() - 1;
    for (size_t i = 0; i < oldKeys.size(); ++i) {
      if (!oldKeys[i]) continue;
      size_t slot = Home(oldKeys[i]);
      while (keys[slot]) slot = (slot + 1) & mask;
      keys[slot] = oldKeys[i];
      values[slot] = oldValues[i];
    }
  }
};

KyrMultiPAD::KyrMultiPAD() = default;

KyrMultiPAD::~KyrMultiPAD() {
  delete answers_;
  for (int i = 1; i <= Size(); ++i) delete static_cast<KyrPAD*>((*this)[i]);
  RemoveAll();
}

KyrMultiPAD::Answers* KyrMultiPAD::KeptAnswers() {
  if (!answers_) answers_ = new Answers();
  if (!answers_->Matches(*this)) answers_->Restamp(*this);
  return answers_->usable ? answers_ : nullptr;
}

void KyrMultiPAD::SetSharingMode(unsigned char sharing) {
  if (sharing && Size() != 2) KyrOrxnull(__FILE__, __LINE__);
  sharingMode_ = sharing;
}

KyrPAD* KyrMultiPAD::GetPAD(int position) const {
  if (position < 1 || position > Size()) return nullptr;
  return static_cast<KyrPAD*>((*this)[position]);
}

// The searches one query makes about one object: the kept answers are checked and read once;
// when they are usable, an object not met yet is searched for its three classes and kept, and
// otherwise each class is searched over the analyses as asked.
class KyrMultiPAD::Searches {
 public:
  Searches(KyrMultiPAD& multi, KyrTopology* object) : multi_(multi), object_(object) {
    kept_ = object ? multi.KeptAnswers() : nullptr;
    if (kept_) known_ = kept_->Find(object);
  }

  unsigned char Of(int comparison, int* index) {
    const int shift = 8 * (comparison - KyrPAD_Disappeared);
    const int answer = static_cast<int>((known_ >> shift) & 0xffu);
    if (answer != 0) {
      if (index) *index = answer - 1;
      return answer > 1 ? 1 : 0;
    }
    if (kept_) {
      SearchEachClass();
      return Of(comparison, index);
    }
    return multi_.SearchAnalyses(comparison, object_, index);
  }

 private:
  // The three searches at once, kept: every analysis from the last to the first answers the
  // three classes in one look-up, and each class keeps the first that answered it. The kept
  // answers stand only for analyses that no query takes deeper, so the searches change none.
  void SearchEachClass() {
    int positions[3] = {0, 0, 0};
    for (int i = multi_.Size(); i >= 1; --i) {
      const auto* pad = static_cast<const KyrPAD*>(multi_[i]);
      if (!pad) continue;
      unsigned char answers[3];
      pad->IsOfEachClass(object_, answers);
      for (int c = 0; c < 3; ++c)
        if (answers[c] && positions[c] == 0) positions[c] = i;
    }
    uint32_t bits = 0;
    for (int c = 0; c < 3; ++c) bits |= static_cast<uint32_t>(positions[c] + 1) << (8 * c);
    kept_->Insert(object_) = bits;
    known_ = bits;
  }

  KyrMultiPAD& multi_;
  KyrTopology* object_;
  Answers* kept_ = nullptr;
  uint32_t known_ = 0;
};

unsigned char KyrMultiPAD::IsInAtLeastOnePAD(int comparison, KyrTopology* object, int* index) {
  Searches searches(*this, object);
  return searches.Of(comparison, index);
}

unsigned char KyrMultiPAD::SearchAnalyses(int comparison, KyrTopology* object, int* index) {
  if (index) *index = 0;
  for (int i = Size(); i >= 1; --i) {
    auto* pad = static_cast<KyrPAD*>((*this)[i]);
    if (pad && pad->Is(comparison, object, pad->GetAutomaticReRun())) {
      if (index) *index = i;
      return 1;
    }
  }
  return 0;
}

unsigned char KyrMultiPAD::IsAppearedInAtLeastOnePAD(KyrTopology* object, int* index) {
  return IsInAtLeastOnePAD(KyrPAD_Appeared, object, index);
}

unsigned char KyrMultiPAD::IsDisappearedInAtLeastOnePAD(KyrTopology* object, int* index) {
  return IsInAtLeastOnePAD(KyrPAD_Disappeared, object, index);
}

unsigned char KyrMultiPAD::IsPersistentInAtLeastOnePAD(KyrTopology* object, int* index) {
  return IsInAtLeastOnePAD(KyrPAD_Persistent, object, index);
}

// In sharing mode a change in one analysis prevails over persistence in another: an object
// kept for one input and changed for the other is both appeared and disappeared.
unsigned char KyrMultiPAD::IsAppeared(KyrTopology* object, int* index) {
  Searches searches(*this, object);
  if (searches.Of(KyrPAD_Appeared, index)) return 1;
  if (!sharingMode_) return 0;
  const unsigned char persistent = searches.Of(KyrPAD_Persistent, index);
  return persistent && searches.Of(KyrPAD_Disappeared, nullptr);
}

unsigned char KyrMultiPAD::IsDisappeared(KyrTopology* object, int* index) {
  Searches searches(*this, object);
  if (searches.Of(KyrPAD_Disappeared, index)) return 1;
  if (!sharingMode_) return 0;
  const unsigned char persistent = searches.Of(KyrPAD_Persistent, index);
  return persistent && searches.Of(KyrPAD_Appeared, nullptr);
}

unsigned char KyrMultiPAD::IsPersistent(KyrTopology* object, int* index) {
  Searches searches(*this, object);
  if (!searches.Of(KyrPAD_Persistent, index)) return 0;
  if (!sharingMode_) return 1;
  return !searches.Of(KyrPAD_Appeared, nullptr) && !searches.Of(KyrPAD_Disappeared, nullptr);
}

unsigned char KyrMultiPAD::Is(int comparison, KyrTopology* object) {
  switch (comparison) {
    case KyrPAD_Appeared:
      return IsAppeared(object);
    case KyrPAD_Disappeared:
      return IsDisappeared(object);
    case KyrPAD_Persistent:
      return IsPersistent(object);
    default:
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
  }
}

unsigned char KyrMultiPAD::IsAnything(KyrTopology* object) {
  return IsPersistent(object) || IsAppeared(object) || IsDisappeared(object);
}

void KyrMultiPAD::GetAllPersistents(KyrRawCollPV& out, int type, unsigned char followDuplicates,
                                    int padIndex) {
  KyrPAD* pad = GetPAD(padIndex);
  if (!pad) return;
  const int count = pad->GetNbElements(KyrPAD_Persistent, type);
  for (int i = 0; i < count; ++i) {
    KyrTopology* element = pad->GetIthElement(i, KyrPAD_Persistent, type, followDuplicates);
    if (!element) continue;
    // In sharing mode an element is appeared or disappeared exactly when some analysis finds
    // it appeared or disappeared (persistence in another changes neither answer).
    if (sharingMode_) {
      Searches searches(*this, element);
      if (searches.Of(KyrPAD_Appeared, nullptr) || searches.Of(KyrPAD_Disappeared, nullptr))
        continue;
    }
    out.Append(element);
  }
}

void KyrMultiPAD::GetAllAppearedOrAllDisappeared(KyrRawCollPV& out, int type,
                                                 unsigned char followDuplicates, int padIndex,
                                                 int comparison) {
  if (comparison != KyrPAD_Appeared && comparison != KyrPAD_Disappeared) {
    KyrOrxnull(__FILE__, __LINE__);
  }
  KyrPAD* pad = GetPAD(padIndex);
  if (!pad) return;
  const int count = pad->GetNbElements(comparison, type);
  for (int i = 0; i < count; ++i) {
    KyrTopology* element = pad->GetIthElement(i, comparison, type, followDuplicates);
    if (element) out.Append(element);
  }
  if (!sharingMode_) return;
  const int nbPersistent = pad->GetNbElements(KyrPAD_Persistent, type);
  for (int i = 0; i < nbPersistent; ++i) {
    KyrTopology* element = pad->GetIthElement(i, KyrPAD_Persistent, type, followDuplicates);
    if (!element) continue;
    const unsigned char changed =
        comparison == KyrPAD_Appeared ? IsDisappeared(element) : IsAppeared(element);
    if (changed) out.Append(element);
  }
}

void KyrMultiPAD::GetAllCells(KyrRawCollPV& out, int type, unsigned char followDuplicates,
                              int padIndex, int comparison) {
  if (comparison == KyrPAD_Persistent) {
    GetAllPersistents(out, type, followDuplicates, padIndex);
  } else {
    GetAllAppearedOrAllDisappeared(out, type, followDuplicates, padIndex, comparison);
  }
}
