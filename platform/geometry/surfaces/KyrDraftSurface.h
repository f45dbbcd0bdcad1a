#pragma once

#include "KyrMathVector.h"
#include "KyrSurface.h"

class KyrCurve;
class KyrGeoFactory;

/// The definition of a draft surface: the pulling direction (not necessarily unit), the draft
/// angle in degrees, the neutral curve when the draft keeps one (the draft's own, which the
/// definition does not hold: it lives as long as the draft), and whether the definition excludes
/// itself from the logical recognition of drafts (a kernel's draft that is no moulding draft).
struct KyrDraftDefinition {
  KyrMathVector pullingDirection{1.0, 0.0, 0.0};
  double angle = 0.0;
  KyrCurve* neutralCurve = nullptr;
  bool excluded = false;
};

/// A draft surface (type 0x6040004): a surface inclined by an angle to a pulling direction. Its
/// underlying surface (GetUnderlyingSurface) is the surface its points lie on (the plane or cone
/// of the platform's drafts). The class holds the query that users of drafts rely on; this
/// platform makes the drafts of planes and cylinders (KyrAnalyticDraft).
class KyrDraftSurface : public KyrSurface {
 public:
  /// A new definition of the draft, which the caller deletes; null when it is unknown.
  virtual KyrDraftDefinition* NewDraftDefinition() const = 0;
  /// A new neutral curve of the draft made in `factory` (which holds it); null when the draft
  /// cannot compute one, as by default.
  virtual KyrCurve* NewNeutralCurve(KyrGeoFactory& /*factory*/) const { return nullptr; }
  /// The type code 0x6040004.
  unsigned int GetVolatileType() const override { return 0x6040004; }

 protected:
  explicit KyrDraftSurface(KyrOrxContainer* container) : KyrSurface(container) {}
};
