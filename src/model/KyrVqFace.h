#pragma once

#include "KyrVqCell.h"
#include "KyrVqClassMacros.h"

class KyrSubdFaceSurface;
class KyrSurface;

/// A face of the model: a cell of dimension 2 on a surface, bounded by loops.
/// Dimension 2, high dimension 0; type code 0x8012005; pooled in the TOPO family.
///
/// The face owns its engine face (a KyrSubdFaceSurface) from construction to destruction; the
/// engine face keeps the support surface, the located domains (loops and vertex-in-face domains)
/// and the shells on either side, so that the engine and the model share them. The face itself
/// keeps its orientation against the surface (1 or -1).
///
/// Errors (KyrTopObjInternalError): 0x2000b for an orientation other than 1 and -1 or a missing
/// engine face; 0x20003 for a domain that is not of a face; 0x2000d for a domain location the
/// face refuses (a domain in 3D, a vertex-in-face domain not located full); 0x20010 for a
/// geometry that is not a surface. Setters of a frozen face raise the freeze error with the
/// operation's name ("FaceSetSurface", "FaceSetGeometryOrientation", "FaceAddDomain").
class KyrVqFace : public KyrVqCell {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes the object in `container`, inactive, presenting `KyrFace` through its tie, with its
  /// engine face linked to it.
  explicit KyrVqFace(KyrOrxContainer* container);
  /// Unlinks the engine face and hands it to the engine's garbage collector (or deletes it).
  ~KyrVqFace() override;

  int _IsStreamable(const KyrOrxStream& stream) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// 512.
  int GetType() const override;
  int GetStaticMemoryBytes() const override;
  /// 15.
  int GetStreamPreferedRank() const override { return 15; }
  /// Empties the located domains, takes the engine face off its surface and its shells, then
  /// clears the topology part.
  void Clear() override;

  /// The engine face, null only while the face is built or destroyed.
  KyrSubdFaceSurface* GetSubdFace() const { return subdFace_; }
  /// Makes `occurrence` (an engine face surface) the face's engine face: a face surface already
  /// held is handed to the garbage collector; the new one takes this face as its class and owner
  /// of its located domains. A null occurrence, or one that is not a face surface, is a null
  /// report.
  void LinkOccurence(KyrSubdOccurence* occurrence) override;
  /// Forgets `occurrence`, the face's engine face, and clears its class. Answers 1 (2 when the
  /// face is not frozen). A null occurrence is a null report and answers 1; another occurrence
  /// raises the engine internal error 0x20009.
  KyrSubdStatus RemoveOccurence(KyrSubdOccurence* occurrence, int check) override;

  // Surface and orientation (KyrVqFace_Geometry.cpp).
  /// The surface of the engine face (null without one); `orientation`, when given, receives the
  /// geometry orientation.
  KyrGeometry* GetGeometry(short* orientation = nullptr) override;
  /// The same as a surface; a missing engine face is a null report and answers null.
  KyrSurface* GetSurface(short* orientation = nullptr);
  /// The orientation against the surface: 1 or -1.
  short GetGeometryOrientation() override;
  /// SetSurface; a geometry that is not a surface raises 0x20010.
  void SetGeometry(KyrGeometry* geometry, short orientation) override;
  /// Puts the face on `surface` with `orientation`. Freeze error "FaceSetSurface"; 0x2000b
  /// without engine face when the surface changes; then SetGeometryOrientation.
  void SetSurface(KyrSurface* surface, short orientation);
  /// Sets the orientation. Freeze error "FaceSetGeometryOrientation"; 0x2000b for a value other
  /// than 1 and -1. Turning the face over inverts its loops and its shell links.
  void SetGeometryOrientation(short orientation) override;
  /// Copies the orientation of `other` without any check (nothing for null).
  void SetGeometryOrientationFrom(const KyrVqFace* other);

  // Domains (KyrVqFace_Domains.cpp).
  /// The located domains of the engine face, null without one.
  KyrVqLocatedDomains* GetDomains() const override;
  /// Adds `domain` under its own location (`location` is not used). Freeze error
  /// "FaceAddDomain". A null domain or one not of this model is a null report. 0x20003 for a
  /// domain that is not of a face; 0x2000d for a domain located 3 (in 3D), a vertex-in-face
  /// domain not located 2 (full), or a domain of any other kind; 0x2000b without engine face.
  void AddDomain(KyrDomain* domain, short location) override;
  /// The base's addition under `location`, except that a domain of dimension 1 (a loop) is not
  /// taken in yet: loops are held by the engine face with their own bookkeeping.
  void AddDomainImpl(KyrVqDomain* domain, short location) override;
  /// The sum of the areas of the face's loops; 0 when the face has only vertex-in-face domains
  /// or none.
  double CalcArea();

  // Links (KyrVqFace_Links.cpp).
  /// Number of located domains.
  int GetNumberOfDownwardLinks(short dimension) override;
  /// The domain at `index` with its domain link (256 + location); 0x2000f out of range.
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// Number of shells of the engine face's upward topology; 0 without engine face.
  int GetNumberOfUpwardLinks(short dimension) override;
  /// The shell at `index` with its face-in-shell link (-1 for tag 0, +1 for tag 1); 0x2000f out
  /// of range.
  void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  void _GetBoundingBox(KyrMathBox& box) override;
  /// Downward step over the located domains, from the first to the last.
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  /// Upward step over the shells, from the last to the first.
  int UPWARD(KyrVqUP_DATA& record) override;
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveAllUpwardLink() override;
  KyrBoundaryIterator* CreateBoundaryIterator() override;
  KyrBoundedCellsIterator* CreateBoundedCellsIterator(KyrBody* body) override;
  /// The copy of the face in `target`: a null target or manager is a null report and null;
  /// otherwise it needs the duplication of loops and shells, not provided yet (0x20001)
  /// (KyrVqFace_Duplicate.cpp).
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;

 private:
  KyrSubdFaceSurface* subdFace_ = nullptr;
  short orientation_ = 1;
};

/// Makes the tie that presents `KyrFace` on a `KyrVqFace` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrFaceKyrVqFace(void* implementation, void* passThrough);
