#pragma once

#include <cstdint>

#include "KyrSubdUpperDimContainer.h"

class KyrCurve;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSubdBoundingBox;
class KyrSubdIntersectionEdge;
class KyrVqEdge;
class KyrVqLoop;
class KyrVqWire;

/// The engine edge: the occurrence of dimension 1, an upper-dimension container whose
/// lower-dimension contents are the vertices lying on it and whose contents of the same dimension
/// are the edges lying on it. The base of bounding edges, edge curves, confused, intersection and
/// confusion-limit edges.
///
/// State: the box on support (owned, computed on demand), a 32-bit flag word of tri-state
/// nibbles and counters, the class (the model edge, one reference held; the edge is also
/// registered as lying weakly on the model edge domain it lies on, when it has one), the support
/// curve (one reference held), the start and end bounding vertices (orientation 1 and -1 on the
/// edge) and the confused partner edge (mutual when set).
///
/// Flag word (default 0x0F222F00): bits 8-11 multi-confused (FALSE), 12-15 orientation against
/// the class (UNSET), 16-19 orientation against the edge domain (UNSET), 20-23 modifiable
/// (UNSET), 24-27 stop propagation (FALSE), 28-29 scar count (0), 30 inserted in domain. A
/// tri-state nibble stores 1 as 0x1, -1 as 0xF, 0 as 0x0 and any other value as 0x2; reading
/// sign-extends it, a positive value other than 1 reading as 2.
///
/// Allocation: the occurrence pool. Errors: broken preconditions raise the engine internal error
/// 0x2000d, a non-mutual confused link 0x2000c, an operation this kind of edge does not offer
/// 0x20002.
class KyrSubdEdge : public KyrSubdUpperDimContainer {
 public:
  /// The flag word of a new edge.
  static constexpr uint32_t kDefaultFlags = 0x0F222F00;

  /// An edge with the default flags and no box, class, support, vertices or partner.
  KyrSubdEdge();
  /// The same on `support` (set through SetSupportCurve when not null), with two new bounding
  /// vertices from their pool on `start` and `end`, bound as start (orientation 1) and end
  /// (orientation -1). A failed allocation raises 0x2000d.
  KyrSubdEdge(KyrCurve* support, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  /// Deletes the box and clears the class, support, vertex and partner fields without releasing
  /// anything (DeleteFromArrays releases before deletion).
  ~KyrSubdEdge() override;

  // ---- Identity --------------------------------------------------------------------------

  /// 0xFF01.
  uint32_t GetSubdType() const override;
  /// "KyrSubdEdge".
  const char* IsA() const override;
  /// 1.
  int GetDimension() const override;
  /// The class (the model edge), null when none.
  KyrVqCell* GetClass() const override;
  /// The class, as GetClass.
  KyrVqCell* RetrieveClass() override;
  /// The edge itself.
  KyrSubdEdge* CastToEdge() override;

  // ---- Class and support (the model's setters of an engine edge) -------------------------

  /// Makes `edge` (may be null) the class. Nothing when it is the class already. Otherwise the
  /// old class, when set, loses the weak lying-on registration of this edge (when the edge lies
  /// on a model edge domain) and one reference; the new class gains a reference and the
  /// registration.
  void SetClass(KyrVqEdge* edge);
  /// The class as a model edge, null when none.
  KyrVqEdge* GetVqEdge() const { return class_; }
  /// Makes `curve` (may be null) the support curve; nothing when it is the support already. The
  /// reference moves from the old curve to the new one; for an edge curve inserted in its edge
  /// domain the attachment to that domain moves with it.
  void SetSupportCurve(KyrCurve* curve);
  /// The support curve, null when none.
  KyrCurve* GetSupportCurve() const { return support_; }
  /// Sets the inserted-in-domain bit (30); an edge curve with a support and an edge domain
  /// attaches the support to that domain.
  void SetInsertedInDomain();
  /// Clears the bit; an edge curve with a support and an edge domain detaches the support.
  void UnsetInsertedInDomain();
  /// The inserted-in-domain bit as 0 or 1.
  int IsInsertedInDomain() const { return (flags_ >> 30) & 1u; }

  // ---- Flags -----------------------------------------------------------------------------

  /// The raw flag word.
  uint32_t GetFlagWord() const { return flags_; }
  /// The orientation against the class (bits 12-15).
  KyrSubdBoolean GetOriVsClass() override;
  /// Stores the orientation against the class with the tri-state encoding.
  void SetOriVsClass(KyrSubdBoolean orientation);
  /// The same as SetOriVsClass.
  virtual void UpdateOriVsClass(KyrSubdBoolean orientation);
  /// The multi-confused state (bits 8-11).
  KyrSubdBoolean GetMultiConfused() const;
  /// Stores the multi-confused state and passes it to both vertices' SetMultiConfused; both
  /// vertices must be live (else 0x2000d, nothing changed).
  virtual void SetMultiConfused(KyrSubdBoolean state);
  /// The stop-propagation state (bits 24-27).
  KyrSubdBoolean GetStopPropagation() const;
  /// Stores the stop-propagation state.
  void SetStopPropagation(KyrSubdBoolean state);
  /// The number of intersection-skin scars that hold the edge (bits 28-29), 0 to 2.
  int GetScarCount() const { return static_cast<int>((flags_ >> 28) & 3u); }
  /// 1 when the scar count is not 0, else 0.
  int IsInScarIntersectionSkin() const { return GetScarCount() != 0 ? 1 : 0; }
  /// Counts one more scar holding the edge (the skin is not stored); 0x2000d at 2 already.
  void PutInScarIS(KyrSubdIntersectionSkin* skin);
  /// Counts one scar less; 0x2000d at 0.
  void TakeOffScarIS(KyrSubdIntersectionSkin* skin);
  /// Nothing at this level (edge curves keep a modifiable mark).
  virtual void SetIsModifiable(KyrSubdBoolean state);

  // ---- Vertices and partner ----------------------------------------------------------------

  /// The start vertex, null when none.
  KyrSubdBoundingVertex* GetStart() const { return start_; }
  /// The end vertex, null when none.
  KyrSubdBoundingVertex* GetEnd() const { return end_; }
  /// Stores the start vertex, without binding it.
  void SetStart(KyrSubdBoundingVertex* vertex) { start_ = vertex; }
  /// Stores the end vertex, without binding it.
  void SetEnd(KyrSubdBoundingVertex* vertex) { end_ = vertex; }
  /// Stores `vertex` as start; when not null, binds it to this edge (its SetEdge, which first
  /// clears its former edge's link to it) with orientation 1.
  void LinkStart(KyrSubdBoundingVertex* vertex);
  /// The same for the end, with orientation -1.
  void LinkEnd(KyrSubdBoundingVertex* vertex);
  /// The class (model vertex) of the start vertex, null without vertex.
  KyrVqCell* GetStartClass() const;
  /// The class (model vertex) of the end vertex, null without vertex.
  KyrVqCell* GetEndClass() const;
  /// Writes the support curve and the points on edge curve of the start and end vertices (null
  /// where a vertex is missing or rests on no such point).
  void GetGeometry(KyrCurve*& curve, KyrPointOnEdgeCurve*& start, KyrPointOnEdgeCurve*& end);
  /// The confused partner, null when none.
  KyrSubdEdge* GetConfusedEdge() const { return confusedEdge_; }
  /// Stores the confused partner on this side only.
  void SetConfusedEdge(KyrSubdEdge* edge) { confusedEdge_ = edge; }
  /// The confused partner.
  KyrSubdOccurence* RetrieveConfusedOccurence() override;

  // ---- Support geometry ------------------------------------------------------------------

  /// The support; a missing support raises 0x2000d.
  virtual KyrCurve* HasParametricSupport();
  /// The support, as HasParametricSupport (0x2000d without support).
  KyrCurve* RetrieveCurve();
  /// The support when it is a p-curve (geometric type 0x3700003), else null.
  KyrPCurve* ReturnPCurve() const;
  /// The support as a p-curve; a missing support or one that is no p-curve raises 0x2000d.
  virtual KyrPCurve* RetrievePCurve();
  /// The surface of the support p-curve, null when the support is no p-curve.
  KyrSurface* ReturnSurface() const;

  /// The engine's degenerate-edge detection on this edge: both extremities must be live (else
  /// 0x2000d); when they stand for one model vertex and the edge has a face, that face counts
  /// one more flattened edge.
  void _DetectDegeneratedEdge();

  // ---- Box -------------------------------------------------------------------------------

  /// The box on support as it is, null until computed.
  KyrSubdBoundingBox* GetBox() override;
  /// Deletes the box and clears the field.
  void ResetBoundingBox() override;

  // ---- Queries refused or answered neutrally at this level -------------------------------

  /// TRUE when the edge has contents (of the same or the lower dimension), when the start or end
  /// vertex answers TRUE to IsTouched or when the class is touched; otherwise the end vertex's
  /// answer. Both vertices must be live (else 0x2000d).
  KyrSubdBoolean IsTouched() override;
  /// The intersection partner: 0x20002 here.
  virtual KyrSubdIntersectionEdge* GetInter();
  /// Sets the intersection partner: 0x20002 here.
  virtual void SetInter(KyrSubdIntersectionEdge* edge);
  /// The edge domain: 0x20002 here (bounding edges answer it).
  virtual KyrVqEdgeDomain* RetrieveEdgeDomain();
  /// The loop of the edge domain: 0x20002 here.
  virtual KyrVqLoop* RetrieveLoop();
  /// The edge domain when it is a loop: 0x20002 here.
  virtual KyrVqLoop* ReturnLoop();
  /// The wire of the edge domain: 0x20002 here.
  virtual KyrVqWire* RetrieveWire();
  /// The edge domain when it is a wire: 0x20002 here.
  virtual KyrVqWire* ReturnWire();
  /// The container face: 0x20002 here.
  virtual KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP* faces);
  /// The orientation against the edge domain: 0x20002 here.
  virtual KyrSubdBoolean GetOriVsEdgeDomain();
  /// Sets the orientation against the edge domain: 0x20002 here.
  virtual void SetOriVsEdgeDomain(KyrSubdBoolean orientation);
  /// The edge adjacent across `topology`: null here.
  virtual KyrSubdEdge* GetAdjacentEdge(KyrVqTopology* topology, int mode);

  // ---- Life and dumps --------------------------------------------------------------------

  /// The boundary occurrences of the edge: not provided yet (the model's 0x20001 error).
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;
  /// Inside a TRUE subdivision session the edge must be modifiable, and its scar count must be 0
  /// (else 0x2000d); then the container's isolation; each extremity bound to this edge is
  /// isolated and handed to the garbage collector (the fields keep their values); a confused
  /// partner that names this edge back loses the link both ways, one that names another edge
  /// raises 0x2000c, one that names nothing is forgotten here.
  void Isolate() override;
  /// Before deletion: a non-zero scar count raises 0x2000d; inside a session the edge leaves the
  /// parameters' edge array; then the box is reset, the support and class released, and the
  /// vertex and partner fields cleared.
  void DeleteFromArrays() override;
  /// Isolate, then the container's PreDeleteClean.
  void PreDeleteClean() override;
  /// The container's dump; the full form (FALSE) adds the lines "  _Class                :  ",
  /// "  _Curve                :  ", "  _Start ==> _End       :  ", "  _ConfusedEdge         :  ",
  /// "  _MultiConfused        :  ", "  _OriVsEdgeDomain      :  " and
  /// "  _IsModifiable         :  " with their values; with a class, the
  /// model edge's curve and dump follow (not provided yet: the model's 0x20001 error).
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

 protected:
  /// Reads the tri-state nibble at bit `shift` of the flag word.
  KyrSubdBoolean GetNibble(int shift) const;
  /// Writes the tri-state nibble at bit `shift` of the flag word.
  void SetNibble(int shift, KyrSubdBoolean value);

 private:
  KyrSubdBoundingBox* box_ = nullptr;
  uint32_t flags_ = kDefaultFlags;
  KyrVqEdge* class_ = nullptr;
  KyrCurve* support_ = nullptr;
  KyrSubdBoundingVertex* start_ = nullptr;
  KyrSubdBoundingVertex* end_ = nullptr;
  KyrSubdEdge* confusedEdge_ = nullptr;
};
