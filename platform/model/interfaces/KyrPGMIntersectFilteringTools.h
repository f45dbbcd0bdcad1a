#pragma once

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrFace;

/// The interface of the filtering tools of a boolean's face/face intersection: which faces of
/// each operand are intersected at all.
class KyrPGMIntersectFilteringTools : public KyrBaseUnknown {
 public:
  /// Only the faces of `faces` of `body` are intersected.
  virtual void SetFacesOnlyToIntersect(KyrBody* body, KyrListPtrKyrFace& faces) = 0;
  /// The faces of `faces` of `body` are never intersected.
  virtual void SetFacesNotToIntersect(KyrBody* body, KyrListPtrKyrFace& faces) = 0;
  /// Whether the face of the first operand `first` is intersected with the face of the second
  /// operand `second`.
  virtual bool IsToIntersect(KyrFace* first, KyrFace* second) = 0;
};
