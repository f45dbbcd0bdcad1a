/*
 * Allocates and tears down the fast-run context, passes duplications on to the operand analyses,
 * and holds the default bodies of the hooks a derived context fills in. Most members stay null
 * until needed, so the teardown relies on deletes that accept null. Tables whose associated values
 * are lists or inner tables have those values deleted first, because the table is the way to reach
 * them. Most hook defaults raise an internal error, so calling one that was not overridden stops
 * the operation instead of returning a plausible answer.
 */
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrFillingEdgesManager.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrJournalWithNoDuplicata.h"
#include "KyrMultiPAD.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxPool.h"
#include "KyrPAD.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayMultiVolumeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceNavigator.h"
#include "KyrSubdInternalError.h"
#include "RecoverableConfusionForFastRun.h"

KyrOrxNewMetaBloc* KyrSubdContextForFastRunExt::poolHandle_ = nullptr;

// Because this operator is noexcept, a null return makes the new expression yield null without
// running the constructor.
void* KyrSubdContextForFastRunExt::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 32, "KyrSubdContextForFastRunExt", kyrorxPoolTEMP, nullptr);
}

void KyrSubdContextForFastRunExt::operator delete(void* p) {
  kyrorxdel(poolHandle_, "KyrSubdContextForFastRunExt", p);
}

KyrSubdContextForFastRunExt::~KyrSubdContextForFastRunExt() {
  try {
    // Runs first, while the tables below still exist. The catch is needed because an exception
    // leaving a destructor, noexcept by default, would end the program.
    CleanGarbageCollector();
  } catch (...) {
    // An object without factory stays where it is; the context still goes.
  }
  delete navigatorInOldResult_;
  delete navigatorInOldOperands_;
  DeleteListTable(operandOldRun_);
  DeleteListTable(resultOldRun_);
  DeleteListTable(subOperandsWithContainer_);
  DeleteListTable(subResultsWithContainer_);
  DeleteListTable(simplifiedSupports_);
  delete operandOldDeleted_;
  DeleteListTable(fpInputObjects_);
  DeleteListTable(fpOperandInputObjects_);
  DeleteListTable(falsePersistentOldResult_);
  if (falsePersistentIntersections_) {
    // The inner tables are the ones ComputeIntersections creates for the faces of operand 1. They
    // are owned here and go before the outer table that points to them.
    for (int i = 0; i < falsePersistentIntersections_->Size(); ++i)
      delete static_cast<KyrOrxHashTable*>(falsePersistentIntersections_->GetAssoc(i));
    delete falsePersistentIntersections_;
  }
  // Only forgotten, not deleted: the array belongs to the engine that handed it over.
  interTopoResult_ = nullptr;
  delete tableOfLockedFaces_;
  delete persistentFacesToIntersect_;
  delete edgeJournal_;
  delete fillingEdgesManager_;
  DeleteListTable(oldResultFPAdjacences_);
  delete regeneratedIntersections_;
  delete regeneratedOriVsKeptFace_;
  delete regeneratedHTable_;
  DeleteListTable(fpTouchedByRegenerated_);
  DeleteListTable(fpOperandTouchedByRegenerated_);
  DeleteListTable(fpResultToRegenerate_);
  delete shellsImpactedBySubstitution_;
  delete persistentUpToDate_;
  DestroyReplacedEdges();
  delete confusedVolumes_;
  delete reconstructedToOldResult_;
  delete oldResultToReconstructed_;
  delete edgeToReconstructed_;
  delete filteredConfusions_;
  delete operationMultiVolumes_;
  CleanHTOperandShells();
  delete ptVolumesCountAtStart_;
  delete originBodyForOldResultFaces_;
  smartManager_ = nullptr;
}

// Frees the associated lists, then the table. The pointer is taken by reference and reset, so a
// second call on the same member returns at once.
void KyrSubdContextForFastRunExt::DeleteListTable(KyrOrxHashTableWithAssoc*& table) {
  if (!table) return;
  for (int i = 0; i < table->Size(); ++i)
    delete static_cast<KyrListPtrKyrCell*>(table->GetAssoc(i));
  delete table;
  table = nullptr;
}

void KyrSubdContextForFastRunExt::AddOperationMultiVolume(KyrSubdMultiVolume* multiVolume) {
  // Null is ignored before the array is created, so operationMultiVolumes_ stays null until a real
  // multi-volume arrives.
  if (!multiVolume) return;
  if (!operationMultiVolumes_) operationMultiVolumes_ = new KyrSubdArrayMultiVolumeP();
  operationMultiVolumes_->Add(multiVolume);
}

void KyrSubdContextForFastRunExt::IntegrateDuplication(KyrVqSmartBodyDuplicator* duplicator) {
  KyrMultiPAD* analyses = GetMultiPAD();
  // The duplicator always goes to analysis 1; KyrSubdContextForFastRunExt::IntegrateOneDuplication
  // is the variant that lets the caller choose the operand.
  KyrPAD* first = analyses ? analyses->GetPAD(1) : nullptr;
  if (!first) KyrSubdBlockThrowInternalError(0x2000d);
  first->IntegrateDuplication(duplicator);
}

void KyrSubdContextForFastRunExt::IntegrateOneDuplication(short operand, KyrVqTopology* replaced,
                                                          KyrVqTopology* copy, int nbExpected) {
  KyrMultiPAD* analyses = GetMultiPAD();
  // Operands count from 1. With two analyses, 1 and 2 are accepted, while 0 and 3 give null and
  // end in the internal error below.
  KyrPAD* analysis =
      analyses && operand >= 1 && operand <= analyses->Size() ? analyses->GetPAD(operand) : nullptr;
  if (!analysis) KyrSubdBlockThrowInternalError(0x2000d);
  analysis->IntegrateDuplication(replaced, copy, nbExpected);
}

KyrOrxHashTableWithAssoc* KyrSubdContextForFastRunExt::GetDuplicatedInputObjectsWithAssoc(
    short operand) {
  if (operand != 1 && operand != 2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrMultiPAD* analyses = GetMultiPAD();
  KyrPAD* analysis = analyses ? analyses->GetPAD(operand) : nullptr;
  // An operand other than 1 or 2 raises an error, but a missing analysis gives null, so callers
  // have to test the result.
  return analysis ? analysis->GetDuplicatedInputObjectsWithAssoc() : nullptr;
}

// A derived context (the boolean's, the relimitation's) supplies these.
void KyrSubdContextForFastRunExt::ToDoBeforeSmartDuplication(KyrSubdArrayOccurenceP*,
                                                             KyrSubdArrayVqTopologyP*) {
  KyrSubdBlockThrowInternalError(0x2000d);
}

void KyrSubdContextForFastRunExt::ToDoAfterSmartDuplication(KyrVqSmartBodyDuplicator*) {
  KyrSubdBlockThrowInternalError(0x2000d);
}

void KyrSubdContextForFastRunExt::ToDoBeforeShellDisconnection(KyrOrxJournalList*) {
  KyrSubdBlockThrowInternalError(0x2000d);
}

void KyrSubdContextForFastRunExt::ToDoAfterShellDisconnection() {
  KyrSubdBlockThrowInternalError(0x2000d);
}

int KyrSubdContextForFastRunExt::AdaptOriToOperationType(int, int) {
  KyrSubdBlockThrowInternalError(0x2000d);
  // Not reached, since the call above throws; it only gives the non-void function a return value.
  // The same holds for the returns of the hooks below.
  return -10;
}

bool KyrSubdContextForFastRunExt::ComputeOneIntersection(KyrSubdBoundingFace*, KyrSubdBoundingFace*,
                                                         KyrSubdArrayOccurenceP*) {
  KyrSubdBlockThrowInternalError(0x2000d);
  return false;
}

void KyrSubdContextForFastRunExt::RetrieveOperandShells(short, KyrListPtrKyrShell&) {
  KyrSubdBlockThrowInternalError(0x2000d);
}

KyrShell* KyrSubdContextForFastRunExt::DecideShellForLinking(KyrListPtrKyrShell&) {
  KyrSubdBlockThrowInternalError(0x2000d);
  return nullptr;
}

short KyrSubdContextForFastRunExt::DecideOrientationForLinking(KyrShell*, KyrFace*, short) {
  KyrSubdBlockThrowInternalError(0x2000d);
  return 2;
}

void KyrSubdContextForFastRunExt::MarkSkinToKeepOrNot(KyrSubdIntersectionSkin*, bool) {
  KyrSubdBlockThrowInternalError(0x2000d);
}

int KyrSubdContextForFastRunExt::RetrievePositionNeededToCorrectlyMarkSkin(KyrShell*, bool) {
  KyrSubdBlockThrowInternalError(0x2000d);
  return 2;
}

void KyrSubdContextForFastRunExt::SaveForNox(const KyrString&) {
  KyrSubdBlockThrowInternalError(0x2000d);
}

// Unlike the other hooks this one is optional: by default it leaves the list as it came.
void KyrSubdContextForFastRunExt::GetAdditionalObjectsForNOrxSave(KyrListPtrKyrOrxObject&) {}
