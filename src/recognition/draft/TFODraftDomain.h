#pragma once

#include "KyrListTypes.h"
#include "KyrMathDirection.h"

class TFODraftRibbon;

/// One pulling direction of a face-editing draft: the direction, the neutral faces (faces of
/// the operator's input body) and the ribbons drafted along it (owned copies; entries may be
/// null). Copies never share ribbons.
class TFODraftDomain {
 public:
  /// Direction (1, 0, 0), no face, no ribbon.
  TFODraftDomain() = default;
  /// The direction and neutral faces, and a copy of each of the `count` ribbons of `ribbons`
  /// (an empty ribbon for a null entry); no ribbon when `count` is 0 or `ribbons` null.
  TFODraftDomain(const KyrMathDirection& direction, int count, TFODraftRibbon* const* ribbons,
                 const KyrListPtrKyrFace& neutralFaces);
  /// A copy of `other` (a null ribbon stays null); a default domain for null.
  explicit TFODraftDomain(const TFODraftDomain* other);
  TFODraftDomain(const TFODraftDomain& other);
  TFODraftDomain& operator=(const TFODraftDomain& other);
  ~TFODraftDomain();

  int GetNbRibbons() const { return count_; }
  /// The ribbon at `position` (from 0), null outside 0 to GetNbRibbons() - 1.
  TFODraftRibbon* GetRib(int position) const;
  void GetPullingDirection(KyrMathDirection& direction) const { direction = direction_; }
  /// Empties `faces`, then appends the neutral faces.
  void GetNeutralFaces(KyrListPtrKyrFace& faces) const;

 private:
  void CopyFrom(const TFODraftDomain& other);
  void Free();

  KyrMathDirection direction_{1, 0, 0};
  KyrListPtrKyrFace neutralFaces_;
  TFODraftRibbon** ribbons_ = nullptr;
  int count_ = 0;
};
