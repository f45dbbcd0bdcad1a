#pragma once

#include "KyrCheckDiagnosis.h"

class KyrCell;
class KyrDomain;

/// Where the two domains of an intersection diagnosis meet (text by
/// GetCheckDiagnosisLocationAsString).
enum KyrCheckDiagnosisLocation : int {
  IntersectTopologyFailed = 0,
  PointSolutionIntersection = 1,
  InteriorInteriorIntersection = 2,
  InteriorExtremityIntersection = 3,
  ExtremityInteriorIntersection = 4,
  ExtremityExtremityIntersection = 5,
  MixedSolution = 6,
  ConfusionIntersection = 7,
  FirstIncludedConfusionIntersection = 8,
  SecondIncludedConfusionIntersection = 9,
  BothIncludedConfusionIntersection = 10
};

/// A check diagnosis that reports two domains crossing each other (type 2).
class KyrIntersectionCheckDiagnosis : public KyrCheckDiagnosis {
 public:
  KyrIntersectionCheckDiagnosis();
  ~KyrIntersectionCheckDiagnosis() override;

  virtual KyrCheckDiagnosisLocation GetCheckDiagnosisLocation() const = 0;
  /// The location's text; a value outside 0 to 10 raises the engine's internal error.
  virtual const char* GetCheckDiagnosisLocationAsString() const = 0;
  /// Both outputs are written (null for a missing domain).
  virtual void GetIntersectedDomains(KyrDomain*& first, KyrDomain*& second) const = 0;
  /// The two intersected cells (see each kind).
  virtual void GetIntersectedCells(KyrCell*& first, KyrCell*& second) const = 0;
};
