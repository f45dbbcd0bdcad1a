#pragma once

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"
#include "KyrString.h"

class KyrBody;
class KyrDRepNavigator;
class KyrExtrusionPrimitiveStr;
class KyrGMLiveExtrusionPrimitive;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopExtrudeRecog;

/// The implementation of the extrusion converger (see KyrTopExtrusionConverger). It owns the
/// input primitives, the built primitives, the primitive records of the validation, its copy
/// of the topological data, the declarative navigator and the local journal.
///
/// Switches (read only when debugging is available): "KyrExtrConverger_DbgMode" "Yes" prints
/// frames and saves the part body; "KyrExtrConverger" "1" runs the reference set, "0" the result
/// set (the default); "KyrExtrConverger_ForceRun" "ExtrReco", "LiveBody" or "BRepDRep" forces
/// the source of the result set (any other non-empty value: "TopOpIntInvalidInput").
class KyrTopExtrusionConvergerImp : public KyrExtTopOperator {
 public:
  /// The operator identifier, "TopExtrusionConverger".
  static const KyrString _OperatorId;

  KyrTopExtrusionConvergerImp(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body);
  ~KyrTopExtrusionConvergerImp() override;
  KYR_DECLARE_POOL();

  const char* GetOperatorId() const override { return _OperatorId.CastToCharPtr(); }

  // Options; a bad value sets the invalid-option flag.
  void SetShell(KyrShell* shell);
  void SetAppli(int application);
  void SetRefType(int type);
  void SetRunType(int type);
  void SetPrimShape(int shape);
  void AddRefFeature(int type);
  void AddExtrusion(KyrGMLiveExtrusionPrimitive* primitive);

  int RunOperator() override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void WriteInput(KyrOrxStream& stream) override;
  void Dump(KyrOrxOutput& out) override;
  /// The pairing of the reference (the input primitives) with the result (the built ones).
  bool ValidateTopOutput();

  // The steps of the run.
  void OptionInitialization();
  void DebugInit();
  int RunConverge_BuildRef();
  int RunConverge_NewSpecs();
  int RunConverge_c();
  int CreateBodyFromInputLEP();
  int CreateBodyFromTopRecog();
  int CreateBodyFromLiveBody();
  int CreateBodyFromBRepDRep();
  /// The body of `primitives` named `name`, coloured by `code` (0: by extrusion type).
  void CreateBodyFromListPrimStd(const KyrRawCollPV& primitives, const char* name, int code = 0);
  /// The same for primitive records.
  void CreateBodyFromListPrimStr(const KyrRawCollPV& records, const char* name, int code = 0);
  /// A new record of `primitive`, kept in the primitive records.
  KyrExtrusionPrimitiveStr* CreateStrPrim(KyrGMLiveExtrusionPrimitive* primitive);

  // Read-only views (tests, dump).
  bool IsInvalidOption() const { return invalidOption_ != 0; }
  bool IsReferenceMode() const { return referenceMode_ != 0; }
  int GetRefType() const { return refType_; }
  int GetRunType() const { return runType_; }
  int GetAppli() const { return application_; }
  int GetPrimShape() const { return primShape_; }
  const KyrRawCollint& GetRefFeatures() const { return refFeatures_; }
  int GetNbInputPrimitives() const { return inputPrimitives_.Size(); }
  int GetNbBuiltPrimitives() const { return builtPrimitives_.Size(); }
  KyrShell* GetShell() const { return shell_; }
  /// The names of the category bodies the last validation built, in order.
  const KyrListValKyrString& GetCategoryNames() const { return categoryNames_; }

 private:
  // The colour of extrusion face `index` (from 1) of a primitive of `type` for `code`.
  static void ColourFor(int code, int type, int index, int& red, int& green, int& blue);
  // The body of the primitives of `source` (1 input primitives, 2 recognition, 3 live body, 4
  // B-rep and D-rep): what that source's builder answers; 0 for any other value.
  int CreateBodyOfSource(int source);
  // The common end of the sources: the current primitives join the built ones and make a body.
  void BuildCurrent(const char* referenceName, const char* resultName);
  // The common start of the live-body sources: a new navigator (and journal) over the body's
  // live body, its group navigators in `groups` (none when it cannot give them). False after a
  // null report when primitives are already there or the body has no live body.
  bool RenewNavigator(KyrListPtrKyrCellManifoldGroupNavigator& groups);

  KyrBody* body_ = nullptr;
  KyrShell* shell_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  int application_ = 0;
  int refType_ = 0;
  int runType_ = 0;
  KyrRawCollint refFeatures_;
  int primShape_ = 0;
  unsigned char referenceMode_ = 0;
  unsigned char runDone_ = 0;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopExtrudeRecog* recognition_ = nullptr;
  KyrDRepNavigator* navigator_ = nullptr;
  KyrRawCollPV inputPrimitives_;
  KyrRawCollPV builtPrimitives_;
  KyrRawCollPV currentPrimitives_;
  KyrRawCollPV records_;
  unsigned char invalidOption_ = 0;
  KyrTopData* data_ = nullptr;
  unsigned char debug_ = 0;
  unsigned char debugSave_ = 1;
  KyrOrxJournalList* localJournal_ = nullptr;
  // The journal of the navigator's topological data, kept while the navigator lives.
  KyrOrxJournalList* navigatorJournal_ = nullptr;
  KyrListValKyrString categoryNames_;
};
