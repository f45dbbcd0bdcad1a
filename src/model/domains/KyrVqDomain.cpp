/*
 * Holds what domains of all kinds share: their location, the entries naming their owners, a cached
 * box, a link for the old stream format and the dump. The location is kept twice, in the low bits
 * of locationAndOwners_ and as a code in the low bits of the owner entries, so SetLocation must
 * bring both into line. Set prepares the inverse links and checks the location before it calls
 * SetLocation. The cached box belongs to the domain, which deletes it when it is replaced, reset,
 * cleared or destroyed.
 */
#include "KyrVqDomain.h"

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqBoxDump.h"
#include "KyrVqDomainTwinEntries.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqName.h"
#include "KyrVqTopologyDynObject.h"
#include "KyrVq_FREEZE.h"

KYR_VQ_DEFINE_META(KyrVqDomain, KyrVqTopology)

namespace {
// Five bits hold the values -16 to 15.
constexpr uint32_t kLocationMask = 0x1Fu;

// The location kept in the 5 low bits of the location-and-owners word, sign-extended.
short StoredLocation(uint32_t word) {
  int value = static_cast<int>(word & kLocationMask);
  // Bit 4 is the sign: -1 is stored as 0x1F, read as 31, and 31 - 32 gives -1 back.
  if (value & 0x10) value -= 0x20;
  return static_cast<short>(value);
}

// Switches the platform's check of temporary upward-link changes off for a scope.
class UpwardLinksCheckSuspended {
 public:
  // The earlier setting is kept and handed back at the end of the scope, so nested scopes restore
  // one another in order.
  UpwardLinksCheckSuspended() : previous_(KyrOrxDebug::CheckUpwardLinksTemporaryChange(0)) {}
  ~UpwardLinksCheckSuspended() { KyrOrxDebug::CheckUpwardLinksTemporaryChange(previous_); }
  // A copy would restore the setting a second time, at the wrong moment.
  UpwardLinksCheckSuspended(const UpwardLinksCheckSuspended&) = delete;
  UpwardLinksCheckSuspended& operator=(const UpwardLinksCheckSuspended&) = delete;

 private:
  int previous_;
};

// Kind tests on the two dimension fields.
bool IsKind(const KyrVqTopology* t, short dimension, short highDimension) {
  return t->GetDimension() == dimension && t->GetHighDimension() == highDimension;
}
bool IsLoopKind(const KyrVqTopology* t) { return IsKind(t, 1, 2); }
}  // namespace

KyrVqDomain::KyrVqDomain(KyrOrxContainer* container, short dimension, short highDimension,
                         KyrVqBody* body, short location)
    : KyrVqTopology(container, dimension, highDimension, body), inlineEntries_{0, 0} {
  // The mask cuts the sign extension of a negative location, which would otherwise fill the bits
  // above: -1 becomes 0x1F.
  locationAndOwners_ = static_cast<uint32_t>(location) & kLocationMask;
}

KyrVqDomain::~KyrVqDomain() {
  // The twin record is kept outside the object under its address, so it has to go before that
  // address can be used by another domain.
  KyrVqDomainTwinEntries::Forget(this);
  delete cachedBox_;
  cachedBox_ = nullptr;
  if (HasOwnerEntriesInBlock()) AllocateUpwardCellOrBody(0);
}

void KyrVqDomain::Clear() {
  delete cachedBox_;
  cachedBox_ = nullptr;
  KyrVqTopology::Clear();
}

// Old stream format ----------------------------------------------------------------------------

KyrVqDomain* KyrVqDomain::GetNextDomainForOldStream() const {
  auto* dyn = dynamic_cast<KyrVqTopologyDynObject*>(GetDynObject());
  return dyn ? dyn->nextDomainForOldStream : nullptr;
}

void KyrVqDomain::SetNextDomainForOldStream(KyrVqDomain* domain) {
  auto* dyn = dynamic_cast<KyrVqTopologyDynObject*>(GetDynObject());
  if (domain) {
    // A dynamic object is made only when there is a link to keep. One of another type cannot hold
    // the link and is replaced.
    if (!dyn) {
      if (GetDynObject()) DeleteDynObject();
      CreateDynObject();
      dyn = dynamic_cast<KyrVqTopologyDynObject*>(GetDynObject());
    }
    dyn->nextDomainForOldStream = domain;
    return;
  }
  // Clearing a link that was never set must not create a dynamic object.
  if (!dyn || !dyn->nextDomainForOldStream) return;
  dyn->nextDomainForOldStream = nullptr;
  // The object is given up once the link was the last thing that needed it.
  if (DynObjectIsUseless()) DeleteDynObject();
}

// Location -------------------------------------------------------------------------------------

void KyrVqDomain::Set(KyrVqBody* body, short location) {
  // Done here because SetLocation returns at once when the location is unchanged, and the links
  // are needed even then.
  if (body && body->GetUpwardLinksBody())
    EnsureInverseCache(body->GetUpwardLinksBody(), "PropagateActivateWith", 1);
  if (!KyrVqLocatedDomains::HasLinkType(location))
    KYR_THROW(
        KyrTopObjInternalError(KyrTopObjInternalError::kBrokenInvariant, "Set", "KyrVqDomain"));
  SetLocation(location);
}

// Each owner is handled once, from a copy of the entries taken first: an owner that keeps the
// domain in its located domains takes it out and in again, which rewrites the entries.
void KyrVqDomain::SetLocation(short location) {
  // An unchanged location returns before the freeze test, so setting it again on a frozen domain
  // raises no error.
  if (StoredLocation(locationAndOwners_) == location) return;
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "KyrVqDomain::SetLocation");
  UpwardLinksCheckSuspended suspended;
  if (location < -2304 || location > 1791) InvalidUpwardModelisation();

  const unsigned count = GetNbOwnerEntries();
  const std::vector<KyrVqLinkDomainType> owners(Entries(), Entries() + count);
  for (KyrVqLinkDomainType entry : owners) {
    // An entry packs the owner's address with a code in its three low bits: 0x1003 is the owner at
    // 0x1000 with code 3. This needs owners aligned on 8 bytes.
    auto* owner = reinterpret_cast<KyrVqTopology*>(entry & ~KyrVqLinkDomainType(7));
    const unsigned code = static_cast<unsigned>(entry & 7u);
    if (!owner) {
      KyrOrxnull();
      continue;
    }
    KyrVqLocatedDomains* domains = owner->GetDomains();
    if (domains && (*domains)[this] >= 0) {
      domains->Remove(this, 0);
      domains->Add(this, location, 0);
    } else if (IsLoopKind(this) || (IsKind(this, 2, 3) && IsKind(owner, 3, 0))) {
      // An owner that does not list the domain has its code rewritten in place. This covers loops,
      // and domains of dimension 2 in 3 owned by a topology of dimension 3 and high dimension 0;
      // entries of other kinds are left alone.
      const unsigned newCode = KyrVqLinkType::RelocatedOwnerCode(code, location);
      // Fetched anew for each owner, because taking the domain out of an earlier owner and putting
      // it back rewrites the entries.
      KyrVqLinkDomainType* entries = GetUpwardCellOrBody();
      for (unsigned i = 0; i < GetNbOwnerEntries(); ++i) {
        // The whole old entry is matched and only the first match is changed. Of two equal entries
        // each has its own turn in the copied list, so the second is changed on the later pass.
        if (entries[i] == entry) {
          entries[i] = (entry & ~KyrVqLinkDomainType(7)) | newCode;
          // The new code can make this entry equal to another of the same owner, and the two can
          // then no longer be told apart by value, so the domain is recorded as having twins.
          for (unsigned j = 0; j < GetNbOwnerEntries(); ++j)
            if (j != i && entries[j] == entries[i]) KyrVqDomainTwinEntries::Record(this);
          break;
        }
      }
    }
  }
  // Written last, so the stored location is still the old one while the owners are handled. The
  // bits above the location are kept.
  locationAndOwners_ =
      (locationAndOwners_ & ~kLocationMask) | (static_cast<uint32_t>(location) & kLocationMask);
}

short KyrVqDomain::GetLocation(KyrTopology* context) const {
  if (context) {
    KyrVqBody* body = GetImplementVqBody(context);
    if (const KyrVqLocatedDomains* domains = body ? body->GetDomains() : nullptr) {
      short location = 0;
      // The location under which the given body lists the domain takes precedence over the stored
      // one, which answers when there is no context or the body does not list it.
      if (domains->Locate(this, location) >= 0) return location;
    }
  }
  return StoredLocation(locationAndOwners_);
}

// Boxes ----------------------------------------------------------------------------------------

KyrVqTopology::KyrVqCachedBoundingBox KyrVqDomain::GetCachedBoxStatus() const {
  return cachedBox_ ? CachedBoxToReset : CachedBoxNone;
}

void KyrVqDomain::SetCachedBox(KyrSubdBoundingBox* box) {
  // Without this test, setting the box already held would delete it and keep a dangling pointer.
  if (box == cachedBox_) return;
  delete cachedBox_;
  cachedBox_ = box;
}

void KyrVqDomain::ResetCachedBox() {
  delete cachedBox_;
  cachedBox_ = nullptr;
}

KyrOrxAttribute* KyrVqDomain::ReframeDesignLimits(double, KyrCloneManager*) {
  ResetCachedBox();
  return nullptr;
}

void KyrVqDomain::_GetBoundingBox(KyrMathBox& box) {
  // On either failure below, the caller's box is left unchanged.
  KyrSubdBoundingBox* engineBox = CalculateBoxOnSupport();
  if (!engineBox) {
    KyrOrxnull();
    return;
  }
  // A box on a surface computes its 3D box once from its limits and keeps it; that first
  // computation changes what an incremental save of a tracked domain holds.
  KyrSubdBoundingBoxUV* boxUV = engineBox->CastToBoxUV();
  if (boxUV && !boxUV->HasBoxXYZ())
    if (const KyrOrxDynObject* dyn = GetDynObject(); dyn && dyn->AsksDifferenceTracking())
      SetDiff_Modified();
  // Must follow the mark above: once the 3D box is computed, HasBoxXYZ would hold and the change
  // would go unmarked.
  KyrSubdBoundingBoxXYZ* xyz = boxUV ? boxUV->ComputeBoxXYZ() : engineBox->GetBoxXYZ();
  if (!xyz) {
    KyrOrxnull();
    return;
  }
  box = xyz->GetBox();
}

bool KyrVqDomain::IsAdvancedBoundingBoxCache(int boxType, int request) const {
  if (boxType != 0) return false;
  // Request 1 asks whether a box is held now, request 0 whether this kind of domain keeps one at
  // all.
  if (request == 1) return cachedBox_ != nullptr;
  if (request == 0) return IsKind(this, 2, 3) || IsLoopKind(this) || IsKind(this, 1, 3);
  return false;
}

int KyrVqDomain::GetDynamicMemoryBytes() const {
  int bytes = KyrVqTopology::GetDynamicMemoryBytes();
  if (cachedBox_) bytes += 8;
  // Counts the room reserved, not the entries in use: a block with capacity 4 adds 36 bytes.
  if (HasOwnerEntriesInBlock()) bytes += 9 * static_cast<int>(heap_.capacity);
  return bytes;
}

// Dump -----------------------------------------------------------------------------------------

void KyrVqDomain::Dump(KyrOrxOutput& out) const {
  if (out.IsBrief()) {
    KyrVqTopology::Dump(out);
    return;
  }
  if (!IsLoopKind(this)) {
    // Only a 3D box that is already there is read, since a dump must not compute one and so change
    // the domain.
    const KyrSubdBoundingBoxXYZ* xyz = cachedBox_ ? cachedBox_->GetBoxXYZ() : nullptr;
    if (!cachedBox_) {
      out << " not computed 3D-BoundingBox" << KyrOrxEndl;
    } else if (!xyz || xyz->GetBox().IsEmpty()) {
      out << " computed but Empty 3D-BoundingBox" << KyrOrxEndl;
    } else {
      const KyrMathBox& box = xyz->GetBox();
      const KyrMathPoint& low = box.GetLow();
      const KyrMathPoint& high = box.GetHigh();
      double depth = high.GetX() - low.GetX();
      double width = high.GetY() - low.GetY();
      double height = high.GetZ() - low.GetZ();
      // The volume uses the extents before they are passed to rounding: 2 by 3 by 4 gives 24, and
      // a flat box gives 0.
      out << " computed 3D-BoundingBox = " << depth * width * height << KyrOrxEndl;
      // Without factory there is no resolution, and the extents are not written.
      if (KyrGeoFactory* factory = GetFactory()) {
        KyrVqRoundExtents(factory->GetResolution(), depth, width, height);
        KyrVqDumpBoxExtents(out, low, high, depth, width, height);
      }
    }
  }
  const unsigned count = GetNbOwnerEntries();
  if (count > 0) {
    out << KyrOrxEndl;
    out << "Number Of Topological Users " << count << KyrOrxEndl;
    const KyrVqLinkDomainType* entries = Entries();
    for (unsigned i = 0; i < count; ++i) {
      const unsigned code = static_cast<unsigned>(entries[i] & 7u);
      const auto* owner =
          reinterpret_cast<const KyrVqTopology*>(entries[i] & ~KyrVqLinkDomainType(7));
      const char* label = " NoAmbiguity";
      // Code 0 carries no location, so it keeps the first label and is not decoded.
      if (code != 0) {
        switch (KyrVqLinkType::LocationOfOwnerCode(code)) {
          case -1:
            label = "Inner";
            break;
          case 1:
            label = "Outer";
            break;
          case 2:
            label = "Full";
            break;
          case 3:
            label = "In 3D";
            break;
          case 4:
            label = "In 2D";
            break;
          default:
            label = "Unknown";
            break;
        }
      }
      out << "[" << (i + 1) << "] " << label << " ";
      KyrVqName(out, owner, KyrVqNameShort);
      out << KyrOrxEndl;
    }
  }
  // The base part closes the full dump, while in brief mode it is the whole of it.
  KyrVqTopology::Dump(out);
}
