#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrListTypes.h"
#include "live/KyrGMLiveLogoCandidatesContainer.h"

class KyrBody;
class KyrCellManifoldGroupOperator;
class KyrGMLiveLogoCandidate;
class KyrLiveBody;
class KyrMathBox;
class KyrMathLine;
class KyrOrxHashTableWithAssoc;

/// The agent base of logo recognition. A logo is a small group of faces set on a support that
/// meets it along one closed border and turns only moderately along it. The base holds the
/// limits (maximum support angle, height and size), the candidates of the run and the groups
/// made from them, and the candidate search: small smooth skins, groups surrounded by one
/// support, then groups set on a larger smooth skin; each candidate's support is tested and its
/// border and axis computed.
///
/// Statuses: 0 success, 1 a refusal that is no error (the support test), 0x80004005 failure.
class KyrLogoManifoldCreatorBase : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();

  static constexpr long kRefused = 1;
  static constexpr long kFailure = 0x80004005L;

  /// Destroys the container (its candidates) and the groups list.
  ~KyrLogoManifoldCreatorBase() override;

  /// The base dump, "     - MaximumAngle: " and the maximum angle, then the recognizer and
  /// declarative contexts when there are.
  void Dump(KyrOrxOutput& out) const override;
  /// "iVersion" 2, the agent record, "MaximumSupportAngle", "MaximumHeight", "MaximumSize".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads versions 1 ("MaximumAngle" in place of the support angle) and 2; another version is
  /// reported and read as 2.
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                KyrSoftwareConfiguration* configuration) override;

  /// Runs the candidate search and hands the candidates out as seeds (emptied first).
  virtual long SortFaces(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds);
  /// The whole candidate search on `faces`; fills the candidates container.
  virtual long RecognizeLogoCandidates(KyrListPtrKyrFace& faces);

  /// Creates the logo groups of `seeds` on `liveBody` with `groupOperator`.
  long CreateLogoCMGroups(KyrCellManifoldGroupOperator* groupOperator, KyrLiveBody* liveBody,
                          KyrListPtrKyrDRepSeed& seeds);

  /// The faces of the smooth skins of `faces` whose extent along each axis is at most
  /// `maximumSize`.
  long GetLogoCandidateFaces(const KyrListPtrKyrFace& faces, double maximumSize,
                             KyrListPtrKyrFace& candidates);
  long RecognizeLogoCandidatesFromCandidateFaces(const KyrListPtrKyrFace& candidates,
                                                 KyrListPtrKyrFace& treated);
  long RecognizeLogoCandidatesFromSmoothSkins(const KyrListPtrKyrFace& faces,
                                              KyrListPtrKyrFace& treated);
  /// Builds, tests and stores one candidate; 0, 1 (support refused) or the failure status.
  long AddLogoCandidate(KyrBody* body, const KyrListPtrKyrFace& logo,
                        const KyrListPtrKyrFace& supports, const KyrMathBox* box);
  /// 0 when the support is acceptable, 1 when not, the failure status on failure.
  long IsValidLogoSupport(KyrBody* body, const KyrListPtrKyrFace& logo,
                          const KyrListPtrKyrFace& supports);
  long GetCandidateBorderEdges(KyrBody* body, KyrGMLiveLogoCandidate* candidate,
                               KyrListPtrKyrEdge& edges);
  long GetCandidateBorderEdgesAssocFaces(KyrBody* body, KyrGMLiveLogoCandidate* candidate,
                                         KyrListPtrKyrEdge& edges,
                                         KyrOrxHashTableWithAssoc*& table);
  long GetCandidateData(KyrBody* body, KyrGMLiveLogoCandidate* candidate, KyrListPtrKyrEdge& edges,
                        KyrOrxHashTableWithAssoc*& table, KyrMathLine& axis);
  /// Drops the candidates whose faces are among any candidate's support faces.
  long ResolveOverlappingLogoCandidates();
  /// Marks `box` empty, then unites the box of every non-null face; false at a face without box.
  static bool GetSkin3DBoundingBox(const KyrListPtrKyrFace& faces, KyrMathBox& box);
  /// Whether the diagonal of `first` is strictly longer than that of `second`.
  static bool IsFirstBoxLarger(const KyrMathBox& first, const KyrMathBox& second);

  double GetMaximumHeight() const { return maximumHeight_; }
  double GetMaximumSize() const { return maximumSize_; }
  double GetMaximumSupportAngle() const { return maximumSupportAngle_; }
  /// The angle kept for streams of version 1 only.
  double GetMaximumAngle() const { return maximumAngle_; }
  void SetMaximumHeight(double value) { maximumHeight_ = value; }
  void SetMaximumSize(double value) { maximumSize_ = value; }
  void SetMaximumSupportAngle(double value) { maximumSupportAngle_ = value; }

  const KyrListPtrKyrCellManifoldGroup& GetCreatedGroups() const { return createdGroups_; }
  KyrGMLiveLogoCandidatesContainer& GetCandidates() { return candidates_; }

 protected:
  explicit KyrLogoManifoldCreatorBase(const char* name);
  KyrListPtrKyrCellManifoldGroup createdGroups_;

 private:
  double maximumAngle_;
  double maximumSupportAngle_;
  double maximumHeight_ = 5.0;
  double maximumSize_ = 100.0;
  KyrGMLiveLogoCandidatesContainer candidates_;
};
