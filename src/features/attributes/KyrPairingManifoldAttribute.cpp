/*
 * Keeps a table of unordered cell manifold pairs, each with a distance, and carries it through
 * copying, streaming and edits of the body. Reading and image building both add pairs through
 * AppendPairingCellManifolds, which merges repeats and grows the table, while the copying
 * functions transfer entries directly because these are already distinct. After an edit, the
 * journal of the carrier or manager tells which manifolds replace the paired ones. The entries
 * hold plain pointers that are not released here, so the manifolds must stay alive as long as the
 * table is used.
 */
#include "KyrPairingManifoldAttribute.h"

#include "KyrFeatureAttributeKind.h"
#include <cstdint>

#include "KyrCellManifoldPairingGroupNavigator.h"
#include "KyrFeatureImages.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrOrxJournalList.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "live/KyrCellManifold.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrPairingManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrPairingManifoldAttribute";
}  // namespace

KyrPairingManifoldAttribute::KyrPairingManifoldAttribute() : KyrManifoldGroupAttribute(kName) {}

// Assignment can be used on the object under construction because the member initialisers have
// already given it an empty table.
KyrPairingManifoldAttribute::KyrPairingManifoldAttribute(const KyrPairingManifoldAttribute& other)
    : KyrManifoldGroupAttribute(kName) {
  *this = other;
}

KyrPairingManifoldAttribute& KyrPairingManifoldAttribute::operator=(
    const KyrPairingManifoldAttribute& other) {
  if (this == &other) return *this;
  streamVersion_ = other.streamVersion_;
  // The new table is filled before the old one is let go, so a failed allocation leaves the old
  // pairings, capacity and count matching one another. The full capacity is reproduced, spare
  // entries included.
  std::unique_ptr<Entry[]> table;
  if (other.capacity_ > 0) {
    table = std::make_unique<Entry[]>(static_cast<size_t>(other.capacity_));
    for (int i = 0; i < other.count_; ++i) table[i] = other.pairings_[i];
  }
  pairings_ = std::move(table);
  capacity_ = other.capacity_;
  count_ = other.count_;
  return *this;
}

KyrPairingManifoldAttribute::~KyrPairingManifoldAttribute() {
  count_ = 0;
  capacity_ = 0;
}

const KyrOrxAttrId& KyrPairingManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrPairingManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

int KyrPairingManifoldAttribute::AppendPairingCellManifolds(KyrCellManifold* first,
                                                            KyrCellManifold* second,
                                                            double distance) {
  if (!first || !second) return -1;
  double known = 0.0;
  const int index = FindPairing(first, second, known);
  // A known pair is widened, never duplicated: appending (a, b, 2.0), then (b, a, 3.5), leaves one
  // entry at 3.5 and returns the same index twice. A later 1.0 for that pair changes nothing.
  if (index >= 0) {
    if (distance > known) pairings_[index].distance = distance;
    return index;
  }
  // Room must exist before the write below. Starting empty, the capacities run 2, 4, 8, so the
  // fifth pair moves the table from 4 to 8 entries.
  if (count_ == capacity_) ResizeTabOfPairingCM(count_ == 0 ? 2 : 2 * count_);
  pairings_[count_] = Entry{first, second, distance};
  return count_++;
}

// A linear scan that accepts both orders, so the cost of an append grows with the table. A stored
// distance may itself be 0, so callers must test the index, not the distance, to know whether the
// pair was found.
int KyrPairingManifoldAttribute::FindPairing(KyrCellManifold* first, KyrCellManifold* second,
                                             double& distance) const {
  distance = 0.0;
  if (!first || !second) return -1;
  for (int i = 0; i < count_; ++i) {
    const Entry& entry = pairings_[i];
    if ((entry.first == first && entry.second == second) ||
        (entry.first == second && entry.second == first)) {
      distance = entry.distance;
      return i;
    }
  }
  return -1;
}

long KyrPairingManifoldAttribute::GetPairing(int index, KyrCellManifold*& first,
                                             KyrCellManifold*& second, double& distance) const {
  // The outputs are also set on failure, so no stale pointer reaches the caller. Compare the
  // result with 0 instead of testing its sign: whether this code is negative depends on the width
  // of long.
  if (index < 0 || index >= count_) {
    first = second = nullptr;
    distance = 0.0;
    return 0x80004005L;
  }
  first = pairings_[index].first;
  second = pairings_[index].second;
  distance = pairings_[index].distance;
  return 0;
}

void KyrPairingManifoldAttribute::ResizeTabOfPairingCM(int size) {
  if (size < 1) {
    pairings_.reset();
    count_ = capacity_ = 0;
    return;
  }
  auto table = std::make_unique<Entry[]>(static_cast<size_t>(size));
  // Shrinking drops the tail: with 5 pairings and a size of 3, the first three stay and the count
  // becomes 3. When growing, the entries past the count are null pairs at distance 0 and must not
  // be read as pairings.
  const int kept = count_ < size ? count_ : size;
  for (int i = 0; i < kept; ++i) table[i] = pairings_[i];
  pairings_ = std::move(table);
  capacity_ = size;
  count_ = kept;
}

KyrPairingManifoldAttribute* KyrPairingManifoldAttribute::Clone() const {
  auto* clone = new KyrPairingManifoldAttribute;
  if (count_ > 0) clone->ResizeTabOfPairingCM(count_);
  for (int i = 0; i < count_; ++i) clone->pairings_[i] = pairings_[i];
  // The resize of the empty clone kept no entry and so left its count at 0, which is why the count
  // is set by hand. The clone's capacity equals its count, so its next new pair makes the table
  // grow.
  clone->count_ = count_;
  return clone;
}

KyrManifoldAttribute* KyrPairingManifoldAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return nullptr;
}

KyrManifoldAttribute* KyrPairingManifoldAttribute::Clone(KyrCloneManager&) { return Clone(); }

// The header block is opened and closed here while the virtual Write fills it, so a derived class
// can replace the record without handling the header. UnStream and Read split the work the same
// way.
void KyrPairingManifoldAttribute::Stream(KyrOrxStream& stream) const {
  stream.OpenWriteStreamHeader(1);
  Write(stream);
  stream.CloseWriteStreamHeader();
}

void KyrPairingManifoldAttribute::UnStream(KyrOrxStream& stream) {
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  Read(stream);
  stream.CloseReadStreamHeader(mark);
}

void KyrPairingManifoldAttribute::Write(KyrOrxStream& stream) const {
  stream.WriteShort(streamVersion_, "_PairingStreamVersion");
  // A version 0 record ends right after the version number, and Read stops at the same place. Any
  // change to the order of fields must be made in both methods.
  if (streamVersion_ < 1) return;
  stream.WriteLong(count_, "");
  for (int i = 0; i < count_; ++i) {
    stream.WriteULong(KyrFeatureImages::TagOf(pairings_[i].first), "");
    stream.WriteULong(KyrFeatureImages::TagOf(pairings_[i].second), "");
    stream.WriteDouble(pairings_[i].distance, "");
  }
}

void KyrPairingManifoldAttribute::Read(KyrOrxStream& stream) {
  // Starting from -1 means that a read which leaves the variable untouched is caught by the range
  // check below.
  short version = -1;
  stream.ReadShort(version, "_PairingStreamVersion");
  if (version < 0 || version > 1) KyrOrxnull(__FILE__, __LINE__);
  streamVersion_ = version;
  if (version < 1) return;
  int32_t count = 0;
  stream.ReadLong(count, "");
  // Sizing once avoids repeated doubling while the loop appends. It sets only the capacity for new
  // entries; the count advances with each append, so dropped or merged pairings leave spare room
  // at the end.
  if (count > 0) ResizeTabOfPairingCM(count);
  for (int32_t i = 0; i < count; ++i) {
    uint32_t firstTag = 0, secondTag = 0;
    double distance = 0.0;
    stream.ReadULong(firstTag, "");
    stream.ReadULong(secondTag, "");
    stream.ReadDouble(distance, "");
    auto* first =
        firstTag ? dynamic_cast<KyrCellManifold*>(KyrFeatureImages::ObjectOfTag(stream, firstTag))
                 : nullptr;
    auto* second =
        secondTag ? dynamic_cast<KyrCellManifold*>(KyrFeatureImages::ObjectOfTag(stream, secondTag))
                  : nullptr;
    // The cast gives null for a tag that resolves to another kind of object, and one missing side
    // discards the pair. All three values have been read by then, so the next pairing still starts
    // at the right place in the stream.
    if (first && second) AppendPairingCellManifolds(first, second, distance);
  }
}

void KyrPairingManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 8;
  green = 8;
  blue = 0;
}

bool KyrPairingManifoldAttribute::AreSpecificDatasImagesEqualToParents(
    KyrCellManifoldGroupCarrier* carrier) {
  if (!carrier) return false;
  KyrOrxJournalList* journal = carrier->GetCellManifoldJournal();
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // Each manifold of each pairing must be its own single image.
  for (int i = 0; i < count_; ++i) {
    for (KyrCellManifold* manifold : {pairings_[i].first, pairings_[i].second}) {
      KyrListPtrKyrCellManifold list;
      if (manifold) list.Append(manifold);
      KyrListPtrKyrCellManifold images;
      KyrFeatureImages::ImageCellManifolds(journal, list, images);
      int common = 0;
      for (KyrCellManifold* image : images)
        if (list.Locate(image) != 0) ++common;
      // The images must be exactly the manifold itself. One that was deleted has no image, and one
      // split into itself and a new manifold has two, so both cases answer false.
      if (images.Size() != list.Size() || common != list.Size()) return false;
    }
  }
  return true;
}

long KyrPairingManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& parents,
                                                       KyrCellManifoldGroup* group,
                                                       KyrCellManifoldsManager* manager,
                                                       KyrManifoldAttribute*& result) {
  result = nullptr;
  KyrListPtrKyrCellManifold parentManifolds;
  for (KyrCellManifoldGroup* parent : parents) {
    if (!parent) continue;
    KyrListPtrKyrCellManifold leaves;
    parent->GetLeaves(leaves);
    parentManifolds.Append(leaves);
  }
  KyrListPtrKyrCellManifold groupManifolds;
  if (group) group->GetLeaves(groupManifolds);
  int common = 0;
  for (KyrCellManifold* manifold : parentManifolds)
    if (groupManifolds.Locate(manifold) != 0) ++common;
  // When the group holds the same leaves as its parents, nothing was replaced and a plain copy
  // will do. This comes before the journal is fetched, so a null manager is accepted in this case,
  // but throws in the other.
  if (parentManifolds.Size() == groupManifolds.Size() && common == parentManifolds.Size()) {
    result = Clone();
    return 0;
  }
  KyrOrxJournalList* journal = manager ? manager->GetCellManifoldJournal() : nullptr;
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  auto* image = new KyrPairingManifoldAttribute;
  // The side of a pairing in the new group: the manifold itself when the group kept it, else
  // its images that the group holds.
  auto side = [&](KyrCellManifold* manifold) {
    KyrListPtrKyrCellManifold kept;
    if (groupManifolds.Locate(manifold) != 0) {
      kept.Append(manifold);
      return kept;
    }
    KyrListPtrKyrCellManifold one;
    one.Append(manifold);
    KyrListPtrKyrCellManifold images;
    KyrFeatureImages::ImageCellManifolds(journal, one, images);
    for (KyrCellManifold* candidate : images)
      if (groupManifolds.Locate(candidate) != 0) kept.Append(candidate);
    return kept;
  };
  for (int i = 0; i < count_; ++i) {
    const Entry& entry = pairings_[i];
    // A pair with a side outside the parents' leaves does not belong to the groups being carried
    // and is left out.
    if (!entry.first || !entry.second || parentManifolds.Locate(entry.first) == 0 ||
        parentManifolds.Locate(entry.second) == 0)
      continue;
    const KyrListPtrKyrCellManifold firsts = side(entry.first);
    const KyrListPtrKyrCellManifold seconds = side(entry.second);
    // Each surviving piece of one side is paired with each piece of the other, at the parent's
    // distance, which is not measured again. If A became A1 and A2 while B stayed, (A, B, 4.0)
    // gives (A1, B, 4.0) and (A2, B, 4.0). A side with no piece left in the group gives no pair,
    // and pairs that coincide after a merge keep the larger distance.
    for (KyrCellManifold* x : firsts)
      for (KyrCellManifold* y : seconds) image->AppendPairingCellManifolds(x, y, entry.distance);
  }
  result = image;
  return 0;
}

void KyrPairingManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldGroupAttribute::Dump(out);
  out << "\n|-> KyrPairingManifoldAttribute\n\nPairing manifolds :\n";
  for (int i = 0; i < count_; ++i) {
    out << "  tag";
    if (pairings_[i].first)
      out << KyrFeatureImages::TagOf(pairings_[i].first);
    else
      out << "NULL";
    out << ", tag";
    if (pairings_[i].second)
      out << KyrFeatureImages::TagOf(pairings_[i].second);
    else
      out << "NULL";
    out << ", MaxDist = " << pairings_[i].distance << "\n";
  }
}

// Asking through the virtual accessor, not comparing ids, also accepts classes derived from this
// one that inherit the accessor.
bool KyrPairingManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsPairingManifoldAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrPairingManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldPairingGroupNavigator(liveBody, group);
}
