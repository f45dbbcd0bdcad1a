#pragma once

#include "KyrMathLine.h"
#include "KyrOrxPool.h"

class KyrExtrusionManifoldAttribute;
class KyrSoftwareConfiguration;

/// The derived measures of an extrusion feature, computed lazily for the attribute that owns the
/// object: the length of the feature along its axis and the point it is measured from, computed
/// once on the first query and kept even when the attribute's lists change afterwards.
///
/// The configuration is reference counted; the attribute is not (it owns this object).
/// Missing lists, faces or factory are reported to the null report and the computation goes on
/// with what it has.
class KyrExtrusionUtilities {
 public:
  KYR_DECLARE_POOL();

  /// Keeps both; one reference is added to `configuration`. Nothing computed yet, length 0,
  /// start point at the origin, default axis.
  KyrExtrusionUtilities(KyrSoftwareConfiguration* configuration,
                        KyrExtrusionManifoldAttribute* attribute);
  /// Releases the configuration.
  virtual ~KyrExtrusionUtilities();
  KyrExtrusionUtilities(const KyrExtrusionUtilities&) = delete;
  KyrExtrusionUtilities& operator=(const KyrExtrusionUtilities&) = delete;

  /// The axis: a line along the attribute's direction turned from the support towards the exit
  /// (through the origin).
  virtual void ComputeAxis();
  /// Computes the length and the start point once: the axis, then the measure of the faces of
  /// the extruded, transition, support dress-up and end dress-up manifolds along it.
  void ComputeLength();
  /// The length along the axis (computed on the first call).
  double GetLength();

  /// The start point of the length (meaningful once the length is computed).
  const KyrMathPoint& GetStartPoint() const { return startPoint_; }
  /// Whether the length has been computed.
  bool IsComputed() const { return computed_ != 0; }

 protected:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrExtrusionManifoldAttribute* attribute_ = nullptr;
  unsigned char computed_ = 0;
  double length_ = 0.0;
  KyrMathPoint startPoint_;
  KyrMathLine axis_;
};
