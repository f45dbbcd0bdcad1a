#pragma once

#include "KyrMathVector.h"
#include "KyrSurface.h"

/// The definition of a draft surface: the pulling direction (not necessarily unit) and the draft
/// angle, in degrees.
struct KyrDraftDefinition {
  KyrMathVector pullingDirection{1.0, 0.0, 0.0};
  double angle = 0.0;
};

/// A draft surface (type 0x6040004): a surface inclined by an angle to a pulling direction over
/// its underlying surface (GetUnderlyingSurface). The class holds the query that users of drafts
/// rely on; this platform makes the drafts of planes and cylinders (KyrAnalyticDraft).
class KyrDraftSurface : public KyrSurface {
 public:
  /// A new definition of the draft, which the caller deletes; null when it is unknown.
  virtual KyrDraftDefinition* NewDraftDefinition() const = 0;
  /// The type code 0x6040004.
  unsigned int GetVolatileType() const override { return 0x6040004; }

 protected:
  explicit KyrDraftSurface(KyrOrxContainer* container) : KyrSurface(container) {}
};
