#pragma once

#include <vector>

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrMathVector.h"
#include "KyrOrxPool.h"
#include "KyrTopExtrudeRecog.h"

class KyrGMLiveExtrusionPrimitive;
class KyrMathDirection;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrRecognizerContext;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopRecContainer;
class KyrTopRecContext;
class KyrTopRecPerf;

/// Decoration search modes: 1 by face analysis, 2 through the declarative data of the live
/// body; 0 none.
enum KyrExtrDecoMode : int {};
/// Requested draft recognition level, 0 to 4 (0 keeps the level-driven default).
enum KyrExtrDraftType : int {};

/// The extension of the extrusion recognition operator: it holds the inputs and options, runs
/// the recognition phases (options, face objects, surface classification, propagators, skin
/// borders, splitting and holes, extrusions by draft-plane mode, validation, local extrusions,
/// the extrusion table) and hands out the extrusions found.
///
/// Errors (KyrTopOpIntError, catalogue "KyrTopologicalOperators"):
/// - "TopOpIntNotImplemented" (14): the body is not an exact topology of this library;
/// - "TopOpIntInvalidInput" (51): a bad option value, an empty face list, a chamfer search mode
///   outside replay, a journal in the topological data outside the replay, retriever and
///   converger modes, a second run, an inconsistent set of options at the run (a bad direction,
///   converger mode or foreign face given before, global mode with faces, neither, no shell, a
///   search mode 2 without live body, external or direction without the retriever mode), a bad
///   extrusion type or index;
/// - "TopOpIntBadTopology" (15): a cell of the shell that is not a face, a skin that gives its
///   extrusion data once and not twice.
/// Errors of the recognition objects pass through the run unchanged.
class KyrTopExtrudeRecogImp : public KyrExtTopOperator {
 public:
  /// The extension on `shell` of `body`, with a copy of `data`.
  KyrTopExtrudeRecogImp(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body, KyrShell* shell);
  ~KyrTopExtrudeRecogImp() override;
  KYR_DECLARE_POOL();

  static const char* GetDefaultOperatorId() { return "TopExtrudeRecog"; }
  const char* GetOperatorId() const override { return GetDefaultOperatorId(); }

  // Options.
  void SetFacesToCheck(KyrListPtrKyrFace& faces);
  void SetGlobalRecog() { global_ = true; }
  void SetRecognizerContext(KyrRecognizerContext* context, bool owns = false);
  void SetSearchModeForFillet(KyrExtrDecoMode mode);
  void SetSearchModeForChamfer(KyrExtrDecoMode mode);
  void SetExtrDraftType(KyrExtrDraftType type);
  void SetExtrusionDirection(const KyrMathDirection& direction);
  void SetExternalAllowed(bool allowed) { externalAllowed_ = allowed; }
  void SetRetriever() { retriever_ = true; }
  void SetConverger(int mode);
  /// 100 sets the replay mode; other values do nothing.
  void SetShInput(int value);

  // The run (KyrTopExtrudeRecogImp_Run.cpp).
  int RunOperator() override;
  void RequireDefinitionOfInputAndOutputObjects() override;

  // Results (KyrTopExtrudeRecogImp_Results.cpp).
  int GetNbExtrusions();
  int GetNbExtrusions(KyrTopRecExtTyp type);
  void GetExtrusion(int index, KyrGMLiveExtrusionPrimitive*& primitive);
  void GetExtrusion(KyrTopRecExtTyp type, int index, KyrGMLiveExtrusionPrimitive*& primitive);
  /// Builds the extrusion table from the recognised skins.
  void BuildExtrusions();
  /// The result body and journal of a recorded or replayed run.
  void CreateResult();
  void WriteInput(KyrOrxStream& stream) override;
  void Dump(KyrOrxOutput& out) override;

  // Accessors.
  KyrTopRecContainer* GetContainer() const { return container_; }
  KyrTopRecContext* GetRecContext() const { return context_; }
  const KyrListPtrKyrFace& GetFacesToCheck() const { return facesToCheck_; }
  bool IsGlobal() const { return global_; }
  bool IsReplayMode() const { return replay_; }
  bool IsRetriever() const { return retriever_; }
  int GetConvergerMode() const { return converger_; }
  bool HasInvalidInput() const { return invalidInput_; }
  int GetFilletSearchMode() const { return filletMode_; }
  int GetChamferSearchMode() const { return chamferMode_; }
  int GetDraftType() const { return draftType_; }
  KyrBody* GetBody() const { return body_; }
  KyrShell* GetShell() const { return shell_; }
  KyrTopData* GetTopDataCopy() const { return data_; }

 private:
  // The phases of the run (KyrTopExtrudeRecogImp_Run.cpp).
  void Recognize();
  void InitOptions();
  void InitModel();
  void CreatePropagators();
  void ComputeBifurcations();
  void ComputeExtrusions();
  void CreateDiskPropagators();
  void FinishDiskPropagators();
  void ComputeDraftPlaneSkins();
  void ComputeLocalExtrusions();
  void ShowVisualExtrusions();
  void PrintPerfs();
  KyrTopRecPerf* Timer(int i) const { return perf_ ? timers_[i] : nullptr; }

  /// One entry of the extrusion table.
  struct Entry {
    KyrListPtrKyrFace extruded, firstEnd, secondEnd, oppositeSecondEnd, holeFaces;
    KyrListPtrKyrFace firstSupport, secondSupport, firstDecoration, secondDecoration;
    KyrMathVector direction{1.0, 0.0, 0.0};
    int recognitionKind = 0;
    int rim = -1, severalEnds = -1, draftSkin = -1, draftKind = -1, decorationType = -1,
        ring = -1, hole = -1;
    double angle = -999.0;
    int firstKind = 0, secondKind = 0;
  };

  KyrBody* body_ = nullptr;
  KyrShell* shell_ = nullptr;
  KyrGeoFactory* givenFactory_ = nullptr;
  KyrGeoFactory* workingFactory_ = nullptr;
  KyrListPtrKyrFace facesToCheck_;
  bool global_ = false;
  KyrRecognizerContext* recognizerContext_ = nullptr;
  bool ownsContext_ = false;
  int filletMode_ = 1;
  int chamferMode_ = 0;
  int draftType_ = 0;
  bool replay_ = false;
  bool externalAllowed_ = false;
  bool retriever_ = false;
  int converger_ = 0;
  KyrMathDirection* direction_ = nullptr;
  double resolution_ = 0.0;
  short level_ = 0;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopRecContainer* container_ = nullptr;
  KyrTopRecContext* context_ = nullptr;
  int count_ = -1;
  std::vector<Entry> table_;
  bool invalidInput_ = false;
  bool debug_ = false;
  bool perf_ = false;
  KyrTopData* data_ = nullptr;
  KyrOrxJournalList* resultJournal_ = nullptr;
  KyrTopRecPerf* timers_[10] = {};
};
