#pragma once

#include "KyrListTypes.h"
#include "KyrOrxLinkType.h"
#include "KyrVqClassMacros.h"
#include "KyrVqVertexInDomain.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrRawCollint;
class KyrTransfoManager;
class KyrVqDomainBrdrIter;
class KyrVqVolume;

/// A vertex lying inside a volume, as a point domain of the volume (dimension 0, high
/// dimension 3). It holds at most one vertex, without orientation (every orientation it reports
/// is 2), linked with the plain link, and remembers the volume that holds it while that volume
/// is an upper link. Type code 0x8103005; stream type 524; pooled in the TOPO family.
///
/// Errors (KyrTopObjInternalError, with the member's name and "KyrVqVertexInVolume"): 0x2000f for
/// a second vertex, a cell that is not a vertex, a cell other than the held one and a position
/// other than 1; the invalid upward modelling error 0x20009 for an upward link that is not
/// located and a downward position other than 0; the engine internal error 0x2000d when a
/// duplicate domain cannot be made.
class KyrVq_CHECKUP;

class KyrVqVertexInVolume : public KyrVqVertexInDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  // Self-check (KyrVqVertexInVolume_SelfCheck.cpp).
  /// The self-check of the vertex in volume into `report`, answering the number of faults recorded; not
  /// written yet: raises the "operation not provided" error.
  virtual int CheckUp(KyrVq_CHECKUP& report);
  /// The inventory of the vertex in volume, each line preceded by `level` times two blanks and `text`;
  /// not written yet: raises the "operation not provided" error.
  virtual void Inventory(int level, const char* text);

  /// Makes an empty domain (no body, location 10), presenting `KyrVertexInVolume` through its
  /// tie; `container` is not used.
  explicit KyrVqVertexInVolume(KyrOrxContainer* container);
  /// Forgets the vertex and the owning volume without unlinking them.
  ~KyrVqVertexInVolume() override;

  // Identity (KyrVqVertexInVolume.cpp).
  /// Writes the record (KyrVqVertexInVolume_Stream.cpp): the vertex by reference, then the
  /// location. A domain without vertex raises the model error 0x20009.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record: no linked object raises the model error 0x20009; a missing vertex is a
  /// null report.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  // Old stream format (KyrVqVertexInVolume_Stream.cpp).
  /// The old-format writer: linked objects the vertex (or null) and the next domain of the old
  /// chain (the domain itself when none), then the location as a Short. `object` must be a
  /// vertex in volume (else a null report and nothing is written).
  static void StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream);
  /// The old-format reader: linked object 1, when present, is added as the cell; the second is
  /// passed over; below level 1007 the location is read as a Short when the record still holds
  /// one, else it is 2. `object` must be a vertex in volume (else a null report).
  static void UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                           KyrOrxStream& stream);
  /// 524.
  int GetType() const override;
  /// The size of the object.
  int GetStaticMemoryBytes() const override;
  /// " Vertex         : <tag>" (0 without vertex) and a line end, then the domain's dump.
  void Dump(KyrOrxOutput& out) const override;

  // The vertex and the links (KyrVqVertexInVolume_Cell.cpp).
  /// The volume that holds the domain, null when none.
  KyrVqVolume* GetOwningVolume() const { return owningVolume_; }
  /// Stores the vertex `cell` and links it into the domain (orientation ignored). A null cell
  /// does nothing; a held vertex or a cell that is not a vertex throws 0x2000f.
  void AddCellImpl(KyrVqCell* cell, short orientation) override;
  /// Unlinks the held vertex `cell`; with `removeFromFactory` 1 a vertex that nothing else uses
  /// leaves its factory. A null cell does nothing; no vertex, a cell that is not a vertex or
  /// another cell throws 0x2000f.
  void RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) override;
  /// The vertex at `index` 1, orientation 2; another index, or no vertex, throws 0x2000f.
  KyrVqCell* GetCellImpl(int index, short* orientation = nullptr) override;
  /// 1 when a vertex is held, else 0.
  int GetNbCellUses() override;
  /// Removes the vertex, then clears the domain part.
  void Clear() override;
  /// A new border iterator giving the vertex once (the caller destroys it).
  KyrVqDomainBrdrIter* CreateBrdrIter() override;
  /// A located link (else 0x20009; a null upper is a null report); a volume upper becomes the
  /// owning volume; then the domain's.
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// The same checks; a volume upper is forgotten; then the domain's.
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Forgets the owning volume when an owner is a volume, then the domain's.
  void RemoveAllUpwardLink() override;
  /// The box of the vertex's point; nothing added without vertex or without point.
  void _GetBoundingBox(KyrMathBox& box) override;
  /// The query goes on to the vertex when the manager accepts it.
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  // Comparison (KyrVqVertexInVolume_Compare.cpp).
  /// Same as another vertex-in-volume domain with the same vertex; Error against another
  /// kind.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;
  /// Empties `links` and `names`, then lists the vertex ("Vertex"); `counts`, when given, is
  /// emptied and receives one 0 when the vertex was listed.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                   KyrRawCollint* counts = nullptr, KyrListValKyrString* names = nullptr);

  // Copies (KyrVqVertexInVolume_Copies.cpp).
  /// The duplication step: a frozen domain gets a new domain in `target` (the engine internal
  /// error 0x2000d when none can be made), an unfrozen one is its own duplicate; the held vertex
  /// is replaced by its duplicate. Null after a null report for a missing target or manager.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;
  /// A new domain in the manager's target factory, at the same location, on the manager's
  /// image of the vertex; null after a null report on failure.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Replaces the vertex by its image under the manager when it differs.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrVqVolume* owningVolume_ = nullptr;
};

/// Makes the tie that presents `KyrVertexInVolume` on a `KyrVqVertexInVolume` (null when
/// allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrVertexInVolumeKyrVqVertexInVolume(void* implementation,
                                                                         void* passThrough);
