/*
 * Stores the warnings of an operator, decides under which mode each is accepted, and hands them
 * out again. The flag word of the extension gives a local mode, which
 * TakeWarningModeFromRunTransaction copies from the run transaction when one applies.
 * AppendWarning then puts a warning either in that transaction or in the extension's own list, and
 * the reading methods choose between the two places again from the transaction's state when they
 * are called. Warning references and failsafe diagnoses have lists of their own that no
 * transaction touches. Entries appended to the extension's lists carry a reference, which
 * ReleaseAll gives back.
 */
#include <cstdlib>
#include <cstring>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxCatalogNames.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxFatal.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxWarningSettings.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopGatherWarningDiagnoses.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrVqOrxOperatorRunTransaction.h"

namespace {

// These values are compared directly with what the run transaction and GetKyrOrxWarningForceMode
// return, so they cannot be renumbered here alone.
constexpr int kWarningOn = 701;
constexpr int kWarningOff = 702;
constexpr int kWarningAdvanced = 703;

// The warning mode that the flag word of an extension stands for.
int LocalModeOf(const KyrExtGeoOperator& extension) {
  // The "on" flag wins if both flags are set, and no flag at all means off.
  if (extension.HasModeFlag(KyrExtGeoOperator::kFlagWarningOn)) return kWarningOn;
  if (extension.HasModeFlag(KyrExtGeoOperator::kFlagWarningAdvanced)) return kWarningAdvanced;
  return kWarningOff;
}

// The debug switches of the warnings, read once and only when debugging is available.
struct WarningSwitches {
  // Non-zero turns every accepted warning into an error, but only while the forced mode is 701.
  int forceErrorAll = 0;
  // The error id of the one warning to raise as an error; 0 means none.
  int forceError = 0;
  int trace = 0;
};

const WarningSwitches& Switches() {
  static KyrReadOnce<WarningSwitches> switches;
  return switches.Get([] {
    WarningSwitches read;
    // Without debugging all switches stay 0, so nothing is forced or traced whatever the
    // environment holds.
    if (!KyrOrxDebugAvailable()) return read;
    read.forceErrorAll = KyrMathDebug::_integerGetEnv("KyrOrx_Warning_ForceError_All");
    const int forceError = KyrMathDebug::_integerGetEnv("KyrOrx_Warning_ForceError");
    // Values below 1 become 0, so -5 switches the forcing off just as an unset 0 does.
    read.forceError = forceError < 1 ? 0 : forceError;
    read.trace = KyrMathDebug::_integerGetEnv("KyrOrx_Warning_Trace");
    return read;
  });
}

// The message keys whose warnings are of level 3 in mode 701; every other key is of level 4.
bool IsLevelThreeWarning(const std::string& key) {
  // Keys are compared whole and with case; a key missing from this table silently gets level 4.
  static const char* const kKeys[] = {
      "TopOpInStopOnSnapping_6112",
      "TopOpInFilletDiaboloWarning_8070",
      "TopOpInUnexpectedPointedBlend_6120",
      "TopOpInDraftRelimitation_ERR_6171",
      "TopOpInHybOpWarningTangentDesignCells_ERR_6611",
      "TopOpInSweepInvalidCenterCurveWarning_ERR_7035",
      "TopOpInSweepInternalProfileInReport_ERR_7034",
      "TopOpInSweepProfileNearC0Vertex_ERR_7039",
      "TopOpInSweepTooSharp_ERR_7030",
      "TopOpInSweepSmallEdge_ERR_7031",
      "TopOpInSweepEdgeLyingOnSharpEdge_ERR_7060",
      "TopOpInSweepEdgeNotInMFPlane_ERR_7065",
      "GeoOpInSweepSurfaceConstructionPatchMin_WAR_3042",
      "TopOpInAutoFilletTooManyFilletsInInput_6121",
      "TopOpInAutoFilletExistingSameRadiusFillet_6122",
  };
  for (const char* candidate : kKeys)
    if (key == candidate) return true;
  return false;
}

// Both ends are included: 8501, 8502 and 8503 pass, 8500 and 8504 do not.
bool IsAdvancedWarningId(int errorId) { return errorId >= 8501 && errorId <= 8503; }

void ReleaseAll(KyrListPtrKyrOrxDiagnosis& diagnoses) {
  // The entries move to a second list first, so the member list is already empty while the
  // releases run. These lists count from 1, and null entries are skipped.
  KyrListPtrKyrOrxDiagnosis released;
  released.Append(diagnoses);
  diagnoses.RemoveAll();
  for (int i = 1; i <= released.Size(); ++i)
    if (released[i]) released[i]->Release();
}

}  // namespace

// A run transaction applies to the operators of its factory, or to every operator when it has
// none.
KyrOrxOperatorRunTransaction* KyrExtTopOperator::GetRunTransaction() const {
  if (!KyrOrxTransaction::AreUsed()) return nullptr;
  // The mask of kinds in use rules out the search when no run transaction is open.
  if ((KyrOrxTransaction::GetKindsInUse() & KyrOrxOperatorRunTransaction::kKind) == 0)
    return nullptr;
  // The callers cast the returned pointer down to this class with static_cast; that holds because
  // only an object that passed this dynamic_cast is returned.
  auto* transaction = dynamic_cast<KyrVqOrxOperatorRunTransaction*>(
      KyrOrxTransaction::TrueSearch(KyrOrxOperatorRunTransaction::kKind));
  if (!transaction) return nullptr;
  KyrGeoFactory* factory = transaction->GetFactory();
  if (factory && factory != GetFactory()) return nullptr;
  return transaction;
}

void KyrExtTopOperator::TakeWarningModeFromRunTransaction() {
  auto* transaction = static_cast<KyrVqOrxOperatorRunTransaction*>(GetRunTransaction());
  // Without an applying transaction the flags keep the mode they had.
  if (!transaction) return;
  switch (transaction->GetWarningMode()) {
    case kWarningOn:
      // The other mode's flag is cleared first, so that at most one of the two is set and
      // LocalModeOf has no tie to settle.
      SetModeFlag(kFlagWarningAdvanced, false);
      SetModeFlag(kFlagWarningOn, true);
      break;
    case kWarningOff:
      SetModeFlag(kFlagWarningOn | kFlagWarningAdvanced, false);
      break;
    case kWarningAdvanced:
      SetModeFlag(kFlagWarningOn | kFlagWarningAdvancedKind, false);
      SetModeFlag(kFlagWarningAdvanced, true);
      // Only the lowest bit of the advanced mode decides the kind flag: an answer of 5 sets it, 6
      // leaves it cleared.
      if (HasModeFlag(kFlagWarningAdvanced) && !HasModeFlag(kFlagWarningOn))
        SetModeFlag(kFlagWarningAdvancedKind, (transaction->GetWarningAdvancedMode(15) & 1) != 0);
      break;
    default:
      // An unknown mode is reported and changes no flag.
      KyrOrxnull(__FILE__, __LINE__);
      break;
  }
}

// Checks the warning against the local and global warning modes, gives it its level and hands
// it to the collecting transaction or keeps it; raises the warnings as an error when a debug
// switch forces it.
void KyrExtTopOperator::AppendWarning(KyrOrxDiagnosis* diagnosis) {
  auto* applying = static_cast<KyrVqOrxOperatorRunTransaction*>(GetRunTransaction());
  const int localMode = LocalModeOf(*this);
  if (!diagnosis) {
    KyrOrxOutput::GetOut() << " local beforeRun" << localMode
                           << " pointeur = " << static_cast<const void*>(this) << " global Mode "
                           << (applying ? applying->GetWarningMode() : localMode) << KyrOrxEndl;
    return;
  }
  // Here -1 serves as the default and stands for "no mode forced".
  const int forcedMode = GetKyrOrxWarningForceMode(-1);
  const bool forced = forcedMode != -1;
  if (localMode == kWarningOff) {
    if (forced) KyrOrxFatalError("AssertionFailed:Warning_Off != localMode");
    KyrOrxnull(__FILE__, __LINE__);
  }
  KyrVqOrxOperatorRunTransaction* collecting = nullptr;
  int globalMode = localMode;
  // The transaction collects only if it allows storing and its own mode is not off; otherwise the
  // local mode also serves as the global one. With local mode 701 and a storing transaction in
  // mode 703, globalMode becomes 703 and the id filter below applies.
  if (applying && applying->IsStoreWarningInTransactionAllowed() &&
      applying->GetWarningMode() != kWarningOff) {
    collecting = applying;
    globalMode = applying->GetWarningMode();
  }
  if (forced && globalMode != localMode && localMode != kWarningAdvanced && forcedMode != localMode)
    KyrOrxFatalError(
        "AssertionFailed:globalMode == localMode || localMode == Warning_Advanced || "
        "localMode == forcedMode");
  const int errorId = diagnosis->GetErrorId();
  if (globalMode == kWarningAdvanced && !IsAdvancedWarningId(errorId)) {
    // In advanced mode a warning with another id is dropped without a word when mode 701 is forced
    // or the internal checks are inactive. No reference has been taken by then, so the caller's
    // count is unchanged.
    if (forcedMode == kWarningOn || !IsOrxInternalDS_Activated()) return;
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << " Invalid Warning during Advanced Transaction ErrorId =  " << errorId
        << " ForceMode = " << forcedMode << KyrOrxEndl;
    out << " local Warning Mode " << localMode << " pointeur = " << static_cast<const void*>(this)
        << " global Warning Mode " << globalMode << KyrOrxEndl;
    KyrOrxFatalError("AssertionFailed:Warning_Advanced_Type");
  }
  const WarningSwitches& switches = Switches();
  bool forceError = forcedMode == kWarningOn && switches.forceErrorAll != 0;
  // This switch works in any forced mode. The earlier local warnings are removed first, so they
  // are not in the list handed to the error below.
  if (switches.forceError >= 1 && switches.forceError == errorId) {
    forceError = true;
    RemoveAllWarning();
  }
  if (switches.trace != 0)
    KyrOrxOutput::GetOut() << "KyrOrx_Warning_Trace." << diagnosis->GetCatalog().c_str() << "."
                           << diagnosis->GetMessageId().c_str() << KyrOrxEndl;
  // Done before the hand-over, so a collecting transaction gets the level too. In the other local
  // modes the diagnosis keeps the level it came with.
  if (localMode == kWarningOn)
    diagnosis->SetLevel(IsLevelThreeWarning(diagnosis->GetMessageId()) ? 3 : 4);
  if (collecting) {
    collecting->AppendWarning(diagnosis);
  } else {
    // The list takes a reference of its own, so the caller still releases its own after the call,
    // as _AfterRun_Check does.
    diagnosis->AddRef();
    warnings_.Append(diagnosis);
  }
  if (forceError) {
    KyrTopOpInError error("TopOpInWarning_ERR_5011", kKyrTopologicalOperatorsCatalog);
    error.SetDiagnosisList(warnings_);
    // The list is emptied without releasing its entries, unlike in RemoveAllWarning, because they
    // were just given to the error. It must happen before the throw.
    warnings_.RemoveAll();
    KYR_THROW(error);
  }
}

KyrTopOpInError* KyrExtTopOperator::GetWarning() {
  if (LocalModeOf(*this) == kWarningOff) return nullptr;
  auto* transaction = static_cast<KyrVqOrxOperatorRunTransaction*>(GetRunTransaction());
  // Mirrors the condition under which AppendWarning lets the transaction collect, so warnings are
  // looked up where they were put. If the transaction's mode or permission changes in between, the
  // other place is read.
  if (!transaction || transaction->GetWarningMode() == kWarningOff ||
      !transaction->IsStoreWarningInTransactionAllowed())
    return KyrTopGatherWarningDiagnoses(warnings_);
  return transaction->GetWarnings();
}

KyrError* KyrExtTopOperator::GetKyrOrxWarning() { return GetWarning(); }

void KyrExtTopOperator::ReadWarningDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses) {
  auto* transaction = static_cast<KyrVqOrxOperatorRunTransaction*>(GetRunTransaction());
  // Narrower than GetWarning: only mode 701 reads from the transaction, while in mode 703 the
  // local list is returned.
  if (transaction && transaction->GetWarningMode() == kWarningOn &&
      transaction->IsStoreWarningInTransactionAllowed()) {
    transaction->ReadWarningDiagnosis(diagnoses);
    return;
  }
  // The pointers are copied without a further reference and stay in the list, so they last only as
  // long as their holder keeps them.
  diagnoses.Append(warnings_);
}

void KyrExtTopOperator::GetLocalWarningDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses) {
  // The entries leave with the references they carry: no AddRef here and no Release, so the
  // receiver has to release them.
  diagnoses.Append(warnings_);
  warnings_.RemoveAll();
}

void KyrExtTopOperator::RemoveAllWarning() { ReleaseAll(warnings_); }

void KyrExtTopOperator::AppendWarningReference(KyrOrxDiagnosis* diagnosis) {
  if (!diagnosis) return;
  diagnosis->AddRef();
  warningReferences_.Append(diagnosis);
}

void KyrExtTopOperator::RemoveAllWarningReference() { ReleaseAll(warningReferences_); }

void KyrExtTopOperator::AppendFailsafeDiagnosis(KyrOrxDiagnosis* diagnosis) {
  if (!diagnosis) return;
  diagnosis->AddRef();
  failsafeDiagnoses_.Append(diagnosis);
}

void KyrExtTopOperator::GetFailsafeDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses) {
  for (int i = 1; i <= failsafeDiagnoses_.Size(); ++i) {
    // Unlike in ReadWarningDiagnosis, each entry handed out gets an extra reference for the
    // receiver. No null test is needed because AppendFailsafeDiagnosis refuses null.
    failsafeDiagnoses_[i]->AddRef();
    diagnoses.Append(failsafeDiagnoses_[i]);
  }
}

void KyrExtTopOperator::RemoveAllFailsafeDiagnosis() { ReleaseAll(failsafeDiagnoses_); }

// The body is held only when the over-model-size check will be asked for: a frozen result,
// the advanced activation level, and warnings on or the advanced kind 1 asked.
void KyrExtTopOperator::SetBodyForOverModelSizeAdvancedCheck(KyrBody* body) {
  // Passing the body already held changes nothing, even if the mode has changed since; the
  // conditions below are tested only for a different body.
  if (body == overModelSizeBody_) return;
  // The old body is given up before the new one is judged, so a refused or null body leaves the
  // member null.
  if (overModelSizeBody_) overModelSizeBody_->Release();
  overModelSizeBody_ = nullptr;
  if (!body || freezeMode_ != KyrBodyFreezeMode_On) return;
  KyrSoftwareConfiguration* configuration = topData_.GetSoftwareConfiguration();
  // Without a configuration the current level stands in for the configured one.
  const int level =
      configuration
          ? configuration->GetOrxLevel("KyrExtTopOperator::SetBodyForOverModelSizeAdvancedCheck")
          : KyrSoftwareConfiguration::GetCurrentLevel();
  if (level < KyrOrxVersionLevel_WarningOn_Mode_WarningAdvancedActivation) return;
  const int localMode = LocalModeOf(*this);
  bool wanted = localMode == kWarningOn;
  if (localMode == kWarningAdvanced) {
    auto* transaction = static_cast<KyrVqOrxOperatorRunTransaction*>(GetRunTransaction());
    // In advanced mode the answer comes from the transaction, not from the kind flag; without an
    // applying transaction the body is not held.
    wanted = transaction && transaction->GetWarningAdvancedMode(1) == 1;
  }
  if (!wanted) return;
  // Balanced by the Release above when another body, or null, is set.
  body->AddRef();
  overModelSizeBody_ = body;
}
