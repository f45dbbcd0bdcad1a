#pragma once

#include "KyrListTypes.h"
#include "KyrProjectionPairCache.h"
#include "KyrRawColl.h"
#include "KyrTopProjectWiresOnShell.h"

#include <vector>

class KyrError;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayBoundingFaceP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayReal;
class KyrSubdArrayVqEdgeP;
class KyrSubdOccurence;
class KyrVqDomain;
class KyrVqShell;
class KyrVqWire;

/// The implementation of the projection of wires on a shell. The four result lists are
/// parallel: entry i of each tells one piece of the result.
class KyrTopProjectWiresOnShellOrx : public KyrTopProjectWiresOnShell {
 public:
  /// The operator on `factory` with `data` projecting `wireBody` onto `shellBody` along a copy
  /// of `direction` (null: the normals); the engine-wide factory becomes `factory`.
  KyrTopProjectWiresOnShellOrx(KyrGeoFactory* factory, KyrTopData* data, KyrBody* wireBody,
                               KyrBody* shellBody, const KyrMathDirection* direction);
  /// Frees the projection faces and the direction, removes a result not taken (with the wires
  /// and cells only it holds), deletes a journal never handed over to a caller, destroys the
  /// projection cache and empties the lists.
  ~KyrTopProjectWiresOnShellOrx() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  bool GetSuppressFlattenedWires() override;
  bool GetSimplificationMode() override;
  KyrWire* GetWire() override { return _Wire; }
  KyrShell* GetShell() override { return _Shell; }
  double GetMaxDistance() override;
  int GetProjectionMode() override { return _ProjectionMode; }
  void SetMaxDistance(double distance) override;
  void SetSimplificationMode(bool mode) override;
  void SetSuppressFlattenedWires(bool suppress) override;
  void SetProjectionFaces(KyrListPtrKyrFace* faces) override;
  void SetWire(KyrWire* wire) override;
  void SetShell(KyrShell* shell) override;
  bool SetResult(KyrBody* body) override;
  void SetProjectionMode(int mode) override;
  void Reserved() override {}
  void SetRemoveArtefacts(int mode) override;
  void GetProjectionResults(KyrListPtrKyrCell& projected, KyrListPtrKyrCell& sources,
                            KyrListPtrKyrCell& supports, KyrRawColldouble& distances) override;
  /// Whether projection errors are trapped (1) or not (0).
  virtual void SetTrapError(int trap) { _TrapError = trap; }

  /// Marks the result taken; with `journal`, the own journal goes into it the first time and a
  /// copy of it the later times. Answers the result body, null when none.
  KyrBody* GetResult(KyrOrxJournalList* journal);
  /// Without journal: null.
  KyrBody* GetResult() override { return nullptr; }
  using KyrTopOperator::GetResult;

  /// The run (KyrTopProjectWiresOnShellOrx_Run.cpp); answers 0.
  int RunOperator();

  /// The projection faces set, null when none.
  KyrSubdArrayBoundingFaceP* GetProjectionFaces() const { return _ProjectionFaces; }
  /// The trap-error flag.
  int GetTrapError() const { return _TrapError; }
  /// The artefact-removal mode.
  int GetRemoveArtefacts() const { return _RemoveArtefacts; }
  /// The direction copy, null along the normals.
  const KyrMathDirection* GetDirection() const { return _Direction; }
  /// Whether the result was taken by the caller.
  int IsResultTaken() const { return _ResultTaken; }

 private:
  // The run (KyrTopProjectWiresOnShellOrx_Run.cpp): its shared data
  // (KyrTopProjectWiresOnShellOrxRunData.h) and its steps.
  friend class KyrTopProjectWiresOnShellPassTestPeer;
  struct RunData;
  /// Opens the run's journal and result body and sets the session's parameters.
  void PrepareRun();
  /// The wires to project (completed) and the shells to project on.
  void CollectWiresAndShells();
  /// The cells of the wires times the faces of the shells: the room of the projection cache.
  int CountEdgeFacePairs(const RunData& run) const;
  /// The passes over every shell, with their creation of wires and possible second pass.
  void ProjectOnShells();
  /// Projects every wire not lying on `shell` (the second pass of a shell keeps no distance).
  void ProjectPass(KyrVqShell* shell, bool second);
  /// The creation of the wires of a pass, with the warning mode and the run transaction of
  /// the operator's factory set for it.
  void CreationStep(KyrVqShell* shell, bool second);
  /// Builds the wires on `shell` from the projected pieces; a failure becomes the pass's
  /// creation error.
  void CreateWires(KyrVqShell* shell);
  /// Moves the creation journal into the projection journal or the own journal.
  void MergeCreationJournal();
  /// The end of a successful run: journal, freeze, simplification, clean-up.
  void FinishRun();
  /// The lay-down simplification of the result into `setAside` or a new body.
  void SimplifyResult(KyrBody* setAside);
  /// Reports the cells of `wire` and its free extremities deleted in the own journal.
  void ReportWireDeletion(KyrVqWire* wire);
  /// Undoes what a failed run did to the inputs; answers the pending projection error to raise
  /// in place of `caught`, or null.
  KyrError* CleanAfterError(KyrError& caught, KyrBody* initialWireBody, KyrWire* initialWire);
  /// The projection of one wire on `shell`; answers its error, or null.
  KyrError* ProjectWire(KyrVqShell* shell, KyrVqWire* wire, KyrSubdArrayBoundingEdgeP* edges,
                        KyrSubdArrayReal* distances);
  /// Merges the outcome of one wire's projection into the pass.
  void GatherWireProjection(double wireDistance, KyrError* error, KyrError*& returned,
                            const KyrSubdArrayVqEdgeP& lying, KyrVqShell* shell);
  /// Runs the recorded edge-on-face projection tasks of the pass.
  void RunProjectionTasks(int projectionMode);
  /// Whether the pass is retried with the distance the creation of wires reported.
  void EvaluateRetry();
  /// The end of a pass: pending error, projection data of the wires, domains of a retried pass.
  void EndPass(int domainsBefore);
  /// Raises or drops the pending projection error against the distances of the new domains.
  void SettlePendingError(int domainsBefore);
  /// The distance of the unique nearest new wire, infinite when there is none.
  double ChooseNearestWire(const std::vector<double>& distances, int domainsBefore);
  /// The engine pieces of `domain` that carry projection sources.
  void CollectPieces(KyrVqDomain* domain, double resolution, double& distance,
                     KyrSubdArrayOccurenceP& pieces);
  void CollectPiece(KyrSubdOccurence* piece, double resolution, double& distance,
                    KyrSubdArrayOccurenceP& pieces);
  /// Appends one entry to the four result lists per projection source of each piece.
  void FillProjectionResults(KyrSubdArrayOccurenceP& pieces);
  /// Takes out of the four result lists the entries whose projected cell lies in `body` (or below
  /// `container` when no body is given).
  void ForgetProjectionResultsInside(KyrBody* body, KyrTopology* container);
  RunData* run_ = nullptr;

  KyrBody* _WireBody;
  KyrBody* _ShellBody;
  KyrBody* _ResultBody = nullptr;
  KyrBody* _CreatedBody = nullptr;
  KyrMathDirection* _Direction = nullptr;
  KyrOrxJournalList* _OwnJournal = nullptr;
  KyrWire* _Wire = nullptr;
  KyrShell* _Shell = nullptr;
  double _MaxDistance = -1.0;
  int _ActivationStatus = 0;
  int _RemoveArtefacts = 0;
  int _SuppressFlattenedWires = -1;
  int _Simplification = -1;
  int _ProjectionMode = 0;
  int _JournalOwnership = -1;
  int _MaxDistanceSet = -1;
  KyrSubdArrayBoundingFaceP* _ProjectionFaces = nullptr;
  int _ResultTaken = 0;
  int _JournalHandedOver = 0;
  int _TrapError = 0;
  KyrListPtrKyrCell _ProjectedCells;
  KyrListPtrKyrCell _SourceCells;
  KyrListPtrKyrCell _SupportFaces;
  KyrRawColldouble _Distances;
  KyrPairCacheHolder _ProjectionCache = nullptr;
};
