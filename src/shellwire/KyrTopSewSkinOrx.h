#pragma once

#include <cstddef>
#include <iosfwd>

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrSubdSewingGaps.h"

class KyrBody;
class KyrCell;
class KyrEdge;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrMathPoint;
class KyrOrxJournalList;
class KyrPointOnEdgeCurve;
class KyrRawColldouble;
class KyrSoftwareConfiguration;
class KyrSubdArrayEdgeP;
class KyrSubdEdge;
class KyrTopData;
class KyrVq_AuthorizedAnomaliesForOrxOperator;
class KyrVqBody;

/// The extension of the sewing of a skin: its options, its run and its results.
///
/// Fields: the boolean options as tri-states (1 TRUE, -1 FALSE), the trimming kind (-1 lumps,
/// 1 surface shells), the trimming body, the skin (during a run its activated copy, when the
/// activation made one) and the skin given at creation, the gap records the sewing fills, the
/// result body with its own journal, the run count and the result status (0 before a run, 1
/// after it, 2 once the result was taken), the tolerance (negative: none), the edge mappings
/// (skin edges and their targets, in order) and the live mode.
///
/// Errors: refused values and impossible states raise the engine internal error 0x2000d with
/// this library's source line; failures of the sewing are the engine's.
class KyrTopSewSkinOrx : public KyrExtTopOperator {
 public:
  /// The extension on `factory` with `data`, no bodies; makes `factory` the engine-wide one.
  KyrTopSewSkinOrx(KyrGeoFactory* factory, const KyrTopData* data);
  /// The same with the trimming body and the skin (both required: internal error).
  KyrTopSewSkinOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrVqBody* trimming,
                   KyrVqBody* skin);
  /// Removes the activated copy of the skin, the result when it was not taken, the own journal
  /// and the gap records. A missing factory: internal error.
  ~KyrTopSewSkinOrx() override;

  static void* operator new(std::size_t size);
  static void operator delete(void* pointer);

  // Options (0 FALSE, 1 TRUE; another value raises the internal error, the option unchanged).
  bool GetCheckJournal() const;
  void SetCheckJournal(int on);
  bool GetSelectionSide() const;
  void SetSelectionSide(int side);
  /// Whether the last run closed the result (internal error before any run).
  bool ResultIsClosed() const;
  void SetSimplificationMode(int on);
  void LogDeletionOnImmersedEdges(int on);
  void SetTolerance(double tolerance);
  void SetEdgeMapping(KyrEdge* edge, KyrCell* target);
  void SetLiveMode(int on) { liveMode_ = on ? 1 : 0; }
  void GetEdgesAndGaps(KyrListPtrKyrEdge& edges, KyrRawColldouble& gaps) const;
  void Dump(std::ostream& out) const;

  /// The tri-state values themselves, for the exported setters and the run.
  int GetSimplification() const { return simplification_; }
  int GetLogDeletionOnImmersedEdges() const { return logDeletion_; }
  int GetDisableGeometricProjection() const { return disableGeometricProjection_; }
  void SetDisableGeometricProjection(int value);
  int GetJournalingMode() const { return journalingMode_; }
  void SetJournalingMode(int value);
  double GetTolerance() const { return tolerance_; }
  int GetTrimmingKind() const { return trimmingKind_; }
  void SetTrimmingKind(int kind) { trimmingKind_ = kind; }
  int GetRunCount() const { return runCount_; }
  int GetResultStatus() const { return resultStatus_; }
  bool GetLiveMode() const { return liveMode_ != 0; }
  const KyrListPtrKyrEdge& GetMappedEdges() const { return mappedEdges_; }
  const KyrListPtrKyrCell& GetMappingTargets() const { return mappingTargets_; }
  /// The gap records (the sewing fills them through the session parameters).
  KyrSubdSewingGaps& GetGapRecords() { return gaps_; }
  KyrVqBody* GetTrimmingBody() const { return trimming_; }
  KyrVqBody* GetSurfacicBody() const { return surfacic_; }
  KyrOrxJournalList* GetOwnJournal() const { return ownJournal_; }
  /// The result body of the last run, without taking it (null before a run); for the record.
  KyrVqBody* GetResultBodyForRecord() const { return result_; }

  /// Lets the checks after the run accept gaps up to the tolerance: the G0 tolerance of
  /// `anomalies` is activated and set to it. Null: nothing.
  void GetParametersForDynFilteringOfAnomalies(KyrVq_AuthorizedAnomaliesForOrxOperator* anomalies);

  /// The result's public body, or null; the first call after a run copies the own journal into
  /// the journal of the topological data and marks the result taken.
  KyrBody* GetResult();
  /// GetResult; then, when `journal` is given and is not the topological data's journal, the own
  /// journal is copied into it. Null without result.
  KyrBody* GetResult(KyrOrxJournalList* journal);

  // KyrTopSewSkinOrx_Run.cpp
  /// One sewing (at most two runs per operator); answers 0.
  int RunOperator() override;

  // KyrTopSewSkinOrx_EdgeMappings.cpp
  /// The engine data of the edge mappings: a new array of the mapped skin engine edges, in the
  /// order of the mappings, or null when there is nothing to map (no mapping, or lists of
  /// different lengths).
  KyrSubdArrayEdgeP* ApplyEdgeMappings();
  /// Which end of a target edge (positions `qa`, `qb`) the skin edge's start (`ps`) and end
  /// (`pe`) lie on within `tolerance`: `startOn` and `endOn` are 1 (vertex a), 2 (vertex b) or 0
  /// (none, to be projected).
  /// The mapping of the skin engine edge `skinEdge` onto the model edge `target` within
  /// `tolerance`: the projection data of the skin edge on an intersection edge along the
  /// target's curve, relimited by the target's first face in the trimming body.
  void MapEdgeOntoEdge(KyrSubdEdge* skinEdge, KyrCell* target, double tolerance,
                       KyrSoftwareConfiguration* configuration);
  /// The foot of `point` on `curve` nearest to it, a new point of `factory` on that edge curve
  /// (the internal error when there is none).
  static KyrPointOnEdgeCurve* ProjectOntoTargetCurve(KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration,
                                                     const KyrMathPoint& point,
                                                     KyrEdgeCurve* curve);
  static void MatchMappedEnds(const double ps[3], const double pe[3], const double qa[3],
                              const double qb[3], double tolerance, int& startOn, int& endOn);

 private:
  void InitFields(KyrGeoFactory* factory, const KyrTopData* data);
  /// Deletes every gap record (a null one: internal error) and empties the array.
  void DeleteGapRecords();
  /// The body's public interface (null for null).
  static KyrBody* Itf(KyrVqBody* body);

  int checkJournal_ = -1;
  int trimmingKind_ = 0;
  KyrVqBody* trimming_ = nullptr;
  KyrVqBody* surfacic_ = nullptr;
  KyrVqBody* givenSurfacic_ = nullptr;
  int selectionSide_ = 1;
  int simplification_ = 1;
  int resultIsClosed_ = 0;
  int logDeletion_ = -1;
  int disableGeometricProjection_ = -1;
  int skinActivated_ = 0;
  KyrSubdSewingGaps gaps_;
  KyrVqBody* result_ = nullptr;
  KyrOrxJournalList* ownJournal_ = nullptr;
  int runCount_ = 0;
  int resultStatus_ = 0;
  int journalingMode_ = -1;
  double tolerance_ = -1.0;
  KyrListPtrKyrEdge mappedEdges_;
  KyrListPtrKyrCell mappingTargets_;
  unsigned char liveMode_ = 0;
};
