/*
 * Keeps the options of one check and turns the problems it reports into diagnoses held in an owned
 * list. The reporting methods all add through AddDiagnosis, which marks the diagnosis with the
 * object last given to SetCurrentCheckedTopo, so that object has to be set before a problem is
 * reported. Their answer normally comes from MustReturn, which weighs the stop flag, the full
 * check mode and the list. The diagnosis and cutting lists are made on demand and freed with the
 * parameters, while the result body is held by reference count. The free functions at the end test
 * engine objects and share no state with the class.
 */
#include "KyrSubdCheckParameters.h"

#include "KyrCheckDiagnosisList.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrInvalidDataStructureCheckDiagnosis.h"
#include "KyrInvalidTopologicalDataCheckDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTolerance.h"
#include "KyrTopology.h"
#include "KyrTypedCheckDiagnosis.h"
#include "KyrUnaccurateGeometryCheckDiagnosis.h"
#include "KyrUnaccurateTopologyCheckDiagnosis.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

namespace {
constexpr unsigned kAbort = 0x2000d;
/// Room of a new cutting list.
constexpr int kCuttingRoom = 5;

// KyrSubdBoolean has values besides TRUE and FALSE, such as UNSET, so flags are tested before they
// are narrowed to a byte.
bool IsTrueOrFalse(KyrSubdBoolean flag) {
  return flag == KyrSubdBooleanTrue || flag == KyrSubdBooleanFalse;
}
// Everything other than TRUE becomes 0, UNSET included; callers therefore run IsTrueOrFalse first.
unsigned char AsByte(KyrSubdBoolean flag) { return flag == KyrSubdBooleanTrue ? 1 : 0; }
}  // namespace

KyrSubdCheckParameters::KyrSubdCheckParameters(KyrGeoFactory* factory, KyrSubdBoolean diagnosisMode,
                                               KyrSubdBoolean topologicalResultMode,
                                               KyrVqBody* resultBody)
    : topologicalResultMode_(topologicalResultMode) {
  if (!factory) KyrSubdBlockThrowInternalError(kAbort);
  tolerance_ = factory->GetTolerance().GetResolution();
  if (resultBody) SetResultBody(resultBody);
  if (diagnosisMode == KyrSubdBooleanTrue) {
    diagnosisMode_ = KyrSubdBooleanTrue;
    CreateDiagnosisList();
  }
}

KyrSubdCheckParameters::~KyrSubdCheckParameters() {
  DeleteDiagnosisList();
  // Balances the AddRef made in SetResultBody.
  if (resultBody_) resultBody_->Release();
  resultBody_ = nullptr;
  delete cuttings_;
  cuttings_ = nullptr;
  checkedTopology_ = nullptr;
}

// Counts the two list objects themselves, not their elements, and leaves out the result body,
// which is shared rather than owned.
int KyrSubdCheckParameters::GetDynamicMemoryBytes() const {
  return (diagnoses_ ? static_cast<int>(sizeof(KyrCheckDiagnosisList)) : 0) +
         (cuttings_ ? static_cast<int>(sizeof(KyrSubdArrayOccurenceP)) : 0);
}

void KyrSubdCheckParameters::SetDiagnosisMode(KyrSubdBoolean mode) {
  // Switching the mode off keeps the list and its diagnoses, so switching it on again continues
  // with the same list, and MustReturn still consults it in between.
  if (mode == KyrSubdBooleanTrue && !diagnoses_) CreateDiagnosisList();
  diagnosisMode_ = mode;
}

void KyrSubdCheckParameters::SetRepairMode() {
  repair_ = KyrSubdBooleanTrue;
  repairMode_ = KyrSubdBooleanTrue;
  // The test is needed because CreateCuttingList raises on an existing list; it lets repair mode
  // be set repeatedly without losing cuttings.
  if (!cuttings_) CreateCuttingList();
}

void KyrSubdCheckParameters::CreateCuttingList() {
  if (cuttings_) KyrSubdBlockThrowInternalError(kAbort);
  cuttings_ = new KyrSubdArrayOccurenceP(kCuttingRoom);
}

void KyrSubdCheckParameters::AddCutting(KyrSubdOccurence* occurrence) {
  if (!cuttings_) KyrSubdBlockThrowInternalError(kAbort);
  cuttings_->Add(occurrence);
}

void KyrSubdCheckParameters::SetResultBody(KyrVqBody* body) {
  if (resultBody_ || !body) KyrSubdBlockThrowInternalError(kAbort);
  resultBody_ = body;
  resultBody_->AddRef();
}

// No reference is taken on the stored object, so it has to stay alive, or be replaced by null, as
// long as diagnoses are added.
void KyrSubdCheckParameters::SetCurrentCheckedTopo(KyrTopology* topology) {
  checkedTopology_ = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
}

KyrTopology* KyrSubdCheckParameters::GetCurrentCheckedTopo() const {
  return checkedTopology_ ? dynamic_cast<KyrTopology*>(checkedTopology_->GetInterface()) : nullptr;
}

KyrSubdBoolean KyrSubdCheckParameters::MustReturn() const {
  if (mustStop_ == KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
  // Full check mode is TRUE in fresh parameters, so even a diagnosis that must be thrown does not
  // stop the check until the mode is set to FALSE.
  if (fullCheckMode_ != KyrSubdBooleanFalse) return KyrSubdBooleanFalse;
  return diagnoses_ && diagnoses_->MustThrow() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdCheckParameters::AddDiagnosis(KyrCheckDiagnosis* diagnosis) {
  if (!diagnoses_ || !diagnosis) KyrSubdBlockThrowInternalError(kAbort);
  // The location is set before the list receives the diagnosis; with no current object it is set
  // to null.
  diagnosis->SetCheckedTopo(GetCurrentCheckedTopo());
  return diagnoses_->AddDiagnosis(diagnosis) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// The type goes to the diagnosis's data type and `associated` to its associated parameter.
KyrSubdBoolean KyrSubdCheckParameters::AddCheckDiagnosis(
    KyrCheckDiagnosis* diagnosis, KyrCheckDiagnosis::KyrCheckDiagnosisTypeId type,
    KyrCheckDiagnosis::MessageId message, KyrSubdBoolean dump, KyrSubdBoolean toThrow,
    KyrSubdBoolean, const char* text, void* associated) {
  if (!diagnosis) return KyrSubdBooleanFalse;
  // The flags are only validated here and not passed on to the prepared diagnosis. The test
  // precedes the mode test, so a bad flag raises even when diagnoses are not collected.
  if (!IsTrueOrFalse(dump) || !IsTrueOrFalse(toThrow)) KyrSubdBlockThrowInternalError(kAbort);
  // Nothing has taken the diagnosis at this point, so it stays with the caller.
  if (diagnosisMode_ != KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  diagnosis->UpdateCheckDiagnosisType(type);
  diagnosis->SetAssociatedData(associated);
  diagnosis->SetMessageId(message);
  // A null text leaves the specific message of the prepared diagnosis untouched.
  if (text) diagnosis->SetSpecificMessage(text);
  const KyrSubdBoolean added = AddDiagnosis(diagnosis);
  if (added == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(kAbort);
  if (added != KyrSubdBooleanTrue) return added;
  return MustReturn();
}

KyrSubdBoolean KyrSubdCheckParameters::CreateCheckDiagnosis(
    KyrListPtrKyrGeometry* geometries, KyrCheckDiagnosis::KyrCheckDiagnosisTypeId type,
    KyrCheckDiagnosis::MessageId message, KyrSubdBoolean dump, KyrSubdBoolean toThrow,
    KyrSubdBoolean, const char* text, void* associated) {
  if (!IsTrueOrFalse(dump) || !IsTrueOrFalse(toThrow)) KyrSubdBlockThrowInternalError(kAbort);
  if (diagnosisMode_ != KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  // The list is indexed from 1, so a size of 1 makes [1] the first and last element; a null or
  // empty list gives a diagnosis without cell.
  KyrGeometry* first = geometries && geometries->Size() > 0 ? (*geometries)[1] : nullptr;
  KyrIOrxObject* cell = first ? first->GetInterface() : nullptr;
  KyrCheckDiagnosis* diagnosis = nullptr;
  const unsigned char throwByte = AsByte(toThrow);
  const unsigned char dumpByte = AsByte(dump);
  // The type is a template argument, fixed at compile time, so each supported value needs its own
  // case; a new type must be added here or it is ignored without a diagnosis.
  switch (static_cast<unsigned>(type)) {
    case 11:
      diagnosis = new KyrTypedCheckDiagnosis<11>(cell, throwByte, dumpByte, message, text);
      break;
    case 12:
      diagnosis = new KyrTypedCheckDiagnosis<12>(cell, throwByte, dumpByte, message, text);
      break;
    case 13:
      diagnosis = new KyrTypedCheckDiagnosis<13>(cell, throwByte, dumpByte, message, text);
      break;
    default:
      return KyrSubdBooleanFalse;
  }
  diagnosis->UpdateCheckDiagnosisType(type);
  diagnosis->SetAssociatedData(associated);
  const KyrSubdBoolean added = AddDiagnosis(diagnosis);
  if (added == KyrSubdBooleanFalse) {
    // A refused diagnosis still belongs to this method. The FALSE that follows reads the same to
    // the caller as an answer to go on.
    delete diagnosis;
    return KyrSubdBooleanFalse;
  }
  if (added == KyrSubdBooleanTrue) return MustReturn();
  return added;
}

void KyrSubdCheckParameters::AddMade(KyrCheckDiagnosis* diagnosis) {
  // On success the list holds the pointer, so deletion is limited to the refused case.
  if (AddDiagnosis(diagnosis) != KyrSubdBooleanTrue) delete diagnosis;
}

KyrSubdBoolean KyrSubdCheckParameters::CreateInvalidDataStructureCheckDiagnosis(
    KyrIOrxObject* cell, KyrCheckDiagnosis::MessageId message, KyrSubdBoolean dump,
    KyrSubdBoolean toThrow, KyrSubdBoolean, const char* text) {
  if (!IsTrueOrFalse(dump) || !IsTrueOrFalse(toThrow)) KyrSubdBlockThrowInternalError(kAbort);
  if (diagnosisMode_ == KyrSubdBooleanTrue)
    AddMade(new KyrInvalidDataStructureCheckDiagnosis(cell, AsByte(toThrow), AsByte(dump), message,
                                                      text));
  // Asked even when nothing was added: with full check mode FALSE, a diagnosis collected earlier
  // that must be thrown still gives TRUE after diagnosis mode is switched off.
  return MustReturn();
}

KyrSubdBoolean KyrSubdCheckParameters::CreateInvalidTopologicalDataCheckDiagnosis(
    KyrIOrxObject* cell, KyrCheckDiagnosis::MessageId message, KyrSubdBoolean dump,
    KyrSubdBoolean toThrow, KyrSubdBoolean, const char* text) {
  if (!IsTrueOrFalse(dump) || !IsTrueOrFalse(toThrow)) KyrSubdBlockThrowInternalError(kAbort);
  if (diagnosisMode_ == KyrSubdBooleanTrue)
    AddMade(new KyrInvalidTopologicalDataCheckDiagnosis(cell, AsByte(toThrow), AsByte(dump),
                                                        message, text));
  return MustReturn();
}

KyrSubdBoolean KyrSubdCheckParameters::CreateUnaccurateGeometryCheckDiagnosis(
    KyrIOrxObject* cell, KyrCheckDiagnosis::MessageId message, KyrSubdBoolean dump,
    KyrSubdBoolean toThrow, KyrSubdBoolean, const char* text) {
  if (!IsTrueOrFalse(dump) || !IsTrueOrFalse(toThrow)) KyrSubdBlockThrowInternalError(kAbort);
  if (diagnosisMode_ == KyrSubdBooleanTrue)
    AddMade(new KyrUnaccurateGeometryCheckDiagnosis(cell, AsByte(toThrow), AsByte(dump), message,
                                                    text));
  return MustReturn();
}

KyrSubdBoolean KyrSubdCheckParameters::CreateUnaccurateTopologyCheckDiagnosis(
    KyrIOrxObject* cell, KyrCheckDiagnosis::MessageId message, double value, KyrSubdBoolean dump,
    KyrSubdBoolean toThrow, KyrSubdBoolean, const char* text) {
  if (!IsTrueOrFalse(dump) || !IsTrueOrFalse(toThrow)) KyrSubdBlockThrowInternalError(kAbort);
  // Unlike the other three kinds, this one also carries a numeric value, passed right after the
  // cell.
  if (diagnosisMode_ == KyrSubdBooleanTrue)
    AddMade(new KyrUnaccurateTopologyCheckDiagnosis(cell, value, AsByte(toThrow), AsByte(dump),
                                                    message, text));
  return MustReturn();
}

void KyrSubdCheckParameters::CreateDiagnosisList() {
  if (diagnoses_) KyrSubdBlockThrowInternalError(kAbort);
  diagnoses_ = new KyrCheckDiagnosisList();
}

void KyrSubdCheckParameters::DeleteDiagnosisList() {
  delete diagnoses_;
  // Reset to null so that CreateDiagnosisList can run again and MustReturn sees no list.
  diagnoses_ = nullptr;
}

void KyrSubdCheckParameters::SetMustStop(KyrSubdBoolean flag) {
  if (!IsTrueOrFalse(flag)) KyrSubdBlockThrowInternalError(kAbort);
}

int KyrSubdCheckObject(const char*, void* object, int) {
  if (!object) KyrSubdBlockThrowInternalError(kAbort);
  return 0;
}

int KyrSubdCheckEdgeClasses(const char*, KyrSubdArrayOccurenceP* occurrences, int) {
  if (!occurrences) KyrSubdBlockThrowInternalError(kAbort);
  // An empty array passes, and the first bad element ends the loop by raising.
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence || !occurrence->GetClass()) KyrSubdBlockThrowInternalError(kAbort);
  }
  return 0;
}

int KyrSubdCheckVertexClass(const char*, KyrSubdOccurence* occurrence, int) {
  // Liveness is tested first because the next call goes through the pointer.
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError(kAbort);
  occurrence->RetrieveClass();
  return 0;
}
