/*
 * Sorts free faces into ribbon manifolds and compares new contextual manifolds with older ones
 * through the parents of their contexts. CreateImageManifolds leads: it takes the admissible cell
 * manifolds from the creator, has their faces sorted and turned into ribbons, drops the empty
 * results through CleanEmptyDeclarativeManifolds and completes the journal of cell manifolds.
 * AreFeaturesMatching and GetParentManifolds share one rule: two context lists agree when one
 * includes the other. The methods work on the same creator and followers, and positions in the
 * lists count from 1.
 */
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"

#include "KyrCell.h"
#include "KyrContextualManifold.h"
#include "KyrError.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrRibbonManifoldCreatorBase.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrRibbonManifoldCreatorInfraContextUtilities, kyrorxPoolTEMP, 4)

namespace {

// The COM code E_FAIL. Where long has 64 bits this value is positive, so results are compared with
// 0 here and not tested by sign.
constexpr long kFailure = static_cast<long>(0x80004005L);

// Throws and does not come back, so the code after a check may use the pointer just tested. The
// caller passes its own __LINE__, which makes the error point at the check that failed.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Appends behind whatever `objects` already holds; it does not clear the list.
void AsObjects(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrIOrxObject& objects) {
  for (int i = 1; i <= manifolds.Size(); ++i) objects.Append(manifolds[i]);
}

// The context manifolds of a contextual manifold, without those of its local specifications.
void ContextsOf(KyrContextualManifold* manifold, KyrListPtrKyrCellManifold& contexts) {
  // Cleared first, so a null manifold gives an empty list and not the contexts of an earlier call.
  contexts.RemoveAll();
  if (manifold) manifold->GetAllContextManifolds(contexts, false, nullptr);
}

// Whether every non-null element of `part` is in `whole`.
bool NonNullIncluded(const KyrListPtrKyrCellManifold& part, const KyrListPtrKyrCellManifold& whole) {
  // Nulls in `part` are skipped, so an empty list, or one of nulls alone, counts as included in
  // every list. Both callers rely on this answer when a manifold has no contexts.
  for (int i = 1; i <= part.Size(); ++i)
    if (part[i] && whole.Locate(part[i]) == 0) return false;
  return true;
}

}  // namespace

// The creator may be null, which is why the methods test it before use; the journal comes by
// reference and its address is kept.
KyrRibbonManifoldCreatorInfraContextUtilities::KyrRibbonManifoldCreatorInfraContextUtilities(
    KyrRibbonManifoldCreatorBase* creator, KyrOrxJournalList& journal,
    KyrListPtrKyrGMLiveContextualFeatureFollower& followers)
    : creator_(creator), journal_(&journal), followers_(followers) {}

// The creator is forgotten here, not deleted.
KyrRibbonManifoldCreatorInfraContextUtilities::~KyrRibbonManifoldCreatorInfraContextUtilities() {
  creator_ = nullptr;
  cellsToSimplify_.RemoveAll();
}

long KyrRibbonManifoldCreatorInfraContextUtilities::CreateImageManifolds(
    KyrListPtrKyrDeclarativeManifold& out) {
  // Without a creator `out` keeps its content. Past this point it is emptied, and it is filled
  // again only when both sorting and creation answer 0, so a later failure leaves it empty.
  if (!creator_) return kFailure;
  out.RemoveAll();
  // Faces already owned by a declarative manifold are not sorted again; the owners of face
  // manifolds among them have their images reported with the shared manifolds.
  KyrListPtrKyrCellManifold admissible;
  creator_->GetAdmissibleCellManifold(admissible);
  KyrListPtrKyrCellManifold freeManifolds;
  KyrListPtrKyrDeclarativeManifold existing;
  // Splits the admissible manifolds in two. With one free manifold and two face manifolds of the
  // same owner, freeManifolds gets one entry and `existing` gets the owner once.
  for (int i = 1; i <= admissible.Size(); ++i) {
    KyrCellManifold* manifold = admissible[i];
    if (!manifold) continue;
    KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
    if (!owner) {
      freeManifolds.Append(manifold);
    } else if (manifold->GetDimension() == 2 && existing.Locate(owner) == 0) {
      existing.Append(owner);
    }
  }

  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(freeManifolds, faces);
  KyrListPtrKyrDRepSeed pieces;
  // A result other than 0 skips the creation, but not the journal step and the cleaning of the
  // face data at the end.
  long result = creator_->SortFacesInterface(faces, pieces);
  if (result == 0) {
    KyrListPtrKyrDeclarativeManifold created;
    result = creator_->CreateRibbonManifolds(created, pieces);
    if (result == 0) {
      ReportCellManifoldImages(created);
      ReportBorderCellManifoldImages(created);
      out.Append(created);
      KyrListPtrKyrDeclarativeManifold shared;
      creator_->GetAllSharedDeclarativeManifolds(shared);
      shared.Append(existing);
      // An owner met in the first loop may also be among the shared manifolds; without this step
      // it would be reported twice.
      shared.RemoveDuplicates();
      ReportCellManifoldImages(shared);
      ReportBorderCellManifoldImages(shared);
      out.Append(shared);
      // The list of created manifolds and the shared one may overlap too, and the caller gets each
      // manifold once.
      out.RemoveDuplicates();
    }
  }
  // Emptied manifolds are taken out after the reports above, and only on success.
  if (result == 0) result = CleanEmptyDeclarativeManifolds(out);

  // The free cell manifolds that no ribbon took are reported as created from the first cells of
  // their cells, unless the journal of cell manifolds already gives them.
  if (KyrOrxJournalList* manifoldJournal = creator_->GetCellManifoldJournal()) {
    KyrListPtrKyrIOrxObject lasts;
    // What the journal already gives as a last object must not be reported as created a second
    // time.
    KyrtfoJournalUtil::FindAllLastGeometry(manifoldJournal, lasts);
    for (int i = 1; i <= freeManifolds.Size(); ++i) {
      KyrCellManifold* manifold = freeManifolds[i];
      // Ownership is asked again because CreateRibbonManifolds may have given this manifold an
      // owner since the first loop.
      if (manifold->GetDeclarativeManifold() || lasts.Locate(manifold) != 0) continue;
      KyrListPtrKyrCell cells;
      manifold->GetCells(cells);
      KyrListPtrKyrIOrxObject firsts;
      // Two journals meet here: the first cells are looked up in the journal given to the
      // constructor, while the creation is written to the creator's journal of cell manifolds.
      for (int j = 1; j <= cells.Size(); ++j)
        if (cells[j]) journal_->FindFirsts(cells[j], firsts);
      // Several cells of one manifold may come from the same first cell, which should appear once
      // as a parent.
      firsts.RemoveDuplicates();
      manifoldJournal->ReportCreation(firsts, manifold);
    }
  }

  // Runs whatever the result was, so the data left on the sorted faces is cleaned after a failure
  // as well.
  KyrListPtrKyrFace sortedFaces;
  KyrDRepSeed::GetAllReps(pieces, sortedFaces);
  KyrRibbonsReorderTracker::CleanRibbonFaceSpec(sortedFaces);
  return result;
}

// Takes the declarative manifolds that own no cell manifold out of the followers, the output body
// and `list`, in that order. Without a creator nothing is done and the answer is 0; a missing
// output body throws.
long KyrRibbonManifoldCreatorInfraContextUtilities::CleanEmptyDeclarativeManifolds(
    KyrListPtrKyrDeclarativeManifold& list) {
  if (!creator_) return 0;
  KyrLiveBody* output = creator_->GetOutputLiveBody();
  if (!output) Invalid(__LINE__);
  // Removes the nulls first, so that the null check in the loop can only fail on a broken list.
  list.RemoveNulls();
  KyrListPtrKyrDeclarativeManifold empty;
  for (int i = 1; i <= list.Size(); ++i) {
    KyrDeclarativeManifold* manifold = list[i];
    if (!manifold) Invalid(__LINE__);
    KyrListPtrKyrCellManifold cellManifolds;
    manifold->GetCellManifolds(cellManifolds);
    if (cellManifolds.Size() == 0) empty.Append(manifold);
  }
  if (empty.Size() == 0) return 0;
  // The followers hear of the empty manifolds while these are still in the output body, and so can
  // let go of them before the removal.
  for (int i = 1; i <= followers_.Size(); ++i) {
    if (!followers_[i]) Invalid(__LINE__);
    followers_[i]->CleanEmptyDeclarativeManifold(empty);
  }
  // The loop walks `empty`, not `list`, so taking values out of `list` does not shift the
  // positions being visited.
  for (int i = 1; i <= empty.Size(); ++i) {
    output->Remove(empty[i]);
    list.RemoveValue(empty[i]);
  }
  return 0;
}

void KyrRibbonManifoldCreatorInfraContextUtilities::ReportCellManifoldImages(
    KyrListPtrKyrDeclarativeManifold& list) {
  if (!creator_) return;
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i])
      KYR_NOT_YET_BUILT("KyrRibbonManifoldCreatorInfraContextUtilities::ReportCellManifoldImages");
}

void KyrRibbonManifoldCreatorInfraContextUtilities::ReportBorderCellManifoldImages(
    KyrListPtrKyrDeclarativeManifold& list) {
  if (!creator_) return;
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i])
      KYR_NOT_YET_BUILT(
          "KyrRibbonManifoldCreatorInfraContextUtilities::ReportBorderCellManifoldImages");
}

// Writes one entry for the change from `parents` to `images` into the creator's journal of cell
// manifolds. Nothing is written without parents or without that journal.
void KyrRibbonManifoldCreatorInfraContextUtilities::ReportModification(
    const KyrListPtrKyrCellManifold& parents, const KyrListPtrKyrCellManifold& images,
    int number) {
  if (!creator_ || parents.Size() == 0) return;
  KyrOrxJournalList* manifoldJournal = creator_->GetCellManifoldJournal();
  if (!manifoldJournal) return;
  // The type follows from the two counts: 1 parent and 1 image give 23, 1 and 3 give 24, 2 and 1
  // give 25. No image gives 26 whatever the number of parents, which is why that case is tested
  // first.
  int type = 25;
  if (images.Size() == 0)
    type = 26;
  else if (parents.Size() == 1)
    type = images.Size() == 1 ? 23 : 24;
  KyrListPtrKyrIOrxObject firsts, lasts;
  AsObjects(parents, firsts);
  AsObjects(images, lasts);
  // A number of 0 means no extra information, and the entry then gets a null pointer.
  KyrOrxJournalInfo* info = number != 0 ? new KyrOrxJournalInfo(number) : nullptr;
  manifoldJournal->Report(type, firsts, lasts, info);
  // Gives up the reference held here once the journal has been handed the information; `info` must
  // not be used afterwards.
  if (info) info->Release();
}

bool KyrRibbonManifoldCreatorInfraContextUtilities::AreFeaturesMatching(
    KyrDeclarativeManifold* newer, KyrDeclarativeManifold* older) {
  if (!creator_ || !newer || !older) return false;
  // These tests go one way. A newer bone fillet needs an older bone fillet, but a newer manifold
  // of none of the three kinds may still match an older fillet or chamfer.
  if (newer->GetAsBoneFillet() && !older->GetAsBoneFillet()) return false;
  if (newer->GetAsJointFillet() && !older->GetAsJointFillet()) return false;
  if (newer->GetAsBoneChamfer() && !older->GetAsBoneChamfer()) return false;
  KyrContextualManifold* newContext = newer->GetAsContextualManifold();
  KyrContextualManifold* oldContext = older->GetAsContextualManifold();
  if (!newContext || !oldContext) return false;
  KyrListPtrKyrCellManifold newContexts, parents, oldContexts;
  ContextsOf(newContext, newContexts);
  for (int i = 1; i <= newContexts.Size(); ++i) {
    KyrListPtrKyrCellManifold ofOne;
    // The newer contexts are replaced by their parents, since only these can be compared with the
    // contexts of the older manifold.
    creator_->GetCellManifoldParent(newContexts[i], ofOne);
    parents.Append(ofOne);
  }
  parents.RemoveDuplicates();
  ContextsOf(oldContext, oldContexts);
  // Inclusion in either direction is enough. Parents {A, B} match old contexts {A, B, C}, while
  // {A, B} and {A, C} do not match. If one side is empty, the answer is true.
  return NonNullIncluded(parents, oldContexts) || NonNullIncluded(oldContexts, parents);
}

// Adds to `matches` without clearing it, in the order of the candidates, so results of several
// calls can be gathered in one list.
void KyrRibbonManifoldCreatorInfraContextUtilities::GetMatchingParentFeatures(
    KyrDeclarativeManifold* newer, const KyrListPtrKyrDeclarativeManifold& candidates,
    KyrListPtrKyrDeclarativeManifold& matches) {
  if (!newer) return;
  for (int i = 1; i <= candidates.Size(); ++i)
    if (candidates[i] && AreFeaturesMatching(newer, candidates[i])) matches.Append(candidates[i]);
}

void KyrRibbonManifoldCreatorInfraContextUtilities::FindParentFeaturesWithFollowers(
    KyrDeclarativeManifold* newer, KyrListPtrKyrDeclarativeManifold&, KyrLiveBody* liveBody) {
  if (!liveBody || !liveBody->GetBody() || !newer) Invalid(__LINE__);
  for (int i = 1; i <= followers_.Size(); ++i) {
    if (!followers_[i]) Invalid(__LINE__);
    if (followers_[i]->GetAsBoneFollower())
      KYR_NOT_YET_BUILT(
          "KyrRibbonManifoldCreatorInfraContextUtilities::FindParentFeaturesWithFollowers (the "
          "faces a bone follower fillets)");
  }
}

void KyrRibbonManifoldCreatorInfraContextUtilities::GetOriginalContextualManifold(
    KyrGMLiveContextualFeatureFollower* follower, KyrListPtrKyrDeclarativeManifold&,
    KyrListPtrKyrBody&) {
  if (!creator_ || !creator_->GetCellFollower() || !follower || !follower->GetAsBoneFollower())
    Invalid(__LINE__);
  KYR_NOT_YET_BUILT("KyrRibbonManifoldCreatorInfraContextUtilities::GetOriginalContextualManifold");
}

// The i-th list holds the cell manifolds of `older` whose connected contexts agree with the
// parents of the contexts connected to the i-th cell manifold of `newer`.
void KyrRibbonManifoldCreatorInfraContextUtilities::GetParentManifolds(
    KyrDeclarativeManifold* older, KyrDeclarativeManifold* newer, KyrLiveBody*, KyrLiveBody*,
    KyrListPtrListPOfKyrCellManifold& out) {
  out.RemoveAll();
  if (!creator_ || !older || !newer) return;
  KyrListPtrKyrCellManifold newCells, oldCells, newContexts, oldContexts;
  newer->GetCellManifolds(newCells);
  older->GetCellManifolds(oldCells);
  ContextsOf(newer->GetAsContextualManifold(), newContexts);
  ContextsOf(older->GetAsContextualManifold(), oldContexts);
  for (int i = 1; i <= newCells.Size(); ++i) {
    auto* replaced = new KyrListPtrKyrCellManifold;
    // The list enters `out` before it is filled. Since `out` holds the pointer, the later appends
    // are seen there, and position i of `out` stays tied to position i of the newer cell
    // manifolds.
    out.Append(replaced);
    KyrListPtrKyrCellManifold one, connected, parents;
    one.Append(newCells[i]);
    KyrGMTessformUtilities::GetConnectedCellManifolds(one, newContexts, connected);
    for (int k = 1; k <= connected.Size(); ++k) {
      KyrListPtrKyrCellManifold ofOne;
      creator_->GetCellManifoldParent(connected[k], ofOne);
      parents.Append(ofOne);
    }
    parents.RemoveDuplicates();
    for (int j = 1; j <= oldCells.Size(); ++j) {
      KyrListPtrKyrCellManifold other, oldConnected;
      other.Append(oldCells[j]);
      KyrGMTessformUtilities::GetConnectedCellManifolds(other, oldContexts, oldConnected);
      // The same two-way inclusion as in AreFeaturesMatching. When the newer cell manifold has no
      // connected context, `parents` is empty and every older cell manifold is taken.
      if (NonNullIncluded(oldConnected, parents) || NonNullIncluded(parents, oldConnected))
        replaced->Append(oldCells[j]);
    }
    // When nothing agrees, all the older cell manifolds are taken as parents, so a list stays
    // empty only if `older` has no cell manifolds.
    if (replaced->Size() == 0) replaced->Append(oldCells);
  }
}
