#pragma once

#include <vector>

#include "KyrExtTopOperator.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrMathVector.h"
#include "KyrOrxPool.h"
#include "KyrString.h"

class KyrBody;
class KyrOrxOutput;
class KyrOrxStream;
class KyrRecognizerContext;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopRecContainer;
class KyrTopRecContext;
class KyrTopRecEdg;
class KyrTopRecFac;
class KyrTopRecPerf;
class KyrTopRecSki;

/// The extension of the local extrusion recognition operator: around each cap skin that the
/// disk propagators find, the closed rings of outside faces that meet the cap between 70 and 110
/// degrees along its whole border and validate as extrusions, each with the cap at its other end
/// as base. It runs the model initialisation, the surface classification and the disk
/// propagators of the extrusion recognition, sets the non-manifold mode 1 and the fillet search
/// mode 2, checks no option, and always times its phases (the report ends every run).
///
/// Errors: "TopOpIntNotImplemented" (14) for a body that is not an exact topology;
/// "TopOpIntInvalidInput" (51) for an empty face list, a draft type outside replay mode without
/// the switch "KyrRecog_DraftType" or above 4, a journal outside the replay and retriever modes,
/// a recognition context already present; "TopOpIntBadTopology" (15) for a cell of the shell
/// that is not a face, an extrusion skin that gives its data once and not twice. A second run,
/// or no container or shell, is a null report.
class KyrTopLocalExtrudeRecogImp : public KyrExtTopOperator {
 public:
  /// The operator identifier, "TopLocalExtrudeRecog".
  static const KyrString _OperatorId;

  KyrTopLocalExtrudeRecogImp(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                             KyrShell* shell);
  ~KyrTopLocalExtrudeRecogImp() override;
  KYR_DECLARE_POOL();

  const char* GetOperatorId() const override { return _OperatorId.CastToCharPtr(); }

  void SetFacesToCheck(KyrListPtrKyrFace& faces);
  void SetGlobalRecog() { global_ = true; }
  /// The recognizer context; deleted with the operator when `owns`.
  void SetRecognizerContext(KyrRecognizerContext* context, bool owns = false);
  void SetExtrDraftType(int type);
  void SetRetriever() { retriever_ = true; }
  void SetShInput(int value);
  void SetExternalAllowed(bool allowed) { externalAllowed_ = allowed; }

  int RunOperator() override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void WriteInput(KyrOrxStream& stream) override;
  void Dump(KyrOrxOutput& out) override;

  int RunRecognition();
  void FindLocalExtrusions();
  void FindBaseSkin(KyrTopRecSki* skin, int kind);
  void ComputeMeanNormal(KyrTopRecSki* base, KyrMathVector& direction);
  void BuildExtrusions();
  void CreateResult();

  const KyrListPtrKyrFace& GetFacesToCheck() const { return facesToCheck_; }
  int GetNbExtrusionSkins() const { return extrusionSkins_.Size(); }
  int GetNbCandidateCaps() const { return caps_.Size(); }
  int GetExtrusionCount() const { return count_; }
  bool HasRun() const { return ran_; }
  bool IsReplayMode() const { return replay_; }
  bool IsGlobal() const { return global_; }
  bool IsRetriever() const { return retriever_; }
  bool IsExternalAllowed() const { return externalAllowed_; }

 private:
  /// Makes a ring skin of `ring`; true when it validates as an extrusion.
  bool MakeRingSkin(KyrListPtrOf<KyrTopRecFac>& ring, KyrListPtrOf<KyrTopRecFac>& used, int kind);
  KyrTopRecSki* CapHolding(KyrTopRecFac* face) const;
  void PrintPerfs();

  KyrBody* body_ = nullptr;
  KyrShell* shell_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrGeoFactory* workingFactory_ = nullptr;
  KyrRecognizerContext* recognizerContext_ = nullptr;
  KyrListPtrKyrFace facesToCheck_;
  int draftType_ = 0;
  bool global_ = false;
  bool ownsContext_ = false;
  bool replay_ = false;
  bool externalAllowed_ = false;
  bool retriever_ = false;
  bool ran_ = false;
  double angularTol_ = 0.0;
  double angularTolDegrees_ = 0.0;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopRecContainer* container_ = nullptr;
  KyrTopRecContext* context_ = nullptr;
  KyrListPtrOf<KyrTopRecSki> caps_;
  KyrListPtrOf<KyrTopRecSki> extrusionSkins_;
  KyrListPtrOf<KyrTopRecSki> baseSkins_;
  int count_ = -1;
  double referenceAngle_ = 0.0;
  bool debug_ = false;
  bool debugSave_ = true;
  bool perf_ = true;
  KyrTopData* data_ = nullptr;
  int debugSkinMode_ = 0;
  KyrTopRecPerf* timers_[10] = {};
};
