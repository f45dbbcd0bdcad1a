#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrGeoFactory;
class KyrLiveBody;
class KyrLogoData;
class KyrMathLine;
class KyrOrxHashTableWithAssoc;
class KyrSoftwareConfiguration;

/// The geometric tests of a logo candidate (faces standing on, or sunk into, support faces): its
/// border edges, its axis (mean point and mean support normal along the border), its size and
/// height, and whether its border is sharp with one convexity. The object holds a reference on
/// its software configuration.
class KyrGMLiveLogoUtilities {
 public:
  KYR_DECLARE_POOL();

  explicit KyrGMLiveLogoUtilities(KyrSoftwareConfiguration* configuration);
  KyrGMLiveLogoUtilities(const KyrGMLiveLogoUtilities& other);
  KyrGMLiveLogoUtilities& operator=(const KyrGMLiveLogoUtilities&) = delete;
  virtual ~KyrGMLiveLogoUtilities();

  /// True when the border of `faces` is one connected set of edges (`edges`, emptied first).
  static bool GetCandidateBorderEdges(KyrBody* body, const KyrListPtrKyrFace& faces,
                                      KyrListPtrKyrEdge& edges);
  /// The same, with a table from each border edge to a new list of its two faces (the
  /// caller's); false when a border edge does not bound exactly two faces.
  static bool GetCandidateBorderEdgesAssocFaces(KyrBody* body, const KyrListPtrKyrFace& faces,
                                                KyrListPtrKyrEdge& edges,
                                                KyrOrxHashTableWithAssoc*& table);
  /// The border edges, their faces and the axis of the logo.
  static bool GetCandidateData(KyrBody* body, const KyrListPtrKyrFace& faces,
                               const KyrListPtrKyrFace& supports, KyrListPtrKyrEdge& edges,
                               KyrOrxHashTableWithAssoc*& table, KyrMathLine& axis);
  /// The size (across the axis: the diagonal of the box of its border projected on the plane
  /// across the axis) and height (along it) of the logo; false when either cannot be measured.
  bool GetCandidateSizeAndHeight(KyrBody* body, const KyrListPtrKyrFace& faces,
                                 const KyrListPtrKyrFace& supports, double& size, double& height);
  /// True when every border edge is sharp with one and the same convexity.
  bool HasConsistentConvexity(KyrBody* body, const KyrListPtrKyrFace& faces);

  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

/// The candidate filter of the logo group creator: drops candidates of mixed convexity or beyond
/// the size and height limits, and nested candidates; keeps the faces and supports of the others.
class KyrGMLiveLogoCandidateFilter {
 public:
  KyrGMLiveLogoCandidateFilter(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                               KyrBody* body, const KyrListPtrKyrDRepSeed& seeds,
                               double maximumHeight, double maximumSize, KyrLiveBody* liveBody);
  /// Deletes the logo data.
  ~KyrGMLiveLogoCandidateFilter();
  KyrGMLiveLogoCandidateFilter(const KyrGMLiveLogoCandidateFilter&) = delete;
  KyrGMLiveLogoCandidateFilter& operator=(const KyrGMLiveLogoCandidateFilter&) = delete;

  /// 0, or 0x80004005 for a kept seed without candidate.
  long Run();
  /// The cell manifolds of the faces and of the supports of the kept candidate `rank` (from 1).
  void GetCandidateCellManifolds(int rank, KyrListPtrKyrCellManifold& logo,
                                 KyrListPtrKyrCellManifold& support);
  int GetNumberOfLogoData() const { return static_cast<int>(logoData_.Size()); }

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrLiveBody* liveBody_ = nullptr;
  KyrListPtrKyrDRepSeed candidates_;
  double maximumHeight_ = 0.0;
  double maximumSize_ = 0.0;
  KyrListPtrOf<KyrLogoData> logoData_;
};
