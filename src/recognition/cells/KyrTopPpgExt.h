#pragma once

#include "KyrMathVector.h"
#include "KyrTopPpgFac.h"

class KyrTopPpgCyl;
class KyrTopPpgDrf;
class KyrTopPpgDrp;
class KyrTopPpgPln;
class KyrTopPpgTab;

/// Base of the propagators whose faces sweep along one direction (cylinders, tabulated
/// cylinders, planes) or lean around one pulling direction (drafts): the direction, the skin
/// made of the accepted faces, and the extrusion test shared by the cylinder, tabulated and
/// plane propagators (a plane whose normal is perpendicular to the direction, a cylinder or
/// tabulated cylinder whose direction is parallel to it, within the angular tolerance).
///
/// Errors: "TopOpIntInvalidInput" (51) for a skin made twice or before the growth ends, no skin
/// to return, an Accept before the direction is known.
class KyrTopPpgExt : public KyrTopPpgFac {
 public:
  KyrTopPpgExt(KyrTopRecContainer* container, KyrTopRecFac* seed);
  /// From a skin: the skin's direction is copied unless it is a ring skin.
  KyrTopPpgExt(KyrTopRecContainer* container, KyrTopRecSki* skin);
  ~KyrTopPpgExt() override;

  virtual KyrTopPpgPln* GetAsPpgPln() { return nullptr; }
  virtual KyrTopPpgCyl* GetAsPpgCyl() { return nullptr; }
  virtual KyrTopPpgTab* GetAsPpgTab() { return nullptr; }
  virtual KyrTopPpgDrf* GetAsPpgDrf() { return nullptr; }
  virtual KyrTopPpgDrp* GetAsPpgDrp() { return nullptr; }
  /// Sets the skin straight.
  virtual void SetSkinStraight(KyrTopRecSki* skin);
  /// Sets the skin's profile kind to 0.
  virtual void SetSkinProfileKind(KyrTopRecSki* skin);
  /// Nothing here (a null skin is a null report).
  virtual void SetSkinDraftAngle(KyrTopRecSki* skin);

  /// The extrusion test.
  bool Accept(KyrTopRecFac* face, KyrTopRecFac* candidate) override;
  /// Makes the skin of the accepted faces (`type` 0 from the operator, 2 from the
  /// local-extrusion pass); false when no skin is made.
  bool CreateSkin(unsigned type);
  KyrTopRecSki* GetSkin() const;
  bool HasSkin() const { return skin_ != nullptr; }
  /// The direction, null before Init.
  void GetDirection(KyrMathVector*& direction) const { direction = direction_; }
  bool TouchesFreeBorder() const;
  /// Prints the faces when the dump level is not 0.
  virtual void Dump() { DumpFaces("KyrTopPpgExt"); }

 protected:
  KyrMathVector* direction_ = nullptr;
  KyrTopRecSki* skin_ = nullptr;
};
