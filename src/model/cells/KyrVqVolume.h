#pragma once

#include "KyrListTypes.h"
#include "KyrOrxLinkType.h"
#include "KyrVqCell.h"
#include "KyrVqClassMacros.h"

class KyrRawCollint;
class KyrCloneManager;
class KyrSubdVolume;
class KyrTransfoManager;

/// A volume of the model: a cell of dimension 3 bounded by shells.
/// Dimension 3, high dimension 0; type code 0x8013005; pooled in the TOPO family.
///
/// The volume owns its subdivision volume from construction to destruction; its located domains
/// (shells, full wires, vertex-in-volume domains) live there. Its upward links are its owners,
/// the lumps, kept distinct in one inline entry and then a heap block doubled at each growth.
/// A volume bounds nothing.
class KyrVqVolume : public KyrVqCell {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes the object in `container`, inactive, presenting `KyrVolume` through its tie.
  explicit KyrVqVolume(KyrOrxContainer* container);
  ~KyrVqVolume() override;

  bool _IsStreamable(int level, unsigned char& flag) const override;
  // Records (KyrVqVolume_Stream.cpp).
  /// Writes the volume's record: its domains as linked objects, in the order of its domain list;
  /// no field.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record written by Stream into this new volume: each present domain is added,
  /// except a vertex in volume located full while the model does not authorise full vertices
  /// in volumes. Missing domains are skipped.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// Whether the record stays under 255 bytes: fewer than 16 domains.
  bool IsSmallerThan255BytesOnDisk() const override;
  /// Old-format writer of `object` (a volume): every domain as a linked object.
  static void StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream);
  /// Old-format reader: every present domain is added.
  static void UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                           KyrOrxStream& stream);
  /// Stream record type of a volume: 513.
  int GetType() const override;
  int GetStaticMemoryBytes() const override;
  int GetNumberOfDownwardLinks(short dimension) override;
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  int GetNumberOfUpwardLinks(short dimension) override;
  void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  /// The cell's dynamic memory, the owners' heap block (8 bytes an entry of its capacity) and
  /// the estimated memory of the subdivision volume.
  int GetDynamicMemoryBytes() const override;
  /// Empties `links` and `names`; then, with a subdivision volume, the public interface of every
  /// domain ("Domain #1", "Domain #2" ...); `ranks`, when given, is emptied and sized to the
  /// number of links (one 0 each). A domain without public interface is a null report and left
  /// out. `linkType` is not used.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                   KyrRawCollint* ranks = nullptr, KyrListValKyrString* names = nullptr);
  // Comparison (KyrVqVolume_Compare.cpp).
  /// Same as another volume whose shells match its own one to one, in any order; Error
  /// against a non-volume.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;
  /// The box held by the engine volume (that of its first outer shell): a missing or dead
  /// engine volume is a null report and leaves `box`; an engine volume without box raises
  /// 0x2000d.
  void _GetBoundingBox(KyrMathBox& box) override;
  /// The middle of the low and high corners of the volume's bounding box.
  void EstimateCenter(KyrMathPoint& center) override;
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  int UPWARD(KyrVqUP_DATA& record) override;
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveAllUpwardLink() override;
  /// Empties the located domains of the subdivision volume (each domain unlinked), then clears
  /// the topology part (KyrVqVolume_Clear.cpp).
  void Clear() override;

  /// The located domains of the subdivision volume, null without one.
  KyrVqLocatedDomains* GetDomains() const override;
  /// The volume's subdivision volume.
  KyrSubdVolume* GetSubdVolume() const { return subdVolume_; }
  /// Null, with orientation 1: a volume has no geometry.
  KyrGeometry* GetGeometry(short* orientation = nullptr) override;
  /// Does nothing.
  void SetGeometry(KyrGeometry* geometry, short orientation) override;
  /// 1.
  short GetGeometryOrientation() override { return 1; }
  /// 17: volumes are written after faces.
  int GetStreamPreferedRank() const override { return 17; }

  // Domains and bounding cells (KyrVqVolume_Domains.cpp).
  /// Adds `domain` under its own location (`location` is not used). Freeze error
  /// "VolumeAddDomain" first. A null or foreign domain is a null report. Throws 0x20007 for a
  /// domain that is not of the volume kind (3) or not a shell, wire or vertex-in-volume, 0x2000d
  /// for a domain located 3 or 4; the engine's internal error 0x20007 for a wire or
  /// vertex-in-volume not located 2, and without a live subdivision volume. A shell located 1 is
  /// the outer shell, 2 a shell inside, any other an inner shell.
  void AddDomain(KyrDomain* domain, short location) override;
  /// Removes `domain` as a cell's RemoveDomainImpl does; a full wire leaves through the
  /// subdivision volume, which clears the wire's federator.
  void RemoveDomainImpl(KyrVqDomain* domain, unsigned char removeFromFactory) override;
  /// Adds `cell` into `domain`: an edge into a wire with `orientation` (a face into a shell
  /// comes with the shells). Throws 0x20002 for a cell of dimension 3 or more or a domain of
  /// kind below 3, 0x20010 for a domain of another body context or a cell and domain that do not
  /// fit. Null cell or domain: null report.
  void AddBoundingCellImpl(KyrVqCell* cell, short orientation, KyrVqDomain* domain,
                           KyrGeometry* geometry) override;
  /// Removes the face `cell` from the shell that holds it with `side`. Throws 0x20001 for a cell
  /// that is not a face.
  void RemoveBoundingCellImpl(KyrVqCell* cell, short side, unsigned char flag) override;
  /// Whether the volume holds a shell or a wire located 2 (full); false without subdivision
  /// volume. A wire not located 2, or a domain that is neither, raises the engine's internal
  /// error.
  bool ContainsFullInVolume() const;
  /// `shells` the number of shells located 2, `wires` the number of wires (each must be located
  /// 2, else the engine's internal error); both 0 without subdivision volume.
  void GetStatsForFullInVolume(int& shells, int& wires) const;
  /// Makes `occurrence`, a subdivision volume, the volume's own (a previous live one is
  /// collected or deleted). A null occurrence is a null report.
  /// Not offered by a volume: 0x20001.
  void ApplyTransformation(const KyrMathTransformation& transformation) override;
  /// A volume keeps no list of occurrences: appends nothing, false.
  bool GetOccurences(KyrSubdArrayOccurenceP& occurrences) override;
  /// A volume lies in no container: 0x20002.
  KyrSubdOccurence* RetrieveContainer(KyrVqCell* cell, int* count,
                                      KyrSubdArrayVqCellP* exclusions) override;
  void LinkOccurence(KyrSubdOccurence* occurrence) override;
  /// Forgets the volume's own subdivision volume `occurrence`: 1 when the volume is frozen, 2
  /// otherwise; 1 after a null report for a null occurrence. Another occurrence raises the
  /// engine's internal error 0x20009.
  KyrSubdStatus RemoveOccurence(KyrSubdOccurence* occurrence, int check) override;

  // Iterators (KyrVqVolume_Iterators.cpp).
  /// A new iterator over the volume's shells' faces, wires' edges and isolated vertices.
  KyrBoundaryIterator* CreateBoundaryIterator() override;
  /// A new iterator that yields nothing: a volume bounds nothing.
  KyrBoundedCellsIterator* CreateBoundedCellsIterator(KyrBody* body) override;

  /// Appends to `cells` the cells of every domain of dimension `dimension` (-1: every domain),
  /// domain by domain, from the first cell to the last; the list is not emptied first.
  void GetBoundingCells(KyrListPtrKyrVqCell& cells, short dimension) const;
  /// The cells bounding both this volume and `other` (KyrVqVolume_Neighbours.cpp), appended to
  /// `cells`: their common faces, then, with `depth` 2 or more, the common borders of every pair
  /// of their faces searched `depth` - 1 steps further down (for the volume itself: its own
  /// faces and their borders). `dimension` keeps the cells of that dimension only (-1: all). A
  /// null or non-volume `other` is a null report.
  void GetCommonBorderCellsImpl(KyrVqCell* other, short depth, KyrListPtrKyrCell& cells,
                                short dimension) override;
  /// The cell's dump, then, unless the output is brief, " Owning : " and the name of each owner,
  /// from the last to the first, one a line.
  void Dump(KyrOrxOutput& out) const override;

  /// The copy of the volume in `target` (KyrVqVolume_Duplicate.cpp): always a new volume, logged
  /// in `smart` and recorded in `manager` when given; it takes the source's touched mark only
  /// with a smart duplicator at or above the smart-touch level that transfers touched marks. The
  /// source's mark is cleared. A null target or a failed creation is a null report and null.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;

  // Copies and moves (KyrVqVolume_Copy.cpp). The copy with a transformation is the topology
  // base's (this Clone through the transformation manager).
  /// A copy of the volume in the manager's target factory holding the images of its domains
  /// (location 3 asked; each keeps its own). The copy joins the body being cloned. Null after a
  /// null report when the copy cannot be made or a domain has no image.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Replaces each domain whose image differs from it by that image.
  void Move3D(KyrTransfoManager& manager) override;

  /// Number of owners (upward links).
  int GetNumberOfOwners() const { return ownerCount_; }
  /// Number of owners the storage holds without growing (1 while inline).
  int GetOwnerCapacity() const { return ownerCapacity_; }

 private:
  /// Appends `owner` unless present; answers its index, 0 when present, -1 after a null report.
  int AddOwner(KyrVqTopology* owner);
  /// Removes the first `owner`; answers its index, 0 when absent, -1 after a null report.
  int RemoveOwner(KyrVqTopology* owner);
  void RemoveAllOwners();

  KyrSubdVolume* subdVolume_ = nullptr;
  short ownerCapacity_ = 1;
  short ownerCount_ = 0;
  KyrVqTopology** owners_ = &inlineOwner_;
  KyrVqTopology* inlineOwner_ = nullptr;
};

/// Makes the tie that presents `KyrVolume` on a `KyrVqVolume` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrVolumeKyrVqVolume(void* implementation, void* passThrough);
