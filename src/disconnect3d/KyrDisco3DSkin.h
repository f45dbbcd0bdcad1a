#pragma once

#include <cstdint>

#include "KyrListTypes.h"

#include "KyrSubdTypes.h"

class KyrDisco3DConnector;
class KyrDisco3DLinkVolSkin;
class KyrDisco3DVol;
class KyrDisconnectCell;
class KyrSkinCell;

class KyrOrxOutput;
class KyrSubdArrayDisco3DConnectorP;
class KyrSubdArrayDisco3DSkinP;
class KyrSubdBoundingEdge;
class KyrSubdIntersectionSkin;
class KyrVqEdge;

/// One intersection skin of an operand as the three-dimensional disconnection sees it: the
/// operand it belongs to, its position against the other operand, the (at most two) links to the
/// 3D volumes it bounds, the skins it pairs with (its flat skin on the same operand, its boundary
/// twin on the other), the model edge where it meets its connector, and the connectors and skins
/// recorded against it.
///
/// Owned by the engine caller, which deletes all skins at its end; the destructor deletes the
/// skin's links (each leaves its volume's list too) and does not touch the skins it points to.
///
/// Errors: broken preconditions raise the engine internal error (0x2000d where an array entry is
/// missing); impossible null arguments go to the null report and the operation goes on.
class KyrDisco3DSkin {
 public:
  /// A skin of `skin` (required: internal error) for operand `operand`, without link. Its
  /// position is the intersection skin's, made boundary when its single face has a shared face
  /// or a flat counterpart, and out when an in skin has no container.
  KyrDisco3DSkin(KyrSubdIntersectionSkin* skin, int operand);
  virtual ~KyrDisco3DSkin();
  KyrDisco3DSkin(const KyrDisco3DSkin&) = delete;
  KyrDisco3DSkin& operator=(const KyrDisco3DSkin&) = delete;

  /// Stores the action `action` (8, 9 or 10) on the intersection skin as its last value and its
  /// action. Any other value writes two lines to the standard output and raises the internal
  /// error.
  void SetSkinActionVsOtherOperand(KyrSubdPosition action);

  // ---- Links ---------------------------------------------------------------------------------
  KyrDisco3DLinkVolSkin* GetFirstLink() const;
  /// The volumes of the first and second links (null when absent).
  void GetLinkedVols(KyrDisco3DVol*& first, KyrDisco3DVol*& second) const;
  KyrDisco3DLinkVolSkin* FindLinkByOrientation(int orientation) const;
  KyrDisco3DLinkVolSkin* FindPositiveLink() const { return FindLinkByOrientation(1); }
  KyrDisco3DLinkVolSkin* FindNegativeLink() const { return FindLinkByOrientation(-1); }
  KyrDisco3DLinkVolSkin* FindLinkByLocation(uint16_t location) const;
  KyrDisco3DLinkVolSkin* FindLinkByVol(const KyrDisco3DVol* volume) const;
  bool HasLinkToVol(const KyrDisco3DVol* volume) const { return FindLinkByVol(volume) != nullptr; }
  /// Whether a link leads to `cell` (null: null report, false).
  bool HasLinkWithCell(const KyrDisconnectCell* cell) const;
  /// False with fewer than two links; more than two is the internal error.
  bool HasTwoLinks() const;
  /// Every link whose cell is `oldCell` takes `newCell` (null: null report); answers how many.
  int ReplaceLinkCell(KyrDisconnectCell* oldCell, KyrDisconnectCell* newCell);
  void DeleteAllLinks();
  /// The twin's link on the side matching `orientation` across the scar; null without twin.
  KyrDisco3DLinkVolSkin* GetLinkOfOtherSide(int orientation) const;
  /// The product of this skin's and its twin's scar orientations (1 or -1, else internal error).
  int GetOrientationVsTwin() const;

  // ---- Scar edge -----------------------------------------------------------------------------
  /// Takes `edge` (null: null report) with `orientation` (1 or -1, else internal error) when no
  /// scar edge is set yet, and looks the same edge up for the twin, the twin's flat skin and the
  /// flat skin. Answers the scar edge.
  KyrVqEdge* SetScarEdge(KyrVqEdge* edge, int orientation);
  /// The model edge and orientation class of `edge` (required; the class must be 1 or -1).
  void SetScarEdgeFromBoundingEdge(KyrSubdBoundingEdge* edge);
  /// Whether the intersection skin yields at least one boundary edge curve.
  bool HasBoundaryEdgeCurves() const;

  /// The intersection skin's action.
  KyrSubdPosition GetAction() const;
  /// Stores `value` in the intersection skin's selection mark.
  void SetIntersectionSkinSelection(KyrSubdBoolean value);
  /// Clears the visited mark of every connector of the skin.
  void ResetConnectorMarks();
  /// Appends without duplicates (the array is made on first use); null: null report.
  void AddConnector(KyrDisco3DConnector* connector);
  void AddRelatedSkin(KyrDisco3DSkin* skin);
  /// Makes the skin a full skin (no link yet, else internal error) of `volume`; `touched` 1 sets
  /// the full-touched flag, -1 the full-untouched one, anything else is the internal error.
  void MakeFullSkin(KyrDisco3DVol* volume, int touched);
  /// Every skin reached from this one through flat-skin and twin links loses those links and its
  /// scar edge and orientation.
  void DissolveGroup();

  /// One line fragment describing the skin and its links.
  void Dump(KyrOrxOutput& out) const;
  /// "IS_" and the intersection skin's number.
  void ShortDump(KyrOrxOutput& out) const;
  /// The short position names of dumps: "out", "in", "boundary", "err", else "?".
  static const char* ShortPositionName(int position);
  /// The position names of messages ("KyrSubdPositionOut" ...), "???" outside the table.
  static const char* PositionName(int position);

  // Used by the link maker (the skin side of a new link, and its removal).
  void AttachLink(KyrDisco3DLinkVolSkin* link);
  void DetachLink(KyrDisco3DLinkVolSkin* link);

  // ---- Fields (read and written by the disconnection's steps) -------------------------------
  KyrSubdIntersectionSkin* _IS = nullptr;
  int32_t _Operand = 0;
  KyrSkinCell* _SkinCell = nullptr;
  KyrDisco3DVol* _InsideVol = nullptr;
  KyrDisco3DVol* _FullVol = nullptr;
  KyrListPtrDisco3DLinkVolSkin* _Links = nullptr;
  int32_t _LinksOrientation = 2;
  signed char _Shared = -1;
  int32_t _MatterBothSides = -1;
  int32_t _Position = KyrSubdPositionUnset;
  KyrDisco3DSkin* _FlatSkinSameOp = nullptr;
  KyrDisco3DSkin* _BdrySkin = nullptr;
  KyrVqEdge* _ScarEdge = nullptr;
  int32_t _ScarOrientation = 0;
  int32_t _TouchedVol = -1;
  int32_t _UntouchedVol = -1;
  int32_t _VolOuter = -1;
  int32_t _FullTouched = -1;
  int32_t _FullUntouched = -1;
  int32_t _Shell = -1;
  /// 1 once the connector builder met the skin twice at one connector (it touches itself).
  int32_t _SelfContact = -1;
  KyrSubdArrayDisco3DConnectorP* _Connectors = nullptr;
  KyrSubdArrayDisco3DSkinP* _RelatedSkins = nullptr;

 private:
  // Clears the scar edge and finds `edge` among the intersection skin's bounding edges.
  void LookUpScarEdge(KyrVqEdge* edge);
  // The boundary suffix of the short position name in dumps.
  const char* BoundarySuffix() const;
};
