#pragma once

#include "KyrTopPpgExt.h"

/// The draft propagator: faces that lean by one reference draft angle around one pulling
/// direction, grown from a conical seed (angle |pi/2 - cone angle|, direction the axis) or a
/// drafted seed (its draft angle and pulling direction): coaxial cones, planes leaning by the
/// reference angle (draft type 2 and up), drafted faces of the same angle (draft type 3 and up).
/// Finish empties a set whose cones disagree, whose planes lean by more than pi/6, or that met
/// a bad edge; such a propagator makes no skin. Its skins are not straight.
class KyrTopPpgDrf : public KyrTopPpgExt {
 public:
  /// A draft propagator on a conical or drafted `seed` (RaiseInvalidInput otherwise).
  KyrTopPpgDrf(KyrTopRecContainer* container, KyrTopRecFac* seed);
  ~KyrTopPpgDrf() override = default;
  KYR_DECLARE_POOL();

  KyrTopPpgDrf* GetAsPpgDrf() override { return this; }
  void Init() override;
  void Finish() override;
  bool Accept(KyrTopRecFac* face, KyrTopRecFac* candidate) override;
  void SetSkinStraight(KyrTopRecSki* skin) override;
  void SetSkinProfileKind(KyrTopRecSki* skin) override;
  void SetSkinDraftAngle(KyrTopRecSki* skin) override;
  double GetReferenceAngle() const { return reference_; }
  void Dump() override { DumpFaces("KyrTopPpgDrf"); }

 private:
  double reference_ = 0.0;
  bool planesAllowed_ = false;
  bool draftsAllowed_ = false;
  bool angleMismatch_ = false;
  bool conesOnly_ = false;
  bool badEdge_ = false;
  bool seedConical_ = false;
  bool seedDrafted_ = false;
};
