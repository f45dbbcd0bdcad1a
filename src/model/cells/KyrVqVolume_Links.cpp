/*
 * Keeps a volume's upward links and presents its downward ones to queries, scans, dumps and memory
 * estimates. Owners sit in an array that starts as the inline member, while domains are read from
 * the subdivision volume's list at each call and not cached here. The public upward-link methods
 * check the link kind and the owner's class before the array is changed. Upward scans and the dump
 * run from the last owner to the first, downward scans in list order.
 */
#include <cstdio>
#include <cstring>

#include "KyrIOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqLinkType.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqName.h"
#include "KyrVqScanData.h"
#include "KyrVqVolume.h"

// Owners --------------------------------------------------------------------------------------

int KyrVqVolume::AddOwner(KyrVqTopology* owner) {
  if (!owner) {
    KyrOrxnull();
    return -1;
  }
  for (int i = 0; i < ownerCount_; ++i)
    if (owners_[i] == owner) return 0;
  // Starting from the inline entry, the second owner brings the capacity to 2, the third to 4 and
  // the fifth to 8.
  if (ownerCount_ == ownerCapacity_) {
    const short capacity = static_cast<short>(ownerCapacity_ * 2);
    auto** grown = new KyrVqTopology*[capacity]();
    std::memcpy(grown, owners_, ownerCount_ * sizeof(KyrVqTopology*));
    // The inline entry is part of the volume and must not be deleted. The old entries are copied
    // before this point, as the block they came from goes away here.
    if (owners_ != &inlineOwner_) delete[] owners_;
    owners_ = grown;
    ownerCapacity_ = capacity;
  }
  owners_[ownerCount_] = owner;
  return ownerCount_++;
}

int KyrVqVolume::RemoveOwner(KyrVqTopology* owner) {
  if (!owner) {
    KyrOrxnull();
    return -1;
  }
  for (int i = 0; i < ownerCount_; ++i) {
    if (owners_[i] != owner) continue;
    // Closing the gap keeps the order of the others, which GetUpwardLink exposes by index.
    // Removing B from [A, B, C] leaves [A, C, null] and answers 1; the capacity stays as it was.
    for (int j = i + 1; j < ownerCount_; ++j) owners_[j - 1] = owners_[j];
    owners_[--ownerCount_] = nullptr;
    return i;
  }
  return 0;
}

// Restores the storage of a new volume, so a repeated call does no harm. The owners are not told:
// only the pointers on this side go.
void KyrVqVolume::RemoveAllOwners() {
  if (owners_ != &inlineOwner_) delete[] owners_;
  owners_ = &inlineOwner_;
  inlineOwner_ = nullptr;
  ownerCapacity_ = 1;
  ownerCount_ = 0;
}

// Downward and upward links -------------------------------------------------------------------

int KyrVqVolume::GetNumberOfDownwardLinks(short) {
  // The dimension asked is ignored; every entry of the list counts, a null one included.
  const KyrVqLocatedDomains* domains = GetDomains();
  return domains ? domains->Size() : 0;
}

namespace {
/// The domain link of a volume's domain located `location`; the locations a volume cannot hold
/// are an invalid upward model.
KyrVqLinkType VolumeDomainLink(short location) {
  // Wider than what AddDomain accepts: 3 and 4 are valid for a link here. A location of 0 or 5
  // reaches the default.
  switch (location) {
    case -1:
    case 1:
    case 2:
    case 3:
    case 4:
    case 10: return KyrVqLinkType::Located(location);
    default: KyrVqTopology::InvalidUpwardModelisation();
  }
}
}  // namespace

void KyrVqVolume::GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  const KyrVqLocatedDomains* domains = GetDomains();
  if (!domains || index < 0 || index >= domains->Size()) {
    topology = nullptr;
    KyrVqLocatedDomains::IndexOutOfRange(index);
  }
  KyrVqDomain* domain = nullptr;
  short location = 0;
  domains->Access(index, domain, location);
  topology = domain;
  link = VolumeDomainLink(location);
}

int KyrVqVolume::GetNumberOfUpwardLinks(short) { return ownerCount_; }

void KyrVqVolume::GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  link = KyrVqLinkType::Plain();
  // An index out of range is no error here, unlike in GetDownwardLink: it gives a null topology
  // with a plain link.
  topology = (index >= 0 && index < ownerCount_) ? owners_[index] : nullptr;
}

namespace {
/// Whether an upward link of `kind` may be stored by a volume; kinds 5 and 7 are an invalid
/// upward model, the other non-plain kinds a null report.
bool AcceptsOwnerLink(const KyrVqLinkType& link) {
  const unsigned kind = link.GetKind();
  if (kind == 5 || kind == 7) KyrVqTopology::InvalidUpwardModelisation();
  if (kind != KyrVqLinkType::kPlain) {
    KyrOrxnull();
    return false;
  }
  return true;
}
}  // namespace

void KyrVqVolume::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  // The kind is tested before the owner, so a link of kind 5 or 7 is an invalid model even when
  // the owner is null.
  if (!AcceptsOwnerLink(link)) return;
  if (!owner || !owner->CastToLump()) {
    KyrOrxnull();
    return;
  }
  AddOwner(owner);
}

void KyrVqVolume::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (!AcceptsOwnerLink(link)) return;
  if (!owner || !owner->CastToLump()) {
    KyrOrxnull();
    return;
  }
  RemoveOwner(owner);
}

void KyrVqVolume::RemoveAllUpwardLink() { RemoveAllOwners(); }

// Scans ---------------------------------------------------------------------------------------

int KyrVqVolume::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  if (beginDown(record, result)) return result;
  const KyrVqLocatedDomains* domains = GetDomains();
  // The count is read once, so the domain list must not shrink while the scan goes through it.
  const int count = domains ? domains->Size() : 0;
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    if (!domain || domain->IsBeingRemoved()) continue;
    if (depthDown(record, this, domain, VolumeDomainLink(location), result)) return result;
  }
  return endDown(record);
}

int KyrVqVolume::UPWARD(KyrVqUP_DATA& record) {
  int result = 0;
  if (beginUp(record, result)) return result;
  // Going backwards, the removal of the owner being visited shifts only entries already seen, and
  // the remaining indices stay valid.
  for (int i = ownerCount_ - 1; i >= 0; --i) {
    KyrVqTopology* owner = owners_[i];
    if (!owner) continue;
    if (depthUp(record, this, owner, KyrVqLinkType::Plain(), result)) return result;
  }
  return endUp(record);
}

// Bounding cells and dump ---------------------------------------------------------------------

void KyrVqVolume::GetBoundingCells(KyrListPtrKyrVqCell& cells, short dimension) const {
  const KyrVqLocatedDomains* domains = GetDomains();
  if (!domains) return;
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (!domain || (dimension != -1 && domain->GetDimension() != dimension)) continue;
    const int count = domain->GetNbCellUses();
    // Cell uses are numbered from 1, whereas domains are numbered from 0. Nothing filters repeats,
    // so a cell returned for several uses is appended once for each.
    for (int j = 1; j <= count; ++j)
      if (KyrVqCell* cell = domain->GetCellImpl(j)) cells.Append(cell);
  }
}

void KyrVqVolume::Dump(KyrOrxOutput& out) const {
  KyrVqCell::Dump(out);
  if (out.IsBrief()) return;
  for (int i = ownerCount_ - 1; i >= 0; --i) {
    out << " Owning : ";
    KyrVqName(out, owners_[i], KyrVqNameShort);
    out << "\n";
  }
}

// Links and memory ----------------------------------------------------------------------------

void KyrVqVolume::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType, KyrRawCollint* ranks,
                              KyrListValKyrString* names) {
  links.RemoveAll();
  if (names) names->RemoveAll();
  if (!subdVolume_) return;
  const KyrVqLocatedDomains* domains = GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrIOrxObject* domainItf = domain ? domain->GetInterface() : nullptr;
    if (!domainItf) {
      KyrOrxnull();
      continue;
    }
    links.Append(domainItf);
    if (names) {
      char text[32];
      // The number is the place in the domain list, not in the links: if the second of three
      // domains has no interface, the names are "Domain #1" and "Domain #3".
      std::snprintf(text, sizeof text, "Domain #%d", i + 1);
      names->Append(KyrString(text));
    }
  }
  if (ranks) {
    ranks->RemoveAll();
    for (int i = 0; i < links.Size(); ++i) ranks->Append(0);
  }
}

int KyrVqVolume::GetDynamicMemoryBytes() const {
  int bytes = KyrVqCell::GetDynamicMemoryBytes();
  // The inline entry already belongs to the object's static size, so only a heap block is added; a
  // capacity of 4 adds 32 bytes with 8-byte pointers.
  if (owners_ != &inlineOwner_)
    bytes += static_cast<int>(ownerCapacity_ * sizeof(KyrVqTopology*));
  // The subdivision volume is a separate object, so its static size is counted here along with its
  // dynamic one.
  if (subdVolume_)
    bytes += static_cast<int>(subdVolume_->GetStaticMemoryBytes() +
                              subdVolume_->GetDynamicMemoryBytes());
  return bytes;
}
