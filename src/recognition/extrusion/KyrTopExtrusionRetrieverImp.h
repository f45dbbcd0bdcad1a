#pragma once

#include "KyrExtTopOperator.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"
#include "KyrString.h"

class KyrBody;
class KyrGMLiveExtrusionPrimitive;
class KyrMathDirection;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopExtrudeRecog;

/// The extension of the extrusion retriever: it runs the extrusion recognition operator in
/// global mode with one imposed direction, on one shell or on every shell of the body in turn,
/// and keeps the primitives found (owned) for the caller.
///
/// Errors (KyrTopOpIntError, catalogue "KyrTopologicalOperators"): "TopOpIntNotImplemented" (14)
/// for a body that is not an exact topology, and at the run unless the debug switch
/// "KyrExtrusionRetriever_Enabled" is "Yes"; "TopOpIntInvalidInput" (51) at the run for an
/// invalid option (a null or second shell, a second or too short direction, tolerances below
/// their floors), no direction, or a journal in the data without result creation; for the
/// extraction before a recognition or out of range. A second run is a null report.
class KyrTopExtrusionRetrieverImp : public KyrExtTopOperator {
 public:
  /// The operator identifier, "TopExtrusionRetriever".
  static const KyrString _OperatorId;

  /// The extension on `body` with a copy of `data`.
  KyrTopExtrusionRetrieverImp(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body);
  ~KyrTopExtrusionRetrieverImp() override;
  KYR_DECLARE_POOL();

  const char* GetOperatorId() const override { return _OperatorId.CastToCharPtr(); }

  void SetShell(KyrShell* shell);
  void SetExtrusionDirection(const KyrMathDirection& direction);
  /// A tolerance below 0.99 times the resolution is an invalid option.
  void SetLinearTol(double tolerance);
  /// A tolerance below 1e-7 radians is an invalid option.
  void SetAngularTol(double tolerance);
  void SetCreRes() { createResult_ = true; }
  /// Unset tolerances take the resolution and half a degree.
  void ParamsInitialization();
  int GetNbExtrusions() const;
  /// Primitive `index` (from 1); unless the operator keeps its primitives it passes to the
  /// caller and a later call for the same index gives null.
  void GetExtrusion(int index, KyrGMLiveExtrusionPrimitive*& primitive);
  double GetLinearTol() const { return linearTol_; }
  double GetAngularTol() const { return angularTol_; }
  bool IsCreatingResult() const { return createResult_; }
  /// The direction to retrieve, false when none is set.
  bool GetDirection(double direction[3]) const;

  int RunOperator() override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void WriteInput(KyrOrxStream& stream) override;
  void Dump(KyrOrxOutput& out) override;

  void OptionInitialization();
  void DebugInit();
  int RunRetrieve_c();
  /// Searches the shell set, else every shell of the body; 1 when a search answered non-zero.
  int CallExtrudeRecog();
  int CallExtrudeRecog(KyrShell* shell);
  void CreateResult();

 private:
  KyrBody* body_ = nullptr;
  KyrShell* shell_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  bool createResult_ = false;
  bool keepPrimitives_ = false;
  double* direction_ = nullptr;
  double linearTol_ = -1.0;
  double angularTol_ = -1.0;
  double resolution_ = 0.0;
  bool runDone_ = false;
  bool recognitionDone_ = false;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopExtrudeRecog* recognition_ = nullptr;
  KyrRawCollPV primitives_;
  bool invalidOption_ = false;
  KyrTopData* data_ = nullptr;
  bool debug_ = false;
  bool debugSave_ = true;
  KyrOrxJournalList* localJournal_ = nullptr;
};
