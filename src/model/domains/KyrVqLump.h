#pragma once

#include "KyrListTypes.h"
#include "KyrOrxLinkType.h"
#include "KyrVqClassMacros.h"
#include "KyrVqDomain.h"

class KyrCloneManager;
class KyrRawCollint;
class KyrIOrxObject;
class KyrTransfoManager;
class KyrVqDomainBrdrIter;
class KyrVqVolume;

/// A lump: a connected solid part of a body, the domain that groups its volumes (dimension 3,
/// high dimension 3). Type code 0x8133005; stream type 525; pooled in the TOPO family.
///
/// Storage: the volumes in order, each used once with orientation 1 and linked into the lump
/// with the plain link. One volume lives in an inline slot; from two on the volumes live in a
/// heap block of exactly as many entries as volumes, reallocated at each addition and given back
/// when the count falls to 1 or 0.
///
/// Errors (KyrTopObjInternalError): 0x20002 for a cell of another dimension than 3 in
/// AddCellImpl; 0x20008 for a missing volume array; 0x2000f for an index out of range in
/// GetCellImpl; the invalid upward modelling error 0x20009 for a downward-link index out of range
/// and for an upward link that is neither plain nor located in 3D. The engine internal error for
/// inconsistent lists in an in-place duplication.
class KyrVq_CHECKUP;

class KyrVqLump : public KyrVqDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  // Self-check (KyrVqLump_SelfCheck.cpp).
  /// The self-check of the lump into `report`, answering the number of faults recorded; not
  /// written yet: raises the "operation not provided" error.
  virtual int CheckUp(KyrVq_CHECKUP& report);
  /// The inventory of the lump, each line preceded by `level` times two blanks and `text`;
  /// not written yet: raises the "operation not provided" error.
  virtual void Inventory(int level, const char* text);

  /// Makes an empty lump in `container` (no body, location 10), presenting `KyrLump` through
  /// its tie.
  explicit KyrVqLump(KyrOrxContainer* container);
  /// Gives back the heap block, then destroys the domain part.
  ~KyrVqLump() override;

  // Identity (KyrVqLump.cpp).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  // Records (KyrVqLump_Stream.cpp).
  /// Writes the lump's record: its volumes as linked objects, then "NbVolumes" and "Location".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record written by Stream into this new lump: the volumes (in the debug reorder
  /// order when byte 2 of KyrVq_MEMORY::_ReOrder is set) and the location. A missing volume is a
  /// null report and is skipped. Throws 0x20009 when "NbVolumes" is negative or exceeds the
  /// linked objects.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// Whether the record stays under 255 bytes: fewer than 16 volumes.
  bool IsSmallerThan255BytesOnDisk() const override;
  /// 525.
  int GetType() const override;
  /// The size of a lump object.
  int GetStaticMemoryBytes() const override;
  /// The domain's amount, plus 8 bytes per entry of the heap block when one is used.
  int GetDynamicMemoryBytes() const override;
  /// 18.
  int GetStreamPreferedRank() const override { return 18; }
  /// 6.
  int GetDependencyDimension() const { return 6; }

  // Volumes (KyrVqLump_Volumes.cpp).
  /// Number of volumes.
  int GetNbVolumes() const { return count_; }
  /// Number of volumes.
  int GetNbCellUses() override { return count_; }
  /// Number of heap-block entries; 0 while the inline slot is used.
  int GetCapacity() const { return capacity_; }
  /// Appends `cell` (orientation ignored) and links it into the lump with the plain link. A null
  /// cell is a null report; a cell of another dimension than 3 throws 0x20002; a dimension-3
  /// topology that is not a volume appends an empty entry.
  void AddCellImpl(KyrVqCell* cell, short orientation) override;
  /// Removes the first use of `cell`; with `removeFromFactory` 1 a volume that nothing else uses
  /// leaves its factory. A null cell is a null report; a cell of another dimension writes
  /// "KyrVqLump::RemoveTopCellImpl : Wrong cell type : ABORT" on the platform's output; a volume
  /// not in the lump changes nothing.
  void RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) override;
  /// The volume at `index` (from 1), with orientation 1. Any other index throws 0x2000f.
  KyrVqCell* GetCellImpl(int index, short* orientation = nullptr) override;
  /// Unlinks the volumes from the last to the first, gives back the heap block, then clears the
  /// domain part.
  void Clear() override;
  /// A new border iterator over the volumes (the caller destroys it), null when none can be
  /// allocated.
  KyrVqDomainBrdrIter* CreateBrdrIter() override;

  // Links and traversal (KyrVqLump_Links.cpp).
  /// Number of volumes.
  int GetNumberOfDownwardLinks(short dimension) override;
  /// The volume at `index` (from 0) and the plain link; another index throws 0x20009.
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// The downward step: each volume in order under the plain link (a volume being removed is
  /// skipped, a null entry is a null report).
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  /// Activates the owner entry of `owner`. The link must be plain or located in 3D (else
  /// 0x20009); an owner that is not a body is a null report (the entry is activated all the
  /// same).
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Deactivates it, with the same checks.
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// The union of the boxes on support of the volumes' engine volumes (an empty box first).
  void _GetBoundingBox(KyrMathBox& box) override;
  /// The query goes on to each volume that the manager accepts from the lump.
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  // Comparison (KyrVqLump_Compare.cpp).
  /// Same as another lump whose volumes match its own one to one, in any order; Error against
  /// a non-lump.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;
  /// "  Number of volumes  : " and the count, then "    Volume #<n> : <tag>" per volume, one a
  /// line; then the domain's dump.
  void Dump(KyrOrxOutput& out) const override;
  /// Empties `links` and `names`, then lists each volume's public interface, named "Vol. <n>"
  /// from 1; `counts`, when given, receives one 0 per link.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                   KyrRawCollint* counts = nullptr, KyrListValKyrString* names = nullptr);

  // Copies (KyrVqLump_Copy.cpp).
  /// The duplication step: an unfrozen lump stays and has its touched volumes replaced by their
  /// duplicates; a frozen lump gets a new lump in `target` holding the kept volumes and the
  /// duplicates. Null after a null report for a missing target or manager or a broken volume.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;
  /// A new lump in the manager's target factory, at the same location, holding the manager's
  /// images of the volumes that have one; null after a null report on failure.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Replaces every volume whose image under the manager differs by that image.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  /// Makes room for `needed` volumes: the inline slot for 1, else a heap block of exactly
  /// `needed` entries holding the present ones.
  void Reserve(int needed);
  /// Gives back the heap block (the volume left, if any, goes to the inline slot).
  void ReleaseBlock();

  KyrVqVolume** volumes_;
  int count_ = 0;
  KyrVqVolume* inline_ = nullptr;
  int capacity_ = 0;
};

/// Makes the tie that presents `KyrLump` on a `KyrVqLump` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrLumpKyrVqLump(void* implementation, void* passThrough);
