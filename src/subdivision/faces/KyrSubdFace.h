#pragma once

#include <cstdint>

#include "KyrSubdUpperDimContainer.h"
#include "KyrVqLocatedDomains.h"

class KyrGeometry;
class KyrBody;
class KyrSurface;
class KyrVqBody;
class KyrVqFace;
class KyrVqLoop;

/// The engine face: the occurrence of dimension 2 through which a face takes part in a cutting
/// operation. Its lower-dimension contents are the edges that cut it, its contents of the same
/// dimension the faces that cut it, and its lower 2-dimension contents the vertices lying inside
/// it. Setting the class is left to the derived kinds (the base raises 0x20001, the error of an
/// operation that a derived class must override): they are the bounding face, the face surface
/// that every model face owns, and the confused face.
///
/// State: the class (the model face, not owned), the confused and flattened partner faces (not
/// owned, mutual when set), the support surface (not owned; attached to the model face), the
/// located domains (held by value: the loops and vertex-in-face domains with their locations,
/// owned by the model face once the class is set), the orientation against the class (8 bits, 2
/// at construction), the homogenise flag (8 bits, FALSE), the flattened count (16 bits, 0, kept
/// within 0..128) and the lower 2-dimension contents (owned, made on first use).
///
/// Locations of domains: -1 inner, 0 neutral, 1 outer, 2 full, 3 in 3D, 4 in 2D.
///
/// Allocation: the occurrence pool (the face surface has a pool of its own). Errors: broken
/// preconditions raise the engine internal error 0x2000d, a partner that does not point back
/// 0x2000c, an operation only a derived kind offers 0x20002.
class KyrSubdFace : public KyrSubdUpperDimContainer {
 public:
  /// A face without class, partners, support or domains: orientation 2, homogenise FALSE,
  /// flattened count 0.
  KyrSubdFace();
  /// Clears the partner and support links (not the class), destroys the located domains, then
  /// the container.
  ~KyrSubdFace() override;

  // ---- Identity --------------------------------------------------------------------------

  /// 0xF0001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdFace".
  const char* IsA() const override;
  /// 2.
  int GetDimension() const override;
  /// TRUE: every engine face answers it.
  KyrSubdBoolean IsFace() const override;
  /// The class (the model face), null when none.
  KyrVqCell* GetClass() const override;
  /// The class as a model face, null when none.
  KyrVqFace* GetVqFace() const { return _Class; }
  /// Makes `face` the class; the derived kinds also make it the owner of the located domains.
  /// Raises 0x20001 here.
  virtual void SetClass(KyrVqFace* face);
  /// Null here; the bounding face and the face surface answer themselves.
  virtual KyrSubdBoundingFace* CastToBoundingFace();

  // ---- Support and domains ---------------------------------------------------------------

  /// The located domains.
  KyrVqLocatedDomains* GetDomains() override;
  /// The support surface, null when none.
  KyrSurface* GetSupportSurface() const { return _SupportSurface; }
  /// The support surface; a face without one raises 0x2000d.
  KyrSurface* RetrieveSurface() override;
  /// Takes `geometry` as a surface (null when it is none or null). When that differs from the
  /// support: the face's box is reset, the old support is detached from the model face (when
  /// both exist), the new one stored and, when set and the face has a model face, attached to it.
  void SetSupportSurface(KyrGeometry* geometry);
  /// The same resolution; when it differs from the support, it is stored and, when set and the
  /// face has a model face, attached to it (no box reset, no detachment of the old support).
  void AttachSupportSurface(KyrGeometry* geometry);
  /// Resets the box of the first loop located outer; nothing without one.
  void ResetBoundingBox() override;
  /// The first loop located outer (1), null when none.
  KyrVqLoop* GetFirstOuterLoop() const;
  /// The face's box on its support, the box of its first outer loop: answered as it is when the
  /// loop has one; else the loop computes it (KyrVqLoop::CalculateBoxOnSupport) and its limits
  /// are cut to the surface's own limits when they reach beyond them. A cut that leaves nothing
  /// appends a line to the file "KyrFace_EmptyBoxByRelimitation.csv" of the test scenario's log
  /// directory (KyrVqAppendFaceTrace). Engine internal error 0x2000d without outer loop, without
  /// surface or when the loop gives no box on the surface.
  KyrSubdBoundingBox* CalculateBoxOnSupport() override;

  /// Adds `loop` located outer (1): its face becomes this face, its reversed mark follows
  /// `orientation` (+1 clear, -1 set; cleared for a loop already located full), its location
  /// becomes 1 and it is appended to the located domains. A null loop raises 0x2000d.
  void AddExternalLoop(KyrVqLoop* loop, short orientation);
  /// The same with location -1 (inner).
  void AddInternalLoop(KyrVqLoop* loop, short orientation);
  /// The same with location 2 (full) and no orientation: the reversed mark is cleared for a loop
  /// already located full, set otherwise.
  void AddFullLoop(KyrVqLoop* loop);
  /// The model's name of AddExternalLoop (location 1).
  void AddInnerLoop(KyrVqLoop* loop, short orientation) { AddExternalLoop(loop, orientation); }
  /// The model's name of AddFullLoop (location 2).
  void AddOuterLoop(KyrVqLoop* loop) { AddFullLoop(loop); }
  /// The model's name of AddInternalLoop (location -1).
  void AddLoop(KyrVqLoop* loop, short orientation) { AddInternalLoop(loop, orientation); }
  /// Takes `loop` out of the located domains and resets its face. A null loop raises 0x2000d.
  void UnlinkLoop(KyrVqLoop* loop);
  /// Takes `loop` out of the located domains; its face link stays. A null loop raises 0x2000d.
  void RemoveLoop(KyrVqLoop* loop);

  // ---- Orientation, partners, counts -----------------------------------------------------

  /// The orientation against the class: 1, -1, 0 as stored, any other value as 2.
  KyrSubdBoolean GetOriVsClass() override;
  /// Stores the orientation against the class as given.
  void SetOriVsClass(KyrSubdBoolean orientation) { _OriVsClass = static_cast<int8_t>(orientation); }
  /// The raw orientation against the class.
  int8_t GetStoredOriVsClass() const { return _OriVsClass; }
  /// The homogenise flag.
  KyrSubdBoolean GetHomogenize() const { return static_cast<KyrSubdBoolean>(_Homogenize); }
  /// The flattened count.
  int16_t GetFlattened() const { return _Flattened; }
  /// The confused partner, null when none.
  KyrSubdFace* GetConfusedFace() const { return _ConfusedFace; }
  /// The flattened partner, null when none.
  KyrSubdFace* GetFlattenedFace() const { return _FlattenedFace; }
  /// The confused partner.
  KyrSubdOccurence* RetrieveConfusedOccurence() override;
  /// Replaces the confused partner by `face` (may be null) without touching either back link:
  /// the model face's clearing forgets its partner this way once the back link is dealt with.
  void SetConfusedFace(KyrSubdFace* face) { _ConfusedFace = face; }

  // ---- Lower 2-dimension contents --------------------------------------------------------

  /// The vertices lying inside the face (may be null).
  KyrSubdArrayOccurenceP* GetLower2DimContents() const override;
  /// Their number, 0 without array.
  int GetLower2DimContentsCount() const override;
  /// Deletes the array when it exists and is empty.
  void CompactLower2DimContents() override;
  /// Makes `content` (live) a vertex inside the face. With `lyingOn` 0 a content held by
  /// another live container is first unlinked from it (nothing when it is held here already)
  /// and its container becomes this face (dimension 2); otherwise it must name this face as its
  /// container, must not be held anywhere, and stops lying on. It is appended, marked contained.
  /// Engine internal error 0x2000d on every inconsistency.
  void LinkLower2DimContent(KyrSubdOccurence* content, int lyingOn) override;
  /// Removes `content` (live) from the vertices inside the face and answers the index it had, -1
  /// when it was not there. With `lyingOn` 0 its container is reset (null, -1); otherwise it
  /// stays and a removed content becomes lying on. A content marked contained but not found,
  /// found but not marked, or neither marked nor lying on nor a vertex in face, raises 0x2000d.
  int UnlinkLower2DimContent(KyrSubdOccurence* content, int lyingOn) override;

  // ---- Life and dumps --------------------------------------------------------------------

  /// The boundary occurrences of the face: not provided yet (the model's 0x20001 error).
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;
  /// The container's isolation; then the lower 2-dimension contents are unlinked one by one and
  /// the array compacted; a confused or flattened partner must point back to this face (else
  /// 0x2000c) and loses that link.
  void Isolate() override;
  /// Frees the lower 2-dimension contents, resets the box and clears the partner and support
  /// links.
  void DeleteFromArrays() override;
  /// DeleteFromArrays, then the container's PreDeleteClean.
  void PreDeleteClean() override;
  /// The container's dump; the full form (FALSE) adds the face's lines: "_Lower2DimContents",
  /// "_FaceDomains", "_SupportSurface", "_Flattened", "_Homogenize", "_OriVsClass",
  /// "_ConfusedFace" and "_FlattenedFace".
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

  /// Builds a standalone body showing `face` for a diagnosis: a copy of it, or the input face
  /// itself when it is frozen. Writes the model face shown, the body and (for a frozen face) the
  /// input body that holds it into the outputs given; each is null when there is nothing.
  static void ExtractInBody(KyrSubdFace* face, KyrVqFace** shownFace, KyrVqBody** body,
                            KyrBody** inputBody);

 protected:
  /// The model face (not owned), null when none.
  KyrVqFace* _Class = nullptr;
  /// The coincident face (not owned), mutual when set.
  KyrSubdFace* _ConfusedFace = nullptr;
  /// The face into which this one is flattened (not owned), mutual when set.
  KyrSubdFace* _FlattenedFace = nullptr;
  /// The surface the face lies on (not owned; attached to the model face).
  KyrSurface* _SupportSurface = nullptr;
  /// The face's domains with their locations.
  KyrVqLocatedDomains _FaceDomains;
  /// Orientation against the class: 1, -1, 2 unset.
  int8_t _OriVsClass = 2;
  /// Whether the cuttings are to be homogenised (TRUE 1, FALSE -1).
  int8_t _Homogenize = -1;
  /// Number of flattenings involving the face.
  int16_t _Flattened = 0;
  /// The vertices lying inside the face (owned), null until the first one.
  KyrSubdArrayOccurenceP* _Lower2DimContents = nullptr;

 private:
  /// The common part of the three loop additions.
  void AddLoopAt(KyrVqLoop* loop, short location, short orientation);
};
