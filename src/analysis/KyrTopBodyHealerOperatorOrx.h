#pragma once

#include <exception>
#include <vector>

#include "KyrExtTopOperator.h"
#include "KyrOrxPool.h"
#include "KyrSubdArrayVqBodyP.h"
#include "KyrSubdTypes.h"
#include "KyrTopBodyHealerOperator.h"
#include "KyrUnicodeString.h"

class KyrCellTagHashTable;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayFaceP;
class KyrVqBody;

/// The body healer's extension: hands the run driver's run to the operator and keeps the text
/// that the output validation of a replay writes its remarks into.
class KyrTopBodyHealerOperatorExt : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();
  KyrTopBodyHealerOperatorExt() : KyrExtTopOperator(nullptr) {}
  ~KyrTopBodyHealerOperatorExt() override;
  int RunOperator() override;
  /// The text of the output validation, made empty on first request.
  KyrUnicodeString& GetText();

 private:
  KyrUnicodeString* text_ = nullptr;
};

/// The body healer's implementation. The body to heal changes between the steps of a run (the
/// result of the gap removal, each boundary result in the interior pass) and is set back after
/// them; every boundary pass appends its bodies to the results, so a second run appends to the
/// first's. The options hold 1 or -1.
class KyrTopBodyHealerOperatorOrx : public KyrTopBodyHealerOperator {
 public:
  static constexpr const char* kOperatorId = "TopBodyHealerOperator";

  /// The healer of `body` on `factory`: runnable (status 1) with a factory and a body of lumps
  /// only, of surfacic shells only or of wires only; a body mixing lumps or shells with anything
  /// else keeps the engine internal error 0x2000d for Run; any other case is not runnable.
  KyrTopBodyHealerOperatorOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                              KyrTopBodyHealerOperatorExt* extension);
  /// Closes the temporary container (its objects removed first), flushes the stored error and
  /// frees the arrays.
  ~KyrTopBodyHealerOperatorOrx() override;

  const char* GetOperatorId() const override { return kOperatorId; }
  bool IsRecordable() const override { return true; }

  /// The healing; answers 0. A healer that is not runnable throws the error its construction
  /// stored, or answers 0 doing nothing.
  int RunOperator();

  bool GetComputeInteriorHealing() override { return _ComputeInteriorHealing == 1; }
  void SetComputeInteriorHealing(int on) override { SetSwitch(_ComputeInteriorHealing, on); }
  void SetFacesToHeal(KyrListPtrKyrFace* faces) override;
  void SetHealDomains(int on) override;
  void SetHealBody(int on) override;
  void SetRegularizatorMode(int on) override { SetSwitch(_RegularizatorMode, on); }
  void SetStabilizeConfusion(int on) override { SetSwitch(_StabilizeConfusion, on); }
  void SetEliminateInitialFatGeometry(int on) override {
    SetSwitch(_EliminateInitialFatGeometry, on);
  }
  void SetDetectDeadEnd(int on) override;
  void SetTargetResolution(double resolution) override { _TargetResolution = resolution; }
  void SetRegularizeSmallEdgeOnly(int on) override { SetSwitch(_RegularizeSmallEdgeOnly, on); }
  KyrListPtrKyrBody& GetResults() override;
  /// The result body when there is exactly one, else null.
  KyrBody* GetResult() override;
  /// The extension's validation text (a missing extension is a null report).
  KyrUnicodeString& GetExtensionText();

  // The record (KyrTopBodyHealerOperatorOrx_Record.cpp).
  /// The body to heal is the only input, declared copied.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common section, then the options and the faces to heal in a factory block.
  void WriteInput(KyrOrxStream& stream) override;
  /// The banner, the body's tag, the options and the faces to heal.
  void Dump(KyrOrxOutput& out) override;
  /// The worse of the common output check and the check of objects left touched in the
  /// factory.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The largest edge gap and the manifold edges of the result against the reference's: fails
  /// when the result's largest gap exceeds the reference's by more than the resolution, or when
  /// the result has a non-manifold edge and the reference none; both lines are always written
  /// (status output and `out`). Otherwise, and without reference or result, the common
  /// validation.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// The largest gap of the edges of `body` (activated first; 0 without edge) and in `edgeTag`
  /// the tag of the edge that has it (the first on ties, 0 without edge).
  static double MaxEdgeGap(KyrBody* body, unsigned& edgeTag);
  /// The tags of the edges of `body` bounding more than two faces, in cell order.
  static std::vector<unsigned> NonManifoldEdges(KyrBody* body);

  // The passes (KyrTopBodyHealerOperatorOrx_Passes.cpp).
  /// One healing pass over every domain of the body to heal (`mode` -1 boundary, 1 interior):
  /// a new body of the factory receives the healed shells of its first group, further groups go
  /// to further bodies, all appended to the results.
  void RunHealingPass(KyrSubdBoolean mode);
  /// Heals the wires of a wire body against each other into one new result body: the wires are
  /// closed and intersected pairwise; a wire left untouched joins the new body as it is, a
  /// touched one is rebuilt from its duplicate disconnected at its cuttings. On an error the new
  /// body leaves the results and the factory.
  void HealWireEachOther();
  /// The lumps and shells of the body: the boundary pass, then (when asked) the interior pass
  /// on each boundary result, restricted to the images of the faces to heal.
  void ShellHealing();
  /// Simplifies the edge curves of the results, cleans their vertices' points and completes
  /// them (`flag` 0: under a check behaviour).
  void FinalizeHealedBodies(KyrSoftwareConfiguration* configuration, KyrOrxJournalList* journal,
                            const char* label, int flag);
  /// Takes from each point on edge curves of a vertex of `body` the curves that none of the
  /// vertex's edges uses. Nothing for a frozen body.
  static void CleanVertexPointCurves(KyrVqBody* body);
  /// Completes `body` under its own error context; `flag` 0 under a check behaviour of kind 3.
  static void CompleteHealedBody(KyrVqBody* body, KyrSoftwareConfiguration* configuration,
                                 KyrOrxJournalList* journal, int flag, const char* label);
  /// The merged-curves simplification of the modifiable edges of `body` (with modifiable
  /// vertices). Nothing for a null or frozen body.
  static void SimplifyHealedMergedCurves(KyrVqBody* body, KyrOrxJournalList* journal,
                                         KyrSoftwareConfiguration* configuration, int option);
  /// Inserts into `table` every cell that an item of `journal` names (its first objects, then
  /// its last ones), nested journals depth first. Missing arguments: null report.
  static void CollectJournalCells(KyrOrxJournalList* journal, KyrCellTagHashTable* table);

  // Reading for tests.
  int GetStatus() const { return _Status; }
  int GetVolumeKind() const { return _VolumeKind; }
  int GetShellKind() const { return _ShellKind; }
  int GetWireKind() const { return _WireKind; }
  int GetHealDomains() const { return _HealDomains; }
  int GetHealBody() const { return _HealBody; }
  int GetDetectDeadEnd() const { return _DetectDeadEnd; }
  int GetRegularizatorMode() const { return _RegularizatorMode; }
  int GetRegularizeSmallEdgeOnly() const { return _RegularizeSmallEdgeOnly; }
  double GetTargetResolution() const { return _TargetResolution; }
  int GetNbFacesToHeal() const;
  int GetNbResults() const { return _Results.GetCount(); }
  KyrVqBody* GetBodyToHeal() const { return _BodyToHeal; }
  /// The container of the next scale made for the target resolution, null when none.
  KyrGeoFactory* GetTemporaryContainer() const { return _TemporaryContainer; }

 private:
  static void SetSwitch(int& field, int on) {
    if (on == 0) field = -1;
    if (on == 1) field = 1;
  }
  /// The coarser container of a target resolution (step 3 of the run).
  void PrepareTargetResolution();

  KyrVqBody* _BodyToHeal = nullptr;
  KyrSubdArrayFaceP* _FacesToHeal = nullptr;
  KyrSubdArrayFaceP* _ReturnedFaces = nullptr;
  KyrSubdArrayVqBodyP _Results;
  KyrSubdArrayArrayEdgePP* _FreeEdges = nullptr;
  KyrListPtrKyrBody _ResultList;
  KyrGeoFactory* _TemporaryContainer = nullptr;
  double _TargetResolution = 0;
  int _ComputeInteriorHealing = -1;
  int _DetectDeadEnd = -1;
  int _HealDomains = 1;
  int _HealBody = -1;
  int _RegularizatorMode = -1;
  int _EliminateInitialFatGeometry = -1;
  int _StabilizeConfusion = -1;
  int _RegularizeSmallEdgeOnly = -1;
  int _VolumeKind = -1;
  int _ShellKind = -1;
  int _WireKind = -1;
  int _Status = 1;
  std::exception_ptr _StoredError;
};
