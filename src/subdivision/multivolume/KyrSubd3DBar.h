#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrOrxPool.h"
#include "KyrSubd3DGraphObject.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdTypes.h"

class KyrSubdArray3DBarP;
class KyrSubdBoundingEdge;
class KyrSubdBoundingFace;
class KyrSubdCompositeShell;
class KyrSubdIntersectionSkin;

/// One side of an intersection skin as the volume decomposition graph sees it. The skin
/// records its bar with the bar's side against it (KyrSubdIntersectionSkin::Set3DBar); the two
/// bars of one skin name each other as opposite bars. The three side positions are tri-states
/// (1, -1, 2 unset): a bar with first and second side -1 is free; the makers of bars set all
/// three to -1, the constructor to 2.
///
/// Serial numbers and the live count are process-wide, like every engine counter (one of each
/// for the whole library, not one per graph): bars must be made and deleted by one thread at a
/// time. A new 3D graph sets both back to 0.
///
/// Allocation: the pool "KyrSubd3DBar" (TEMP family, 10 a block); the linked-bar array from the
/// pool of KyrSubdArray3DBarP.
class KyrSubd3DBar : public KyrSubd3DGraphObject {
 public:
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p);

  // Construction and teardown, connectors and linked bars
  /// No set, skin or opposite, no connector, side positions and chain and pair states 2, no
  /// group (-1), the next serial number; live count + 1; a new empty linked-bar array (none when
  /// its pool yields no storage).
  KyrSubd3DBar();
  /// Live count - 1; a skin left with neither lower-dimension contents nor component shells is
  /// removed and collected; the skin releases the bar; the opposite forgets it; the linked-bar
  /// array goes back to its pool. Connectors are not told.
  ~KyrSubd3DBar() override;
  /// Finds `connector` among the bar's connectors or appends it; answers its index.
  int Add3DConnector(KyrSubd3DConnector* connector);
  /// Appends `bar` to the linked bars (no duplicate check); nothing without linked-bar array.
  void AddLinkedBar(KyrSubd3DBar* bar);
  /// The bars linked behind this one, oldest first; null when the pool gave no array.
  KyrSubdArray3DBarP* GetLinkedBars() const { return _LinkedBars; }
  /// The group number, -1 when none.
  int32_t GetGroup() const { return _GroupNumber; }
  /// Sets the group number only (SetGroupNumber spreads it).
  void SetGroup(int32_t group) { _GroupNumber = group; }
  /// The non-manifold mark: 1 on the side bars of the connectors of the volume's graph objects.
  KyrSubdBoolean GetNonManifoldMark() const { return _NonManifoldMark; }
  void SetNonManifoldMark(KyrSubdBoolean mark) { _NonManifoldMark = mark; }
  /// The connected mark: 1 while the connector builder has joined the bar.
  KyrSubdBoolean GetConnectedMark() const { return _ConnectedMark; }
  void SetConnectedMark(KyrSubdBoolean mark) { _ConnectedMark = mark; }

  // Spreading of a connected set (src/subdivision/volumes3d/KyrSubd3DPropagation.cpp).
  /// Hands the bar's set to its connectors: a connector of `previous` or of no set joins it and
  /// spreads on; a connector of a third set (a delayed twin, else 0x2000d) records the set as
  /// its second set. From the no-recursive-propagation level on, the set's bars are walked by
  /// position instead (the bar must have a set) and the connectors spread flat.
  void PropagateOwner(KyrSubdConnected3DBarSet* previous) override;

  KyrSubd3DBar(const KyrSubd3DBar&) = delete;
  KyrSubd3DBar& operator=(const KyrSubd3DBar&) = delete;

  /// A new bar on this bar's skin, linked with this one as mutual opposite, side positions
  /// -1, -1, -1. The skin keeps recording this bar.
  KyrSubd3DBar* CreateOppositeBar();

  /// Unlinks the bar from its skin: the skin forgets it when it records this bar or its
  /// opposite, and the bar's skin link is cleared.
  void Unlink();

  /// Finds `connector` among the bar's connectors or appends it; answers its slot.
  int AddConnector(KyrSubd3DConnector* connector) { return Add3DConnector(connector); }
  /// Removes the first occurrence of `connector`; answers its former slot, -1 when absent.
  int RemoveConnector(KyrSubd3DConnector* connector) { return _ConnectorArray.Remove(connector); }
  /// Every connector that names the bar as left, right or cutting bar, each once.
  KyrSubdArray3DConnectorP& GetConnectors() { return _ConnectorArray; }

  /// The serial number.
  int32_t GetId() const { return _SerialNumber; }

  KyrSubdIntersectionSkin* GetSkin() const { return _Skin; }
  /// Sets the skin link only; KyrSubdIntersectionSkin::Set3DBar keeps both sides in step.
  void SetSkin(KyrSubdIntersectionSkin* skin) { _Skin = skin; }
  KyrSubd3DBar* GetOppositeBar() const { return _OppositeBar; }

  int32_t GetFirstSide() const { return _FirstSide; }
  int32_t GetSecondSide() const { return _SecondSide; }
  int32_t GetThirdSide() const { return _ThirdSide; }
  /// Sets the three side positions; each must be 1, -1 or 2 (internal error 0x20006).
  void SetSides(int32_t first, int32_t second, int32_t third);
  /// 1 when the first and second side positions are both -1, else -1.
  int IsFree() const;

  /// The orientation of `skin` against this bar: the skin's recorded side when it records this
  /// bar, its opposite when it records this bar's opposite, 2 when that side is unset. A null or
  /// collected skin, or a skin that records neither bar, is the internal error.
  int GetSkinOrientation(KyrSubdIntersectionSkin* skin) const;

  // Orientation of a skin's face against the bar (KyrVqShell_SubdLinks.cpp).
  /// The orientation of `face` against its skin, negated when the skin records this bar's
  /// opposite; 2 when undetermined. A face without live skin, or a skin that records neither
  /// bar, is the internal error.
  int GetOriOfFace(KyrSubdBoundingFace* face) const;

  /// The number of bars alive.
  static int GetNbLiveBars();
  /// Sets the serial counter to 0.
  static void ResetSerialCounter();
  /// Sets the live count to 0.
  static void ResetLiveCounter();

 private:
  KyrSubdArray3DConnectorP _ConnectorArray;
  KyrSubdIntersectionSkin* _Skin = nullptr;
  KyrSubd3DBar* _OppositeBar = nullptr;
  int32_t _FirstSide = KyrSubdBooleanUnset;
  int32_t _SecondSide = KyrSubdBooleanUnset;
  int32_t _ThirdSide = KyrSubdBooleanUnset;
  int32_t _SerialNumber = 0;
  int32_t _GroupNumber = -1;
  KyrSubdBoolean _NonManifoldMark = KyrSubdBooleanUnset;
  KyrSubdBoolean _ConnectedMark = KyrSubdBooleanUnset;
  KyrSubdArray3DBarP* _LinkedBars = nullptr;

  static KyrOrxNewMetaBloc* poolHandle_;

 public:
  // Groups, linked bars, connector queries and the detaching of a bar (KyrSubd3DBar_Groups.cpp).
  /// Gives this bar and `other` (required: internal error 0x2000d) one group number: with both
  /// grouped, `other`'s group is replaced by this bar's, spread through SetGroupNumber; with one
  /// grouped, the other takes its group without spreading; with neither, both take this bar's
  /// serial number.
  void JoinGroup(KyrSubd3DBar* other);
  /// Sets the group number to `group` and spreads it through the bar's connectors
  /// (KyrSubd3DConnector::PropagateGroupNumber): bars joined by plain connectors end in one
  /// group. A null connector raises 0x2000d.
  void SetGroupNumber(int32_t group);
  /// Appends `bar` to the linked bars (nothing without linked-bar array).
  void AppendLinkedBar(KyrSubd3DBar* bar) { AddLinkedBar(bar); }
  /// Appends every bar of `bars` in order; no linked-bar array or a null element raises 0x2000d.
  void AppendLinkedBars(KyrSubdArray3DBarP& bars);
  /// The last linked bar; null when there is none (or no linked-bar array).
  KyrSubd3DBar* GetLastLinkedBar() const;
  /// 1 as soon as a connector of the bar has a delayed twin, else -1. A null connector raises
  /// 0x2000d.
  int HasTwinnedConnector() const;
  /// 1 when the bar has exactly one connector and that connector's left and right bars each
  /// have exactly one connector; -1 otherwise (a missing side bar counts no connector).
  int HasLoneConnector() const;
  /// Detaches the bar from its skin (KyrSubdUnlinkIntersectionSkin) and from each of its
  /// connectors (the sides that name it are cleared, its first place among the cutting bars
  /// removed); the bar's own connector list stays as it is and `result` is not written. A null
  /// connector raises 0x2000d.
  void Unlink(int& result) override;

  // Settling the connectors once the opposite bar is made (KyrSubd3DBar_Settle.cpp).
  /// Takes the bar out of the cutting bars of each of its connectors (it must be one of them),
  /// then: a boundary connector (IsBoundary 1) goes to `split` when it keeps two or more
  /// cutting bars or has delayed twins, when its sides are missing or of different or no groups
  /// and the bar's orientation there is met at most once, or when its one remaining cutting bar
  /// is this bar and both sides hold one bar that has no other connector; otherwise it is
  /// emptied of its bars. A connector not yet on the boundary (-1) becomes one with the bar and
  /// its opposite as side bars along the bar's orientation (1: the bar left), and from the new
  /// non-manifold propagation level on, one that keeps two or more cutting bars is marked
  /// non-manifold and queues them as pending bars. Then every connector of `split` is split
  /// into its side connectors, which receive the bar and its opposite; the caller puts the side
  /// connectors in its place. A null connector raises 0x2000d; another IsBoundary, or an
  /// orientation other than 1 or -1, 0x20006; a session without configuration, the internal
  /// error.
  void SettleConnectors(KyrSubdArray3DConnectorP& split);
  /// The orientation of the bar inside `composite` seen along `edge` (both required): the
  /// orientation of the edge's class against the bar's skin, times that of the skin's first
  /// face against the skin, times that of the last component shell of `composite` on the bar's
  /// skin; 2 when a factor is 2 or no component lies on that skin. A bar without skin, a skin
  /// without face or a component without skin raises 0x2000d. Changes nothing.
  int OrientationInCompositeShell(KyrSubdBoundingEdge* edge, KyrSubdCompositeShell* composite);
  /// The orientation of `face` of the bar's skin against the bar: the side the skin records
  /// for its bar (turned over when it records this bar's opposite) times the face's orientation
  /// against the skin; 2 when either is 2. A missing or collected face or skin, or a skin that
  /// records neither bar, raises 0x2000d.
  int GetFaceOrientation(KyrSubdBoundingFace* face) const;
  /// The bars waiting for the contour computation of the connected sets, each once, in the
  /// order they were queued: one queue for the one volume graph that runs at a time.
  static KyrSubdArray3DBarP& GetPendingBars();
};

/// Releases `bar` from `skin` (neither may be null: internal error 0x2000d). A skin without bar
/// only makes `bar` forget it. Otherwise the skin's bar must be `bar` or its opposite (0x2000c):
/// the skin's bar loses its skin link, the skin its bar link (side UNSET), and `bar` its skin.
void KyrSubdUnlinkIntersectionSkin(KyrSubdIntersectionSkin* skin, KyrSubd3DBar* bar);
