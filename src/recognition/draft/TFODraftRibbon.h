#pragma once

#include "KyrListTypes.h"

/// One ribbon of a face-editing draft: the draft angle (degrees) and the faces drafted at that
/// angle (faces of the operator's input body).
class TFODraftRibbon {
 public:
  /// Angle 0, no face.
  TFODraftRibbon() = default;
  TFODraftRibbon(double angle, const KyrListPtrKyrFace& faces);
  /// A copy of `other`; angle 0 and no face for null.
  explicit TFODraftRibbon(const TFODraftRibbon* other);
  TFODraftRibbon(const TFODraftRibbon&) = default;
  TFODraftRibbon& operator=(const TFODraftRibbon&) = default;
  ~TFODraftRibbon();

  /// The draft angle, degrees.
  double GetDraftAngle() const { return angle_; }
  /// Empties `faces`, then appends the faces to draft.
  void GetFacesToDraft(KyrListPtrKyrFace& faces) const;

 private:
  double angle_ = 0.0;
  KyrListPtrKyrFace faces_;
};
