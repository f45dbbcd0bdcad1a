#pragma once

#include <cstring>

#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrReadOnce.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqSwitch.h"

// Private helpers of the before-run and after-run sequences of KyrExtTopOperator
// (KyrExtTopOperator_BeforeRun.cpp, KyrExtTopOperator_AfterRun.cpp): what the two sequences must
// agree on, and the form of the steps whose work is all a foreign step.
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

/// A step whose whole work is the foreign step of the same name: the step is told to the
/// services, then the foreign step runs.
inline void RunNamedStep(KyrExtTopOperator& extension, const char* step) {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(extension, step);
  services.RunForeignStep(extension, step);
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

/// The debug switch "KyrOrxUpDownStats", read once per process: non-zero runs the up-down
/// statistics step in both sequences.
inline int UpDownStatsSwitch() {
  static KyrReadOnce<int> valueOnce;
  return valueOnce.Get([] { return KyrVqSwitch::DebugInteger("KyrOrxUpDownStats"); });
}

/// The debug switch "TestOperatorMode", read once per process: non-zero lets the before-run
/// sequence save a run incrementally and the after-run sequence check it.
inline int TestOperatorModeSwitch() {
  static KyrReadOnce<int> valueOnce;
  return valueOnce.Get([] { return KyrVqSwitch::DebugInteger("TestOperatorMode"); });
}

}  // namespace KyrExtTopRunSteps
