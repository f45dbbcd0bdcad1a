#pragma once

#include <optional>

#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrDraftData;
class KyrGeoFactory;
class KyrLiveBody;
class KyrSoftwareConfiguration;

/// The builder of the draft data of one creation of draft ribbon manifolds: it groups the
/// complete draft pieces that share an angle, a pulling direction and neutral cells, splits each
/// group into smooth skins and keeps one KyrDraftData per skin that covers whole cell
/// manifolds. Its static grouping functions are used by other draft stages too.
///
/// Angles and tolerances are radians; both grouping tolerances start at the angular tolerance of
/// the factory's tolerance object. Failures are 0x80004005.
class KyrGMLiveDraftRibbonBuilder {
 public:
  KYR_DECLARE_POOL();

  /// A builder on copies of `seeds` and of their cell manifolds `manifolds`.
  KyrGMLiveDraftRibbonBuilder(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                              KyrBody* body, const KyrListPtrKyrCellManifold& manifolds,
                              const KyrListPtrKyrDRepSeed& seeds, KyrLiveBody* liveBody);
  KyrGMLiveDraftRibbonBuilder(const KyrGMLiveDraftRibbonBuilder&) = delete;
  KyrGMLiveDraftRibbonBuilder& operator=(const KyrGMLiveDraftRibbonBuilder&) = delete;
  virtual ~KyrGMLiveDraftRibbonBuilder();

  void SetAngleGroupingTolerance(double tolerance) { angleTolerance_ = tolerance; }
  void SetDirectionGroupingTolerance(double tolerance) { directionTolerance_ = tolerance; }
  void SetMinimumAngle(double angle) { minimumAngle_ = angle; }
  void SetMaximumAngle(double angle) { maximumAngle_ = angle; }
  double GetAngleGroupingTolerance() const { return angleTolerance_; }
  double GetDirectionGroupingTolerance() const { return directionTolerance_; }

  /// Builds the results afresh. 0 or the failure.
  long Run();
  int GetNbDraftData() const { return results_.Size(); }
  /// The data of result `position` (1 to GetNbDraftData; another is a null report), every
  /// output emptied first.
  void GetDraftData(int position, KyrListPtrKyrCellManifold& drafted,
                    KyrListPtrKyrCellManifold& unaffected, KyrListPtrKyrCellManifold& sources,
                    double& angle, KyrMathDirection& direction, KyrListPtrKyrCell& neutralCells,
                    bool& logical, KyrListValShort& isoDirs) const;

  /// Partitions `pieces` by angle, direction and neutral cells: every non-empty intersection
  /// (in that nesting order) is a group with its angle, direction and neutral cells.
  static long GroupDraftPiecesByDraftData(const KyrListPtrKyrGMLiveDraftPiece& pieces,
                                          KyrSoftwareConfiguration* configuration, KyrBody* body,
                                          double angleTolerance, double directionTolerance,
                                          KyrListPtrListPOfKyrGMLiveDraftPiece& groups,
                                          KyrRawColldouble& angles,
                                          KyrListValKyrMathDirection& directions,
                                          KyrListPtrListPOfKyrCell& neutralCells);
  /// Groups of pieces with angles within `tolerance` of the group's first (smallest) angle;
  /// each group's angle is the mean of its first and last. Pieces without angle are left out.
  static long GroupDraftPiecesByAngle(const KyrListPtrKyrGMLiveDraftPiece& pieces, double tolerance,
                                      KyrListPtrListPOfKyrGMLiveDraftPiece& groups,
                                      KyrRawColldouble& angles);
  /// Groups of pieces whose directions lie within `tolerance` of the group's first (at most 99
  /// groups); each group's direction is the normalised sum of its members'.
  static long GroupDraftPiecesByDirection(const KyrListPtrKyrGMLiveDraftPiece& pieces,
                                          double tolerance,
                                          KyrListPtrListPOfKyrGMLiveDraftPiece& groups,
                                          KyrListValKyrMathDirection& directions);
  /// Groups of pieces with the same set of neutral cells (or none).
  static long GroupDraftPiecesByNeutralCells(const KyrListPtrKyrGMLiveDraftPiece& pieces,
                                             KyrListPtrListPOfKyrGMLiveDraftPiece& groups,
                                             KyrListPtrListPOfKyrCell& cells);

 private:
  void DeleteResults();
  /// The complete pieces not smoothly adjacent to an incomplete piece.
  void CollectIsolatedCompletePieces(KyrListPtrKyrGMLiveDraftPiece& pieces) const;

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrLiveBody* liveBody_ = nullptr;
  double angleTolerance_ = 0.0;
  double directionTolerance_ = 0.0;
  KyrListPtrKyrDRepSeed seeds_;
  KyrListPtrKyrCellManifold manifolds_;
  KyrListPtrOf<KyrDraftData> results_;
  std::optional<double> minimumAngle_;
  std::optional<double> maximumAngle_;
};
