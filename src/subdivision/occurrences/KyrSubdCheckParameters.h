#pragma once

#include "KyrCheckDiagnosis.h"
#include "KyrListTypes.h"
#include "KyrSubdTypes.h"

class KyrCheckDiagnosisList;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrSubdArrayOccurenceP;
class KyrSubdOccurence;
class KyrTopology;
class KyrVqBody;
class KyrVqTopology;

/// What one check of the engine's objects is given: its options, the object being checked and,
/// when diagnoses are asked for, the list of check diagnoses the check fills (owned). Its
/// factories make the four kinds of diagnoses of the engine's checks, and the typed ones, and
/// each answers whether the check must stop now (MustReturn).
///
/// Errors (the engine's internal error 0x2000d): no factory at construction, a second cutting
/// or diagnosis list, a cutting added without list, a result body set twice or set to null, a
/// flag outside TRUE and FALSE, a diagnosis added without list or without diagnosis, a prepared
/// diagnosis the list refuses. A diagnosis that cannot be made or that the list refuses is
/// dropped silently by the kind factories.
class KyrSubdCheckParameters {
 public:
  /// Parameters on `factory` (required), collecting diagnoses when `diagnosisMode` is TRUE,
  /// for a topological result when `topologicalResultMode` is TRUE, on `resultBody` (may be
  /// null; referenced while held). The tolerance is the factory's resolution.
  KyrSubdCheckParameters(KyrGeoFactory* factory, KyrSubdBoolean diagnosisMode,
                         KyrSubdBoolean topologicalResultMode, KyrVqBody* resultBody);
  /// Deletes the diagnosis list and the cutting list, releases the result body.
  virtual ~KyrSubdCheckParameters();
  KyrSubdCheckParameters(const KyrSubdCheckParameters&) = delete;
  KyrSubdCheckParameters& operator=(const KyrSubdCheckParameters&) = delete;

  /// Size of the object itself, and of what it owns.
  int GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrSubdCheckParameters)); }
  int GetDynamicMemoryBytes() const;

  // Options.
  /// With TRUE, makes the diagnosis list when there is none; stores the mode.
  void SetDiagnosisMode(KyrSubdBoolean mode);
  KyrSubdBoolean GetDiagnosisMode() const { return diagnosisMode_; }
  /// TRUE: go on whatever is found; FALSE: stop as soon as a diagnosis that must be thrown is
  /// in the list.
  void SetFullCheckMode(KyrSubdBoolean mode) { fullCheckMode_ = mode; }
  KyrSubdBoolean GetFullCheckMode() const { return fullCheckMode_; }
  /// Repair and repair mode become TRUE; the cutting list is made when missing.
  void SetRepairMode();
  KyrSubdBoolean GetRepairMode() const { return repairMode_; }
  /// Makes the cutting list (an existing one raises 0x2000d).
  void CreateCuttingList();
  /// Appends `occurrence` to the cutting list, which must exist (else 0x2000d).
  void AddCutting(KyrSubdOccurence* occurrence);
  /// The cutting list, null until made.
  KyrSubdArrayOccurenceP* GetCuttingList() const { return cuttings_; }
  /// Stores `body` (required, and none set yet, else 0x2000d) and references it.
  void SetResultBody(KyrVqBody* body);
  KyrVqBody* GetResultBody() const { return resultBody_; }
  void SetTopologicalResultMode(KyrSubdBoolean mode) { topologicalResultMode_ = mode; }
  KyrSubdBoolean GetTopologicalResultMode() const { return topologicalResultMode_; }
  void SetRegularizatorMode(KyrSubdBoolean mode) { regularizatorMode_ = mode; }
  KyrSubdBoolean GetRegularizatorMode() const { return regularizatorMode_; }
  void SetRegulOnlySmallEdgeMode(KyrSubdBoolean mode) { regulOnlySmallEdges_ = mode; }
  KyrSubdBoolean GetRegulOnlySmallEdgeMode() const { return regulOnlySmallEdges_; }
  void SetAcceptVerticesInFace(KyrSubdBoolean accept) { acceptVerticesInFace_ = accept; }
  KyrSubdBoolean GetAcceptVerticesInFace() const { return acceptVerticesInFace_; }
  void SetAcceptTangentConfigurations(KyrSubdBoolean accept) { acceptTangent_ = accept; }
  KyrSubdBoolean GetAcceptTangentConfigurations() const { return acceptTangent_; }
  /// The tolerance of the checks.
  double GetTolerance() const { return tolerance_; }
  /// Replaces the tolerance of the checks (a checker's own tolerance).
  void SetTolerance(double tolerance) { tolerance_ = tolerance; }
  /// TRUE: two points stand for one only when they are the same point (no loose match within
  /// the tolerance); FALSE in fresh parameters.
  void SetToleranceRestrictedMode(KyrSubdBoolean mode) { toleranceRestricted_ = mode; }
  KyrSubdBoolean GetToleranceRestrictedMode() const { return toleranceRestricted_; }
  /// The option a loop's self-check sets before its self-intersection test (-1 when built);
  /// the self-intersection test is its only reader.
  void SetSelfIntersectionOption(KyrSubdBoolean option) { selfIntersectionOption_ = option; }
  KyrSubdBoolean GetSelfIntersectionOption() const { return selfIntersectionOption_; }

  // The object being checked.
  /// Stores the implementation object behind `topology`, or null.
  void SetCurrentCheckedTopo(KyrTopology* topology);
  /// The public interface of the stored object, or null.
  KyrTopology* GetCurrentCheckedTopo() const;

  // Diagnoses.
  /// The diagnosis list, null while diagnoses are not collected.
  KyrCheckDiagnosisList* GetDiagnosisList() const { return diagnoses_; }
  /// TRUE when the check must stop: must stop is set, or the full check mode is FALSE and the
  /// list holds a diagnosis that must be thrown.
  KyrSubdBoolean MustReturn() const;
  /// Locates `diagnosis` (required) on the checked object and gives it to the list (required);
  /// TRUE when the list took it, FALSE when it refused it (the caller keeps it).
  KyrSubdBoolean AddDiagnosis(KyrCheckDiagnosis* diagnosis);
  /// Gives a prepared diagnosis its data type, associated parameter, message and text and adds
  /// it; FALSE without diagnosis or outside diagnosis mode; otherwise as MustReturn. A refusal
  /// of the list raises 0x2000d.
  KyrSubdBoolean AddCheckDiagnosis(KyrCheckDiagnosis* diagnosis,
                                   KyrCheckDiagnosis::KyrCheckDiagnosisTypeId type,
                                   KyrCheckDiagnosis::MessageId message, KyrSubdBoolean dump,
                                   KyrSubdBoolean toThrow, KyrSubdBoolean third, const char* text,
                                   void* associated);
  /// Makes a typed diagnosis (type 11, 12 or 13, else FALSE) on the first geometry of
  /// `geometries` and adds it; FALSE outside diagnosis mode or when the list refuses it.
  KyrSubdBoolean CreateCheckDiagnosis(KyrListPtrKyrGeometry* geometries,
                                      KyrCheckDiagnosis::KyrCheckDiagnosisTypeId type,
                                      KyrCheckDiagnosis::MessageId message, KyrSubdBoolean dump,
                                      KyrSubdBoolean toThrow, KyrSubdBoolean third,
                                      const char* text, void* associated);
  /// The four kind factories: in diagnosis mode a diagnosis of the kind on `cell` is made and
  /// added (dropped when refused); the answer is MustReturn's. The dump and throw flags must be
  /// TRUE or FALSE (else 0x2000d); the third flag is not used.
  KyrSubdBoolean CreateInvalidDataStructureCheckDiagnosis(KyrIOrxObject* cell,
                                                          KyrCheckDiagnosis::MessageId message,
                                                          KyrSubdBoolean dump,
                                                          KyrSubdBoolean toThrow,
                                                          KyrSubdBoolean third, const char* text);
  KyrSubdBoolean CreateInvalidTopologicalDataCheckDiagnosis(KyrIOrxObject* cell,
                                                            KyrCheckDiagnosis::MessageId message,
                                                            KyrSubdBoolean dump,
                                                            KyrSubdBoolean toThrow,
                                                            KyrSubdBoolean third, const char* text);
  KyrSubdBoolean CreateUnaccurateGeometryCheckDiagnosis(KyrIOrxObject* cell,
                                                        KyrCheckDiagnosis::MessageId message,
                                                        KyrSubdBoolean dump, KyrSubdBoolean toThrow,
                                                        KyrSubdBoolean third, const char* text);
  KyrSubdBoolean CreateUnaccurateTopologyCheckDiagnosis(KyrIOrxObject* cell,
                                                        KyrCheckDiagnosis::MessageId message,
                                                        double value, KyrSubdBoolean dump,
                                                        KyrSubdBoolean toThrow,
                                                        KyrSubdBoolean third, const char* text);

 protected:
  /// Makes the diagnosis list (an existing one raises 0x2000d) / deletes it.
  void CreateDiagnosisList();
  void DeleteDiagnosisList();
  /// Checks that `flag` is TRUE or FALSE (else 0x2000d); records nothing.
  void SetMustStop(KyrSubdBoolean flag);

 private:
  /// Adds a kind diagnosis made by a factory: dropped when the list refuses it.
  void AddMade(KyrCheckDiagnosis* diagnosis);

  KyrSubdBoolean fullCheckMode_ = KyrSubdBooleanTrue;
  double tolerance_ = 0.0;
  KyrSubdBoolean toleranceRestricted_ = KyrSubdBooleanFalse;
  KyrSubdBoolean repair_ = KyrSubdBooleanFalse;
  KyrSubdBoolean topologicalResultMode_;
  KyrVqBody* resultBody_ = nullptr;
  KyrSubdBoolean diagnosisMode_ = KyrSubdBooleanFalse;
  KyrCheckDiagnosisList* diagnoses_ = nullptr;
  KyrSubdBoolean repairMode_ = KyrSubdBooleanFalse;
  KyrSubdArrayOccurenceP* cuttings_ = nullptr;
  KyrSubdBoolean regularizatorMode_ = KyrSubdBooleanFalse;
  KyrSubdBoolean regulOnlySmallEdges_ = KyrSubdBooleanFalse;
  KyrVqTopology* checkedTopology_ = nullptr;
  KyrSubdBoolean mustStop_ = KyrSubdBooleanFalse;
  KyrSubdBoolean acceptVerticesInFace_ = KyrSubdBooleanFalse;
  KyrSubdBoolean acceptTangent_ = KyrSubdBooleanTrue;
  KyrSubdBoolean selfIntersectionOption_ = KyrSubdBooleanFalse;
};

/// Check hooks of freshly built engine objects; each answers 0. `object` is required (else
/// 0x2000d).
int KyrSubdCheckObject(const char* context, void* object, int level);
/// Every element of `occurrences` (required) is set and has a class (else 0x2000d).
int KyrSubdCheckEdgeClasses(const char* context, KyrSubdArrayOccurenceP* occurrences, int level);
/// `occurrence` is live (else 0x2000d); its class is asked for.
int KyrSubdCheckVertexClass(const char* context, KyrSubdOccurence* occurrence, int level);
