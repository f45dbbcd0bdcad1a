#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdPoolTable.h"

class KyrSubdArrayArrayConfusedEdgePP;
class KyrSubdConfusedFace;
class KyrSubdIntersectionEdge;

/// The corners of an intersection edge or vertex that a confusion limit stands for, and the
/// side codes of a confusion limit vertex: a corner 0 to 3 is (first side, second side) with
/// left 0 and right 1, code = 2 x first + second.
enum KyrSubdConfusionLimitType : int32_t {
  KyrSubdConfLimLeftLeft = 0,
  KyrSubdConfLimLeftRight = 1,
  KyrSubdConfLimRightLeft = 2,
  KyrSubdConfLimRightRight = 3,
  KyrSubdConfLimUnset = 4,
  KyrSubdConfLimNone = 5
};

/// Exchanges the two sides of a corner: 1 and 2 swap; every other code is answered unchanged.
int KyrSubdLimitSideSwap(int code);
/// The opposite corner (both sides flipped): 0 and 3 swap, 1 and 2 swap; every other code is
/// answered unchanged.
int KyrSubdLimitSideReverse(int code);
/// Flips the first side of corner `code` when `first` is FALSE (-1) and the second side when
/// `second` is FALSE; TRUE (1) keeps a side. A code outside 0 to 3, or a `first` or `second`
/// other than 1 or -1, raises the engine internal error 0x2000d (the answer would be 4).
int KyrSubdLimitSideCombine(int code, KyrSubdBoolean first, KyrSubdBoolean second);

/// A confusion limit edge ("CLE"): the bounding edge that stands, inside the loop of one face
/// that meets a zone of confusion (a confused loop), for one intersection edge bounding the
/// zone. The intersection edge holds it at one of its four corners. Its model edge is always
/// null: its class is that of its limit.
///
/// State: the limit (not owned), the position against the 2D disconnection of its face (UNSET
/// at construction), the flattened partner and the internal adjacent (not owned, mutual), and
/// whether it lost its flattened partner by the partner's isolation.
///
/// Allocation: the pool "KyrSubdConfusionLimitEdge" (TOPO family, 100 a block). Errors: the
/// engine internal error 0x2000d for null or collected objects followed, 0x2000c for a broken
/// corner link, 0x20006 for orientation products that meet UNSET.
class KyrSubdConfusionLimitEdge : public KyrSubdBoundingEdge {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// An edge without support; no limit, partner or adjacent; position UNSET.
  KyrSubdConfusionLimitEdge();
  /// The same on a support curve between two points on edge curve (see KyrSubdEdge).
  KyrSubdConfusionLimitEdge(KyrCurve* support, KyrPointOnEdgeCurve* start,
                            KyrPointOnEdgeCurve* end);
  /// Clears the limit, the flattened partner and the internal adjacent; nothing is released.
  ~KyrSubdConfusionLimitEdge() override;

  // ---- Own non-virtual members -----------------------------------------------------------

  /// Links this edge and `other` as mutual internal adjacents. A null or collected `other`
  /// raises 0x2000d (the links are set before).
  void SetInternalAdjacent(KyrSubdConfusionLimitEdge* other);
  /// The internal adjacent, null when none.
  KyrSubdConfusionLimitEdge* GetInternalAdjacent() const { return _InternalAdjacent; }
  /// The limit, null when none.
  KyrSubdIntersectionEdge* GetLimit() const { return _Limit; }
  /// TRUE when the edge lost its flattened partner by the partner's isolation.
  KyrSubdBoolean GetFromFlattened() const { return _FromFlattened; }
  /// Records the flattened partner on this side only.
  void SetFlattened(KyrSubdConfusionLimitEdge* edge) { _Flattened = edge; }
  /// Stores the position against the 2D disconnection.
  void SetPropagPosiVs2DDisco(KyrSubdPosition position) { _PropagPosiVs2DDisco = position; }
  /// The container of the limit as an edge curve: null without limit or container.
  KyrSubdEdgeCurve* RetrieveLimitEdgeCurve();
  /// Spreads the homogenisation mark of the limit to this edge's face and its container.
  void SetHomogenizeOnFaces(KyrSubdBoolean state);
  /// The confusion of this edge with `edge`, computed by `edge` with the roles exchanged: from
  /// the intersection vertex of `vertex` at the swapped corner, the two output points exchanged;
  /// `oVertex` receives the twin of the vertex found. Answers `edge`'s answer.
  KyrSubdBoolean CalculateConfusion(KyrSubdEdge* edge, KyrPointOnEdgeCurve* p1,
                                    KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* p3,
                                    KyrPointOnEdgeCurve* p4, KyrSubdVertex* vertex, int corner,
                                    KyrSubdVertex*& oVertex, KyrPointOnEdgeCurve*& oPoint1,
                                    KyrPointOnEdgeCurve*& oPoint2,
                                    KyrSubdBoolean& oCorner) override;

  // ---- Identity --------------------------------------------------------------------------

  /// The size of the object.
  std::size_t GetStaticMemoryBytes() const override;
  /// 0x101.
  uint32_t GetSubdType() const override;
  /// "KyrSubdConfusionLimitEdge".
  const char* IsA() const override;
  /// "CLE" when `inLine` is TRUE, else "SubdConfusionLimitEdge"; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// 678.
  int GetOrxSubdType() const override;
  /// TRUE.
  KyrSubdBoolean IsCLE() const override;
  /// The flattened partner.
  KyrSubdOccurence* RetrieveTwinOccurence() override;
  /// The edge itself.
  KyrSubdConfusionLimitEdge* CastToCLE() override;
  /// TRUE.
  KyrSubdBoolean IsModifiable() override;

  // ---- Occurrence and edge overrides, in table order -------------------------------------

  /// Leaves the edge domain's chain (its neighbours are linked together), clears the limit,
  /// partner and adjacent, then the bounding edge's DeleteFromArrays.
  void DeleteFromArrays() override;
  /// A new limit edge on this edge's p-curve with its orientations, edge domain and position.
  KyrSubdOccurence* CloneSelf() override;
  /// The bounding edge's isolation; then the limit's corner holding this edge is emptied
  /// (0x2000c when none holds it) and a flattened partner that names this edge back loses it
  /// and becomes FromFlattened (0x2000d when it names another edge).
  void Isolate() override;
  /// The same with the edge's IsolateCleaner; broken links answer FALSE instead of raising.
  KyrSubdBoolean IsolateCleaner() override;
  /// The cut destruction of the edge.
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override;
  /// The limit's confused occurrence; a null or collected limit raises 0x2000d.
  KyrSubdOccurence* RetrieveConfusedOccurence() override;
  /// The position against the 2D disconnection.
  KyrSubdPosition RetrievePositionVs2DDisconnector() override;
  /// Null without limit, else the limit's class. A model edge of its own raises 0x2000d.
  KyrVqCell* RetrieveClass() override;
  /// The bounding edge's dump; the full form (FALSE) adds the limit, the internal adjacent,
  /// the flattened partner, FromFlattened and the position.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// Hands the state to the limit (or keeps it without limit), then to the confused edge once.
  void PropagateMultiConfused(KyrSubdBoolean state) override;
  /// Appends the limit, the confused edge and both vertices, each when set.
  void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) override;
  /// The one-line description of the edge.
  void Dump(KyrOrxOutput& out) override;
  /// DeleteFromArrays, then the bounding edge's PreDeleteClean.
  void PreDeleteClean() override;
  /// The boundary disconnection of the edge.
  void DisconnectBoundary(KyrSubdBoolean state) override;
  /// EdgeDisconnectInterior with no confused arrays.
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override;
  /// The edge's end-of-subdivision check.
  KyrSubdBoolean SubdCleaner(int mode, KyrSubdArrayOccurenceP* occurrences) override;
  /// The clone that `map` records for this edge, else a new one recorded first and filled.
  KyrSubdOccurence* Clone(KyrCloneManager& manager, KyrOrxHashTableWithAssoc& map) override;
  /// Asks `treated` whether this edge separates it; separated, it is isolated, collected and
  /// the reference cleared. A null occurrence raises 0x2000d.
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override;
  /// Asks `other` (live, else 0x2000d) its IsPositionnedByConfusionLimitEdge, stores and
  /// answers it.
  KyrSubdPosition Position(KyrSubdOccurence* other, KyrSubdPosition& position) override;
  /// The position of `face` against this edge.
  KyrSubdPosition IsPositionnedByConfusedFace(KyrSubdConfusedFace* face) override;
  /// The limit.
  KyrSubdIntersectionEdge* RetrieveIE() override;
  /// The edge curve of the limit's class (the limit's own answer); without limit, the base
  /// edge's answer.
  KyrEdgeCurve* RetrieveEdgeCurve(short* orientation) override;
  /// The limit (a model edge of its own raises 0x2000d first).
  KyrSubdOccurence* RetrieveClassifiableOcc() override;
  /// Nothing.
  void SetToSimplify(KyrSubdBoolean value) override;
  /// Takes the edge out of a multiple confusion and decides what becomes of its limit: the
  /// limit kept (linked to its counterpart on the confused face's container when neither has a
  /// twin), or null when it stays as it is or went to the garbage (see the _Isolate file).
  KyrSubdIntersectionEdge* IsolateMultiConfused(int mode, KyrSubdIntersectionEdge* keep) override;
  /// TRUE.
  KyrSubdBoolean _IsMultiConfusedReference() override;
  /// Changes the flattened count of this edge's face and of the face across the confusion.
  void SetFlattenedContainerFace(KyrSubdBoolean state) override;
  /// The face that holds the confusion degenerates along this edge and `edge`: both leave
  /// their multiple confusion, the intersection edges of the model edge left with nothing go,
  /// `edge` is collected and cleared; answers the intersection edge that stays, or null.
  KyrSubdIntersectionEdge* DegenerateFace(KyrSubdEdge*& edge) override;
  /// The edge's homogenisation of cuttings when the edge is touched.
  void HomogenizeCuttings() override;
  /// Removes this edge from its limit's edge domain.
  void DestroyImpasse(int mode, KyrVqVertex* first, KyrVqVertex* second,
                      KyrSubdBoolean flag) override;
  /// Removes the edge when it is degenerated to a point.
  void DestroyDegeneratedEdge(KyrVqListCells* removed) override;
  /// Appends to `result` the limit edge that each piece of `limitPieces` (the pieces of the
  /// limit, in order) holds at the corner at which the limit holds this edge. A dead limit, no
  /// such corner or a null piece raises 0x2000d.
  void CollectLimitPieces(KyrSubdArrayOccurenceP& limitPieces, KyrSubdArrayOccurenceP& result);
  /// Cuts the edge with its limit at the vertices that lie on it: the limit and its twin are
  /// cut, this edge's pieces are those the limit's pieces hold at its corner, and the confused
  /// edge and the internal adjacent are cut and paired with them (1 uncut, 2 cut; a status of
  /// the twin, the confused edge or the adjacent that differs from the limit's raises
  /// KyrSubdDisconnectIntError 0x20004). The journal hears of the limit's model edge.
  KyrSubdStatus EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces,
                                       KyrSubdArrayConfusedEdgeP* confused,
                                       KyrSubdArrayArrayConfusedEdgePP* confusedArrays) override;
  /// The limit's left and right edge curves (see the bounding edge's _RetrieveLeftRight).
  void RetrieveLeftRight(KyrSubdArrayOccurenceP& faces, KyrSubdBoundingEdge*& left,
                         KyrSubdBoundingEdge*& right) override;
  /// The orientation against the class times the limit's, UNSET when either is UNSET.
  KyrSubdBoolean RetrieveOriVsLimit() override;
  /// The limit's left edge curve with its orientation.
  KyrSubdBoundingEdge* RetrieveLeft(KyrSubdBoolean& side) override;
  /// The limit's right edge curve with its orientation.
  KyrSubdBoundingEdge* RetrieveRight(KyrSubdBoolean& side) override;
  /// Sets the multi-confusion state of the homologue limit edge on the same confused face.
  void SetMultiConfusedOnHomologue(KyrSubdBoolean flag) override;
  /// Destroys the multi-confusion.
  void DestroyMultiConfused() override;
  /// The flattened partner.
  KyrSubdEdge* GetFlattened() override;
  /// Flattens the edge onto `edge`.
  void Flatten(KyrSubdIntersectionEdge* edge, KyrSubdBoolean flag) override;

  // The limit's edge curve on one side
  /// `curve` (may be null: UNSET and null) with the orientation of its class times the limit's;
  /// either UNSET raises 0x20006 with the orientation UNSET.
  KyrSubdBoundingEdge* RetrieveSide(KyrSubdEdge* curve, KyrSubdBoolean& orientation);

  // Owed by another step, stubbed here
  /// Propagates the edge's position against the 2D disconnection to its neighbours.
  void PropagatePositionVs2DDisco();

 private:
  // One end of the limit let go in Destroy: start (`atStart`) or end.
  void ReleaseLimitEnd(bool atStart);
  friend void KyrSubdEdgeSetContainer(KyrSubdConfusionLimitEdge* edge,
                                      KyrSubdIntersectionEdge* limit);
  friend void KyrSubdEdgeSetMark(KyrSubdConfusionLimitEdge* edge, int32_t mark);

  /// The isolation's unlinking from the limit and from the flattened partner. With `raise`
  /// broken links raise; without, they answer FALSE.
  KyrSubdBoolean UnlinkForIsolation(bool raise);

  /// The intersection edge this edge stands for (not owned).
  KyrSubdIntersectionEdge* _Limit = nullptr;
  /// The position against the 2D disconnection of the face.
  KyrSubdPosition _PropagPosiVs2DDisco = KyrSubdPositionUnset;
  /// The partner after a flattening (not owned, mutual).
  KyrSubdConfusionLimitEdge* _Flattened = nullptr;
  /// TRUE when the flattened partner was lost by the partner's isolation.
  KyrSubdBoolean _FromFlattened = KyrSubdBooleanFalse;
  /// The limit edge of the same limit on the other side in a duplicated loop (not owned).
  KyrSubdConfusionLimitEdge* _InternalAdjacent = nullptr;
  /// The mark that the crossings across four confused edges leave (the side, 1 or -1); 4 at
  /// construction, not copied by clones.
  int32_t reservedCode_ = 4;

 public:
  /// The mark: 4 until KyrSubdEdgeSetMark sets it.
  int32_t GetMarkCode() const { return reservedCode_; }
};

/// Makes `limit` the limit of `edge`; inside a subdivision session a limit given leaves the
/// session's array of occurrences under tracking.
void KyrSubdEdgeSetContainer(KyrSubdConfusionLimitEdge* edge, KyrSubdIntersectionEdge* limit);
/// Sets the mark of `edge` (null: nothing).
inline void KyrSubdEdgeSetMark(KyrSubdConfusionLimitEdge* edge, int32_t mark) {
  if (edge) edge->reservedCode_ = mark;
}
