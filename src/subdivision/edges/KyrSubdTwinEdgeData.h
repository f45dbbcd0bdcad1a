#pragma once

#include <cstdint>

#include "KyrSubdPoolTable.h"
#include "KyrSubdTypes.h"

class KyrSubd3DBar;
class KyrSubd3DConnector;
class KyrSubdArrayOccurenceP;
class KyrSubdEdgeCurve;
class KyrSubdFaceSurface;
class KyrSubdIntersectionEdge;
class KyrSubdIntersectionSkin;
class KyrSubdOccurence;
class KyrSubdUpperDimContainer;

/// The record an edge curve keeps once it lies on the common curve of the two operands: its twin
/// edge curve of the other operand (whose own record names the owner back), the edge curves on
/// its left and right sides (each names the owner in its left or right link), the intersection
/// edge that carries it (it names the owner in its side 1 or side -1 link), its position against
/// the 3D disconnector, its 3D connector, the scar (intersection skin) it belongs to, the
/// to-simplify state, the creation flag and the non-manifold state.
///
/// Owned by its edge curve (KyrSubdEdgeCurve::GetTwinData); allocated from the pool
/// "KyrSubdTwinEdgeData" (TEMP family, 100 a block). Constructing a record marks the owner's model
/// edge as a scar edge (its is-scar state becomes 1); the destructor only clears the links;
/// Unlink and SubdCleaner release them.
///
/// Errors: missing twin data or a broken mutual link raise the engine internal error 0x2000c, a
/// side other than 1 or -1 and unset orientations 0x20006, every other broken precondition
/// 0x2000d.
class KyrSubdTwinEdgeData {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// A record of `owner` made with `creationFlag` (the side that BecomeTwin passes; the other
  /// creators pass 1): no carrier, neighbours, twin, connector or scar; position 4 (unset),
  /// to-simplify TRUE, non-manifold FALSE. The owner's model edge, when it has one, gets the
  /// is-scar state 1.
  KyrSubdTwinEdgeData(KyrSubdEdgeCurve* owner, int32_t creationFlag);
  /// Clears every link without releasing it.
  ~KyrSubdTwinEdgeData();
  KyrSubdTwinEdgeData(const KyrSubdTwinEdgeData&) = delete;
  KyrSubdTwinEdgeData& operator=(const KyrSubdTwinEdgeData&) = delete;

  // ---- Fields ----------------------------------------------------------------------------

  KyrSubdEdgeCurve* GetOwner() const { return owner_; }
  /// The carrier intersection edge, null when none.
  KyrSubdIntersectionEdge* GetInter() const { return _Inter; }
  /// Stores the carrier, no other link changed.
  void SetInter(KyrSubdIntersectionEdge* edge) { _Inter = edge; }
  KyrSubdEdgeCurve* GetLeft() const { return _Left; }
  /// Stores the left neighbour, its own record untouched.
  void SetLeft(KyrSubdEdgeCurve* edge) { _Left = edge; }
  KyrSubdEdgeCurve* GetRight() const { return _Right; }
  /// Stores the right neighbour, its own record untouched.
  void SetRight(KyrSubdEdgeCurve* edge) { _Right = edge; }
  KyrSubdEdgeCurve* GetTwin() const { return _Twin; }
  /// Stores the twin, its own record untouched (LinkTwin links both ways).
  void SetTwin(KyrSubdEdgeCurve* edge) { _Twin = edge; }
  /// The stored position against the 3D disconnector.
  KyrSubdPosition GetPositionVs3DDisconnector() const { return _PosiVs3DDisco; }
  void SetPositionVs3DDisconnector(KyrSubdPosition position) { _PosiVs3DDisco = position; }
  KyrSubd3DConnector* Get3DConnector() const { return connector3D_; }
  void Set3DConnector(KyrSubd3DConnector* connector) { connector3D_ = connector; }
  /// The scar skin recorded by BuildScar, null when none.
  KyrSubdIntersectionSkin* GetShared() const { return _Shared; }
  void SetShared(KyrSubdIntersectionSkin* skin) { _Shared = skin; }
  KyrSubdBoolean IsToSimplify() const { return _IsToSimplify; }
  void SetToSimplify(KyrSubdBoolean value) { _IsToSimplify = value; }
  /// The flag given at construction.
  int32_t GetCreationFlag() const { return creationFlag_; }
  KyrSubdBoolean GetNonManifold() const { return _NonManifold; }
  void SetNonManifold(KyrSubdBoolean value) { _NonManifold = value; }

  // ---- Links -----------------------------------------------------------------------------

  /// Makes `edge` (may be null) the twin, both ways: the former twins of the owner and of `edge`
  /// forget theirs. When only one of the two has a model edge the other joins it; two different
  /// model edges raise 0x2000d. Then both orientations against their class must be set (else
  /// 0x20006, the links made). The owner must be live; `edge` must hold twin data (0x2000c).
  void LinkTwin(KyrSubdEdgeCurve* edge);
  /// Releases every link: the model edge's is-scar state becomes 7 (read back as 2), the owner
  /// leaves the scar and forgets the record; the carrier, the neighbours and the twin forget the
  /// owner. A twin that does not name the owner back raises 0x2000c.
  void Unlink();
  /// The cleaner's release, without consistency errors: the carrier forgets the owner (and is
  /// added once to `carriers` when given), the neighbours and the twin forget it when they still
  /// hold it, and the record forgets them all. Answers 1 when the owner's record is this one (or
  /// there is no owner), else -1.
  int SubdCleaner(KyrSubdArrayOccurenceP* carriers);
  /// The owner takes over the support links of `edge` (KyrSubdBoundingEdge::CopySupportLinks),
  /// then CopyIntersectionLinks(edge, side).
  void CopyIntersectionFeatures(KyrSubdIntersectionEdge* edge, int side);
  /// Moves the owner onto the pairing of `edge` on `side` (1 or -1, else 0x20006): the former
  /// carrier and neighbours release it; the new carrier is `edge`'s linked edge, the new left and
  /// right `edge`'s side 1 and side -1 edge curves; the carrier (or, without one, the neighbours)
  /// name the owner; the position becomes `edge`'s after (side 1) or before (side -1) position and
  /// the non-manifold state `edge`'s. A platform error clears carrier, left and right and passes.
  void CopyIntersectionLinks(KyrSubdIntersectionEdge* edge, int side);
  /// A new modifiable edge curve with twin data on the owner's p-curve, with its orientation
  /// against the class, its edge domain and orientation against it, and this record's position.
  KyrSubdEdgeCurve* CloneSelf();
  /// Puts the owner into the scar of the skin RetrieveScarSkin answers, which must be live.
  void BuildScar();
  /// Hands the record over to `owner`, which stands for the former owner from now on: the twin,
  /// the neighbours and the carrier that named the former owner name `owner`. The edge curves'
  /// twin-data fields are the caller's business.
  void ChangeOwner(KyrSubdEdgeCurve* owner);
  /// Gives `connector` to every edge curve of the owner's class that lies in a loop (each live
  /// and without connector yet), then lists the owner once among the connector's scar edges.
  /// A dead owner, an owner without class, no connector, or no loop use with a twin record to
  /// take it raise 0x2000d.
  void Link3DConnector(KyrSubd3DConnector* connector);

  // ---- Queries ---------------------------------------------------------------------------

  /// The left edge curve with, in `orientation`, the product of its and the owner's orientations
  /// against their classes; null and 2 without left. An unset or wrong product raises 0x20006
  /// (with 2 written).
  KyrSubdEdgeCurve* RetrieveLeft(KyrSubdBoolean& orientation);
  /// The same on the right.
  KyrSubdEdgeCurve* RetrieveRight(KyrSubdBoolean& orientation);
  /// Without carrier the left and the right. With one, the border edge of the carrier's linked
  /// edge and the edge adjacent to it across the session's operand shell when that border edge
  /// lies on the operand shell; both null otherwise.
  void RetrieveLeftRight(KyrSubdEdgeCurve*& first, KyrSubdEdgeCurve*& second);
  /// The federator of the shells around the owner: of the carrier's container face, then of the
  /// left, then of the right, the first of them whose two shells have exactly one federator;
  /// null when none.
  KyrSubdUpperDimContainer* Retrieve3DDisconnector();
  /// 2 when Retrieve3DDisconnector finds nothing, else the stored position.
  KyrSubdPosition RetrievePositionVs3DDisconnector();
  /// The scar skin of the owner: its loop's face's shared skin; without face null in the
  /// compatible operation or, from "Boolean_ConsiderFullLoop" on, below operation 4; else
  /// 0x2000c. An owner without edge domain raises 0x2000c.
  KyrSubdIntersectionSkin* RetrieveScarSkin();
  /// The 3D bar of the scar skin, null without skin.
  KyrSubd3DBar* Retrieve3DBar();
  /// 1 when the carrier's container is `face`; 3 when the carrier has no container and its
  /// linked edge lies in a face of the model face whose face surface is `face`; otherwise
  /// 0x2000c.
  KyrSubdPosition IsAskedForPositionByFaceSurface(KyrSubdFaceSurface* face);

 private:
  /// The carrier, the left and the right forget the owner in whichever of their links holds it;
  /// with `strict` a link that does not name the owner raises 0x2000d.
  void ReleaseLinks(bool strict);
  /// The position against the 3D disconnector that the confusion limit of `edge` gives when
  /// the side position of `edge` is unknown; the position is left as it is when it gives none.
  void PositionAtConfusionLimit(KyrSubdIntersectionEdge* edge);
  /// The federator of the two shells of `edge` when exactly one of them has one.
  static KyrSubdUpperDimContainer* SingleFederator(KyrSubdOccurence* edge, bool& both);

  KyrSubdEdgeCurve* owner_ = nullptr;
  KyrSubdIntersectionEdge* _Inter = nullptr;
  KyrSubdEdgeCurve* _Left = nullptr;
  KyrSubdEdgeCurve* _Right = nullptr;
  KyrSubdEdgeCurve* _Twin = nullptr;
  KyrSubdPosition _PosiVs3DDisco = KyrSubdPositionUnset;
  KyrSubd3DConnector* connector3D_ = nullptr;
  KyrSubdIntersectionSkin* _Shared = nullptr;
  KyrSubdBoolean _IsToSimplify = KyrSubdBooleanTrue;
  int32_t creationFlag_ = 1;
  KyrSubdBoolean _NonManifold = KyrSubdBooleanFalse;
};
