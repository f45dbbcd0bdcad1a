#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrMathVector;
class KyrSoftwareConfiguration;
class KyrVertex;

/// The orientation of an extrusion from its support to its exit. The support vertex is a vertex
/// shared by the reference faces R and the first face of L2, then of L1, that has one; the exit
/// vertex the same over L6, L4, L5, then L3.
class KyrGMLiveExtrusionUtilities {
 public:
  KYR_DECLARE_POOL();

  explicit KyrGMLiveExtrusionUtilities(KyrSoftwareConfiguration* configuration = nullptr)
      : configuration_(configuration) {}
  virtual ~KyrGMLiveExtrusionUtilities() { configuration_ = nullptr; }

  /// `direction`, or its opposite, so that it points from the support vertex to the exit vertex
  /// (reversed when they coincide); a missing vertex is reported to the null report.
  static KyrMathVector GetExtrusionDirectionFromSupportToExit(
      const KyrMathVector& direction, const KyrListPtrKyrFace& reference,
      const KyrListPtrKyrFace& l1, const KyrListPtrKyrFace& l2, const KyrListPtrKyrFace& l3,
      const KyrListPtrKyrFace& l4, const KyrListPtrKyrFace& l5, const KyrListPtrKyrFace& l6);
  /// Writes both vertices (null when not found); whether both were found.
  static bool GetSupportAndExitVertices(const KyrListPtrKyrFace& reference,
                                        const KyrListPtrKyrFace& l1, const KyrListPtrKyrFace& l2,
                                        const KyrListPtrKyrFace& l3, const KyrListPtrKyrFace& l4,
                                        const KyrListPtrKyrFace& l5, const KyrListPtrKyrFace& l6,
                                        KyrVertex*& support, KyrVertex*& exit);

  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
