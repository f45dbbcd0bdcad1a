#pragma once

class KyrDisco3DSkin;
class KyrOrxOutput;
class KyrSubdBoundingEdge;

/// One oriented reference to a 3D skin: 1 when the skin's matter side faces the owner (a cell
/// composition or a connector), -1 for the opposite side, 2 for both or undetermined.
class KyrDisco3DAssocSkinBoolori {
 public:
  KyrDisco3DAssocSkinBoolori(KyrDisco3DSkin* skin, int orientation)
      : _Skin(skin), _Orientation(orientation) {}
  virtual ~KyrDisco3DAssocSkinBoolori() = default;

  /// A new reference to the same skin with the same orientation.
  virtual KyrDisco3DAssocSkinBoolori* Clone() const;
  /// A new reference to the skin's twin on the other operand (null without twin; null skin:
  /// null report), oriented by the product of this orientation and the skin's orientation
  /// against its twin (2 when either is 2).
  KyrDisco3DAssocSkinBoolori* TwinAssoc() const;
  /// "(+) ", "(-) " or "(?) ", then "IS_" and the intersection skin's number ("IS_NULL").
  void Dump(KyrOrxOutput& out) const;

  /// The reversed orientation: 1 and -1 swap, 2 stays, anything else gives 0.
  static int Reverse(int orientation);
  /// The comparison of two references: by the serial number of their intersection skins, then
  /// 1 before -1 (a missing skin or intersection skin is the internal error).
  static int Compare(KyrDisco3DAssocSkinBoolori* a, KyrDisco3DAssocSkinBoolori* b);
  /// The serial number of the intersection skin of `skin` (internal error when missing).
  static int SerialOf(const KyrDisco3DSkin* skin);

  KyrDisco3DSkin* _Skin = nullptr;
  int _Orientation = 0;
};

/// A reference that also remembers the bounding edge through which the skin was met (made by
/// the skin-edge collection, read by the connector builder).
class KyrDisco3DAssocSkinBooloriEdge : public KyrDisco3DAssocSkinBoolori {
 public:
  KyrDisco3DAssocSkinBooloriEdge(KyrDisco3DSkin* skin, int orientation, KyrSubdBoundingEdge* edge)
      : KyrDisco3DAssocSkinBoolori(skin, orientation), _Edge(edge) {}
  KyrDisco3DAssocSkinBoolori* Clone() const override;

  KyrSubdBoundingEdge* _Edge = nullptr;
};
