/*
 * Turns the free faces of a creator's output into ribbon declarative manifolds and records in the
 * journal of cell manifolds what each result came from. CreateImageManifolds drives the work: it
 * sorts the faces, creates the ribbons, reports the images of their cell manifolds and then of
 * their border edges, and removes ribbons left empty. The parents come from the contexts of a
 * ribbon, from the journals, or from the followers of the features in the input bodies. The
 * methods share the creator, the journal of cells and the list of followers. The lists here count
 * from 1, and Locate gives 0 for an absent element.
 */
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"

#include <vector>

#include "KyrBody.h"
#include "KyrBoneManifold.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrChamferManifoldCreatorInfraContext.h"
#include "KyrContextualManifold.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorInfraContext.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellCellFollower.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrRibbonManifoldCreatorBase.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrRibbonManifoldCreatorInfraContextUtilities, kyrorxPoolTEMP, 4)

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);

// Takes the caller's line so that the error points at the failed test. As it does not return, the
// code after a guard can use the tested pointers.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

void AsObjects(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrIOrxObject& objects) {
  for (int i = 1; i <= manifolds.Size(); ++i) objects.Append(manifolds[i]);
}

// The context manifolds of a contextual manifold, without those of its local specifications.
void ContextsOf(KyrContextualManifold* manifold, KyrListPtrKyrCellManifold& contexts) {
  // Clearing first means the caller gets the contexts of this manifold only, and an empty list for
  // a null manifold.
  contexts.RemoveAll();
  if (manifold) manifold->GetAllContextManifolds(contexts, false, nullptr);
}

// Whether every non-null element of `part` is in `whole`.
bool NonNullIncluded(const KyrListPtrKyrCellManifold& part,
                     const KyrListPtrKyrCellManifold& whole) {
  // Nulls in `part` are ignored, and an empty `part` counts as included in anything.
  for (int i = 1; i <= part.Size(); ++i)
    if (part[i] && whole.Locate(part[i]) == 0) return false;
  return true;
}

}  // namespace

// The address of the journal is kept, not a copy, so the journal must outlive this object.
KyrRibbonManifoldCreatorInfraContextUtilities::KyrRibbonManifoldCreatorInfraContextUtilities(
    KyrRibbonManifoldCreatorBase* creator, KyrOrxJournalList& journal,
    KyrListPtrKyrGMLiveContextualFeatureFollower& followers)
    : creator_(creator), journal_(&journal), followers_(followers) {}

KyrRibbonManifoldCreatorInfraContextUtilities::~KyrRibbonManifoldCreatorInfraContextUtilities() {
  // The creator is not owned: the pointer is dropped without deleting it.
  creator_ = nullptr;
  cellsToSimplify_.RemoveAll();
}

// Returns 0, or the failure of the sorting, of the creation or of the cleaning. `out` is emptied
// first, and ribbons are put in it only when both sorting and creation succeed.
long KyrRibbonManifoldCreatorInfraContextUtilities::CreateImageManifolds(
    KyrListPtrKyrDeclarativeManifold& out) {
  if (!creator_) return kFailure;
  out.RemoveAll();
  // Faces already owned by a declarative manifold are not sorted again; the owners of face
  // manifolds among them have their images reported with the shared manifolds.
  KyrListPtrKyrCellManifold admissible;
  creator_->GetAdmissibleCellManifold(admissible);
  KyrListPtrKyrCellManifold freeManifolds;
  KyrListPtrKyrDeclarativeManifold existing;
  for (int i = 1; i <= admissible.Size(); ++i) {
    KyrCellManifold* manifold = admissible[i];
    if (!manifold) continue;
    KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
    if (!owner) {
      // Owners are collected once each, and only through their face manifolds. An owned edge
      // manifold is neither sorted nor does it bring its owner in.
      freeManifolds.Append(manifold);
    } else if (manifold->GetDimension() == 2 && existing.Locate(owner) == 0) {
      existing.Append(owner);
    }
  }

  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(freeManifolds, faces);
  KyrListPtrKyrDRepSeed pieces;
  long result = creator_->SortFacesInterface(faces, pieces);
  // A failure here skips the ribbons only. The report of the free manifolds and the final cleaning
  // of the faces below still run, and the failure is returned at the end.
  if (result == 0) {
    KyrListPtrKyrDeclarativeManifold created;
    result = creator_->CreateRibbonManifolds(created, pieces);
    if (result == 0) {
      // The new ribbons are reported before the shared ones, and in each group the cell manifolds
      // come before the border edges.
      ReportCellManifoldImages(created);
      ReportBorderCellManifoldImages(created);
      out.Append(created);
      KyrListPtrKyrDeclarativeManifold shared;
      creator_->GetAllSharedDeclarativeManifolds(shared);
      // A manifold may be both shared and an existing owner; without RemoveDuplicates it would be
      // reported twice.
      shared.Append(existing);
      shared.RemoveDuplicates();
      ReportCellManifoldImages(shared);
      ReportBorderCellManifoldImages(shared);
      out.Append(shared);
      out.RemoveDuplicates();
    }
  }
  // Cleaning comes after the reports and works on the joined list, so new, shared and existing
  // manifolds are all tested for emptiness.
  if (result == 0) result = CleanEmptyDeclarativeManifolds(out);

  // The free cell manifolds that no ribbon took are reported as created from the first cells of
  // their cells, unless the journal of cell manifolds already gives them.
  if (KyrOrxJournalList* manifoldJournal = creator_->GetCellManifoldJournal()) {
    KyrListPtrKyrIOrxObject lasts;
    // Two journals are at work: `manifoldJournal` speaks of cell manifolds and receives the
    // creations, while `journal_` speaks of cells and supplies the first cells behind them.
    KyrtfoJournalUtil::FindAllLastGeometry(manifoldJournal, lasts);
    for (int i = 1; i <= freeManifolds.Size(); ++i) {
      KyrCellManifold* manifold = freeManifolds[i];
      // Ownership is asked again here because the manifolds were free only before the ribbons were
      // created; those taken since then are skipped.
      if (manifold->GetDeclarativeManifold() || lasts.Locate(manifold) != 0) continue;
      KyrListPtrKyrCell cells;
      manifold->GetCells(cells);
      KyrListPtrKyrIOrxObject firsts;
      for (int j = 1; j <= cells.Size(); ++j)
        if (cells[j]) journal_->FindFirsts(cells[j], firsts);
      // Several cells of one manifold can lead back to the same first cell, which should be named
      // once in the creation.
      firsts.RemoveDuplicates();
      manifoldJournal->ReportCreation(firsts, manifold);
    }
  }

  KyrListPtrKyrFace sortedFaces;
  // The faces are taken from the sorted pieces, so the cleaning covers what the sorting placed in
  // a piece, whether or not a ribbon was made of it.
  KyrDRepSeed::GetAllReps(pieces, sortedFaces);
  KyrRibbonsReorderTracker::CleanRibbonFaceSpec(sortedFaces);
  return result;
}

long KyrRibbonManifoldCreatorInfraContextUtilities::CleanEmptyDeclarativeManifolds(
    KyrListPtrKyrDeclarativeManifold& list) {
  // Without a creator there is nothing to clean, which counts as success; a creator without output
  // live body raises the invalid-data error instead.
  if (!creator_) return 0;
  KyrLiveBody* output = creator_->GetOutputLiveBody();
  if (!output) Invalid(__LINE__);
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
  // The followers hear of the empty manifolds before these leave the output live body, so that
  // they can let go of them first.
  for (int i = 1; i <= followers_.Size(); ++i) {
    if (!followers_[i]) Invalid(__LINE__);
    followers_[i]->CleanEmptyDeclarativeManifold(empty);
  }
  // The loop walks `empty` and not `list`, so removing elements from `list` does not disturb the
  // index.
  for (int i = 1; i <= empty.Size(); ++i) {
    output->Remove(empty[i]);
    list.RemoveValue(empty[i]);
  }
  return 0;
}

// Each cell manifold of the new ribbons is reported as the image of its parents: its contexts,
// or the original ribbon the fillet or chamfer context finds for it. A ribbon waits while the
// owners of its contexts wait in the list, so that they are reported first; a second pass takes
// whatever is left.
void KyrRibbonManifoldCreatorInfraContextUtilities::ReportCellManifoldImages(
    KyrListPtrKyrDeclarativeManifold& list) {
  if (!creator_) return;
  KyrSoftwareConfiguration* configuration = creator_->GetConfig();
  const auto level = [configuration](const char* name) {
    // Without a configuration the current level applies, so the newest branch of each level test
    // is meant to be taken.
    return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
  };
  const int lessModification = level("LessModificationInJournal");
  KyrLiveBody* output = creator_->GetOutputLiveBody();
  KyrPersistentBody* outputPersistent = creator_->GetOutputPersistentBody();
  if (!output || !outputPersistent) KyrOrxnull(__FILE__, __LINE__);
  // A working copy: ribbons leave it as they are handled, while the caller's list stays complete.
  KyrListPtrKyrDeclarativeManifold waiting(list);
  waiting.RemoveNulls();
  KyrOrxJournalList* manifoldJournal = creator_->GetCellManifoldJournal();
  // Ribbons matched here leave `waiting` and are not reported again by the passes below.
  if (lessModification < KyrOrxVersionLevel_GMTessform_LessModification && followers_.Size() > 0)
    MatchThroughFollowers(waiting, output, manifoldJournal);
  // If B leans on A, and both wait, the first pass skips B, reports A, goes round again and then
  // reports B. If A and B lean on each other, neither gets through the first pass, and the second
  // reports them without the test.
  for (int pass = 1; pass <= 2; ++pass) {
    for (bool handled = true; handled;) {
      handled = false;
      for (int w = 1; w <= waiting.Size(); ++w) {
        KyrDeclarativeManifold* manifold = waiting[w];
        KyrContextualManifold* contextual = manifold->GetAsContextualManifold();
        KyrListPtrKyrCellManifold contexts;
        KyrRawCollint sides;
        // For other ribbons at the newer level `contexts` and `sides` stay empty. Such a ribbon
        // never waits, and its cell manifolds are reported without context parents.
        if (contextual && (manifold->GetAsJointFillet() ||
                           lessModification < KyrOrxVersionLevel_GMTessform_LessModification)) {
          if (level("") < KyrOrxVersionLevel_FilletRecog_DoNotCountJointSupports) {
            // In this branch the sides are gathered separately and made unique, because
            // ReportImagesOf takes a count of exactly 1 as the sign of a ribbon with one side:
            // sides 1, 1, 1 must become a single 1.
            ContextsOf(contextual, contexts);
            KyrRawCollint all;
            contextual->GetContextSides(all);
            for (int i = 1; i <= all.Size(); ++i)
              if (sides.Locate(all[i]) == 0) sides.Append(all[i]);
          } else {
            contextual->GetContextManifolds(contexts, &sides);
          }
        }
        if (pass == 1) {
          bool waits = false;
          for (KyrCellManifold* context : contexts) {
            KyrDeclarativeManifold* owner = context ? context->GetDeclarativeManifold() : nullptr;
            // A ribbon that owns one of its own contexts must not wait for itself, hence the test
            // against `manifold`.
            if (owner && owner != manifold && waiting.Locate(owner) > 0) waits = true;
          }
          if (waits) continue;
        }
        KyrListPtrKyrCellManifold own;
        manifold->GetCellManifolds(own);

        ReportImagesOf(manifold, contexts, sides, manifoldJournal, outputPersistent);
        // The next element moves into the freed position, so `w` steps back to avoid skipping it.
        waiting.RemovePosition(w--);
        // A handled ribbon may free others that were passed over earlier in the list, so another
        // round is needed.
        handled = true;
      }
    }
  }
}

// The contexts of a cell manifold of a ribbon of one side, completed from the journal of
// persistent cells of the first follower's infrastructure: the cell manifolds, in the output
// live body, of the cells that represent the parents of its cells in the output persistent body
// join the contexts when none of them is there yet.
void KyrRibbonManifoldCreatorInfraContextUtilities::CompleteContexts(
    KyrCellManifold* cell, KyrListPtrKyrCellManifold& contexts) {
  // The list must hold at least one follower; ReportImagesOf tests this before the call.
  KyrGMLiveContextualFeatureFollower* follower = followers_[1];
  KyrPersistentCellInfra* infra = follower ? follower->GetPersistentInfra() : nullptr;
  KyrPersistentBody* output = creator_->GetOutputPersistentBody();
  if (!infra || !output) Invalid(__LINE__);
  KyrPersistentCellsJournal* journal = infra->GetPersistentCellsJournal();
  KyrLiveBody* live = creator_->GetOutputLiveBody();
  if (!journal || !live) return;
  KyrListPtrKyrCell cells;
  cell->GetCells(cells);
  KyrListPtrKyrPersistentCell persistentCells;
  // The cells are translated into the persistent cells of the output body, because the journal of
  // parents works on persistent cells.
  infra->GetListOfPersistentCellsInContainer(cells, persistentCells, output);
  for (KyrPersistentCell* persistent : persistentCells) {
    if (!persistent) Invalid(__LINE__);
    KyrListPtrKyrPersistentCell parents;
    unsigned char hasInfo = 0;
    int info = 0;
    // `hasInfo` and `info` are filled by this call and decide below whether the parent is looked
    // up by type or without such a limit.
    journal->GetCellParents(persistent, parents, hasInfo, info, 0, 0, nullptr, nullptr);
    for (KyrPersistentCell* parent : parents) {
      if (!parent) continue;
      KyrListPtrKyrCell represented;
      if (hasInfo)
        infra->GetCellsRepresentationByType(output, parent, info, represented);
      else
        infra->GetCellsRepresentation(output, parent, represented, nullptr, nullptr);
      KyrListPtrKyrCellManifold found;
      for (KyrCell* shown : represented)
        if (KyrCellManifold* manifold = shown ? live->GetCellManifoldFromCell(shown) : nullptr)
          if (found.Locate(manifold) == 0) found.Append(manifold);
      // The manifolds found for one parent are taken together or not at all. With M1 and M2 found,
      // contexts that already hold M2 stay unchanged, while contexts that hold only M3 gain both
      // M1 and M2.
      bool present = false;
      for (KyrCellManifold* manifold : found) present = present || contexts.Locate(manifold) > 0;
      if (!present) contexts.Append(found);
    }
  }
  contexts.RemoveDuplicates();
}

// Reports each cell manifold of one ribbon separately. Its parents start as the contexts, are
// narrowed or completed for that cell manifold, and may then be replaced by the original feature
// found through the journal or a follower. `contexts` and `sides` are those that
// ReportCellManifoldImages worked out.
void KyrRibbonManifoldCreatorInfraContextUtilities::ReportImagesOf(
    KyrDeclarativeManifold* manifold, const KyrListPtrKyrCellManifold& contexts,
    const KyrRawCollint& sides, KyrOrxJournalList* manifoldJournal,
    KyrPersistentBody* outputPersistent) {
  KyrListPtrKyrCellManifold own;
  manifold->GetCellManifolds(own);
  KyrLiveBody* output = creator_->GetOutputLiveBody();
  KyrFilletManifoldCreatorInfraContext* fillet = creator_->GetAsFilletManifoldCreatorInfraContext();
  KyrChamferManifoldCreatorInfraContext* chamfer =
      creator_->GetAsChamferManifoldCreatorInfraContext();
  for (KyrCellManifold* cell : own) {
    if (!cell) continue;
    // A fresh copy for each cell manifold, so that the changes made for one do not reach the next.
    KyrListPtrKyrCellManifold parents(contexts);
    // A chamfer of several cell manifolds: each uses the contexts around it only.
    if (manifold->GetAsBoneChamfer() && own.Size() > 1 && output) {
      // The neighbourhood is asked for one cell manifold at a time, so a context that touches only
      // another part of the chamfer is left out.
      KyrListPtrKyrCellManifold one, around;
      one.Append(cell);
      KyrGMTessformUtilities::GetCellManifoldsNeighbourhood(one, output, 0, around);
      KyrListPtrKyrCellManifold near;
      for (KyrCellManifold* context : parents)
        if (around.Locate(context) > 0) near.Append(context);
      parents = near;
    }
    // Already reported: by anything but a creation, or by a numbered creation of one parent.
    if (sides.Size() == 1 && followers_.Size() > 0) CompleteContexts(cell, parents);
    if (manifoldJournal) {
      std::vector<KyrOrxJournalItem*> reports;
      manifoldJournal->SearchReportsAbout(cell, &reports);
      bool reported = false;
      for (KyrOrxJournalItem* item : reports) {
        if (!item) continue;
        // Reports other than creations settle the matter. A creation does so only with a nonzero
        // number and fewer than two parents: number 4 with one parent means skip, number 4 with
        // two parents means go on.
        if (item->GetType() != KyrOrxJournal::Creation) {
          reported = true;
        } else {
          KyrOrxJournalInfo* info = item->GetAssociatedInfo();
          if (info && info->GetNumber() != 0 && item->GetFirstObjs().Size() < 2) reported = true;
        }
      }
      if (reported) continue;
    }
    // 0 stands for no number. It stays so unless the reports about the contexts carry one, and it
    // is passed on with the image.
    int number = 0;
    if ((fillet || chamfer) && creator_->GetCellFollower() && manifoldJournal) {
      manifoldJournal->Tass();
      KyrListPtrKyrCellManifold candidates;
      bool createdParent = false;
      bool numberSet = false;
      KyrListPtrKyrCellManifold kept;
      for (KyrCellManifold* context : parents) {
        if (!context) continue;
        std::vector<KyrOrxJournalItem*> items;
        manifoldJournal->SearchReportsAbout(context, &items);
        bool madeHere = false;
        KyrListPtrKyrCellManifold fromItems;
        for (KyrOrxJournalItem* item : items) {
          // Only reports that produced this context count. Those of type 24, which
          // ReportModification uses for one parent with several images, are left out.
          if (!item || item->GetType() == 24 || !item->HasLast(context)) continue;
          const bool creation = item->GetType() == KyrOrxJournal::Creation;
          // A creation without parents marks a context made by this operation, which has nothing
          // earlier to lead back to.
          if (creation && item->GetFirstObjs().Size() == 0) madeHere = true;
          for (KyrIOrxObject* first : item->GetFirstObjs())
            if (auto* parent = dynamic_cast<KyrCellManifold*>(first))
              if (parent->IsATypeOf(0x1100003u) && fromItems.Locate(parent) == 0)
                fromItems.Append(parent);
          if (creation && item->GetFirstObjs().Size() > 0) createdParent = true;
          KyrOrxJournalInfo* info = item->GetAssociatedInfo();
          if (item->GetType() != 25 && info && info->GetNumber() != 0) {
            // The number is kept while the reports agree: 3 and 3 give 3, but 3 and 5 give -1.
            // `numberSet` tells the first number found from the initial 0.
            if (!numberSet || number == info->GetNumber()) {
              number = info->GetNumber();
            } else {
              number = -1;
            }
            numberSet = true;
          }
        }
        // No parent was found for this context. If it was created from nothing it is dropped;
        // otherwise it stands for itself among the candidates.
        if (fromItems.Size() == 0) {
          if (madeHere) continue;
          fromItems.Append(context);
        }
        kept.Append(context);
        for (KyrCellManifold* candidate : fromItems)
          if (candidates.Locate(candidate) == 0) candidates.Append(candidate);
      }
      // `parents` keeps the contexts themselves, while `candidates` holds what they came from; the
      // search for the original feature uses the latter.
      parents = kept;
      // The original feature is looked for only when at least one context was created from known
      // parents. Otherwise the kept contexts are the parents.
      if (createdParent) {
        KyrListPtrKyrCellManifold single;
        single.Append(cell);
        // The outer test ensures that one of the two contexts exists, so `chamfer` is valid
        // whenever `fillet` is null.
        KyrDeclarativeManifold* original =
            fillet ? fillet->GetOriginalFillet(candidates, single, outputPersistent)
                   : chamfer->GetOriginalChamfer(candidates, single, outputPersistent);
        if (original) {
          // The original ribbon replaces the contexts: the cell manifold then counts as coming
          // from the earlier ribbon and not from its supports.
          parents.RemoveAll();
          original->GetCellManifolds(parents);
        } else if (fillet && !manifold->GetAsJointFillet() && creator_->GetConfig() &&
                   creator_->GetConfig()->GetOrxLevel("FollowBoneUsingCreatedFacesInformation") >=
                       KyrOrxVersionLevel_GMTessform_FollowerCells) {
          ParentsFromFilletingFollower(cell, outputPersistent, parents);
        }
      }
    }
    KyrListPtrKyrCellManifold images;
    images.Append(cell);
    creator_->AddCellManifoldImage(parents, images, number, true);
  }
}

// The free border edges of a ribbon come from those of the faces its cells came from: the
// border edge of an input face that the adjacent borders lead to, or the face itself when none.
void KyrRibbonManifoldCreatorInfraContextUtilities::ReportBorderCellManifoldImages(
    KyrListPtrKyrDeclarativeManifold& list) {
  if (!creator_) return;
  KyrBody* outputBody = creator_->GetOutputBody();
  KyrLiveBody* output = outputBody ? KyrLiveBody::GetLiveBody(outputBody) : nullptr;
  KyrCellFollower* cellFollower = creator_->GetCellFollower();
  // The output live body and the cell follower are both needed to trace borders; without them no
  // border is reported.
  if (!outputBody || !output || !cellFollower) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSoftwareConfiguration* configuration = creator_->GetConfig();
  // The bodies the followers' infrastructures made for the bodies with the contextual feature.
  KyrListPtrKyrBody inputs;
  for (int i = 1; i <= followers_.Size(); ++i) {
    KyrGMLiveContextualFeatureFollower* follower = followers_[i];
    KyrPersistentCellInfra* infra = follower ? follower->GetPersistentInfra() : nullptr;
    if (!infra) Invalid(__LINE__);
    KyrBody* body =
        infra->GetBodyFromPersistentBody(follower->GetInitialPersistentBodyWithContextualFeature());
    // Several followers can share one input body, which is kept once.
    if (body && inputs.Locate(body) == 0) inputs.Append(body);
  }
  // The free border edges of a body around `faces`.
  const auto freeBorders = [](const KyrListPtrKyrFace& faces, KyrBody& body) {
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrFace bounded;
    KyrGMTessformUtilities::GetFreeBorderEdges(faces, body, edges, bounded);
    return edges;
  };
  const auto freeBordersOfEdges = [](const KyrListPtrKyrEdge& edges, KyrBody& body) {
    KyrListPtrKyrEdge borders;
    KyrListPtrKyrFace bounded;
    KyrGMTessformUtilities::GetFreeBorderEdges(edges, body, borders, bounded);
    return borders;
  };
  for (KyrDeclarativeManifold* manifold : list) {
    if (!manifold) continue;
    KyrListPtrKyrCellManifold own;
    manifold->GetCellManifolds(own);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(own, faces);
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrFace edgeFaces;
    KyrGMTessformUtilities::GetFreeBorderEdges(faces, *outputBody, edges, edgeFaces);
    // Kept outside the loop over the edges: the first input body accepted for one edge serves the
    // later edges of the same ribbon too.
    KyrBody* inputBody = nullptr;
    KyrLiveBody* inputLive = nullptr;
    // `edges` and `edgeFaces` run in parallel: the face at position j is the one that edge j
    // bounds.
    for (int j = 1; j <= edges.Size(); ++j) {
      KyrCellManifold* face =
          edgeFaces[j] ? output->GetCellManifoldFromCell(edgeFaces[j]) : nullptr;
      if (!face) continue;
      KyrListPtrKyrCellManifold parents;
      creator_->GetCellManifoldParent(face, parents);
      for (int p = 1; p <= parents.Size() && !inputBody; ++p)
        for (int b = 1; b <= inputs.Size() && !inputBody; ++b) {
          KyrLiveBody* live = KyrLiveBody::GetLiveBody(inputs[b]);
          if (live && parents[p] && live->Contains(parents[p]) == 0) {
            inputBody = inputs[b];
            inputLive = live;
          }
        }
      KyrEdge* edge = edges[j];
      if (!edge) continue;
      // An edge without cell manifold, or a source without one, has nothing to report.
      KyrCellManifold* image = output->GetCellManifoldFromCell(edge);
      if (!image) continue;
      KyrListPtrKyrCellManifold images;
      images.Append(image);
      KyrListPtrKyrEdge sources;
      if (inputBody) {
        KyrListPtrKyrFace parentFaces;
        KyrGMTessformUtilities::GetFaces(parents, parentFaces);
        const KyrListPtrKyrEdge candidates = freeBorders(parentFaces, *inputBody);
        // A single free border on the parent faces leaves no choice, so it is taken at once. With
        // several, the neighbours decide; with none, `sources` stays empty.
        if (candidates.Size() == 1) {
          sources.Append(candidates[1]);
        } else {
          // The input edges that the borders next to this edge come from.
          KyrListPtrKyrEdge adjacent;
          KyrGMTessformUtilities::GetAdjacentEdges(configuration, *edge, *outputBody, adjacent);
          KyrListPtrKyrCell origins;
          // The ends of the edge are recognized through its neighbours: the free borders next to
          // it in the output are led back to the edges they came from.
          for (KyrEdge* border : freeBordersOfEdges(adjacent, *outputBody)) {
            KyrListPtrKyrCell cells;
            KyrListPtrKyrBody bodies;
            unsigned char hasInfo = 0;
            int info = 0;
            cellFollower->GetParentCells(border, cells, bodies, hasInfo, info);
            for (KyrCell* cell : cells)
              if (dynamic_cast<KyrEdge*>(cell) && origins.Locate(cell) == 0) origins.Append(cell);
          }
          for (KyrEdge* candidate : candidates) {
            if (!candidate) continue;
            KyrListPtrKyrEdge around;
            KyrGMTessformUtilities::GetAdjacentEdges(configuration, *candidate, *inputBody, around);
            // A candidate is a source when a border next to it in the input is one of these
            // origins. The break keeps a candidate that matches at both ends from being added
            // twice.
            for (KyrEdge* border : freeBordersOfEdges(around, *inputBody))
              if (origins.Locate(border) > 0) {
                sources.Append(candidate);
                break;
              }
          }
        }
      }
      // The face's own cell manifold serves as parent here, so the border edge is still reported
      // when no input edge is found.
      if (sources.Size() == 0) {
        KyrListPtrKyrCellManifold from;
        from.Append(face);
        creator_->AddCellManifoldImage(from, images, 0, true);
        continue;
      }
      // Each source is reported separately, so an edge with two sources gets two reports of one
      // parent each and not one report with two.
      for (KyrEdge* source : sources) {
        KyrCellManifold* parent = inputLive ? inputLive->GetCellManifoldFromCell(source) : nullptr;
        if (!parent) continue;
        KyrListPtrKyrCellManifold from;
        from.Append(parent);
        ReportModification(from, images, 0);
      }
    }
  }
}

void KyrRibbonManifoldCreatorInfraContextUtilities::ReportModification(
    const KyrListPtrKyrCellManifold& parents, const KyrListPtrKyrCellManifold& images, int number) {
  // Without parents there is no modification to record, so nothing is written.
  if (!creator_ || parents.Size() == 0) return;
  KyrOrxJournalList* manifoldJournal = creator_->GetCellManifoldJournal();
  if (!manifoldJournal) return;
  // The type follows from the two counts: one parent and one image give 23, one parent and three
  // images 24, two parents and one image 25, and any parents without image 26.
  int type = 25;
  if (images.Size() == 0)
    type = 26;
  else if (parents.Size() == 1)
    type = images.Size() == 1 ? 23 : 24;
  KyrListPtrKyrIOrxObject firsts, lasts;
  AsObjects(parents, firsts);
  AsObjects(images, lasts);
  KyrOrxJournalInfo* info = number != 0 ? new KyrOrxJournalInfo(number) : nullptr;
  manifoldJournal->Report(type, firsts, lasts, info);
  // Gives up this method's own reference, so `info` must not be used after this point.
  if (info) info->Release();
}

// Tells whether `older` can be the feature that `newer` came from: the kind must fit, and the
// parents of the new contexts must agree with the old contexts.
bool KyrRibbonManifoldCreatorInfraContextUtilities::AreFeaturesMatching(
    KyrDeclarativeManifold* newer, KyrDeclarativeManifold* older) {
  if (!creator_ || !newer || !older) return false;
  // The tests of kind go one way: a new bone fillet needs an old bone fillet, but a new feature of
  // none of the three kinds is not held back by the kind of the old one.
  if (newer->GetAsBoneFillet() && !older->GetAsBoneFillet()) return false;
  if (newer->GetAsJointFillet() && !older->GetAsJointFillet()) return false;
  if (newer->GetAsBoneChamfer() && !older->GetAsBoneChamfer()) return false;
  KyrContextualManifold* newContext = newer->GetAsContextualManifold();
  KyrContextualManifold* oldContext = older->GetAsContextualManifold();
  if (!newContext || !oldContext) return false;
  KyrListPtrKyrCellManifold newContexts, parents, oldContexts;
  ContextsOf(newContext, newContexts);
  // The new contexts belong to the output, so they are led back to their parents before they can
  // be compared with the old ones.
  for (int i = 1; i <= newContexts.Size(); ++i) {
    KyrListPtrKyrCellManifold ofOne;
    creator_->GetCellManifoldParent(newContexts[i], ofOne);
    parents.Append(ofOne);
  }
  parents.RemoveDuplicates();
  ContextsOf(oldContext, oldContexts);
  // Inclusion either way is enough, since a feature may have gained or lost a support. Parents A,
  // B match old contexts A, B, C; parents A, D do not.
  return NonNullIncluded(parents, oldContexts) || NonNullIncluded(oldContexts, parents);
}

// Matches are appended in the order of the candidates, and what `matches` already holds is kept.
void KyrRibbonManifoldCreatorInfraContextUtilities::GetMatchingParentFeatures(
    KyrDeclarativeManifold* newer, const KyrListPtrKyrDeclarativeManifold& candidates,
    KyrListPtrKyrDeclarativeManifold& matches) {
  if (!newer) return;
  for (int i = 1; i <= candidates.Size(); ++i)
    if (candidates[i] && AreFeaturesMatching(newer, candidates[i])) matches.Append(candidates[i]);
}

// The original bones of the followers that fillet a cell of `newer` narrow its matches when
// some of them are among these.
void KyrRibbonManifoldCreatorInfraContextUtilities::FindParentFeaturesWithFollowers(
    KyrDeclarativeManifold* newer, KyrListPtrKyrDeclarativeManifold& matches,
    KyrLiveBody* liveBody) {
  if (!liveBody || !liveBody->GetBody() || !newer) Invalid(__LINE__);
  KyrListPtrKyrCellManifold own;
  newer->GetCellManifolds(own);
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(own, cells);
  KyrListPtrKyrDeclarativeManifold originals;
  KyrListPtrKyrBody bodies;
  for (int i = 1; i <= followers_.Size(); ++i) {
    KyrGMLiveContextualFeatureFollower* follower = followers_[i];
    if (!follower) Invalid(__LINE__);
    KyrPersistentCellInfra* infra = follower->GetPersistentInfra();
    KyrGMLiveBoneFollower* bone = follower->GetAsBoneFollower();
    if (!infra || !bone) continue;
    KyrListPtrKyrPersistentFace filleted;
    bone->GetFilletedPFaces(filleted);
    // Without a persistent body for the live body, `faces` stays empty and the follower adds
    // nothing.
    KyrPersistentBody* container = infra->GetPersistentBodyFromBody(liveBody->GetBody());
    KyrListPtrKyrFace faces;
    if (container) infra->GetListOfPersistentFacesRepresentation(container, filleted, faces);
    bool shared = false;
    // One common face is enough for the follower to count, unlike ParentsFromFilletingFollower,
    // which asks for all the cells.
    for (KyrFace* face : faces) shared = shared || (face && cells.Locate(face) > 0);
    if (shared) GetOriginalContextualManifold(follower, originals, bodies);
  }
  KyrListPtrKyrDeclarativeManifold kept;
  for (KyrDeclarativeManifold* match : matches)
    if (match && originals.Locate(match) > 0 && kept.Locate(match) == 0) kept.Append(match);
  // When no match is among the originals the list stays as it was, so the caller may still see
  // several matches.
  if (kept.Size() > 0) matches = kept;
}

// The bone fillet or bone chamfer that a face of the follower's bone came from, with the body
// it lies in; a bone fillet brings the owners of its supports along, in the same body.
void KyrRibbonManifoldCreatorInfraContextUtilities::GetOriginalContextualManifold(
    KyrGMLiveContextualFeatureFollower* follower, KyrListPtrKyrDeclarativeManifold& manifolds,
    KyrListPtrKyrBody& bodies) {
  KyrCellFollower* cellFollower = creator_ ? creator_->GetCellFollower() : nullptr;
  KyrGMLiveBoneFollower* boneFollower = follower ? follower->GetAsBoneFollower() : nullptr;
  if (!creator_ || !cellFollower || !boneFollower) Invalid(__LINE__);
  KyrListPtrKyrCellManifold own;
  // A follower without bone gives no faces, and the two lists are left unchanged.
  if (KyrBoneManifold* bone = boneFollower->GetBoneManifold()) bone->GetCellManifolds(own);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(own, faces);
  KyrSoftwareConfiguration* configuration = creator_->GetConfig();
  const int level = configuration
                        ? configuration->GetOrxLevel("DoNotCallGetParentCellsWithWrongInputs")
                        : kKyrOrxCurrentVersionLevel;
  const bool inInputs = level >= KyrOrxVersionLevel_GMTessform_FollowerCells;
  KyrPersistentCellCellFollower* persistent =
      inInputs ? cellFollower->GetAsPersistentCellCellFollower() : nullptr;
  // The newer way of asking needs the persistent kind of cell follower; any other kind raises the
  // error here instead of falling back to GetParentCells.
  if (inInputs && !persistent) Invalid(__LINE__);
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrListPtrKyrCell parents;
    KyrListPtrKyrBody parentBodies;
    if (inInputs) {
      persistent->GetCellsInInputBodies(face, parents, parentBodies);
    } else {
      unsigned char hasInfo = 0;
      int info = 0;
      cellFollower->GetParentCells(face, parents, parentBodies, hasInfo, info);
    }
    // The two lists are read as pairs, the body at position i holding the parent at position i, so
    // the loop stops at the shorter one.
    for (int i = 1; i <= parents.Size() && i <= parentBodies.Size(); ++i) {
      KyrBody* body = parentBodies[i];
      KyrLiveBody* live = body && parents[i] ? KyrLiveBody::GetLiveBody(body) : nullptr;
      KyrDeclarativeManifold* feature =
          live ? live->GetDeclarativeManifoldFromCell(parents[i]) : nullptr;
      if (!feature || (!feature->GetAsBoneFillet() && !feature->GetAsBoneChamfer())) continue;
      if (manifolds.Locate(feature) == 0) {
        manifolds.Append(feature);
        // `manifolds` and `bodies` must grow together: MatchThroughFollowers uses the position of
        // a feature in the first to find its body in the second.
        bodies.Append(body);
        if (KyrContextualManifold* fillet =
                feature->GetAsBoneFillet() ? feature->GetAsContextualManifold() : nullptr) {
          KyrListPtrKyrCellManifold supports;
          fillet->GetContextManifolds(supports, nullptr);
          for (KyrCellManifold* support : supports) {
            KyrDeclarativeManifold* owner = support ? support->GetDeclarativeManifold() : nullptr;
            if (owner && manifolds.Locate(owner) == 0) {
              manifolds.Append(owner);
              bodies.Append(body);
            }
          }
        }
      }
      // The first face that leads to a bone fillet or chamfer settles the search, even when that
      // feature was already in the list.
      return;
    }
  }
}

// Below the level of fewer modifications a new ribbon that matches exactly one original bone
// of the followers is reported as a modification of that bone's cell manifolds, and leaves
// `waiting`.
void KyrRibbonManifoldCreatorInfraContextUtilities::MatchThroughFollowers(
    KyrListPtrKyrDeclarativeManifold& waiting, KyrLiveBody* output,
    KyrOrxJournalList* manifoldJournal) {
  KyrListPtrKyrDeclarativeManifold originals;
  KyrListPtrKyrBody bodies;
  for (KyrGMLiveContextualFeatureFollower* follower : followers_)
    if (follower && follower->GetAsBoneFollower())
      GetOriginalContextualManifold(follower, originals, bodies);
  KyrListPtrKyrCellManifold created;
  // Cell manifolds that the creator lists as created keep their earlier reports active below.
  creator_->GetCreatedCellManifold(created);
  for (bool handled = true; handled;) {
    handled = false;
    for (int w = 1; w <= waiting.Size(); ++w) {
      KyrDeclarativeManifold* manifold = waiting[w];
      if (!manifold) continue;
      KyrListPtrKyrDeclarativeManifold matches;
      GetMatchingParentFeatures(manifold, originals, matches);
      // Contexts alone can fit several originals; the faces that the followers fillet are then
      // used to choose between them.
      if (matches.Size() > 1 && output) FindParentFeaturesWithFollowers(manifold, matches, output);
      // Without exactly one match the ribbon stays in `waiting`, and ReportCellManifoldImages
      // treats it in its passes.
      if (matches.Size() != 1) continue;
      KyrDeclarativeManifold* bone = matches[1];
      const int at = originals.Locate(bone);
      KyrBody* body = at > 0 && at <= bodies.Size() ? bodies[at] : nullptr;
      KyrLiveBody* original = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
      if (original) {
        KyrListPtrListPOfKyrCellManifold lists;
        GetParentManifolds(bone, manifold, original, output, lists);
        KyrListPtrKyrCellManifold own;
        manifold->GetCellManifolds(own);
        // GetParentManifolds gives one list for each cell manifold, in the same order, or none at
        // all when it lacks an input. The equal sizes make index i valid in both.
        if (lists.Size() == own.Size()) {
          for (int i = 1; i <= own.Size(); ++i) {
            if (!lists[i]) continue;
            if (manifoldJournal && created.Locate(own[i]) == 0) {
              std::vector<KyrOrxJournalItem*> items;
              manifoldJournal->SearchReportsAbout(own[i], &items);
              // Earlier reports that gave this cell manifold as a result are set to mode 0 before
              // the modification is written, so that the new report takes their place.
              for (KyrOrxJournalItem* item : items)
                if (item && item->HasLast(own[i])) item->SetActiveMode(0);
            }
            KyrListPtrKyrCellManifold image;
            image.Append(own[i]);
            ReportModification(*lists[i], image, 0);
          }
        }
        // The lists were allocated by GetParentManifolds and belong to this method, which deletes
        // them whether or not they were used.
        for (KyrListPtrKyrCellManifold* replaced : lists) delete replaced;
      }
      waiting.RemovePosition(w--);
      handled = true;
    }
  }
}

// The parents of `cell` when no original fillet is found for it: the declarative manifold in
// the input body of the one bone follower whose filleted faces hold every cell of `cell`, in
// the first input body. Without such a follower, or when that follower has no declarative
// manifold or several, `parents` stays.
void KyrRibbonManifoldCreatorInfraContextUtilities::ParentsFromFilletingFollower(
    KyrCellManifold* cell, KyrPersistentBody* outputPersistent,
    KyrListPtrKyrCellManifold& parents) {
  KyrListPtrKyrCell cells;
  cell->GetCells(cells);
  KyrGMLiveBoneFollower* found = nullptr;
  for (KyrGMLiveContextualFeatureFollower* follower : followers_) {
    KyrGMLiveBoneFollower* bone = follower ? follower->GetAsBoneFollower() : nullptr;
    if (!bone) continue;
    KyrPersistentCellInfra* infra = follower->GetPersistentInfra();
    if (!infra || !outputPersistent) Invalid(__LINE__);
    KyrListPtrKyrPersistentFace filleted;
    bone->GetFilletedPFaces(filleted);
    KyrListPtrKyrFace faces;
    infra->GetListOfPersistentFacesRepresentation(outputPersistent, filleted, faces);
    bool all = true;
    for (KyrCell* one : cells) {
      auto* face = dynamic_cast<KyrFace*>(one);
      // A cell that is not a face makes the test fail, so only cell manifolds made of filleted
      // faces can match.
      all = all && face && faces.Locate(face) > 0;
    }
    if (!all) continue;
    if (found) return;  // a second follower: none is taken
    found = bone;
  }
  if (!found) return;
  KyrListPtrKyrDeclarativeManifold inInput;
  found->GetDeclarativeManifoldsInInputBody(inInput);
  if (inInput.Size() == 0) return;
  // Several manifolds give no single parent, so the choice is left open and `parents` is not
  // touched.
  if (inInput.Size() > 1 || !inInput[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCellManifold fromFollower;
  inInput[1]->GetCellManifolds(fromFollower);
  KyrBody* initial = found->GetInitialBodyWithContextualFeature();
  KyrBody* first = creator_->GetNbOfInputBodies() > 0 ? creator_->GetInputBody(1) : nullptr;
  if (!initial || !first) Invalid(__LINE__);
  // In the same body the manifolds can serve as parents directly; otherwise they belong to another
  // body and need the translation below.
  if (initial == first) {
    parents = fromFollower;
    return;
  }
  // Carried into the first input body through the persistent cells.
  KyrPersistentCellInfra* infra = found->GetPersistentInfra();
  KyrPersistentBody* initialPersistent = found->GetInitialPersistentBodyWithContextualFeature();
  KyrPersistentBody* firstPersistent = creator_->GetInputPersistentBody(1);
  KyrLiveBody* firstLive = creator_->GetInputLiveBody(1);
  if (!infra || !initialPersistent || !firstPersistent || !firstLive) Invalid(__LINE__);
  KyrListPtrKyrCell followerCells;
  KyrGMTessformUtilities::GetCells(fromFollower, followerCells);
  KyrListPtrKyrPersistentCell persistentCells;
  infra->GetListOfPersistentCellsInContainer(followerCells, persistentCells, initialPersistent);
  KyrListPtrKyrCellManifold mapped;
  for (KyrPersistentCell* persistent : persistentCells) {
    if (!persistent) continue;
    KyrListPtrKyrCell represented;
    // The persistent cell is the link between the bodies: it is taken from a cell in the
    // follower's body and then represented by cells of the first input body.
    infra->GetCellsRepresentation(firstPersistent, persistent, represented, nullptr, nullptr);
    for (KyrCell* shown : represented)
      if (KyrCellManifold* manifold = shown ? firstLive->GetCellManifoldFromCell(shown) : nullptr)
        if (mapped.Locate(manifold) == 0) mapped.Append(manifold);
  }
  parents = mapped;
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
    // The caller takes over these lists and must delete them, as MatchThroughFollowers does.
    auto* replaced = new KyrListPtrKyrCellManifold;
    // Appended before it is filled, so that the list at position i always belongs to the cell
    // manifold at position i, whatever is found.
    out.Append(replaced);
    KyrListPtrKyrCellManifold one, connected, parents;
    one.Append(newCells[i]);
    // Only the contexts that touch this one cell manifold count, which lets the parts of a ribbon
    // find different parents.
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
      // The same inclusion either way as in AreFeaturesMatching, applied here to single cell
      // manifolds and the contexts connected to them.
      if (NonNullIncluded(oldConnected, parents) || NonNullIncluded(parents, oldConnected))
        replaced->Append(oldCells[j]);
    }
    // When no old cell manifold agrees, all of them become parents: with old cells P and Q and no
    // agreement, the list holds both P and Q.
    if (replaced->Size() == 0) replaced->Append(oldCells);
  }
}
