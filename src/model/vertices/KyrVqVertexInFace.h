#pragma once

#include "KyrListTypes.h"
#include "KyrOrxLinkType.h"
#include "KyrVqClassMacros.h"
#include "KyrVqVertexInDomain.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrPointOnSurface;
class KyrRawCollint;
class KyrSubdBoundingFace;
class KyrSubdVertexInFace;
class KyrTransfoManager;
class KyrVqDomainBrdrIter;

/// A vertex lying inside a face, off its boundary, as a point domain of the face (dimension 0,
/// high dimension 2). It holds at most one vertex, without orientation (every orientation it
/// reports is 2), linked with the plain link; the point of the face's surface where the vertex
/// lies (a support of the domain); and, while a face is its upper link, that face's engine
/// occurrence. The engine knows the domain through a KyrSubdVertexInFace among the vertex's
/// occurrences. Type code 0x8102005; stream type 523; pooled in the TOPO family.
///
/// Errors (KyrTopObjInternalError, with the member's name and "KyrVqVertexInFace"): 0x2000f for
/// a second vertex, a vertex other than the held one, a position other than 1 and
/// RetrieveSubdVIF without vertex; the invalid upward modelling error 0x20009 for an upward link
/// that is not located and a downward position other than 0. The engine internal error 0x2000d
/// for a null engine occurrence of the vertex.
class KyrVq_CHECKUP;

class KyrVqVertexInFace : public KyrVqVertexInDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  // Self-check (KyrVqVertexInFace_SelfCheck.cpp).
  /// The self-check of the vertex in face into `report`, answering the number of faults recorded; not
  /// written yet: raises the "operation not provided" error.
  virtual int CheckUp(KyrVq_CHECKUP& report);
  /// The inventory of the vertex in face, each line preceded by `level` times two blanks and `text`;
  /// not written yet: raises the "operation not provided" error.
  virtual void Inventory(int level, const char* text);

  /// Makes an empty domain (no body, location 10), presenting `KyrVertexInFace` through its tie;
  /// `container` is not used.
  explicit KyrVqVertexInFace(KyrOrxContainer* container);
  /// Forgets the vertex, the point and the owning face occurrence without detaching them.
  ~KyrVqVertexInFace() override;

  // Identity (KyrVqVertexInFace.cpp).
  /// Writes the record (KyrVqVertexInFace_Stream.cpp): the vertex and the point on surface by
  /// reference, then the location. A domain without vertex raises the model error 0x20009.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record: fewer than 2 linked objects raise the model error 0x20009; a missing
  /// vertex is a null report.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  // Old stream format (KyrVqVertexInFace_Stream.cpp).
  /// The old-format writer: the old format has no record for a vertex in face, so it writes
  /// nothing and makes a null report. `object` is the domain.
  static void StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream);
  /// The old-format reader: linked objects 1 the vertex (added as the cell), 2 the point on
  /// surface, 3 a domain; below level 1007 the location (a Short when the record still holds
  /// one, else 2) and, with a fourth linked object that is a face, the domain enters that face's
  /// located domains with that location. Fewer than 3 linked objects raise the model error
  /// 0x20009. `object` must be a vertex in face (else a null report and nothing is read).
  static void UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                           KyrOrxStream& stream);
  /// 523.
  int GetType() const override;
  /// The size of the object.
  int GetStaticMemoryBytes() const override;
  /// " Vertex           : <tag>" and " Point On Surface : <tag>" (0 for none), one a line, then
  /// the domain's dump.
  void Dump(KyrOrxOutput& out) const override;

  // The vertex and the point (KyrVqVertexInFace_Cell.cpp).
  /// The point of the face's surface where the vertex lies, null when none.
  KyrPointOnSurface* GetPointOnSurface() const { return pointOnSurface_; }
  /// Replaces the point (may be null): the former one is detached as a support, the new one
  /// attached. Nothing when it is the present one.
  void SetPointOnSurface(KyrPointOnSurface* point);
  /// The engine occurrence of the face that holds the domain, null when none.
  KyrSubdBoundingFace* GetOwningFace() const { return owningFace_; }
  /// The engine occurrence that stands for this domain among the vertex's occurrences, null when
  /// there is none. Throws 0x2000f without vertex, the engine internal error 0x2000d for a null
  /// occurrence of the vertex.
  KyrSubdVertexInFace* RetrieveSubdVIF();
  /// Stores `cell` and links it into the domain (orientation ignored). A null cell or one that is
  /// not a vertex is a null report; a domain that holds a vertex throws 0x2000f.
  void AddCellImpl(KyrVqCell* cell, short orientation) override;
  /// Unlinks the held vertex `cell` (the engine occurrence forgets the domain); with
  /// `removeFromFactory` 1 a vertex that nothing else uses leaves its factory. A null cell is a
  /// null report; another cell throws 0x2000f.
  void RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) override;
  /// The vertex at `index` 1, orientation 2. Throws 0x2000f for another index, without vertex or
  /// for a vertex without public interface.
  KyrVqCell* GetCellImpl(int index, short* orientation = nullptr) override;
  /// 1 when a vertex with a public interface is held, else 0.
  int GetNbCellUses() override;
  /// Removes the vertex, detaches the point, then clears the domain part.
  void Clear() override;
  /// A new border iterator giving the vertex once (the caller destroys it).
  KyrVqDomainBrdrIter* CreateBrdrIter() override;
  /// Isolates the engine occurrence, when there is one, and hands it to the garbage collector;
  /// forgets the owning face occurrence.
  void Isolate() override;

  // Links and traversal (KyrVqVertexInFace_Links.cpp).
  /// A located link from a face (else 0x20009, or a null report for an upper that is not a face):
  /// the face's engine occurrence becomes the owning face occurrence; then the domain's.
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// The same checks; the owning face occurrence is forgotten; then the domain's.
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Forgets the owning face occurrence, then the domain's.
  void RemoveAllUpwardLink() override;
  /// The box of the vertex's point; nothing added without vertex, without its public interface,
  /// or without point.
  void _GetBoundingBox(KyrMathBox& box) override;
  /// The query goes on to the vertex when the manager accepts it; a dependency query then
  /// records the pair (vertex, point), a limits query goes on to the point when accepted.
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  // Comparison (KyrVqVertexInFace_Compare.cpp).
  /// Same as another vertex-in-face domain with the same vertex and the same point on
  /// surface; Error against another kind.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;
  /// Empties `links` and `names`, then lists the vertex ("Vertex"), the point ("PointOnSurface")
  /// and, for `linkType` 17, the owning face's model face ("Owning Face"); `counts`, when given,
  /// receives one 0 per link.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                   KyrRawCollint* counts = nullptr, KyrListValKyrString* names = nullptr);

  // Copies (KyrVqVertexInFace_Copies.cpp).
  /// The duplication step: an unfrozen domain is its own duplicate; a frozen one gets a new
  /// domain in `target` on a new engine occurrence at the same point, holding the vertex's
  /// duplicate (or, below the level "VIF_FixDuplicationVertex", the vertex itself). Null after a
  /// null report for a missing target, manager, occurrence or vertex.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;
  /// A new domain in the manager's target factory, at the same location, on the manager's
  /// images of the point and of the vertex; null after a null report on failure.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Replaces the vertex and the point by their images under the manager when they differ.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrPointOnSurface* pointOnSurface_ = nullptr;
  KyrSubdBoundingFace* owningFace_ = nullptr;
};

/// Makes the tie that presents `KyrVertexInFace` on a `KyrVqVertexInFace` (null when allocation
/// fails).
extern "C" KyrBaseUnknown* CreateTIEKyrVertexInFaceKyrVqVertexInFace(void* implementation,
                                                                     void* passThrough);
