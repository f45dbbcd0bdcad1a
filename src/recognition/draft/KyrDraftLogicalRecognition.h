#pragma once

#include <optional>

#include "KyrListTypes.h"

class KyrBody;
class KyrDRepSeedsContainer;
class KyrSoftwareConfiguration;

/// One run of the logical recognition of drafts: faces whose surface is a draft surface of the
/// geometry (which keeps its pulling direction, draft angle and neutral curve), or an offset of
/// one, become draft pieces of detection type 1 in the seeds container.
///
/// The geometry stand-in of this platform has no draft surface kind: no surface answers the
/// draft-surface test, so a run over its faces finds no piece. The checks of the run (the stop
/// switch, the body, its live body and factory) are made all the same.
class KyrDraftLogicalRecognition {
 public:
  /// A run over a copy of `faces` of `body`, adding its pieces to `container`; the bounds are
  /// copied when given. Takes a reference on `configuration`.
  KyrDraftLogicalRecognition(KyrSoftwareConfiguration* configuration, KyrBody* body,
                             const KyrListPtrKyrFace& faces, double angleTolerance,
                             const double* maxDraftAngle, const double* maxNeutralAngle,
                             KyrDRepSeedsContainer& container);
  KyrDraftLogicalRecognition(const KyrDraftLogicalRecognition&) = delete;
  KyrDraftLogicalRecognition& operator=(const KyrDraftLogicalRecognition&) = delete;
  virtual ~KyrDraftLogicalRecognition();

  /// 0 (also at once when the debug switch "Stop_Logical_Recognition" is set), or 0x80004005
  /// without body, live body or factory.
  long Run();

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrDRepSeedsContainer& container_;
  double angleTolerance_ = 0.0;
  std::optional<double> maxDraftAngle_;
  std::optional<double> maxNeutralAngle_;
  KyrListPtrKyrFace faces_;
};
