// The organisation of the images of a carried pattern from the pattern followers of a live
// operation: the image cell manifolds split by the new references that the followers made of
// the pattern's reference, and the son image groups split by the cells that the followers
// created for each output group.

#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCell.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDRepNavigator.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTrace.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoUtilTrace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {
// The caller passes its own __LINE__, because the macro expanded in this helper would report the
// helper's line for every error. The call never returns, so a pointer tested just before it can be
// used right after.
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Without a trace output at this level nothing is written. The restore and disable calls bracket
// the write and have to stay paired.
void TraceLine(const char* text) {
  if (KyrOrxOutput* out = GetTFOTraceOuput(3, KyrtfoUtilTrace_RemoveFeature)) {
    TFOTraceRestoreOrxoutForNoSpam();
    *out << text;
    TFOTraceDisableOrxoutForNoSpam();
  }
}

// Whether a cell of `manifold` is in `cells`.
bool SharesACell(KyrCellManifold* manifold, const KyrListPtrKyrCell& cells) {
  KyrListPtrKyrCell own;
  manifold->GetCells(own);
  for (KyrCell* cell : own)
    if (cell && cells.Locate(cell)) return true;
  return false;
}

// The cells of the own cell manifolds of `group`, or, when it has none, of the own cell
// manifolds of its sub-groups.
void CellsOfSonImage(KyrCellManifoldGroup* group, KyrListPtrKyrCell& cells) {
  KyrListPtrKyrCellManifold leaves;
  group->GetLeaves(leaves);
  // The search goes down one level only: a group with at least one cell manifold of its own is not
  // descended into, and sub-groups of sub-groups are not reached. A cell may be collected twice,
  // which does no harm because the result only serves for membership tests.
  if (leaves.Size() == 0) {
    KyrListPtrKyrCellManifoldGroup sons;
    group->GetSons(sons);
    for (KyrCellManifoldGroup* son : sons) {
      if (!son) InvalidData(__LINE__);
      KyrListPtrKyrCellManifold own;
      son->GetLeaves(own);
      leaves.Append(own);
    }
  }
  for (KyrCellManifold* leaf : leaves) {
    if (!leaf) continue;
    KyrListPtrKyrCell own;
    leaf->GetCells(own);
    cells.Append(own);
  }
}
}  // namespace

// Only the first parent is read (the lists count from 1), and its followers decide the split. The
// appended lists are made with new and no other pointer to them is kept, so whoever holds
// `organised` has to delete them.
void KyrCellManifoldPatternGroupCarrierManager::OrganizeImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& parents, const KyrListPtrKyrCellManifold& images,
    KyrListPtrListPOfKyrCellManifold& organised) {
  if (parents.Size() == 0) return;
  KyrCellManifoldGroup* parent = parents[1];
  if (!parent) InvalidData(__LINE__);
  auto* attribute =
      dynamic_cast<KyrPatternReferenceManifoldAttribute*>(parent->GetManifoldAttribute());
  // The cast also gives null for a group without attribute, so both cases leave `organised` as it
  // was.
  if (!attribute) return;
  KyrCellManifold* reference = attribute->GetReferenceCellManifold();
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!reference || !manager) InvalidData(__LINE__);
  KyrListPtrOf<KyrGMLivePatternFollower> followers;
  KyrGMLivePatternUtilities::GetFollowerListFromRefGroup(
      GetSpecificStructure(), manager->GetNumFatherOperator(), parent, followers);
  for (KyrGMLivePatternFollower* follower : followers) {
    if (!follower) InvalidData(__LINE__);
    // The references that the follower's edit made of the pattern's reference.
    KyrListPtrKyrCellManifold newReferences;
    // With a journal, the new references are what it gives as the last objects of the old one; if
    // it gives none, this follower adds no list. Without a journal the old reference stands for
    // itself and counts as one.
    if (KyrOrxJournalList* journal = follower->GetOldRefNewRefJournal()) {
      journal->Tass();
      KyrListPtrKyrIOrxObject lasts;
      journal->FindLasts(reference, lasts, 1);
      for (KyrIOrxObject* last : lasts) newReferences.Append(dynamic_cast<KyrCellManifold*>(last));
    } else {
      newReferences.Append(reference);
    }
    // One follower with one reference leaves nothing to split, so the images stay together. With
    // two followers of one reference each, two lists result, each holding the images that its
    // follower created; an image created by neither is in no list.
    if (newReferences.Size() == 1 && followers.Size() == 1) {
      organised.Append(new KyrListPtrKyrCellManifold(images));
    } else if (newReferences.Size() == 1) {
      KyrListPtrKyrCellManifold created;
      KyrGMLivePatternUtilities::GetCreatedCellManifoldList(follower, manager->GetOutputBody(),
                                                            created);
      auto* entry = new KyrListPtrKyrCellManifold;
      for (KyrCellManifold* image : images)
        if (image && created.Locate(image)) entry->Append(image);
      // The entry is appended even when it is empty, so each follower with a single new reference
      // still has its list.
      organised.Append(entry);
    } else if (newReferences.Size() > 1) {
      AppendNewCMListFromMultipleRef(newReferences, follower, images, organised);
    }
  }
}

// Splits the sons in two steps: GetCreatedCellsByOutputGroup gathers the created cells in lists,
// then GetSortedSonImageByGroup makes one list of sons for each. Where no split is possible,
// `organised` receives a single list with all the sons.
void KyrCellManifoldPatternGroupCarrierManager::OrganizeSonImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& parents, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrListPtrListPOfKyrCellManifoldGroup& organised) {
  if (parents.Size() == 0) return;
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager) InvalidData(__LINE__);
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  if (KyrBoneFollowerPersistentFaceStructure* structure = GetSpecificStructure())
    structure->GetListOfContextualFollower(manager->GetNumFatherOperator(), followers);
  // A missing specific structure also ends here, since the follower list then stays empty.
  if (followers.Size() == 0) {
    organised.Append(new KyrListPtrKyrCellManifoldGroup(sons));
    return;
  }
  KyrCellManifoldGroup* parent = parents[1];
  if (!parent) InvalidData(__LINE__);
  KyrListPtrKyrCellManifoldGroup subGroups;
  parent->GetSons(subGroups);
  bool byNetworkGroup = false, byMainGroup = false, mixed = false;
  KyrGMLivePatternUtilities::GetPatternCMGListType(subGroups, byNetworkGroup, byMainGroup, mixed);
  if (mixed) {
    organised.Append(new KyrListPtrKyrCellManifoldGroup(sons));
    return;
  }
  KyrListPtrListPOfKyrCell cells;
  GetCreatedCellsByOutputGroup(parent, followers, byNetworkGroup, byMainGroup, cells);
  // A single cell list would drop the sons that share no cell with it, so below two lists all the
  // sons are kept together. This also covers the case where neither flag is set: no follower
  // matches the parent and there are no lists at all.
  if (cells.Size() < 2)
    organised.Append(new KyrListPtrKyrCellManifoldGroup(sons));
  else
    GetSortedSonImageByGroup(cells, sons, organised);
  // The cell lists are temporary and owned here; `organised` holds only group pointers, so it does
  // not depend on them.
  for (KyrListPtrKyrCell* list : cells) delete list;
}

// The new instance groups of the followers of every operator (operator number 0) join the image
// groups of a pattern; the reference groups of an instance are completed from the pattern
// navigator of its parent in the input live bodies.
KyrManifoldAttribute* KyrCellManifoldPatternGroupCarrierManager::ComputeSpecificAttribute(
    const KyrListPtrKyrCellManifoldGroup& parents, KyrListPtrKyrCellManifoldGroup& images,
    const KyrListPtrOf<KyrDRepNavigator>& navigators) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager) InvalidData(__LINE__);
  KyrBody* outputBody = manager->GetOutputBody();
  KyrLiveBody* outputLive = outputBody ? KyrLiveBody::GetLiveBody(outputBody) : nullptr;
  KyrCellManifoldGroup* parent = nullptr;
  for (KyrCellManifoldGroup* candidate : parents)
    if (candidate && candidate->GetManifoldAttribute()) {
      parent = candidate;
      break;
    }
  KyrBoneFollowerPersistentFaceStructure* structure = GetSpecificStructure();
  if (!structure || !parent) return nullptr;
  KyrManifoldAttribute* attribute = parent->GetManifoldAttribute();
  if (attribute->GetAsPatternManifoldSpecificationAttribute())
    structure->CreateNewInstanceGroups(parent, outputLive, images, 0);
  // The size is read after the new instance groups could join, so a list that was empty on entry
  // may still be completed.
  if (images.Size() > 0 && dynamic_cast<KyrPatternManifoldAttribute*>(attribute)) {
    KyrCellManifoldPatternNavigator* navigator = nullptr;
    for (KyrDRepNavigator* drep : navigators)
      if (drep && drep->LocatePatternGroup(parent, &navigator)) break;
    // LocatePatternGroup hands over a navigator that is deleted here on both paths; the error
    // itself goes on unchanged. When no navigator locates the parent the pointer stays null, and
    // deleting null does nothing.
    try {
      structure->CompleteReferenceGroups(attribute, navigator, outputLive, images);
    } catch (...) {
      delete navigator;
      throw;
    }
    delete navigator;
  }
  // The result is the change made to `images`; the returned attribute is null on every path.
  return nullptr;
}

// Makes no attribute: it checks that each follower of the father operator is a pattern follower
// and answers null. An empty follower list passes, a missing structure or manager is an error.
KyrManifoldAttribute* KyrCellManifoldPatternGroupCarrierManager::ComputeNewSpecificationAttribute(
    KyrCellManifoldGroup*, KyrCellManifoldGroup*, KyrCellManifoldsManager* manager) {
  KyrBoneFollowerPersistentFaceStructure* structure = GetSpecificStructure();
  if (!structure || !manager) InvalidData(__LINE__);
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  structure->GetListOfContextualFollower(manager->GetNumFatherOperator(), followers);
  for (KyrGMLiveContextualFeatureFollower* follower : followers)
    if (!follower || !follower->GetAsPatternFollower()) InvalidData(__LINE__);
  return nullptr;
}

// Follows each new reference to its images: its cells become persistent cells of the follower's
// new reference body, then their associated persistent cells, then the cells representing these in
// the output. An image sharing one of those cells belongs to the reference.
void KyrCellManifoldPatternGroupCarrierManager::AppendNewCMListFromMultipleRef(
    const KyrListPtrKyrCellManifold& newReferences, KyrGMLivePatternFollower* follower,
    const KyrListPtrKyrCellManifold& images, KyrListPtrListPOfKyrCellManifold& out) {
  KyrPersistentCellInfra* infra = follower ? follower->GetPersistentInfra() : nullptr;
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!infra || !manager) InvalidData(__LINE__);
  KyrPersistentBody* output = manager->GetAsPersistentCellsBasedCellManifoldsManager()
                                  ? manager->GetOutputPersistentBody()
                                  : nullptr;
  KyrListPtrKyrCellManifold covered;
  for (KyrCellManifold* reference : newReferences) {
    if (!reference) InvalidData(__LINE__);
    KyrListPtrKyrCell cells;
    reference->GetCells(cells);
    KyrListPtrKyrPersistentCell inReference;
    infra->GetListOfPersistentCellsInContainer(cells, inReference,
                                               follower->GetPersistentNewReferenceBody());
    KyrListPtrKyrPersistentCell associated;
    follower->GetAssociatedRepPCells(inReference, associated);
    KyrListPtrKyrCell represented;
    infra->GetListOfPersistentCellsRepresentation(output, associated, represented, nullptr,
                                                  nullptr);
    KyrListPtrKyrCellManifold matching;
    for (KyrCellManifold* image : images) {
      if (!image) InvalidData(__LINE__);
      if (SharesACell(image, represented)) matching.Append(image);
    }
    // A reference without images adds no list, so the position of a list in `out` does not tell
    // its reference.
    if (matching.Size() == 0) continue;
    out.Append(new KyrListPtrKyrCellManifold(matching));
    // This test has to precede the append to `covered`, or each image would find itself. An
    // overlap is only traced, once per reference, and the image stays in both lists.
    for (KyrCellManifold* image : matching)
      if (covered.Locate(image)) {
        TraceLine("Pattern carrier: an image cell manifold matches several new references\n");
        break;
      }
    covered.Append(matching);
  }
  // The size comparison needs distinct images. With images A to E and matches A, B, C and C, D,
  // `covered` holds 5 entries but 4 images; without this step E would seem treated and be lost.
  // After it, 4 < 5 and E goes into the rest list.
  covered.RemoveDuplicates();
  if (covered.Size() < images.Size()) {
    TraceLine("Pattern carrier: image cell manifolds left untreated by the new references\n");
    auto* rest = new KyrListPtrKyrCellManifold;
    for (KyrCellManifold* image : images)
      if (!covered.Locate(image)) rest->Append(image);
    out.Append(rest);
  }
}

void KyrCellManifoldPatternGroupCarrierManager::GetCreatedCellsByOutputGroup(
    KyrCellManifoldGroup* group, const KyrListPtrKyrGMLiveContextualFeatureFollower& followers,
    bool byNetworkGroup, bool byMainGroup, KyrListPtrListPOfKyrCell& cells) {
  // The previous lists are deleted, so entries given on entry must be null or made with new.
  // Starting from empty also keeps `cells` in step with `referenceBodies`.
  for (KyrListPtrKyrCell* list : cells) delete list;
  cells.RemoveAll();
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrPersistentBody* output = manager ? manager->GetOutputPersistentBody() : nullptr;
  if (!output) InvalidData(__LINE__);
  // By network group, the followers of one new reference body share one list.
  KyrListPtrKyrPersistentBody referenceBodies;
  for (KyrGMLiveContextualFeatureFollower* contextual : followers) {
    KyrGMLivePatternFollower* follower = contextual ? contextual->GetAsPatternFollower() : nullptr;
    KyrPersistentCellInfra* infra = follower ? follower->GetPersistentInfra() : nullptr;
    if (!infra) InvalidData(__LINE__);
    // The network group prevails if both flags are set.
    KyrCellManifoldGroup* matched = byNetworkGroup ? follower->GetNetworkCMGroup()
                                    : byMainGroup  ? follower->GetMainCMGroup()
                                                   : nullptr;
    if (matched != group) continue;
    KyrListPtrListPOfKyrCell created;
    follower->GetListOfCreatedCells(created);
    KyrListPtrKyrCell flat;
    for (KyrListPtrKyrCell* list : created)
      if (list) flat.Append(*list);
    KyrListPtrKyrCell represented;
    // A matching follower without created cells skips the conversion but still counts below, with
    // an empty list.
    if (flat.Size() > 0) {
      KyrListPtrKyrPersistentCell persistent;
      infra->GetListOfPersistentCellsInContainer(flat, persistent,
                                                 follower->GetCreatedPersistentBody());
      infra->GetListOfPersistentCellsRepresentation(output, persistent, represented, nullptr,
                                                    nullptr);
    }
    KyrPersistentBody* referenceBody = follower->GetPersistentNewReferenceBody();
    // Locate answers a position from 1, or 0 when absent, and that position also indexes `cells`.
    // Followers with reference bodies A, B, A give two lists: the third finds A at 1 and adds its
    // cells to the first list.
    const int shared = byNetworkGroup ? referenceBodies.Locate(referenceBody) : 0;
    if (shared > 0) {
      cells[shared]->Append(represented);
    } else {
      cells.Append(new KyrListPtrKyrCell(represented));
      // Both lists must grow together for the shared index to hold; by main group a null fills the
      // place and each follower keeps its own list.
      referenceBodies.Append(byNetworkGroup ? referenceBody : nullptr);
    }
  }
}

// Gives one entry per cell list in the same order, empty if no son matches. A son sharing cells
// with two lists is in both entries, one sharing none is in no entry.
void KyrCellManifoldPatternGroupCarrierManager::GetSortedSonImageByGroup(
    const KyrListPtrListPOfKyrCell& cells, const KyrListPtrKyrCellManifoldGroup& sonImages,
    KyrListPtrListPOfKyrCellManifoldGroup& out) {
  for (const KyrListPtrKyrCell* list : cells) {
    if (!list) InvalidData(__LINE__);
    auto* entry = new KyrListPtrKyrCellManifoldGroup;
    // The entry is appended before it is filled, so that `out` already holds it if a null son
    // raises the error.
    out.Append(entry);
    for (KyrCellManifoldGroup* son : sonImages) {
      if (!son) InvalidData(__LINE__);
      KyrListPtrKyrCell own;
      CellsOfSonImage(son, own);
      for (KyrCell* cell : own)
        if (cell && list->Locate(cell)) {
          entry->Append(son);
          break;
        }
    }
  }
}
