// The reference of a replay and the validation of a replayed run against it.

#include <cstdio>
#include <memory>
#include <string>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTrackingData.h"
#include "KyrCloneManager.h"
#include "KyrContextForFastRun.h"
#include "KyrContextForFastRunExt.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrGMErrorInfo.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrHeldResults.h"
#include "KyrJournalsMapping.h"
#include "KyrLiveBodyOrx.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCheckBehavior.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxRecycleRate.h"
#include "KyrOrxReplayCellMapping.h"
#include "KyrOrxStream.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxWarningSettings.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrReplayCheckReport.h"
#include "KyrReplayCheckStep.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"

namespace {

using Step = KyrReplayCheckStep;

// The bodies mapping of the validation as the comparison of cell-tracking data reads it: the
// recorded result body, the replayed one, and the replayed cell paired with a recorded cell.
class BodiesCellMapping : public KyrOrxReplayCellMapping {
 public:
  // The mapping is borrowed and may be null: both overrides then answer with null bodies or add no
  // cells. ValidateTopOutput relies on this when its bodies step passed without a mapping to keep,
  // as with two missing bodies.
  explicit BodiesCellMapping(const KyrBodiesMapping* mapping) : mapping_(mapping) {}
  void GetBodies(KyrBody*& reference, KyrBody*& result) const override {
    reference = mapping_ ? mapping_->GetReference() : nullptr;
    result = mapping_ ? mapping_->GetResult() : nullptr;
  }
  // The image is appended to whatever the list already holds; a recorded cell without a partner
  // adds nothing, so the comparison sees no replayed cell for it.
  void GetResultCells(KyrCell* referenceCell, int, KyrListPtrKyrCell& cells) const override {
    if (KyrCell* image = mapping_ ? mapping_->GetImage(referenceCell) : nullptr)
      cells.Append(image);
  }

 private:
  const KyrBodiesMapping* mapping_;
};

// Without the debug facility the answer is 0, which leaves the switches built on this helper off.
int DebugInteger(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

// The switches of the validation steps, read once.
bool NoCellTrackerMapping() {
  static KyrReadOnce<bool> onOnce;
  const bool on =
      onOnce.Get([&] { return DebugInteger("KyrOrxReplay_NoCellTrackerMapping") != 0; });
  return on;
}
bool NoJournalMapping() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([&] { return DebugInteger("KyrOrxReplay_NoJournalMapping") != 0; });
  return on;
}
bool LightMapping() {
  static KyrReadOnce<bool> onOnce;
  // The test is for presence, not value: setting the variable to "0" switches light mapping on as
  // well. Unlike its neighbours, this switch does not depend on the debug facility being
  // available.
  const bool on = onOnce.Get([&] { return KyrGetEnv("Wuz_LightMapping") != nullptr; });
  return on;
}

// A tag of 0 stands for a missing body or a body without a bound implementation, so the status
// line can be written without a check at the call.
int TagOf(const KyrBody* body) {
  const KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// The bookkeeping of one validation: the failure count F, the replay that registers failed
// steps and the stage of the check-journal data.
struct Validation {
  KyrTopOperator* op;
  KyrExtOrxReplay* replay;
  KyrTopCheckJournalData* data;
  KyrOrxOutput& out;
  KyrOrxOutput& status;
  // The return value of ValidateTopOutput is decided by this count alone: it must still be 0 at
  // the end.
  int failures = 0;

  // Without a replay there is no one to hold a step back, so the answer is true and the step's
  // other conditions decide.
  bool Available(const char* step) const {
    return !replay || replay->Asynchronous_AvailableStep(step, out);
  }
  // Stage 1 is set on entering the bodies mapping, 2 on entering the journal mapping and 3 after a
  // failed fast-update check with no stage pending; 0 means that none is pending. Without
  // check-journal data the call does nothing and Stage() reads 0.
  void SetStage(int stage) const {
    if (data) data->validationStatus = stage;
  }
  int Stage() const { return data ? data->validationStatus : 0; }
  // A failed step registers with the replay; without replay the failure counts.
  void Fail(const char* step, int& stepStatus) {
    // The replay's answer is the number of failures to count. With 0 it has taken the step in
    // charge: F stays as it is and the step is marked so, unless its status is already positive.
    // Without a replay the answer is 1, so a first failure moves F from 0 to 1 and the status to
    // kCounted.
    const int answer = replay ? replay->Asynchronous_Add(step, op, out) : 1;
    if (answer != 0) {
      failures += answer;
      stepStatus = Step::kCounted;
    } else if (stepStatus <= 0) {
      stepStatus = Step::kTakenInCharge;
    }
  }
  static void Start(int& stepStatus) {
    if (stepStatus == Step::kNotEvaluated) stepStatus = Step::kRunning;
  }
  // A status at zero or above stays untouched, so passing cannot overwrite an outcome that was
  // already recorded there.
  static void Pass(int& stepStatus) {
    if (stepStatus < 0) stepStatus = Step::kPassed;
  }
};

// The first item gives "(JournalMapping) " and a second one is added behind it, so failures of
// several steps add up in one comment instead of replacing each other.
void AppendComment(KyrExtTopOperator* ext, const char* item) {
  const std::string& comment = ext->GetReplayComment();
  if (comment.empty()) {
    ext->SetReplayComment(std::string("(") + item + ") ");
  } else {
    ext->SetReplayComment(comment + " (" + item + ")");
  }
}

// The unmapped cells of a failed bodies mapping: one standard-output line per dimension 0 to 2,
// and the comment of the items above the tolerance.
void ReportUnmapped(const KyrBodiesMapping& mapping, double tolerance, KyrExtTopOperator* ext) {
  int counts[4] = {0, 0, 0, 0};
  // Starting below zero lets an entry at distance 0 still become the largest one of its dimension.
  double largest[4] = {-1.0, -1.0, -1.0, -1.0};
  for (const KyrBodiesMappingEntry& entry : mapping.GetUnmappedEntries()) {
    // The range check protects the index into the arrays of four. Dimension 3 is accepted and
    // counted here, but the two loops below stop at 2 and never print it.
    if (entry.kind != 2 || !entry.cell || entry.dimension < 0 || entry.dimension > 3) continue;
    const int dimension = entry.dimension;
    ++counts[dimension];
    if (entry.distance > largest[dimension]) largest[dimension] = entry.distance;
  }
  static const char* const kNames[3] = {"Vertices", "Edges", "Faces"};
  static const char* const kShort[3] = {"Vtx ", "Edg ", "Fac "};
  for (int d = 0; d < 3; ++d) {
    if (counts[d] == 0) continue;
    KyrOrxOutput::GetOut() << " - " << counts[d] << " " << kNames[d]
                           << " not mapped - Max distance : " << largest[d] << "\n";
  }
  std::string comment = " (BodiesMapping) [";
  bool first = true;
  for (int d = 0; d < 3; ++d) {
    // An item must lie strictly above the tolerance, so one exactly at it is left out. When
    // nothing qualifies the comment ends in empty brackets, "[]".
    if (counts[d] == 0 || !(largest[d] > tolerance)) continue;
    char text[96];
    // Small tolerances need more digits, or the distances would print as zeros. Three edges with a
    // largest distance of 0.02 give "3Edg 0.020" at tolerance 0.001 and "3Edg 0.0200000" at
    // 0.0001. The size argument cuts a very large distance short instead of overrunning the
    // buffer.
    std::snprintf(text, sizeof(text), tolerance < 0.001 ? "%d%s%.7f" : "%d%s%.3f", counts[d],
                  kShort[d], largest[d]);
    if (!first) comment += " ";
    comment += text;
    first = false;
  }
  comment += "]";
  // This replaces the earlier comment rather than extending it. The bodies mapping comes before
  // the journal and recycling steps, so their AppendComment calls add to this text.
  ext->SetReplayComment(comment);
}

// The list is emptied after the deletes so that it holds no dangling pointers and a second call
// finds nothing to free.
void DeleteAll(KyrListPtrKyrOrxVoBResult& results) {
  for (KyrOrxVoBResult* result : results) delete result;
  results.RemoveAll();
}

using Results = KyrHeldResults;

// The user tolerance of the bodies mapping: the test-scenario framework's value for the current
// scenario, else for all scenarios, at the scale of the replay. Without one `tolerance` stays.
void UserTolerance(KyrExtTopOperator* ext, double& tolerance, bool& user) {
  static const char* const kName = "BodiesMappingTolerance.txt";
  double value = 0.0;
  bool forAll = false;
  int answer = KyrOrxIsUnderNox::GetValue(kName, false, value);
  // An answer of 0 moves on to the value for all scenarios. An answer of 1, the error case, does
  // not: it is traced below and the caller's tolerance is kept.
  if (answer == 0) {
    answer = KyrOrxIsUnderNox::GetValue(kName, true, value);
    forAll = true;
  }
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  if (answer == 2) {
    if (forAll)
      trace << "<** Using user tolerance for all scenorios  : "
            << "\n";
    trace << "<** Using user tolerance for bodies mapping : " << value << "\n";
    const KyrOrxNoxScaleManager* scale = ext->GetOrxNoxScaleManager();
    // The value is given unscaled, so a value of 0.01 at a scale ratio of 10 becomes a tolerance
    // of 0.1. The trace line above shows the 0.01.
    tolerance = value * (scale ? scale->GetScaleRatio() : 1.0);
    user = true;
  } else if (answer == 1) {
    trace << "<** ERROR while trying to use tolerance for bodies mapping "
          << "\n";
  }
}

// Whether "KyrOrxReplay_FirstGeo" or "KyrOrxReplay_FirstTopo" is 1, read once: the reference of
// a failed mapping is then not cloned for inspection.
bool NoInspectionClone() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([&] {
    return DebugInteger("KyrOrxReplay_FirstGeo") == 1 ||
           DebugInteger("KyrOrxReplay_FirstTopo") == 1;
  });
  return on;
}

// A hidden copy of the reference body, with its declarative representation, beside the computed
// result, so that a failed mapping can be looked at side by side. Errors go to the caller.
void CloneForInspection(KyrBody* reference, KyrBody* computed,
                        KyrSoftwareConfiguration* configuration) {
  if (!reference || !computed || NoInspectionClone()) return;
  KyrOrxObject* referenceImpl = reference->GetBoundImplementation();
  if (!referenceImpl) return;
  KyrCloneManager manager(computed->GetFactory(), 1, configuration);
  // Declared before Run and living to the end of the function, this object spans both the clone
  // run and the copy of the declarative representation.
  KyrOrxCheckBehavior behavior(3);
  manager.Add(referenceImpl);
  manager.Run();
  // The representation is cloned through the same manager after Run, once the body has an image
  // there; without an image nothing is hidden or copied.
  if (KyrOrxObject* image = manager.ReadImage(referenceImpl)) {
    KyrOrxDebug::NoShow(image);
    KyrLiveBodyOrx::CloneDRep(manager, reference);
  }
}

// One body of a warning diagnosis mapped on the recorded one: 0 when they map, 1 when not, -1
// when the mapping raised a platform error (flushed).
int MapWarningBody(KyrBody* reference, KyrBody* current) {
  try {
    std::unique_ptr<KyrBodiesMapping> mapping(CreateBodiesMapping(reference, current, 0));
    // A mapping that could not be created counts as bodies that do not map, not as an error.
    if (!mapping) return 1;
    mapping->Run();
    return mapping->GetVerdict() == 0 ? 0 : 1;
  } catch (KyrError& error) {
    // A not-yet-built error must reach the caller, so it is rethrown before Flush. The handlers in
    // ValidateTopOutput keep the same order.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return -1;
  }
}

// The warnings of the run against the recorded ones, under the warning mode of the check
// transaction's replay (702, no comparison, without one). Failures go straight into F.
void ValidateWarnings(const KyrTopOperator* op, const KyrListPtrKyrOrxDiagnosis& references,
                      const KyrListPtrKyrOrxDiagnosis& current, Validation& v) {
  KyrOrxOutput& out = v.out;
  KyrOrxOutput& status = v.status;
  const KyrExtOrxReplay* check = KyrReplayCheckReport::FindCheckReplay();
  const int expected = check ? check->GetWarningMode() : 702;
  // A forced warning mode makes the operator's own mode meaningless for a comparison, so the check
  // stops here without a failure, whatever mode was expected.
  if (GetKyrOrxWarningForceMode(-1) != -1) {
    out << "Warning Mode check deactivated due to KyrOrxWarning force mode "
        << "\n";
    status << "   WarningMapping : deactivated"
           << "\n";
    return;
  }
  // Nothing is written for 702, not even a status line, so a log without a WarningMapping line
  // means that no comparison was asked for.
  if (expected == 702) return;
  int failures = 0;
  // A wrong mode or a different number of warnings counts as one failure and ends the comparison:
  // 2 recorded against 5 current gives 1, not 3. Equal sizes are also what allows the loop below
  // to index both lists with the same i.
  if (op->GetWarningMode() != expected) {
    out << "Warning Mode invariance check : KO "
        << "\n";
    failures = 1;
  } else if (references.Size() != current.Size()) {
    out << "Nb warning diagnosis check : KO "
        << "\n";
    failures = 1;
  } else {
    for (int i = 1; i <= references.Size(); ++i) {
      const KyrOrxDiagnosis* reference = references[i];
      const KyrOrxDiagnosis* diagnosis = current[i];
      // The lists count from 1. A pair with a null on either side is passed over and does not
      // count as a failure.
      if (!reference || !diagnosis) continue;
      out << i << "eme warning diagnosis mapping :"
          << "\n";
      if (reference->GetErrorId() != diagnosis->GetErrorId()) {
        out << "Warning diagnosis Id check : KO "
            << "\n";
        ++failures;
        // Warnings with different identifiers are not the same warning, so comparing their bodies
        // would only add follow-up failures to the one just counted.
        continue;
      }
      KyrListPtrKyrBody refLocations, refInputs, refContexts;
      KyrListPtrKyrBody locations, inputs, contexts;
      reference->GetLocationWithInputBodies(refLocations, refInputs, refContexts, 1);
      diagnosis->GetLocationWithInputBodies(locations, inputs, contexts, 1);
      if (refLocations.Size() != locations.Size()) {
        out << "NbRefLocationBody !=  NbResultLocationBody"
            << "\n";
        ++failures;
      } else {
        out << "mapping location bodies : "
            << "\n";
        for (int j = 1; j <= locations.Size(); ++j) {
          if (!refLocations[j] || !locations[j]) continue;
          // Bodies are paired by position, so the same bodies in another order do not match. A
          // mapping that raised an error (-1) counts as a failure here too, but without a KO line.
          const int mapped = MapWarningBody(refLocations[j], locations[j]);
          if (mapped == 0) {
            out << j << "eme location bodies mapping OK"
                << "\n";
          } else {
            if (mapped == 1)
              out << j << "eme location bodies mapping >>KO<<"
                  << "\n";
            ++failures;
          }
        }
      }
      if (refContexts.Size() != contexts.Size()) {
        out << "NbRefLocationBody !=  NbResultLocationBody"
            << "\n";
        ++failures;
      } else {
        out << "mapping context bodies : \n";
        for (int j = 1; j <= contexts.Size(); ++j) {
          if (!refContexts[j] || !contexts[j]) continue;
          const int mapped = MapWarningBody(refContexts[j], contexts[j]);
          if (mapped == 0) {
            out << j << "eme context bodies mapping OK"
                << "\n";
          } else if (mapped == 1) {
            out << j << "eme context bodies mapping >>KO<<"
                << "\n";
            ++failures;
          }
        }
      }
    }
  }
  if (failures == 0) {
    out << "Warning mapping : succeeded"
        << "\n";
    status << "   WarningMapping : OK"
           << "\n";
  } else {
    // Warnings have no step of their own and do not go through Fail, so the replay cannot take
    // them in charge. One wrong identifier plus two unmapped locations raise F by 3.
    v.failures += failures;
    out << "Warning mapping : failed"
        << "\n";
    status << "   WarningMapping : KO"
           << "\n";
  }
}

}  // namespace

// Loads the recorded output and wraps it in a new check journal, which is returned as a raw
// pointer. The result is null when a copied object has no implementation; errors of the load pass
// through to the caller.
KyrTopCheckJournal* KyrTopOperator::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopData data;
  KyrListPtrKyrIOrxObject copied, notCopied;
  KyrBody* outputBody = nullptr;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_Off;
  KyrGeoFactory* factory = nullptr;

  KyrExtTopOperator* ext = GetTopExtensible(true);
  KyrContextForFastRunExt* context = nullptr;
  if (ext) {
    if (KyrContextForFastRun* c = ext->GetContextForFastRun()) context = c->GetExtensible();
  }
  // An operator replayed at another scale reads its reference through a scale manager of its
  // own, made for this read only.
  std::unique_ptr<KyrOrxNoxScaleManager> scale;
  if (ext && ext->GetOrxNoxScaleManager()) scale.reset(new KyrOrxNoxScaleManager());
  // Without a replay on the stream the read makes a factory of its own: the reference owns it.
  const bool ownFactory = KyrExtOrxReplay::GetStreamReplay(stream) == nullptr;
  // The flag must be 1 for the duration of the load and no longer. It is therefore reset both in
  // the handler and after the normal return, or the context would go on treating later reads as
  // reads of a reference.
  if (context) context->SetReadingReferenceResult(1);
  // The output record carries the run's neutral objects as the input record does: they are read
  // into a list of their own and stay in the factory, so that a good record makes no null report
  // for a range without destination.
  KyrListPtrKyrIOrxObject neutral;
  try {
    LoadInOutput(stream, factory, data, mode, copied, notCopied, outputBody, &neutral,
                 scale.get(), context);
  } catch (...) {
    // The journal read with the record belongs to no one until the reference takes it.
    if (context) context->SetReadingReferenceResult(0);
    // The journal is detached from the data before it is deleted, so that the data is not left
    // pointing to freed memory while the error travels on.
    KyrOrxJournalList* journal = data.GetJournal();
    data.SetJournal(nullptr);
    delete journal;
    throw;
  }
  if (context) context->SetReadingReferenceResult(0);

  // When the read went through a scale manager, the scaled factory takes the place of the loaded
  // one for the reference and for the hiding loop below; without one the loaded factory is used.
  KyrGeoFactory* scaled = scale ? scale->GetScaledFactory() : nullptr;
  auto* reference = new KyrTopCheckJournal(this, scaled ? scaled : factory, data, outputBody);
  // The operator's own factory must never be adopted, since the reference would then own a factory
  // that the operator is still using. With a replay on the stream the factory is left unadopted as
  // well.
  if (ownFactory && factory && factory != GetFactory()) reference->AdoptFactory(factory);
  reference->SetFreezeMode(mode);
  reference->DefineInputAndOutputObjects(copied, notCopied, outputBody, nullptr);
  for (KyrIOrxObject* object : copied) {
    // Null entries are accepted; an object that is there but has no bound implementation makes the
    // whole reference unusable.
    if (object && !object->GetBoundImplementation()) {
      KyrOrxnull(__FILE__, __LINE__);
      delete reference;
      return nullptr;
    }
  }
  // The load showed the recorded inputs beside the output; of the reference only its output
  // body stays shown.
  KyrOrxObject* outputImpl = outputBody ? outputBody->GetBoundImplementation() : nullptr;
  if (KyrGeoFactory* referenceFactory = scaled ? scaled : factory) {
    for (KyrOrxObject* object = referenceFactory->First(); object;
         object = referenceFactory->Next(object)) {
      // Without an output body outputImpl is null and matches no object, so whatever is shown in
      // this factory gets hidden.
      if (object != outputImpl && KyrOrxDebug::IsShown(object)) KyrOrxDebug::NoShow(object);
    }
  }
  return reference;
}

// Compares the replayed run with the reference step by step and returns true when no failure was
// counted. Failures that the replay took in charge do not turn the result to false; a missing
// reference or extensible does.
bool KyrTopOperator::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  KyrReplayCheckReport* report = KyrReplayCheckReport::Find();
  KyrExtTopOperator* ext = GetTopExtensible(false);
  if (!reference || !ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  Validation v{this, KyrExtOrxReplay::GetReplayOfOperator(this), GetTopCheckJournalData(false), out,
               KyrOrxOutput::GetStatus()};
  KyrOrxOutput& status = v.status;
  KyrBody* referenceBody = reference->GetOutputBody();
  KyrGeoFactory* factory = GetFactory();
  v.SetStage(0);
  Step bodiesStep(Step::kValidateOutput_BodiesMapping, v.replay, report, out);
  Step vobStep(Step::kValidateOutput_CheckVoB, v.replay, report, out);
  Step trackerStep(Step::kValidateOutput_CellTrackerData, v.replay, report, out);
  Step journalStep(Step::kValidateOutput_JournalMapping, v.replay, report, out);
  Step recyclingStep(Step::kValidateOutput_RecyclingRate, v.replay, report, out);
  Step fastUpdateStep(Step::kValidateOutput_CheckFastUpdate, v.replay, report, out);
  for (Step* step :
       {&bodiesStep, &vobStep, &trackerStep, &journalStep, &recyclingStep, &fastUpdateStep})
    step->Begin();
  // These are references into the steps, so what Start, Pass and Fail write is what the steps hold
  // when End is called on them.
  int& bodiesStatus = bodiesStep.status;
  int& vobStatus = vobStep.status;
  int& trackerStatus = trackerStep.status;
  int& journalStatus = journalStep.status;
  int& recyclingStatus = recyclingStep.status;
  int& fastUpdateStatus = fastUpdateStep.status;

  // The bodies step fills these two for the steps after it. If that step is not available they
  // stay null: the journal step then sees no computed journal and the recycling step is skipped.
  KyrBody* computed = nullptr;
  KyrOrxJournalList* computedJournal = nullptr;
  double tolerance = 0.0;
  bool userTolerance = false;
  // Holds the mapping beyond the bodies step, and only if it succeeded, because the cell-tracking
  // comparison needs its pairs of cells.
  std::unique_ptr<KyrBodiesMapping> kept;
  // Starts as true so that an unavailable bodies step does not block the tracker and volume steps;
  // only a bodies step that ran and failed does.
  bool mappingOk = true;

  // Steps of the validation; false ends it at once, without telling the report the end of any
  // step (an object that cannot be missing, reported as an impossible null).
  const auto runSteps = [&]() -> bool {
    if (KyrGMErrorInfo* runError = ext->GetErrorInfo()) {
      // A run that ended in an error is validated against the expected error only.
      KyrExtTopOperator* referenceExt = reference->GetTopExtensible(false);
      if (!referenceExt) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      // Starting at 1 makes a run error without an expected one a failure. Whatever number of
      // differences MapErrorInfo finds, F rises by 1, and the remaining steps are not run.
      int differences = 1;
      if (KyrGMTopErrorInfo* expected = referenceExt->GetRefErrorInfo()) {
        differences = expected->MapErrorInfo(runError, out);
      } else {
        out << "ErrorMapping failed : No Error Expected !! "
            << "\n";
        status << "   ErrorMapping : KO"
               << "\n";
      }
      if (differences != 0) v.failures += 1;
      return true;
    }

    // Bodies mapping.
    if (v.Available("ValidateOutput_BodiesMapping")) {
      Validation::Start(bodiesStatus);
      bool failed = false;
      try {
        v.SetStage(1);
        Results results;
        ext->GetAllResults(results.bodies, results.journals, results.count);
        // Only the first result is validated. A count of 0 leaves both pointers null, which the
        // next lines treat as a missing result.
        if (results.count > 0 && results.bodies) {
          computed = results.bodies[0];
          computedJournal = results.journals ? results.journals[0] : nullptr;
        }
        // An operator that produces no body and has none recorded agrees with its reference. The
        // step then passes with no mapping kept.
        if (!computed && !referenceBody) {
          status << "   BodyMapping : OK(NULL Bodies)"
                 << "\n";
        } else if (!computed || !referenceBody) {
          if (!computed)
            out << "<** No computed result"
                << "\n";
          if (!referenceBody)
            out << "<** No expected result to compare with result"
                << "\n";
          status << "   BodyMapping : KO"
                 << "\n";
          failed = true;
        } else {
          status << "   Reference Body Tag : " << TagOf(referenceBody) << "\n";
          std::unique_ptr<KyrBodiesMapping> mapping;
          // A body mapped on itself would match whatever the run did, so this case is a failure
          // and not a success.
          if (computed == referenceBody) {
            out << "<** Internal Error result and computed are the same object !!"
                << "\n";
            failed = true;
          } else {
            mapping.reset(CreateBodiesMapping(referenceBody, computed, 0));
            if (!mapping) {
              out << "<** CreateBodiesMapping failed"
                  << "\n";
              failed = true;
            } else if (!factory) {
              out << "<** NULL Factory"
                  << "\n";
              failed = true;
            }
          }
          if (failed) {
            status << "   BodyMapping : KO"
                   << "\n";
          } else {
            // The factory's resolution is the default, and UserTolerance overwrites it only when
            // the scenario supplies a value. The factory was checked for null just above.
            tolerance = factory->GetResolution();
            UserTolerance(ext, tolerance, userTolerance);
            int verdict = -1, flag = 1;
            bool thrown = false;
            try {
              // The tolerance and the wish for unmapped cells are set before Run; ReportUnmapped
              // reads those cells afterwards when the verdict is 1.
              mapping->SetTolerance(tolerance);
              mapping->SetReportUnmapped(true);
              mapping->Run();
              verdict = mapping->GetVerdict(flag);
              if (verdict == 1) ReportUnmapped(*mapping, tolerance, ext);
            } catch (KyrError& error) {
              if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
              error.Flush();
              thrown = true;
              out << "<** Exception Thrown under BodiesMapping"
                  << "\n";
              status << "   BodyMapping : KO"
                     << "\n";
              failed = true;
            }
            if (!thrown) {
              // A flag of 0 fails the step even with a verdict of 0, unless the user chose the
              // tolerance. The clone is made for a verdict of 1 and for that flag; a verdict of -1
              // also fails but, with a flag other than 0, gets no clone.
              if (verdict == 1 || (flag == 0 && !userTolerance)) {
                CloneForInspection(referenceBody, computed, GetSoftwareConfiguration());
              }
              if (verdict != 0) {
                // A mapping that could not compare the bodies (-1) does not map them either.
                out << "<** result and reference bodies do not map each other"
                    << "\n";
                status << "   BodyMapping : KO"
                       << "\n";
                failed = true;
              } else if (flag == 0 && !userTolerance) {
                out << "<** BodiesMapping failed with Factory tolerance"
                    << "\n";
                status << "   BodyMapping : KO"
                       << "\n";
                failed = true;
              } else {
                out << "CheckBodiesMapping    : succeeded"
                    << "\n";
                status << "   BodyMapping : OK"
                       << "\n";
                v.SetStage(0);
                kept = std::move(mapping);
              }
            }
          }
        }
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        failed = true;
      }
      if (failed) {
        // The tracker and volume steps depend on this value. The journal and recycling steps do
        // not, and still run after a failed bodies mapping.
        mappingOk = false;
        kept.reset();
        v.Fail("ValidateOutput_BodiesMapping", bodiesStatus);
      }
      if (mappingOk) Validation::Pass(bodiesStatus);
    }

    // Cell-tracking data: only after a bodies mapping that succeeded, with the tracker on and
    // the step not switched off; a step that does not run writes nothing.
    if (v.Available("ValidateOutput_CellTrackerData") && mappingOk && IsCellTrackerEnable() &&
        !NoCellTrackerMapping()) {
      Validation::Start(trackerStatus);
      if (!factory) {
        // The reference tracking data lives on the factory's container.
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      KyrExtOrxReplay* containerReplay = KyrExtOrxReplay::GetExtOrxReplay(factory);
      bool failed = false;
      try {
        // Without recorded tracking data there is nothing to compare, and the step passes without
        // writing a line.
        if (containerReplay && containerReplay->GetKyrCellTrackingData()) {
          // The current data is made on demand. It is asked for again afterwards because the
          // generation may leave none, which is a failure once recorded data exists.
          if (!ext->GetCellTrackingData()) ext->GenerateCellTrackingData();
          if (!ext->GetCellTrackingData()) {
            out << "<** Cell Tracking failed (No current result)"
                << "\n";
            status << "   Cell Tracking Mapping : KO (No current result)"
                   << "\n";
            failed = true;
          } else {
            BodiesCellMapping cells(kept.get());
            if (KyrCellTrackingData::CompareWithResult(&cells,
                                                       containerReplay->GetKyrCellTrackingData(),
                                                       ext->GetCellTrackingData())) {
              out << "Full Cell Tracking Data Mapping    : succeeded"
                  << "\n";
              status << "   Full Cell Tracking Data Mapping  : OK"
                     << "\n";
            } else {
              out << "<** Full Cell Tracking Data Mapping : Reference != Result"
                  << "\n";
              status << "   Full Cell Tracking Data Mapping : KO (Compare KO)"
                     << "\n";
              failed = true;
            }
          }
        }
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        failed = true;
      }
      if (failed) {
        v.Fail("ValidateOutput_CellTrackerData", trackerStatus);
      } else {
        Validation::Pass(trackerStatus);
      }
    }
    // Nothing below uses the bodies mapping any more, so it is released before the journals are
    // mapped.
    kept.reset();
    // Journal mapping.
    if (v.Available("ValidateOutput_JournalMapping")) {
      Validation::Start(journalStatus);
      bool failed = false;
      bool done = false;
      try {
        v.SetStage(2);
        KyrOrxJournalList* referenceJournal = reference->GetJournal();
        // The order of these cases matters. Two missing journals are no failure, and light mode
        // comes before the test for a single missing journal, so that it excuses this too. A
        // single missing journal fails unless journal mapping is switched off.
        if (!referenceJournal && !computedJournal) {
          out << "<** Journal Mapping : Not Pertinent : No Journaling requested for this scenario"
              << "\n";
        } else if (LightMapping()) {
          status << "   JournalMapping not done : LightMode"
                 << "\n";
        } else if (!referenceJournal || !computedJournal) {
          out << (computedJournal ? "<** No expected Journal to compare with result"
                                  : "<** No computed Journal to compare with reference")
              << "\n";
          if (NoJournalMapping()) {
            status << "   JournalMapping not done : KyrOrxReplay_NoJournalMapping=1"
                   << "\n";
          } else {
            status << "   JournalMapping : KO"
                   << "\n";
            failed = true;
          }
        } else if (NoJournalMapping()) {
          status << "   JournalMapping not done : KyrOrxReplay_NoJournalMapping=1"
                 << "\n";
        } else {
          KyrJournalsMapping mapping(referenceBody, referenceJournal, computed, computedJournal,
                                     out);
          // Only a tolerance chosen by the user is passed on; otherwise the journal mapping keeps
          // its own, not the factory resolution used for the bodies.
          if (userTolerance) mapping.SetTolerance(tolerance);
          KyrListPtrKyrBody inputs;
          GetInputBodies(inputs);
          for (KyrBody* body : inputs) mapping.AddInputBody(body);
          int answer = -1;
          try {
            answer = mapping.Run();
          } catch (KyrError& error) {
            if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
            error.Flush();
            out << "<** Exception Thrown under JournalMapping"
                << "\n";
            status << "   JournalMapping : KO"
                   << "\n";
            failed = true;
          }
          if (!failed) {
            if (answer == 0) {
              out << "CheckJournalsMapping    : succeeded"
                  << "\n";
              status << "   JournalMapping : OK"
                     << "\n";
              done = true;
            } else {
              out << "<** CheckJournalsMapping : failed."
                  << "\n";
              status << "   JournalMapping : KO"
                     << "\n";
              // The comment is extended only when the journals were compared and differ. A missing
              // journal or an error fails the step without it.
              AppendComment(ext, "JournalMapping");
              failed = true;
            }
          }
        }
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        failed = true;
      }
      // The stage returns to 0 only if the journals were compared and matched; otherwise it stays
      // at 2.
      if (done) v.SetStage(0);
      if (failed) {
        v.Fail("ValidateOutput_JournalMapping", journalStatus);
      } else {
        Validation::Pass(journalStatus);
      }
    }

    // Recycling rate: the stored objects of the reference that the replayed result lost.
    if (v.Available("ValidateOutput_RecyclingRate") && computed && referenceBody && !IsNotAppli()) {
      Validation::Start(recyclingStatus);
      bool failed = false;
      try {
        failed =
            !KyrOrxRecycleRate::ValidateRecyclingRateIndicator(this, computed, referenceBody, out);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        failed = true;
      }
      if (failed) {
        AppendComment(ext, "RecyclingRate");
        v.Fail("ValidateOutput_RecyclingRate", recyclingStatus);
      } else {
        Validation::Pass(recyclingStatus);
      }
    }

    // Volume of body.
    if (v.Available("ValidateOutput_CheckVoB") && mappingOk && ext->GetVoBTool() &&
        ext->IsVoBSaved()) {
      Validation::Start(vobStatus);
      // Declared outside the try block so that the results can be freed on both ways out: after
      // the step and before a rethrow.
      KyrListPtrKyrOrxVoBResult current;
      bool failed = false;
      try {
        bool succeeded = false;
        ext->GetVoBResults(current, false, succeeded);
        const KyrListPtrKyrOrxVoBResult* references = nullptr;
        ext->GetVoBResultReference(references);
        // Only a loss of results fails: 3 recorded against 2 current is KO, while 2 against 3
        // passes, as does a missing reference list. The contents are not compared here.
        if (references && references->Size() > current.Size()) {
          out << "<** VoB Result : Reference != Result"
              << "\n";
          status << "   VoB Mapping : KO (Compare KO)"
                 << "\n";
          failed = true;
        } else {
          out << "VoB Mapping    : succeeded"
              << "\n";
          status << "   VoB Mapping  : OK"
                 << "\n";
        }
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          // The rethrow skips the DeleteAll after the handler, so the copies have to be freed
          // here.
          DeleteAll(current);
          throw;
        }
        error.Flush();
        failed = true;
      }
      // The check operator hands over copies of its results.
      DeleteAll(current);
      if (failed) {
        v.Fail("ValidateOutput_CheckVoB", vobStatus);
      } else {
        Validation::Pass(vobStatus);
      }
    }

    // Warnings: the expected mode comes from a check transaction, 702 without one.
    KyrListPtrKyrOrxDiagnosis warnings;
    ext->ReadWarningDiagnosis(warnings);
    ValidateWarnings(this, ext->ReadWarningReference(), warnings, v);

    // Fast update.
    KyrContextForFastRun* fastRun = ext->GetContextForFastRun();
    if (fastRun && v.Available("ValidateOutput_CheckFastUpdate")) {
      Validation::Start(fastUpdateStatus);
      bool failed = false;
      try {
        KyrContextForFastRunExt* context = fastRun->GetExtensible();
        if (!context) {
          KyrOrxnull(__FILE__, __LINE__);
          // A missing context fails this step only, unlike the missing factory in the tracker
          // step, which ends the validation.
          failed = true;
        } else {
          KyrString text(" (");
          // The check gets the text between the opening and the closing bracket, so what it adds
          // appears in brackets behind the verdict on both output lines.
          const bool ok = context->CheckStatusForReplay(out, text) != 0;
          text.Append(")");
          if (ok) {
            out << "CheckStatusForFastRun : succeeded" << text.CastToCharPtr() << "\n";
            status << "   Check FastUpdate : OK" << text.CastToCharPtr() << "\n";
          } else {
            out << "<** CheckStatusForFastRun : failed" << text.CastToCharPtr() << "\n";
            status << "   Check FastUpdate : KO" << text.CastToCharPtr() << "\n";
            failed = true;
          }
        }
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        failed = true;
      }
      if (failed) {
        v.Fail("ValidateOutput_CheckFastUpdate", fastUpdateStatus);
        // A stage left by an earlier step is kept, so that the data goes on pointing to that step
        // rather than to this one.
        if (v.Stage() == 0) v.SetStage(3);
      } else {
        Validation::Pass(fastUpdateStatus);
      }
    }
    // True means that the steps were gone through, not that they passed; the verdict lies in the
    // failure count.
    return true;
  };
  try {
    // Leaving here skips the End calls below, as an impossible null requires.
    if (!runSteps()) return false;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  for (Step* step :
       {&bodiesStep, &trackerStep, &vobStep, &journalStep, &recyclingStep, &fastUpdateStep})
    step->End();
  // If the replay took a failed bodies mapping in charge, it adds 0; one unmapped warning location
  // then still makes F 1 and the result false.
  return v.failures == 0;
}
