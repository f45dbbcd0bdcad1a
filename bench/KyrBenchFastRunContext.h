#pragma once

// The fast-run context of the union that the benchmarks, and with them the tests, attach to the
// subdivision boolean: the boolean's own derived context lives with the boolean operator outside
// the library, so its callers supply one.

#include "KyrListTypes.h"
#include "KyrOrxVersionLevels.h"
#include "KyrString.h"
#include "KyrSubdContextForFastRunExt.h"

namespace KyrBench {

/// The union's fast-run context as a caller of the boolean supplies it: the engine hooks in the
/// shapes of the boolean building blocks of the subdivision context.
class UnionContextForFastRun : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "UnionContextForFastRun"; }
  void ToDoBeforeSmartDuplication(KyrSubdArrayOccurenceP*, KyrSubdArrayVqTopologyP*) override {
    if (GetLevelToExecute() < KyrOrxVersionLevel_BooleanFastRun_RetardShellTouching) return;
    SetToTouchedOfOldOperandShells();
  }
  void ToDoAfterSmartDuplication(KyrVqSmartBodyDuplicator*) override {}
  void ToDoBeforeShellDisconnection(KyrOrxJournalList* journal) override {
    CreateHTOperandShells();
    MakeFaceSubstitutionsAccordingToContext(journal);
    CleanHTOperandShells();
    LinkSubstitutedFreeBordersToRegeneratedCuttings();
  }
  void ToDoAfterShellDisconnection() override { PositionSkinsAccordingToContext(); }
  int AdaptOriToOperationType(int position, int operand) override {
    return AdaptOriToOperationType_Boolean(position, operand);
  }
  bool ComputeOneIntersection(KyrSubdBoundingFace* first, KyrSubdBoundingFace* second,
                              KyrSubdArrayOccurenceP* intersections) override {
    return ComputeAnIntersection(first, second, intersections, false);
  }
  void RetrieveOperandShells(short operand, KyrListPtrKyrShell& shells) override {
    RetrieveOperandShells_FromMultiVolumes(operand, shells);
  }
  KyrShell* DecideShellForLinking(KyrListPtrKyrShell& shells) override {
    return DecideShellForLinking_BetterIfInFirstBody(shells);
  }
  short DecideOrientationForLinking(KyrShell* shell, KyrFace* face, short orientation) override {
    return Boolean_DecideOrientationForLinking(shell, face, orientation);
  }
  void MarkSkinToKeepOrNot(KyrSubdIntersectionSkin* skin, bool keep) override {
    MarkSkinToKeepOrNot_Simple(skin, keep);
  }
  void SaveForNox(const KyrString&) override {}
};

}  // namespace KyrBench
