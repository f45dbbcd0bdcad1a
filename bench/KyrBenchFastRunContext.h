#pragma once

// The fast-run context of the union that the benchmarks, and with them the tests, attach to the
// subdivision boolean: the boolean's own derived context lives with the boolean operator outside
// the library, so its callers supply one.

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxBodyAndCells.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrString.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"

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

/// The inputs of the fast-run grid: the slab [0, 4N]^2 x [0, 1] and the N x N grid of boxes
/// [4i + 1, 4i + 3] x [4j + 1, 4j + 3] x [0.5, 2.5], in one body each.
inline KyrBody* FastRunGridSlab(KyrGeoFactory& factory, int n) {
  auto* slab = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  BoxesBuilder(factory, KyrOrxTopologyImpl::GetImplementVqBody(slab))
      .Box(KyrMathPoint(0, 0, 0), KyrMathPoint(4.0 * n, 4.0 * n, 1));
  return slab;
}
inline KyrBody* FastRunGridBoxes(KyrGeoFactory& factory, int n) {
  auto* grid = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  BoxesBuilder build(factory, KyrOrxTopologyImpl::GetImplementVqBody(grid));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      build.Box(KyrMathPoint(4.0 * i + 1, 4.0 * j + 1, 0.5),
                KyrMathPoint(4.0 * i + 3, 4.0 * j + 3, 2.5));
  return grid;
}

/// `body` with every cell it holds, by dimension from the vertices up: an old operand whose
/// cells the second run follows.
inline KyrOrxBodyAndCells WithAllCells(KyrBody* body) {
  KyrListPtrKyrCell cells;
  for (int d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell some;
    KyrOrxTopologyImpl::GetImplementVqBody(body)->GetAllCells(some, d);
    for (int i = 1; i <= some.Size(); ++i) cells.Append(some[i]);
  }
  return KyrOrxBodyAndCells(body, cells);
}

/// The grid edited for the second run: a new body holding the lumps of every box of `grid` but
/// box (1, 1), and that box moved by a quarter of its side.
inline KyrBody* FastRunGridWithABoxMoved(KyrGeoFactory& factory, KyrBody* grid, int n) {
  auto* editedItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* edited = KyrOrxTopologyImpl::GetImplementVqBody(editedItf);
  KyrVqBody* gridBody = KyrOrxTopologyImpl::GetImplementVqBody(grid);
  for (int i = 1; i <= gridBody->GetNbDomains(); ++i) {
    if (i == n + 2) continue;
    short location = 0;
    KyrVqDomain* lump = gridBody->GetDomainImpl(i, &location);
    edited->AddDomainImpl(lump, location);
  }
  BoxesBuilder(factory, edited).Box(KyrMathPoint(5.5, 5, 0.5), KyrMathPoint(7.5, 7, 2.5));
  return editedItf;
}

/// The fast-run context of the second union, attached to `second`: the slab again as its first
/// operand, the edited grid as its second, the first run's result `old` and journal.
inline UnionContextForFastRun* AttachFastRunContext(KyrTopologicalOperator& second,
                                                    KyrOrxBodyAndCells& oldSlab,
                                                    KyrOrxBodyAndCells& oldGrid, KyrBody* edited,
                                                    KyrBody* old, KyrOrxJournalList* firstJournal) {
  auto* context = new UnionContextForFastRun();
  context->SetOperator(&second);
  context->AddInput(oldSlab, oldSlab.GetBody());
  context->AddInput(oldGrid, edited);
  context->ComputeMultiPAD(0, 0);
  context->SetOldResult(old, firstJournal, 1);
  second.SetSubdContextForFastRunExt(context);
  return context;
}

}  // namespace KyrBench
