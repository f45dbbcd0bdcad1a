// The incremental save of the operator's container before a run and its check after the run:
// the save writes the inputs (the federators) through the platform's incremental save of a
// container; the check asks the platform whether what the run changed was recorded, then resets
// the change records of the federators and of what they are built on.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDebug.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxIncrementalStreamLocalData.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxRecordsByTag.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqSwitch.h"

namespace {

constexpr const char* kSaveError = "\n//**//**\n//** IncrementalStream Error**//\n**//**//\n";
constexpr const char* kCheckError = "\n//**//**\n//**Check IncrementalStream Error**//\n**//**//\n";

// The platform's incremental-stream trace ("ActiveIncrementalStreamTrace"), read once.
bool IncrementalTraceOn() {
  static KyrReadOnce<bool> onOnce;
  return onOnce.Get([] { return KyrVqSwitch::PlainFlag("ActiveIncrementalStreamTrace") != 0; });
}

void Trace(const char* text) {
  if (IncrementalTraceOn()) KyrOrxOutput::GetOut() << text << "\n";
}

// The global data of the operator's container, its incremental stream started when missing;
// null (after a null report) without operator, factory or data.
KyrOrxIncrementalStreamGlobalData* RequiredGlobalData(KyrTopOperator* op, KyrGeoFactory* factory) {
  if (!op || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrOrxIncrementalStreamGlobalData* global = KyrOrxIncrementalStreamGlobalData::Of(factory);
  if (!global) global = KyrOrxIncrementalStreamGlobalData::Start(factory);
  if (!global) KyrOrxnull(__FILE__, __LINE__);
  return global;
}

// Resets the change records of `federators` and of every object they are built on: the closure
// that a stream of them writes (the platform's link query answers no links of topologies, while
// the stream follows every link an object's record names). An object being removed is reported
// and still reset.
void ResetChangesOf(const std::vector<KyrOrxObject*>& federators, KyrGeoFactory& factory) {
  if (federators.empty()) return;
  std::map<int32_t, std::string> closure;
  try {
    closure = KyrOrxRecordsByTag(federators, KyrOrxStreamVersionOfKyrPartSaved());
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (const auto& [tag, record] : closure) {
    KyrOrxObject* object = factory.FindObjectFromTag(tag);
    if (!object) continue;
    if (object->IsBeingRemoved()) KyrOrxnull(__FILE__, __LINE__);
    KyrOrxIncrementalStreamGlobalData::ResetDiff(object);
  }
}

}  // namespace

// The save before the run. In the single-operator mode the inputs are the federators: the save
// writes their closure; in the other modes the container's bodies. A multi-operators container
// is saved once.
void KyrExtTopOperator::_BeforeRun_IncrementalStreamSave(int mode) {
  KyrTopRunSequenceServices::Get().OnStep(*this, "_BeforeRun_IncrementalStreamSave");
  Trace("--> IncrementalStreamSave ");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  KyrGeoFactory* factory = op ? op->GetFactory() : nullptr;
  KyrOrxIncrementalStreamGlobalData* global = RequiredGlobalData(op, factory);
  if (!global) return;
  if (global->IsFeatureTestMode()) return;
  if (global->IsMultiOperatorsTestMode() && global->IsSavedIncrementally()) return;

  global->SetCheckMode(true);
  KyrOrxStream* stream = new KyrOrxStream();
  KyrOrxIncrementalStreamLocalData local;
  if (global->IsSingleOperatorTestMode()) {
    if (!op->IsFullyDefinedForInputAndOutputObjects())
      op->RequireDefinitionOfInputAndOutputObjects();
    KyrListPtrKyrBody inputs;
    op->GetInputBodies(inputs);
    for (int i = 1; i <= inputs.Size(); ++i) {
      KyrOrxObject* body = inputs[i] ? inputs[i]->GetImpl() : nullptr;
      if (body) global->AppendFederator(body->GetTag(), body);
    }
    std::vector<KyrOrxObject*> federators;
    for (int tag : global->GetFederatorTags())
      if (KyrOrxObject* found = factory->FindObjectFromTag(tag)) federators.push_back(found);
    local.SetIncrementalFederators(std::move(federators));
    KyrOrxIncrementalStreamLocalData::Attach(stream->GetImpl(), &local);
  }

  Trace("--> IncrementalStreamSave in itself starting ...");
  const int status = KyrOrxDebug::OrxIncrementalSaveContainer(
      factory, stream, KyrOrxDebug::kIncrementalSavedPartLevel);
  Trace("--> IncrementalStreamSave in itself ended.");
  KyrOrxIncrementalStreamLocalData::Detach(stream->GetImpl());
  delete stream;

  if (status != KyrOrxDebug::kIncrementalDone) {
    if (mode == 2) KyrOrxnull(__FILE__, __LINE__);
    if (mode == 1) KyrOrxOutput::GetOut() << kSaveError;
    return;
  }
  Trace("--> IncrementalStreamSave completed successfully");
}

// The check after the run. In the single-operator mode the results join the federators, the
// platform checks the stream, and the change records of the federators and of what they are built
// on are reset; the global data are reset after the save in every mode.
void KyrExtTopOperator::_AfterRun_IncrementalStreamCheck(int) {
  KyrTopRunSequenceServices::Get().OnStep(*this, "_AfterRun_IncrementalStreamCheck");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  KyrGeoFactory* factory = op ? op->GetFactory() : nullptr;
  KyrOrxIncrementalStreamGlobalData* global = RequiredGlobalData(op, factory);
  if (!global) return;
  if (global->IsFeatureTestMode() || !global->IsSavedIncrementally()) return;

  const bool single = global->IsSingleOperatorTestMode();
  if (single) {
    KyrBody** bodies = nullptr;
    KyrOrxJournalList** journals = nullptr;
    int count = 0;
    GetAllResults(bodies, journals, count);
    int results = 0;
    for (int i = 0; i < count; ++i) {
      KyrOrxObject* body = bodies[i] ? bodies[i]->GetImpl() : nullptr;
      if (!body) continue;
      global->AppendFederator(body->GetTag(), body);
      ++results;
    }
    std::free(bodies);
    std::free(journals);
    if (results == 0) {
      global->ResetAfterSave();
      return;
    }
  }

  if (KyrOrxDebug::CheckIncrementalStream(factory, op->GetOperatorId()) !=
      KyrOrxDebug::kIncrementalDone) {
    KyrOrxOutput::GetOut() << kCheckError;
    KyrOrxnull(__FILE__, __LINE__);
  }

  if (single) {
    std::vector<KyrOrxObject*> federators;
    for (int tag : global->GetFederatorTags())
      if (KyrOrxObject* found = factory->FindObjectFromTag(tag)) federators.push_back(found);
    ResetChangesOf(federators, *factory);
  }
  global->ResetAfterSave();
}
