/*
 * Adapts the boolean fast-run engine to the relimitation by a volume and keeps no state of its
 * own. The option check, the option buffer and the result transfer read the relimitation's
 * extension, found afresh through the operator on each call. The hooks around duplication and
 * shell disconnection, and the small decisions on shells, skins and orientations, choose among
 * helpers of the base context or hand back their argument. SaveForNox turns a saved scenario into
 * lines of test code.
 */
#include "KyrTopRelimitByVolumeContextForFastRunExt.h"

#include <fstream>
#include <string>

#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrString.h"
#include "KyrTopOperator.h"
#include "KyrTopRelimitByVolumeOrx.h"

namespace {

KyrTopRelimitByVolumeOrx* RelimitOf(KyrTopOperator* op) {
  // Null covers three cases: no operator, an operator without extension, and an extension of
  // another class. Callers must test the answer before using it.
  return op ? dynamic_cast<KyrTopRelimitByVolumeOrx*>(op->GetExtensible()) : nullptr;
}

}  // namespace

KyrString KyrTopRelimitByVolumeContextForFastRunExt::GetType() {
  return KyrString("TopRelimitByVolumeContextForFastRun");
}

// Without a relimitation extension the answer is 0 and the status is left as it was; the two
// refusals below also record their reason. The run count is tested before the selection type, so
// an operator that has already run reports the multiple run even if its type is unsuitable too.
unsigned char KyrTopRelimitByVolumeContextForFastRunExt::CheckForbiddenOptions() {
  KyrTopRelimitByVolumeOrx* ext = RelimitOf(GetOperator());
  if (!ext) return 0;
  if (ext->GetNbRuns() != 0) {
    SetFastRunStatusImpossible(KyrString(" RelimitByVolume Fast Run forbidden for multiple run. "));
    return 0;
  }
  const int type = ext->GetSelectionType();
  // Exactly one of the bits IN (1) and OUT (2) may be set, and nothing else: type 3 (both), type 0
  // (neither) and type 5 (IN with BOUNDARY) are all refused.
  if (type == 1 || type == 2) return 1;
  SetFastRunStatusImpossible(
      KyrString(" RelimitByVolume Fast Run forbidden because SelectionType is not compatible. "));
  return 0;
}

void KyrTopRelimitByVolumeContextForFastRunExt::FillFastRunBuffer(KyrOrxStream& stream) {
  // The operator's WriteInput writes its options through this same WriteOptions, so a change to
  // that record changes the fast-run buffer as well.
  if (KyrTopRelimitByVolumeOrx* ext = RelimitOf(GetOperator())) ext->WriteOptions(stream);
}

void KyrTopRelimitByVolumeContextForFastRunExt::TransferFastRunAttributeToResult() {
  KyrTopRelimitByVolumeOrx* ext = RelimitOf(GetOperator());
  if (!ext) return;
  // Asking for the result marks it taken, so the relimitation's destructor will no longer remove
  // it from its container.
  if (KyrBody* result = ext->GetResult()) TransferFastRunAttribute(result);
}

void KyrTopRelimitByVolumeContextForFastRunExt::ToDoBeforeSmartDuplication(
    KyrSubdArrayOccurenceP*, KyrSubdArrayVqTopologyP*) {
  // Below this execution level the old operand shells are not touched here.
  if (GetLevelToExecute() < KyrOrxVersionLevel_BooleanFastRun_RetardShellTouching) return;
  SetToTouchedOfOldOperandShells();
}

void KyrTopRelimitByVolumeContextForFastRunExt::ToDoAfterSmartDuplication(
    KyrVqSmartBodyDuplicator*) {}

void KyrTopRelimitByVolumeContextForFastRunExt::ToDoBeforeShellDisconnection(
    KyrOrxJournalList* journal) {
  // The operand shell tables exist only around the face substitutions: they are created just
  // before and cleaned just after. The linking comes last because it works on the free borders
  // that the substitutions have replaced.
  CreateHTOperandShells();
  MakeFaceSubstitutionsAccordingToContext(journal);
  CleanHTOperandShells();
  LinkSubstitutedFreeBordersToRegeneratedCuttings();
}

void KyrTopRelimitByVolumeContextForFastRunExt::ToDoAfterShellDisconnection() {
  PositionSkinsAccordingToContext();
}

int KyrTopRelimitByVolumeContextForFastRunExt::AdaptOriToOperationType(int position, int) {
  return position;
}

short KyrTopRelimitByVolumeContextForFastRunExt::DecideOrientationForLinking(KyrShell*, KyrFace*,
                                                                             short orientation) {
  return orientation;
}

bool KyrTopRelimitByVolumeContextForFastRunExt::ComputeOneIntersection(
    KyrSubdBoundingFace* first, KyrSubdBoundingFace* second,
    KyrSubdArrayOccurenceP* intersections) {
  return ComputeAnIntersection(first, second, intersections, false);
}

void KyrTopRelimitByVolumeContextForFastRunExt::RetrieveOperandShells(short operand,
                                                                      KyrListPtrKyrShell& shells) {
  RetrieveOperandShells_FromMultiVolumes(operand, shells);
}

KyrShell* KyrTopRelimitByVolumeContextForFastRunExt::DecideShellForLinking(
    KyrListPtrKyrShell& shells) {
  return DecideShellForLinking_FirstOneIsOK(shells);
}

void KyrTopRelimitByVolumeContextForFastRunExt::MarkSkinToKeepOrNot(KyrSubdIntersectionSkin* skin,
                                                                    bool keep) {
  MarkSkinToKeepOrNot_Simple(skin, keep);
}

void KyrTopRelimitByVolumeContextForFastRunExt::SaveForNox(const KyrString& directory) {
  KyrString folder, baseName, fileName, statusText;
  unsigned int oldTag1 = 0, oldTag2 = 0, newTag1 = 0, newTag2 = 0;
  int fastLevel = 0, smartLevel = 0;
  // This call fills the names, tags, status text and levels used below; when it answers false,
  // neither file is written.
  if (!SaveNOrxAndGetStringsForDump(directory, KyrString("RelimitByVolume"), folder, baseName,
                                    fileName, oldTag1, oldTag2, newTag1, newTag2, statusText,
                                    fastLevel, smartLevel))
    return;
  const int pointVolumes = GetNbPtVolumes();
  KyrTopRelimitByVolumeOrx* ext = RelimitOf(GetOperator());
  const int selection = ext ? ext->GetSelectionType() : 0;
  // File names are appended to the folder as it stands, so the folder string must bring its own
  // trailing separator.
  const std::string prefix = folder.CastToCharPtr();
  const std::string m1 = baseName.CastToCharPtr();
  const std::string m2 = fileName.CastToCharPtr();
  {
    // Append mode adds one test call per saved scenario and keeps the earlier ones. The block
    // closes this file before the second is opened. The two names are written in quotes but the
    // status text is not, so it lands in the generated code as a bare token.
    std::ofstream file(prefix + "FastRun_CodeForNox1.cpp", std::ios::out | std::ios::app);
    KyrOrxOutput out(file);
    out << "OrxTest_RelimitByVolume_FastRun_3Run(Manager"
        << ", "
        << "\"" << m1.c_str() << "\""
        << ", "
        << "\"" << m2.c_str() << "\""
        << ", " << selection << ", " << oldTag1 << ", " << oldTag2 << ", " << newTag1 << ", "
        << newTag2 << ", " << statusText.CastToCharPtr() << ", " << fastLevel << ", " << smartLevel
        << ", " << pointVolumes << ");"
        << "\n";
  }
  {
    std::ofstream file(prefix + "FastRun_CodeForNox2.cpp", std::ios::out | std::ios::app);
    KyrOrxOutput out(file);
    // The base name is the same as the first argument of the call written above, which pairs the
    // two generated lines.
    out << "group->AddNox("
        << "\"" << m1.c_str() << "\""
        << ", NoxTvqManager::OK);"
        << "\n";
  }
}
