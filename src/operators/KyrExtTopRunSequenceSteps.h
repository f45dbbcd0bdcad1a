#pragma once

#include <cstring>
#include <map>
#include <string>

#include "KyrBody.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOperator.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqSwitch.h"

// Private helpers of the before-run and after-run sequences of KyrExtTopOperator
// (KyrExtTopOperator_BeforeRun.cpp, KyrExtTopOperator_AfterRun.cpp): what the two sequences must
// agree on, and the pieces both write with.
namespace KyrExtTopRunSteps {

/// Kind of the platform transactions opened by the attribute propagation and the
/// unsmart-geometry check: runs inside them skip the optional steps of both sequences.
inline constexpr int kNoOptionalStepsTransaction = 0x40000;

/// The operator whose runs are neither saved nor checked incrementally.
inline constexpr const char* kNeverSavedIncrementally = "AdvancedCompositeCurveCreator";

/// Whether `text` and `other` are both given and the same text.
inline bool IsSameText(const char* text, const char* other) {
  return text && other && std::strcmp(text, other) == 0;
}

/// The run label of the after-run messages: "Nox_" and the test name under the test-scenario
/// framework, then "_SCENARIO_" and the scenario name (cut to 255 bytes) when a scenario is
/// valid; empty outside the framework.
inline std::string AfterRunLabel() {
  const char* nox = KyrOrxIsUnderNox::GetNoxName();
  if (!nox) return std::string();
  std::string label = std::string("Nox_") + nox;
  if (const char* scenario = KyrOrxIsUnderNox::GetScenarioName())
    label += "_SCENARIO_" + std::string(scenario).substr(0, 255);
  return label;
}

/// Writes one after-run message to the standard output: `text`, the run label,
/// " : Operator ID : ", `identifier` (or "NullOperatorId") and a line end.
inline void WriteAfterRunMessage(const char* text, const char* identifier) {
  KyrOrxOutput::GetOut() << text << AfterRunLabel().c_str()
                         << " : Operator ID : " << (identifier ? identifier : "NullOperatorId")
                         << "\n";
}

/// Whether a first-level run with the factory `factory` (not null) goes through the attribute
/// propagation: the hidden-seam query or the imprint-attribute services are active on the
/// factory, or the factory holds imprint attributes, or else the input factory does. The
/// before-run step prepares the cell tracker for it, the after-run step runs it.
inline bool NeedsAttributePropagation(KyrExtTopOperator& extension,
                                      KyrTopRunSequenceServices& services, KyrGeoFactory* factory) {
  if (services.IsHiddenSeamQueryActive(factory) ||
      services.AreImprintAttributeServicesActive(factory) ||
      KyrTopImprintCellServices::HasImprintAttribut(factory))
    return true;
  return KyrTopImprintCellServices::HasImprintAttribut(extension.GetInputFactory());
}

/// The input bodies of `op`, declared first when they are not yet.
inline void ReadDeclaredInputBodies(KyrTopOperator& op, KyrListPtrKyrBody& inputs) {
  if (!op.IsFullyDefinedForInputAndOutputObjects()) op.RequireDefinitionOfInputAndOutputObjects();
  op.GetInputBodies(inputs);
}

/// Whether the first of `inputs` lies in another container than `factory` (the operator's
/// geometry container): the check-up treats the operators that move bodies between containers
/// apart. False without input.
inline unsigned char IsOtherContainer(const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory) {
  if (inputs.Size() == 0 || !inputs[1]) return 0;
  KyrOrxObject* impl = inputs[1]->GetImpl();
  return impl && impl->GetContainer() != factory ? 1 : 0;
}

/// The debug switch "KyrOrxUpDownStats", read once per process: non-zero runs the up-down
/// statistics step in both sequences.
inline int UpDownStatsSwitch() {
  static KyrReadOnce<int> valueOnce;
  return valueOnce.Get([] { return KyrVqSwitch::DebugInteger("KyrOrxUpDownStats"); });
}

/// The answers of the platform debug object's statistics entry at the before-runs (0 where
/// none), which the after-runs hand back to it: one value for the process per run depth (the
/// sequences' R2), so that a run nested in another does not take the outer run's place.
inline long& UpDownStatsHandle(int depth) {
  static std::map<int, long> handles;
  return handles[depth];
}

/// The debug switch "TestOperatorMode", read once per process: non-zero lets the before-run
/// sequence save a run incrementally and the after-run sequence check it.
inline int TestOperatorModeSwitch() {
  static KyrReadOnce<int> valueOnce;
  return valueOnce.Get([] { return KyrVqSwitch::DebugInteger("TestOperatorMode"); });
}

}  // namespace KyrExtTopRunSteps
