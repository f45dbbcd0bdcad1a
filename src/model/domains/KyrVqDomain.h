#pragma once

#include <cstdint>

#include "KyrLocation.h"
#include "KyrTopology.h"
#include "KyrVqClassMacros.h"
#include "KyrVqTopology.h"

class KyrCell;
class KyrCloneManager;
class KyrDomain;
class KyrOrxAttribute;
class KyrSubdArrayOccurenceP;
class KyrSubdBoundingBox;
class KyrVqCell;
class KyrVqDomainBrdrIter;

/// One owner entry of a domain: the address of the owning cell or body, whose 3 low bits carry
/// the compact code of the link type under which the domain belongs to it (0 the plain link, 1
/// to 6 the located links of the locations -1, 1, 2, 3, 4 and 10; see KyrVqLinkType).
using KyrVqLinkDomainType = uint64_t;

/// A domain: an ordered set of uses of cells of one dimension, each with an orientation, lying in
/// a face (high dimension 2) or in a volume or in space (high dimension 3), placed in its owners
/// (cells or bodies) with a location. This class holds what every domain shares: the location,
/// the owner entries with the activity of the upward link to each, the cached box on support,
/// the cell access by index, the owner queries and the dump. The cell storage, the cell count and
/// the border iterator belong to each kind of domain.
///
/// Owner storage: up to two entries inline; beyond two, a heap block of entries followed by one
/// activity byte per entry, grown by the number of entries asked (capacity 2, then 5, then 11...),
/// and given back when the count drops to 2.
///
/// Errors: KyrTopObjInternalError 0x2000d for a location that Set refuses; 0x20001 for the
/// engine operations the base does not provide (Isolate, Destroy, CalculateBoxOnSupport); the
/// invalid upward modelling error 0x20009 for an owner entry that is not found, an entry code of
/// 7, a location outside -2304..1791, an entry SetLocation cannot re-code, and an orientation
/// query that finds several paths or a link that is not oriented. SetLocation on a frozen domain
/// reports to the freeze guard, which throws.
class KyrVqDomain : public KyrVqTopology {
  KYR_VQ_DECLARE_META();

 public:
  // Self-check (KyrVqDomain_SelfCheck.cpp).
  /// The engine's self-check of the domain with its printed report, for the domains that do
  /// not provide their own; not written yet: raises the "operation not provided" error.
  virtual void SubdCheck();

  /// The debug tree print of the domain (KyrVqDomain_Owed.cpp): one line on the standard
  /// output, " <prefix><2 * level spaces><class name> 0x<address> NbCells=<number of cells of
  /// the domain's dimension>" (a negative level counts as 0).
  void DumpTree(const char* prefix, int level);
  /// Bit of the location-and-owners word telling that the owner entries live in a heap block.
  static constexpr uint32_t kOwnersInBlock = 1u << 5;
  /// First bit of the number of owner entries in that word.
  static constexpr unsigned kOwnerCountShift = 6;
  /// Requests of AllocateUpwardCellOrBody from this count on are refused.
  static constexpr unsigned kMaxOwnerEntries = 0x1FFFFFF;

  /// Destroys the cached box, then the topology part.
  ~KyrVqDomain() override;

  /// The next domain for the old stream format, null when none.
  KyrVqDomain* GetNextDomainForOldStream() const;
  /// Sets it: the dynamic object is made when missing and `domain` is not null; setting null
  /// clears the field and frees the dynamic object when it became useless.
  void SetNextDomainForOldStream(KyrVqDomain* domain);

  // Location (KyrVqDomain.cpp).
  /// Makes the domain's inverse links available in the context of `body` (when given and
  /// active), then sets the location. Throws 0x2000d for a location other than -1, 1, 2, 3, 4
  /// and 10.
  virtual void Set(KyrVqBody* body, short location);
  /// Sets the location. Each owner that keeps the domain in its located domains gets it again
  /// under the new location; the entries of a loop, and of a shell owned by a volume, take the
  /// code of the new location. Nothing when the location is already that one. A frozen domain
  /// is reported to the freeze guard ("KyrVqDomain::SetLocation"); a location outside
  /// -2304..1791, or an entry that cannot take the new code, throws 0x20009.
  void SetLocation(short location);
  /// The stored location; with a `context` that is a body of this model holding the domain in
  /// its located domains, the location recorded there.
  short GetLocation(KyrTopology* context = nullptr) const;

  // Cells (KyrVqDomain_Cells.cpp).
  // The cell storage belongs to each kind of domain, which provides the five operations below.
  /// Number of uses of cells.
  virtual int GetNbCellUses() = 0;
  /// The index (from 1) of the first use of `cell` and, in `orientation`, its orientation; 0
  /// (orientation 2) when the cell is not used, 0 for a null cell.
  virtual int GetCellRank(KyrCell* cell, short* orientation = nullptr);
  /// Inverts the orientation of the domain: nothing here.
  virtual void Invert() {}
  /// Adds a use of `cell` with `orientation`.
  virtual void AddCellImpl(KyrVqCell* cell, short orientation) = 0;
  /// Removes the use of `cell`; `removeFromFactory` 1 also removes the cell from its factory when
  /// nothing else uses it.
  virtual void RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) = 0;
  /// The cell of the use at `index` (from 1) and its orientation.
  virtual KyrVqCell* GetCellImpl(int index, short* orientation = nullptr) = 0;
  /// A new border iterator over the cells (the caller destroys it), null when none can be made.
  virtual KyrVqDomainBrdrIter* CreateBrdrIter() = 0;
  /// Whether `cell` is used by the domain. With `orientation`, that receives the orientation of
  /// the use when the cell is used once, 2 when it is used several times or not at all. A null
  /// cell, or a domain without border iterator, is a null report and false.
  virtual unsigned char Owns(KyrCell* cell, short* orientation = nullptr);
  /// The public interface of the cell of the use at `index` (from 1), null when none.
  KyrCell* GetCell(int index, short* orientation = nullptr);
  /// Adds a use of the cell of this model behind `cell` (a null report when there is none).
  void AddCell(KyrCell* cell, short orientation);
  /// Removes the use of the cell of this model behind `cell` (a null report when there is none).
  void RemoveCell(KyrCell* cell, unsigned char removeFromFactory);
  /// The orientation of `cell` (of the domain's dimension) in the domain, found through the
  /// links: true with `orientation` set when the cell is used once; false (orientation 2) when
  /// it is not. Without an upward context the domain is first activated in `body` when given.
  /// Throws 0x20009 when the cell is reached by several paths or by a link that is not oriented.
  unsigned char GetCellOrientation(KyrCell* cell, short& orientation, KyrBody* body);
  /// How the cells of the domain of its own dimension lie on `other`: 0 none, 1 some, 2 all.
  /// A null report and 0 for a domain that is not of this model or has nothing below it.
  KyrTopLyingOnDiagnostic IsLyingOn(KyrDomain* other);
  /// Runs the engine's clean-up of isolated and lower-dimension contents on every cell below the
  /// domain; a platform error on one cell is flushed and the walk goes on.
  void RemoveCuttings();

  // Engine-interface operations (KyrVqDomain_Cells.cpp).
  /// Isolates the domain for the subdivision: not provided here (0x20001).
  virtual void Isolate();
  /// Destroys the domain's engine occurrences into `occurrences`: not provided here (0x20001).
  virtual void Destroy(KyrSubdArrayOccurenceP& occurrences);
  /// Computes and keeps the box of the domain on its support (a 3D box, or for a loop a box on
  /// its surface) and answers it: not provided here (0x20001).
  virtual KyrSubdBoundingBox* CalculateBoxOnSupport();
  /// The box on support already computed, null here.
  virtual KyrSubdBoundingBox* HasAlreadyBox() { return nullptr; }

  // Owners (KyrVqDomain_Owners.cpp).
  /// Records `owner` as an owner under `link` (inactive). Nothing when that entry exists; a null
  /// owner is a null report. Throws 0x20009 for a link that is neither plain nor located with a
  /// location that has a code.
  void AddOwningCellOrBody(KyrVqTopology* owner, KyrVqLinkType link);
  /// Forgets the first entry of `owner` under `link`; nothing when there is none.
  void DelOwningCellOrBody(KyrVqTopology* owner, KyrVqLinkType link);
  /// Sets the number of owner entries to `count`, growing or giving back the heap block, and
  /// answers the entries. A count from kMaxOwnerEntries on is a null report and changes nothing.
  KyrVqLinkDomainType* AllocateUpwardCellOrBody(unsigned count);
  /// The owner entries and, in `capacity`, the number of slots (2 inline).
  KyrVqLinkDomainType* GetUpwardCellOrBody(unsigned* capacity = nullptr);
  /// Number of owner entries.
  unsigned GetNbOwnerEntries() const { return locationAndOwners_ >> kOwnerCountShift; }
  /// The stored location of the domain.
  short GetFirstDefaultLocation() const { return GetLocation(); }
  /// The number of upward cells or bodies (the owner entries).
  int GetNumberOfUpwardCellOrBody() const { return static_cast<int>(GetNbOwnerEntries()); }
  /// Whether the owner entries live in a heap block.
  bool HasOwnerEntriesInBlock() const { return (locationAndOwners_ & kOwnersInBlock) != 0; }
  /// The owner of entry `index` (from 0), its link type and whether its upward link is active.
  /// Throws 0x20009 for an entry code of 7; an index out of range is a null report and null.
  KyrVqTopology* GetOwnerEntry(unsigned index, KyrVqLinkType* link = nullptr,
                               bool* active = nullptr) const;
  /// Among the owners that are cells, the first in the same upward context as the domain, else
  /// the last one met; null when no owner is a cell.
  KyrVqCell* GetExclusiveOwningCell();
  /// The public interface of the exclusive owning cell once the domain's inverse links are made
  /// under `body`; null when the body is not of this model (a null report) or the links cannot
  /// be made there.
  KyrCell* GetOwningCell(KyrBody* body);

  // Upward links over the owner entries (KyrVqDomain_Owners.cpp).
  /// Activates the entry of `owner` under `link`; throws 0x20009 when there is none.
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Deactivates it; throws 0x20009 when there is none.
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Deactivates every entry.
  void RemoveAllUpwardLink() override;
  /// The number of active entries (whatever the dimension).
  int GetNumberOfUpwardLinks(short dimension) override;
  /// The `index`-th active entry (from 0); a null report and the outputs unchanged when there
  /// are not that many.
  void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// The upward step of a scan over the active entries, in entry order.
  int UPWARD(KyrVqUP_DATA& record) override;

  // Boxes (KyrVqDomain.cpp).
  /// 324 when a cached box exists, 322 otherwise.
  KyrVqCachedBoundingBox GetCachedBoxStatus() const override;
  /// Destroys the cached box.
  void ResetCachedBox() override;
  /// The 3D box of CalculateBoxOnSupport (null: a null report and `box` unchanged). A box on a
  /// surface whose 3D box is still to be computed first marks the domain modified when its
  /// dynamic object asks for difference tracking.
  void _GetBoundingBox(KyrMathBox& box) override;
  /// For the plain box (type 0): with `request` 1 whether a cached box exists; with 0 true for
  /// shells, loops and wires. False otherwise.
  bool IsAdvancedBoundingBoxCache(int boxType, int request) const override;
  /// Destroys the cached box; answers null (the domain keeps no reframing attribute).
  virtual KyrOrxAttribute* ReframeDesignLimits(double scale, KyrCloneManager* manager);

  /// 8 more when a cached box exists, 9 bytes per slot of a heap block of owner entries.
  int GetDynamicMemoryBytes() const override;
  /// 11.
  int GetStreamPreferedRank() const override { return 11; }
  /// Writes the cached box, the owner entries, then the topology part (only the topology part in
  /// brief mode).
  void Dump(KyrOrxOutput& out) const override;
  /// Destroys the cached box, then clears the topology part.
  void Clear() override;

 protected:
  /// A domain of `dimension` and `highDimension` in `container` with `location`; with `body` it
  /// enters that body's upward context.
  KyrVqDomain(KyrOrxContainer* container, short dimension, short highDimension, KyrVqBody* body,
              short location = KyrLocationUnknown);

  /// The cached box on support (null when not computed).
  KyrSubdBoundingBox* GetCachedBox() const { return cachedBox_; }
  /// Replaces the cached box by `box` (the domain owns it; the former one is destroyed).
  void SetCachedBox(KyrSubdBoundingBox* box);
  /// Hands the cached box over to the caller, leaving the domain without one (nothing destroyed).
  KyrSubdBoundingBox* TakeCachedBox() {
    KyrSubdBoundingBox* box = cachedBox_;
    cachedBox_ = nullptr;
    return box;
  }

  /// The edge-domain flags (0 for every other domain).
  uint16_t GetEdgeDomainFlags() const { return edgeDomainFlags_; }
  void SetEdgeDomainFlags(uint16_t flags) { edgeDomainFlags_ = flags; }

 private:
  /// The activity bytes of the entries.
  unsigned char* ActivityBytes();
  const unsigned char* ActivityBytes() const;
  const KyrVqLinkDomainType* Entries() const;
  unsigned Capacity() const;
  void SetOwnerCount(unsigned count);
  /// The index of the first entry of `owner` whose code matches `link`, -1 when none.
  int FindEntry(const KyrVqTopology* owner, const KyrVqLinkType& link) const;
  /// Lets a loop update its owning subdivision face after a change of its owners.
  void OwnersChanged();

  /// The owner storage once it lives in a heap block.
  struct HeapEntries {
    unsigned char* block;
    uint32_t capacity;
  };

  KyrSubdBoundingBox* cachedBox_ = nullptr;
  union {
    KyrVqLinkDomainType inlineEntries_[2];
    HeapEntries heap_;
  };
  unsigned char inlineActive_[2] = {0, 0};
  uint16_t edgeDomainFlags_ = 0;
  uint32_t locationAndOwners_ = 0;
};
