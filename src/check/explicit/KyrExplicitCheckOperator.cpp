// The explicit-check operator: its inputs, its run (the linked-objects check and the conversion
// of its records into explicit reports) and its results; the public explicit check that owns
// one.

#include "KyrExplicitCheckOperator.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrExplicitReport.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLinkedObjectsCheck.h"
#include "KyrObjectModel.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOperator.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqReport.h"

KYR_DEFINE_POOL(KyrExplicitCheckOperator, kyrorxPoolTEMP, 32)
KYR_DEFINE_POOL(KyrExplicitCheck, kyrorxPoolTEMP, 32)

namespace {

// The environment switches of the operator, read once when the library loads.
const bool sInternalAnomaliesSwitch =
    KyrGetEnv("KyrExplicitCheckOperator_ActivateOrxInternalAnomaliesBehavior") != nullptr;
// Only null or not null is tested here, so the text of the variable plays no part in this switch.
const char* const sDumpSwitch = KyrGetEnv("KyrExplicitCheckDump");
const bool sReportSwitch = KyrGetEnv("KyrExplicitCheckReport") != nullptr;

// The extension that gives the run driver the operator's own run.
class KyrExplicitCheckOperatorExt final : public KyrExtGeoOperator {
 public:
  explicit KyrExplicitCheckOperatorExt(KyrExplicitCheckOperator* op) : KyrExtGeoOperator(op) {}
  int RunOperator() override {
    // The cast holds because the constructor accepts nothing but a KyrExplicitCheckOperator.
    return static_cast<KyrExplicitCheckOperator*>(GetOperator())->RunOperator();
  }
};

// Keeps the first entry of each object of `list`, in order; the entries dropped go to `dropped`
// when it is given.
template <class T>
void RemoveDuplicates(KyrListPtrOf<T>& list, std::vector<T*>* dropped = nullptr) {
  // For entries A, B, A, C, B the list becomes A, B, C, and A and B go to dropped. Null counts as
  // a value like the others, so a second null is dropped too and the receiver must test for it.
  std::vector<T*> kept;
  for (int k = 1; k <= list.Size(); ++k) {
    if (std::find(kept.begin(), kept.end(), list[k]) == kept.end())
      kept.push_back(list[k]);
    else if (dropped)
      dropped->push_back(list[k]);
  }
  KyrListPtrOf<T> unique;
  for (T* entry : kept) unique.Append(entry);
  list = unique;
}

}  // namespace

const KyrOrxVirtualMetaClass* KyrExplicitCheckOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrExplicitCheckOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrString KyrExplicitCheckOperator::_OperatorId("KyrExplicitCheckOperator");

KyrGeoOpTimer KyrExplicitCheckOperator::_Timer("KyrExplicitCheckOperator");

KyrExplicitCheckOperator::KyrExplicitCheckOperator(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration)
    : KyrOrxOperator(factory, _OperatorId.CastToCharPtr(), nullptr) {
  if (configuration) {
    // The configuration is shared with the caller, so a reference is taken here to match the
    // Release in the destructor.
    configuration->AddRef();
    configuration_ = configuration;
  } else {
    configuration_ = new (std::nothrow) KyrSoftwareConfiguration();
    if (!configuration_) KYR_THROW(KyrOrxNoMoreMemory());
  }
  selection_ = new KyrExplicitCheck_SetOfAnomalies;
  if (!selection_) KYR_THROW(KyrOrxNoMoreMemory());
  _InternalAnomaliesBehavior = sInternalAnomaliesSwitch ? 1 : 0;
  _DumpCheckResult = sDumpSwitch ? 1 : 0;
}

// Gives back what the operator holds: one reference for each object entry, the reports it made,
// its selection and configuration. The context bodies are left alone because SetContextBodies
// takes no reference, and the scale manager is deleted outright because the operator owns it.
KyrExplicitCheckOperator::~KyrExplicitCheckOperator() {
  if (configuration_) configuration_->Release();
  for (int k = 1; k <= objects_.Size(); ++k)
    if (objects_[k]) objects_[k]->Release();
  for (int k = 1; k <= reports_.Size(); ++k)
    if (reports_[k]) reports_[k]->Release();
  if (selection_) selection_->Release();
  DropRecordedOutput();
  delete scaleManager_;
}

KyrExtGeoOperator* KyrExplicitCheckOperator::CreateExtensible() {
  return new KyrExplicitCheckOperatorExt(this);
}

void KyrExplicitCheckOperator::AddObject(KyrIOrxObject* object) {
  if (!object) return;
  // Each entry carries its own reference, even when the same object is added twice. RunOperator
  // releases the extra one when it drops the duplicate.
  object->AddRef();
  objects_.Append(object);
  // An operator built without a factory takes it from the first added object that has a model.
  // Without a factory RunOperator leaves before checking anything.
  if (!GetFactory()) {
    KyrOrxObject* model = object->GetImplementationForType(1);
    if (model) SetFactory(model->GetFactory());
  }
}

void KyrExplicitCheckOperator::SetListOfObjects(const KyrListPtrKyrIOrxObject& objects) {
  // The objects are added to those already there, not put in their place. No factory is derived
  // here, so it must come from the constructor or from an AddObject call.
  for (int k = 1; k <= objects.Size(); ++k) {
    if (!objects[k]) continue;
    objects[k]->AddRef();
    objects_.Append(objects[k]);
  }
}

void KyrExplicitCheckOperator::SetContextBodies(const KyrListPtrKyrBody& bodies) {
  // The bodies are appended without a reference, so the caller must keep them alive until the run
  // is over.
  contextBodies_.Append(bodies);
}

void KyrExplicitCheckOperator::AddAnomaly(KyrOrxExplicitCheckAnomaly anomaly) {
  selection_->AddAnomaly(anomaly);
}

void KyrExplicitCheckOperator::SetParameter(KyrOrxExplicitCheckAnomaly anomaly,
                                            KyrExplicitLabelParameter label, unsigned char value) {
  selection_->SetParameter(anomaly, label, value);
}

void KyrExplicitCheckOperator::SetParameter(KyrOrxExplicitCheckAnomaly anomaly,
                                            KyrExplicitLabelParameter label, int32_t value) {
  selection_->SetParameter(anomaly, label, value);
}

void KyrExplicitCheckOperator::SetParameter(KyrOrxExplicitCheckAnomaly anomaly,
                                            KyrExplicitLabelParameter label, double value) {
  selection_->SetParameter(anomaly, label, value);
}

void KyrExplicitCheckOperator::SetExplicitCheck_SetOfAnomalies(KyrExplicitCheck_SetOfAnomalies* set) {
  if (!set) return;
  // NextAnomaly(nullptr) starts the walk and each later call moves on from the entry given. The
  // entries join the present selection, which is not emptied first.
  for (auto* a = set->NextAnomaly(nullptr); a; a = set->NextAnomaly(a)) selection_->InsertAnomaly(a);
}

void KyrExplicitCheckOperator::SetNoxScaleManager(KyrOrxNoxScaleManager* manager) {
  // The first manager wins and then belongs to the operator, whose destructor deletes it. A later
  // one is ignored and stays with its caller.
  if (!scaleManager_) scaleManager_ = manager;
}

void KyrExplicitCheckOperator::InterpretSelectedAnomalies() {
  // An empty selection becomes label 0, the same default that RunOperator applies.
  if (selection_->GetNbSelectedAnomalies() == 0) selection_->AddAnomaly(0);
}

void KyrExplicitCheckOperator::GetNbAnomalies(int& errors, int& warnings) const {
  errors = 0;
  warnings = 0;
  for (int k = 1; k <= reports_.Size(); ++k) {
    // RunOperator gives a report 2 for an error and 1 for a warning; other values are not counted.
    // Two reports of 2 and one of 1 give errors 2 and warnings 1.
    const int category = reports_[k]->GetSeverity();
    if (category == 2) ++errors;
    if (category == 1) ++warnings;
  }
}

void KyrExplicitCheckOperator::GetListIfAnomalies(KyrListPtrKyrPGMExplicitReport& reports) const {
  // The reports are appended to the caller's list without a reference being added here. The
  // operator still releases its own when destroyed, so a caller that keeps them longer must take
  // one.
  reports.Append(reports_);
}

// The base class drives the run and gets back to RunOperator through the extension made by
// CreateExtensible.
int KyrExplicitCheckOperator::Run() { return KyrOrxOperator::Run(); }

// Cleans the inputs, settles the selection, runs the checker and turns its records into reports.
// Each return gives 0, including the early ones, so the outcome has to be read from GetNbAnomalies
// or GetListIfAnomalies.
int KyrExplicitCheckOperator::RunOperator() {
  KyrVqExplicitCheckServices::InitStaticParameters();
  // Each entry of the objects holds a reference of its own: a dropped one gives it back.
  std::vector<KyrIOrxObject*> dropped;
  RemoveDuplicates(objects_, &dropped);
  for (KyrIOrxObject* object : dropped)
    if (object) object->Release();
  // No list of dropped bodies is needed, because these entries hold no reference to give back.
  RemoveDuplicates(contextBodies_);
  if (objects_.Size() == 0 || !GetFactory()) return 0;

  KyrListPtrKyrOrxObject models;
  for (int k = 1; k <= objects_.Size(); ++k)
    if (objects_[k]) models.Append(objects_[k]->GetImplementationForType(1));
  if (selection_->GetNbSelectedAnomalies() == 0) AddAnomaly(0);
  // Asked again because the default has only just been added; if the selection is still empty
  // there is nothing to run.
  if (selection_->GetNbSelectedAnomalies() == 0) return 0;

  // The checker goes with the run, a failed one included.
  std::unique_ptr<KyrLinkedObjectsCheck> checker(new KyrLinkedObjectsCheck(GetFactory()));
  if (checker) {
    // Models, context bodies, selection and behaviour must all be in place before the checker's
    // Run below.
    checker->SetListOfOrxObject(models);
    checker->runOption_ = 1;
    checker->AddContextBodies(contextBodies_);
    checker->SetSelection(selection_);
    if (_InternalAnomaliesBehavior) checker->ActivateInternalAnomaliesBehavior();
    checker->Run();
    const std::vector<KyrVqReport*>* records = checker->GetRecords();
    // Label 0 stands for records without a specific label. Whether it was selected decides below
    // if such records are kept or skipped.
    const bool internalSelected = selection_->LocateAnomaly(0) != nullptr;
    if (records && !records->empty()) {
      for (const KyrVqReport* record : *records) {
        if (!record) continue;
        // A non-zero error code makes the report an error (2), and zero makes it a warning (1),
        // the values GetNbAnomalies counts.
        const KyrExplicitCheckSeverity category = record->GetError() != 0 ? 2 : 1;
        KyrUnicodeString name(record->GetName());
        KyrListPtrKyrIOrxObject objects;
        for (int i = 0; i < record->GetNbObjects(); ++i)
          if (KyrOrxObject* object = record->GetObject(i))
            if (KyrIOrxObject* itf = object->GetInterface()) objects.Append(itf);
        KyrOrxExplicitCheckAnomaly label =
            KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromStringToLabel(name);
        // Some labels are both specific and internal. If the label itself was selected, the report
        // takes its specific name; otherwise it falls back to label 0, keeps the record's name and
        // must pass the test for internal records below.
        if (KyrVqExplicitCheckServices::IsSpecificAndInternalAnomaly(label)) {
          if (selection_->LocateAnomaly(label))
            name = KyrUnicodeString(
                KyrVqExplicitCheckServices::KyrExplicitLabelParameter_InternalAndSpecificAnomaly_FromLabelToString(
                    label));
          else
            label = 0;
        }
        // Values are read only for a labelled record, so a report with label 0 carries an empty
        // list.
        KyrRawColldouble values;
        if (label != 0) {
          for (int i = 0; i < record->GetNbValues(); ++i) {
            // Starting from 0.0 keeps the list aligned with the record: a text that does not parse
            // adds 0.0 instead of shifting later values. The text "1.5e-03" gives 0.0015.
            double value = 0.0;
            std::sscanf(record->GetValue(i), "%le", &value);
            values.Append(value);
          }
        } else if (!internalSelected) {
          // The record has no label of its own and label 0 was not selected, so no report is made
          // for it.
          continue;
        }
        const KyrUnicodeString message(record->BuildMessage(1).c_str());
        KyrExplicitReport* report =
            KyrExplicitReport::KyrCreateKyrExplicitReport(objects, name, category, message);
        if (!report) continue;
        report->SetType(label);
        report->SetListOfValues(values);
        // The list keeps the reference that came with the new report, and the destructor releases
        // it.
        reports_.Append(report);
      }
    }
    // An empty record list suppresses the dump, while a null one does not. The environment switch
    // is tested beside the member, so it forces the dump even when the member is 0.
    if ((!records || !records->empty()) && (_DumpCheckResult || sDumpSwitch)) {
      DumpAnomalies();
      DumpDetailedAnomalies();
    }
  }
  // Reached even when no report was made, but not after the early returns above, so a run without
  // objects or factory writes no CSV.
  if (sReportSwitch) WriteCsvReport();
  checker.reset();
  return 0;
}

KyrExplicitCheckOperator* KyrCreateExplicitCheckOperator(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration) {
  return new KyrExplicitCheckOperator(factory, configuration);
}

// With neither argument, the operator makes its own configuration and waits for AddObject to
// supply a factory.
KyrExplicitCheck::KyrExplicitCheck() : KyrExplicitCheck(nullptr, nullptr) {}

KyrExplicitCheck::KyrExplicitCheck(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration)
    : KyrPGMExplicitCheck(factory, configuration),
      operator_(KyrCreateExplicitCheckOperator(factory, configuration)) {
  if (!operator_) KYR_THROW(KyrOrxNoMoreMemory());
}

KyrExplicitCheck::~KyrExplicitCheck() {
  // The operator is reference counted, so it is released here and not deleted.
  if (operator_) operator_->Release();
}

void KyrExplicitCheck::AddObject(KyrIOrxObject* object) {
  if (operator_) operator_->AddObject(object);
}
void KyrExplicitCheck::SetContextBodies(const KyrListPtrKyrBody& bodies) {
  if (operator_) operator_->SetContextBodies(bodies);
}
void KyrExplicitCheck::AddAnomaly(int32_t anomaly) {
  // Labels must be added before Run; if none is, the operator selects label 0 by itself.
  if (operator_) operator_->AddAnomaly(anomaly);
}
void KyrExplicitCheck::SetParameter(int32_t anomaly, int32_t label, double value) {
  if (operator_) operator_->SetParameter(anomaly, label, value);
}
void KyrExplicitCheck::SetParameter(int32_t anomaly, int32_t label, int32_t value) {
  if (operator_) operator_->SetParameter(anomaly, label, value);
}
void KyrExplicitCheck::SetParameter(int32_t anomaly, int32_t label, unsigned char value) {
  if (operator_) operator_->SetParameter(anomaly, label, value);
}
void KyrExplicitCheck::Run() {
  // The operator's return value is dropped, so results are fetched with GetNbAnomalies and
  // GetListIfAnomalies.
  if (operator_) operator_->Run();
}
void KyrExplicitCheck::GetNbAnomalies(int& errors, int& warnings) {
  // The operator sets both counts to zero before counting, so the caller need not initialise them.
  if (operator_) operator_->GetNbAnomalies(errors, warnings);
}
void KyrExplicitCheck::GetListIfAnomalies(KyrListPtrKyrPGMExplicitReport& reports) {
  if (operator_) operator_->GetListIfAnomalies(reports);
}
void KyrExplicitCheck::EnableDumpOfCheckResult(unsigned char on) {
  // The dump is made inside the run, so this has to be called before Run to affect it.
  if (operator_) operator_->EnableDumpOfCheckResult(on);
}
