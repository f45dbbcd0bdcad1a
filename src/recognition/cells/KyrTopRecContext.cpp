/*
 * Fixes the switches of a run in two passes: the software level picks the starting values, then
 * one-digit debug texts replace them. Afterwards the setters adjust modes, storing a value only
 * once its range check has passed.
 */
#include "KyrTopRecContext.h"

#include <cstring>

#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecObj.h"
#include "KyrVqSwitch.h"

KYR_DEFINE_POOL(KyrTopRecContext, kyrorxPoolTEMP, 1)

namespace {
// The value of the debug switch `name` when its text is one digit from `low` to `high`; -1
// otherwise (unset, debugging not available, or another text).
int DigitSwitch(const char* name, int low, int high) {
  const char* text = KyrVqSwitch::DebugText(name);
  if (!text || std::strlen(text) != 1) return -1;
  // A text "3" gives 3, "12" is already refused for its length, and a letter falls outside the
  // digit range; -1 stays free to mean "no value" because 0 is a real setting.
  const int value = text[0] - '0';
  return value >= low && value <= high ? value : -1;
}
}  // namespace

KyrTopRecContext::KyrTopRecContext(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  if (!configuration) KyrOrxnull(__FILE__, __LINE__);
  level_ = configuration ? static_cast<short>(configuration->GetOrxLevel("")) : 0;
  // Tested from the highest type down, so a level that meets several thresholds gets the highest
  // type; below all of them the type stays 0.
  if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_DrfPln)
    draftType_ = 4;
  else if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_TapperedGeo)
    draftType_ = 3;
  else if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_ConePpg)
    draftType_ = 2;
  else if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_TapperedHoles)
    draftType_ = 1;
  draftPlane_ = level_ >= KyrOrxVersionLevel_ExtrusionsReK_DrfPlnFlt ? 3 : 2;
  partialHoles_ = level_ >= KyrOrxVersionLevel_ExtrusionsReK_PHoles1 ? 1 : 0;
  bifurcationHoles_ = level_ >= KyrOrxVersionLevel_ExtrusionsReK_BifuHoles ? 1 : 0;
  localExtrusion_ = level_ >= KyrOrxVersionLevel_ExtrusionsReK_Local ? 1 : 0;

  // The switches come after the level-driven values, which would otherwise overwrite them. Draft
  // plane 1 and partial holes 2 can be reached only here.
  if (const int value = DigitSwitch("KyrRecog_DraftType", 0, 4); value >= 0) {
    draftType_ = value;
    draftTypeBySwitch_ = true;
  }
  if (const int value = DigitSwitch("KyrRecog_DrfPln", 1, 3); value >= 0) draftPlane_ = value;
  if (const int value = DigitSwitch("KyrRecog_PartialHoles", 0, 2); value >= 0)
    partialHoles_ = value;
  if (const int value = DigitSwitch("KyrRecog_BifuHoles", 0, 1); value >= 0)
    bifurcationHoles_ = value;
  if (const int value = DigitSwitch("KyrRecog_LocalExtr", 0, 1); value >= 0)
    localExtrusion_ = value;
  debug_ = DigitSwitch("KyrRecog_Dbg", 1, 1) == 1;
}

void KyrTopRecContext::SetContainer(KyrTopRecContainer* container) {
  if (!container) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  container_ = container;
  dumpLevel_ = container->GetDumpLevel();
}

void KyrTopRecContext::SetDraftType(int type) {
  // The range is checked first, so a bad type raises even when the debug switch has fixed the
  // draft type.
  if (type < 0 || type > 4) KyrTopRecObj::ThrowInvalidInput();
  if (!draftTypeBySwitch_) draftType_ = type;
}

void KyrTopRecContext::SetLocalRecogMode(int mode) {
  if (mode != 1) KyrTopRecObj::ThrowInvalidInput();
  localRecog_ = mode;
}

void KyrTopRecContext::SetSearchModeForFillet(int mode) {
  if (mode < 0 || mode > 2) KyrTopRecObj::ThrowInvalidInput();
  filletMode_ = mode;
}

void KyrTopRecContext::SetSearchModeForChamfer(int mode) {
  if (mode < 0 || mode > 2) KyrTopRecObj::ThrowInvalidInput();
  chamferMode_ = mode;
}
