// The cell-manifold group carrier: its identity, the groups to carry, the journal of groups, the
// images of groups and their organisation into output groups.

#include "KyrCellManifoldGroupCarrier.h"

#include <set>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldGroupUtilities.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrDMAgentContext.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrTFOTrace.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoUpToDatePannier.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroupAttribute.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrCellManifoldGroupCarrier, kyrorxPoolTEMP, 8)

namespace {
constexpr int kTraceCMManager = 57;
// Bounds the journal sorting in OrganizeImage_MultipleLeavesGroup. Each round opens one output
// group, so this is also the largest number of groups opened that way.
constexpr int kMaxSortRounds = 99;

KyrOrxAttrId sId;
const KyrOrxAttributeDef* sDefinition = nullptr;

[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Counts the different values, not the entries: the types 1, 1, 3 give 2, and an empty list gives
// 0.
int DistinctCount(const KyrListValShort& types) {
  std::set<short> distinct;
  for (int i = 1; i <= types.Size(); ++i) distinct.insert(types[i]);
  return static_cast<int>(distinct.size());
}

KyrCellManifoldGroupLayer* LayerOf(KyrCellManifoldGroup* group) {
  KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(group);
  return impl ? impl->GetGroupLayer() : nullptr;
}

// Must follow sId and sDefinition, which are initialised in the order written here and are used
// while securing.
[[maybe_unused]] const short kSecuredAtLoad = KyrCellManifoldGroupCarrier::KyrOrxAttrIdSecureInit();
}  // namespace

// ---- Identity and life cycle.

short KyrCellManifoldGroupCarrier::KyrOrxAttrIdSecureInit() {
  static const short marker = [] {
    // The parent class is secured first, because its identifier is passed on as the parent of this
    // one.
    const short parent = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
    sId.SecureInit("KyrCellManifoldGroupCarrier", kAgentDomain,
                   &KyrDeclarativeManifoldAgent::GetId(), 1,
                   &KyrCellManifoldGroupCarrier::CreateAttribute, 0, sDefinition);
    return parent;
  }();
  return marker;
}

const KyrOrxAttrId& KyrCellManifoldGroupCarrier::GetId() {
  KyrOrxAttrIdSecureInit();
  return sId;
}

const KyrOrxAttributeDef* KyrCellManifoldGroupCarrier::GetAttributeDef() { return sDefinition; }

KyrOrxAttribute* KyrCellManifoldGroupCarrier::CreateAttribute() {
  return new KyrCellManifoldGroupCarrier;
}

KyrCellManifoldGroupCarrier::KyrCellManifoldGroupCarrier()
    : KyrCellManifoldGroupCarrier("KyrCellManifoldGroupCarrier") {}

KyrCellManifoldGroupCarrier::KyrCellManifoldGroupCarrier(const char* name)
    : KyrDeclarativeManifoldAgent(name), pannier_(new KyrtfoUpToDatePannier) {}

// The group journal, the managers, the pannier and the group-to-body list are owned and deleted.
// The pattern and offset structures are only let go.
KyrCellManifoldGroupCarrier::~KyrCellManifoldGroupCarrier() {
  delete groupJournal_;
  patternStructure_ = nullptr;
  offsetStructure_ = nullptr;
  for (int i = 1; i <= managers_.Size(); ++i) delete managers_[i];
  managers_.RemoveAll();
  delete pannier_;
  delete groupBodies_;
  inevitable_.RemoveAll();
}

// ---- The run.

long KyrCellManifoldGroupCarrier::CreateImageManifolds() {
  TFOTraceLevelN(5, kTraceCMManager, "Start of new CreateImageManifolds\n");
  KyrListPtrKyrCellManifoldGroup groups;
  // Has to run before the images are made: besides listing the groups it fills groupBodies_,
  // without which New_OrganizeImageByGroup raises the invalid-data error.
  New_GetInputGroupToCarryList(groups);
  for (int i = 1; i <= groups.Size(); ++i) {
    KyrCellManifoldGroupOrx* impl =
        groups[i] ? KyrCellManifoldGroupOrx::Implementation(groups[i]) : nullptr;
    if (!impl) InvalidData(__LINE__);
    KyrListPtrKyrCellManifoldGroup outputs;
    impl->CreateImageGroups(this, outputs);
  }
  return 0;
}

void KyrCellManifoldGroupCarrier::New_GetInputGroupToCarryList(
    KyrListPtrKyrCellManifoldGroup& groups) {
  if (!groupBodies_) groupBodies_ = new std::vector<std::pair<KyrCellManifoldGroup*, KyrBody*>>;
  KyrListPtrKyrLiveBody liveBodies;
  KyrDMAgentContext* context = GetAgentContext();
  // In these two modes the live bodies come from the agent context and not from the agent's own
  // inputs; a context without that list is an error.
  if (context && (context->AllInputDomainsInOutput() || context->DuplicationMode())) {
    KyrListPtrKyrLiveBody* list = context->GetInputLiveBodies();
    if (!list) InvalidData(__LINE__);
    liveBodies = *list;
  } else {
    const int count = GetNbOfInputBodies();
    for (int i = 1; i <= count; ++i) {
      KyrBody* body = GetInputBody(i);
      // An input body without live body is passed over quietly here. A null live body in the
      // context's list, by contrast, is caught as invalid data in the loop below.
      if (KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr)
        liveBodies.Append(live);
    }
  }
  for (int i = 1; i <= liveBodies.Size(); ++i) {
    KyrLiveBody* live = liveBodies[i];
    KyrBody* body = live ? live->GetBody() : nullptr;
    if (!body) InvalidData(__LINE__);
    KyrListPtrKyrCellManifoldGroup top;
    KyrGMTessformUtilities::GetTopCellManifoldGroups(live, top);
    for (int k = 1; k <= top.Size(); ++k) {
      groups.Append(top[k]);
      // Remembers which body each top group came from, so that GetBodyOfGroup can answer later
      // without searching the live bodies again.
      groupBodies_->emplace_back(top[k], body);
    }
  }
}

KyrBody* KyrCellManifoldGroupCarrier::GetBodyOfGroup(KyrCellManifoldGroup* group) const {
  if (!groupBodies_) return nullptr;
  for (const auto& entry : *groupBodies_)
    if (entry.first == group) return entry.second;
  return nullptr;
}

// Created on first use, given the configuration only when there is a cell manifold manager, and
// marked as a journal of groups. The carrier keeps ownership, so callers must not delete it.
KyrOrxJournalList* KyrCellManifoldGroupCarrier::GetCellManifoldGroupJournal() {
  if (!groupJournal_) {
    groupJournal_ = new KyrOrxJournalList(HaveCellManifoldManager() ? GetConfig() : nullptr);
    groupJournal_->SetKind(KyrOrxJournalList::kCellManifoldGroups);
  }
  return groupJournal_;
}

void KyrCellManifoldGroupCarrier::GetCellManifoldGroupImage(KyrCellManifoldGroup* group,
                                                            KyrListPtrKyrCellManifoldGroup& images) {
  images.RemoveAll();
  // The journal is read directly and not through its creating getter, so asking for an image never
  // makes one. Without a journal, or without a report about the group, the list stays empty.
  if (!group || !groupJournal_) return;
  if (groupJournal_->SearchReportsAbout(group) == 0) return;
  KyrListPtrKyrIOrxObject lasts;
  groupJournal_->FindLasts(group, lasts);
  for (int i = 1; i <= lasts.Size(); ++i)
    if (auto* image = dynamic_cast<KyrCellManifoldGroup*>(lasts[i])) images.Append(image);
}

long KyrCellManifoldGroupCarrier::SetCMGsToIgnore(const KyrListPtrKyrCellManifoldGroup& groups) {
  toIgnore_ = groups;
  return 0;
}

// ---- Images of groups.

void KyrCellManifoldGroupCarrier::ImagesOf(KyrCellManifold* manifold,
                                           KyrCellManifoldGroupLayer* layer,
                                           KyrListPtrKyrCellManifold& images) const {
  GetCellManifoldImage(manifold, images, -2, layer ? layer->GetFollowFlag() : false);
}

// Treats `groups` as a work list that grows while it is processed. If g1 is given and one of its
// images also has a parent in g2, g2 is appended and the next pass handles it. The Locate test
// lets a group in only once, which is what ends the loop.
long KyrCellManifoldGroupCarrier::ComputeImagesAndOtherGroupsToCarry(
    KyrListPtrKyrCellManifoldGroup& groups, KyrListPtrKyrCellManifold& images,
    int& parentTypeCount, KyrListValShort& imageTypes, bool& typesUsable, bool& identical) {
  if (groups.Size() == 0) InvalidData(__LINE__);
  parentTypeCount = 0;
  KyrListValShort parentTypes;
  long status = 0;
  int processed = 0;
  while (processed < groups.Size() && status == 0) {
    // The end is fixed for one pass; groups appended during it are taken up by the next pass of
    // the outer loop.
    const int end = groups.Size();
    for (int i = processed + 1; i <= end && status == 0; ++i) {
      KyrListPtrKyrCellManifoldGroup others;
      status = ComputeImagesOfOneGroupAndOtherGroupsToCarry(groups[i], images, parentTypes,
                                                             imageTypes, typesUsable, identical,
                                                             others);
      for (int k = 1; k <= others.Size(); ++k)
        if (groups.Locate(others[k]) == 0) groups.Append(others[k]);
      processed = i;
    }
  }
  // The count stays 0 when a group failed or the types cannot be used, so callers must not take 0
  // for a real number of types.
  if (status == 0 && typesUsable) parentTypeCount = DistinctCount(parentTypes);
  return status;
}

// Works in two steps: it appends the images of the group's leaves, each with the type of its leaf,
// then looks at the images that have several parents and applies the layer's merge policy to the
// parents outside this group.
long KyrCellManifoldGroupCarrier::ComputeImagesOfOneGroupAndOtherGroupsToCarry(
    KyrCellManifoldGroup* group, KyrListPtrKyrCellManifold& images, KyrListValShort& parentTypes,
    KyrListValShort& imageTypes, bool& typesUsable, bool& identical,
    KyrListPtrKyrCellManifoldGroup& others) {
  if (!GetOutputLiveBody()) InvalidData(__LINE__);
  KyrCellManifoldGroupLayer* layer = LayerOf(group);
  if (!layer) return KYR_E_FAIL;

  KyrListPtrKyrCellManifold leaves;
  KyrListValShort types;
  group->GetLeaves(leaves, types);
  parentTypes.Append(types);
  // Types are usable only with exactly one for each leaf. Once cleared, the flag is not set again
  // here, so one bad group switches types off for the whole list of groups.
  if (types.Size() == 0 || types.Size() != leaves.Size()) typesUsable = false;

  // Marks where this group's new images begin, so that the merger step does not go through images
  // of earlier groups again.
  const int firstOwn = images.Size() + 1;
  for (int i = 1; i <= leaves.Size(); ++i) {
    KyrCellManifold* leaf = leaves[i];
    if (!leaf) continue;
    KyrListPtrKyrCellManifold found;
    ImagesOf(leaf, layer, found);
    // `identical` survives only if each leaf has itself as its sole image; a lost leaf clears it
    // as well as a changed one.
    if (found.Size() == 0) identical = false;
    for (int k = 1; k <= found.Size(); ++k) {
      KyrCellManifold* image = found[k];
      if (image != leaf) identical = false;
      const int at = images.Locate(image);
      if (at == 0) {
        images.Append(image);
        if (typesUsable) imageTypes.Append(types[i]);
      } else if (typesUsable && (at > imageTypes.Size() || imageTypes[at] != types[i])) {
        typesUsable = false;
      }
    }
  }

  // Images merged from a leaf and cell manifolds of other groups, or of no group, of the layer.
  long status = 0;
  const int nbInputs = GetNbOfInputBodies();
  for (int i = firstOwn; i <= images.Size() && status == 0; ++i) {
    KyrCellManifold* image = images[i];
    if (!image) continue;
    KyrListPtrKyrCellManifold parents;
    ParentsOf(image, parents);
    // An image with fewer than two parents is not a merger, so no policy applies to it.
    if (parents.Size() < 2) continue;
    // The test on images[i] ends the loop once a merger check has taken the image out.
    for (int p = 1; p <= parents.Size() && status == 0 && images[i]; ++p) {
      KyrCellManifoldGroup* holder = nullptr;
      for (int b = 1; b <= nbInputs && !holder; ++b)
        if (KyrLiveBody* live = GetInputLiveBody(b))
          holder = live->GetCellManifoldGroupFromCellManifold(parents[p], layer);
      // Case 1 means that the parent lies in a group of this layer in some input live body, case 0
      // that it lies in none.
      const int mergeCase = holder ? 1 : 0;
      if (holder == group) continue;
      const int policy = layer->GetMergePolicy(mergeCase);
      // The other group has to be carried along with this one. It is only reported through
      // `others`; the calling method adds it to its work list.
      if (mergeCase == 1 && policy == 0) {
        if (others.Locate(holder) == 0) others.Append(holder);
        continue;
      }
      if (policy == 1) {
        status = mergeCase == 1 ? GroupMergerCheckForParentInCMG(image, parents[p])
                                : GroupMergerCheckForParentNotInCMG(image, parents[p]);
        // The entry is set to null and not removed, so positions in `images` still match those in
        // the type list. Later steps must expect null entries.
        if (status == 0) images[i] = nullptr;
        continue;
      }
      // For a parent in no group, policy 0 leaves the image in place, while a value other than 0
      // and 1 is a failure.
      if (mergeCase == 0 && policy != 0) status = KYR_E_FAIL;
    }
  }
  return status;
}

void KyrCellManifoldGroupCarrier::ParentsOf(KyrCellManifold* image,
                                            KyrListPtrKyrCellManifold& parents) const {
  GetCellManifoldParent(image, parents);
}

// ---- Organisation of images.

long KyrCellManifoldGroupCarrier::OrganizeImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifold& images,
    const KyrListValShort* types, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrListPtrListPOfKyrCellManifold& organisedImages, KyrListPtrListPOfShort& organisedTypes,
    KyrListPtrListPOfKyrCellManifoldGroup& organisedSons, KyrCellManifoldGroupLayer* layer) {
  // The sizes choose the method: 3 images and 1 son go to the leaves method, 1 image and 2 sons to
  // the sons method, and fewer than two of both make a single group. Null entries still count in
  // the number of images.
  const int n = images.Size();
  const int s = sons.Size();
  if (n < 2 && s < 2)
    return OrganizeImage_SingleGroup(images, types, sons, organisedImages, organisedTypes,
                                     organisedSons);
  if (s < 2)
    return OrganizeImage_MultipleLeavesGroup(groups, images, types, sons, organisedImages,
                                             organisedTypes, organisedSons, layer);
  if (n < 2)
    return OrganizeImage_MultipleSonsGroup(groups, images, types, sons, organisedImages,
                                           organisedTypes, organisedSons);
  return 0;
}

long KyrCellManifoldGroupCarrier::OrganizeImage_SingleGroup(
    const KyrListPtrKyrCellManifold& images, const KyrListValShort* types,
    const KyrListPtrKyrCellManifoldGroup& sons, KyrListPtrListPOfKyrCellManifold& organisedImages,
    KyrListPtrListPOfShort& organisedTypes, KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) {
  // An image taken out by a merger check is a null entry: it leaves with its type.
  auto* kept = new KyrListPtrKyrCellManifold;
  KyrListValShort* keptTypes = types ? new KyrListValShort : nullptr;
  for (int i = 1; i <= images.Size(); ++i) {
    if (!images[i]) continue;
    kept->Append(images[i]);
    // The type is read at the image's old position, before nulls are dropped, so image and type
    // stay paired.
    if (keptTypes && i <= types->Size()) keptTypes->Append((*types)[i]);
  }
  organisedImages.Append(kept);
  // Appended even when it is null, because the three output lists are read by the same position.
  // The lists made here are not freed in this method.
  organisedTypes.Append(keptTypes);
  organisedSons.Append(new KyrListPtrKyrCellManifoldGroup(sons));
  return 0;
}

long KyrCellManifoldGroupCarrier::OrganizeImage_MultipleSonsGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifold& images,
    const KyrListValShort* types, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrListPtrListPOfKyrCellManifold& organisedImages, KyrListPtrListPOfShort& organisedTypes,
    KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) {
  // The attribute decides how the sons are spread over output groups. Each of these groups then
  // gets its own copy of the images and types, so changing one later does not touch another.
  if (KyrManifoldGroupAttribute* attribute =
          KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(groups))
    attribute->OrganizeSonImageByGroup(groups, sons, this, organisedSons);
  for (int i = 1; i <= organisedSons.Size(); ++i) {
    organisedImages.Append(new KyrListPtrKyrCellManifold(images));
    organisedTypes.Append(types ? new KyrListValShort(*types) : nullptr);
  }
  return 0;
}

long KyrCellManifoldGroupCarrier::OrganizeImage_MultipleLeavesGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifold& images,
    const KyrListValShort* types, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrListPtrListPOfKyrCellManifold& organisedImages, KyrListPtrListPOfShort& organisedTypes,
    KyrListPtrListPOfKyrCellManifoldGroup& organisedSons, KyrCellManifoldGroupLayer* layer) {
  // The attribute of the groups places what it can first; only the images it left over are sorted
  // with the journal.
  if (KyrManifoldGroupAttribute* attribute =
          KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(groups))
    attribute->OrganizeImageByGroup(groups, images, types, this, layer, organisedImages,
                                    organisedTypes);
  KyrListPtrKyrCellManifold remaining(images);
  // Nulls left by merger checks and repeated images go first, so that each round below starts from
  // a real image and places it once.
  remaining.RemoveNulls();
  remaining.RemoveDuplicates();
  for (int i = 1; i <= organisedImages.Size(); ++i) {
    const KyrListPtrKyrCellManifold* placed = organisedImages[i];
    if (!placed) InvalidData(__LINE__);
    for (int k = 1; k <= placed->Size(); ++k) {
      if (!(*placed)[k]) InvalidData(__LINE__);
      // Takes out what the attribute has placed, otherwise the journal sorting would put it in a
      // second group.
      remaining.RemoveValue((*placed)[k]);
    }
    // Fills up missing type lists with null, one for each step, until types and images have the
    // same number of groups.
    if (organisedTypes.Size() < organisedImages.Size()) organisedTypes.Append(nullptr);
  }
  for (int round = 0; round < kMaxSortRounds && remaining.Size() > 0; ++round)
    SortFirstParentLeavesImagesWithJournal(images, types, layer, remaining, organisedImages,
                                           organisedTypes);
  // Gives every group that has no son list yet its own copy of the sons, which brings the third
  // list to the same length.
  for (int i = organisedSons.Size() + 1; i <= organisedImages.Size(); ++i)
    organisedSons.Append(new KyrListPtrKyrCellManifoldGroup(sons));
  return 0;
}

// Opens one output group with the first remaining image and adds the others that do not come from
// the same journal report. If a report has a and b as new objects and a, b, c remain, the group
// becomes a and c, while b waits for the next round. Pieces of one split thus end in different
// groups.
void KyrCellManifoldGroupCarrier::SortFirstParentLeavesImagesWithJournal(
    const KyrListPtrKyrCellManifold& images, const KyrListValShort* types,
    KyrCellManifoldGroupLayer* layer, KyrListPtrKyrCellManifold& remaining,
    KyrListPtrListPOfKyrCellManifold& organisedImages, KyrListPtrListPOfShort& organisedTypes) {
  KyrOrxJournalList* journal = GetCellManifoldJournal();
  if (journal && !journal->IsTassed()) journal->Tass();
  KyrCellManifold* first = remaining.Size() > 0 ? remaining[1] : nullptr;
  if (!first) InvalidData(__LINE__);
  const bool withTypes = types && types->Size() == images.Size();
  // Looks the type up by the position in the full image list, as positions in `remaining` shift
  // with each round.
  auto typeOf = [&](KyrCellManifold* manifold) {
    const int at = images.Locate(manifold);
    if (at == 0) InvalidData(__LINE__);
    return (*types)[at];
  };
  auto* group = new KyrListPtrKyrCellManifold;
  group->Append(first);
  KyrListValShort* groupTypes = nullptr;
  if (withTypes) {
    groupTypes = new KyrListValShort;
    groupTypes->Append(typeOf(first));
  }
  organisedImages.Append(group);
  organisedTypes.Append(groupTypes);
  // The first image leaves the list before any early return, so each round makes progress.
  remaining.RemovePosition(1);

  std::vector<KyrOrxJournalItem*> items;
  if (journal) journal->SearchReportsAbout(first, &items);
  bool constructed = false;
  KyrListPtrKyrIOrxObject siblings;
  for (KyrOrxJournalItem* item : items) {
    if (!item) InvalidData(__LINE__);
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    if (!info || info->GetNumber() == 0) continue;
    KyrListPtrKyrIOrxObject news;
    item->GetNewObjects(news);
    if (news.Size() == 0) {
      // With the layer's follow flag set, an image constructed by a report without new objects
      // stays alone in its group: the method returns before adding others.
      if (layer && layer->GetFollowFlag() && item->GetConstructedObject() == first)
        constructed = true;
      continue;
    }
    if (news.Locate(first) != 0) siblings.Append(news);
  }
  if (constructed) return;
  for (int i = 1; i <= remaining.Size(); ++i) {
    KyrCellManifold* other = remaining[i];
    if (!other) InvalidData(__LINE__);
    // Images skipped here stay in `remaining` and are looked at again in a later round, where they
    // may open a group themselves.
    if (siblings.Locate(other) != 0) continue;
    if (KyrtfoJournalUtil::GetTypeFromAfterObject(other, journal) == 21) continue;
    group->Append(other);
    if (groupTypes) groupTypes->Append(typeOf(other));
    // Only cleared during the loop, so the index stays right; the nulls are removed together
    // afterwards.
    remaining[i] = nullptr;
  }
  remaining.RemoveNulls();
}

// Organises the images, then empties the groups that lost a type their parents had. With a
// parentTypeCount of 2, a group whose types are 1 and 1 has a single distinct type and is emptied,
// while one with 1 and 2 stays. Groups without images or types are not judged.
long KyrCellManifoldGroupCarrier::New_OrganizeImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifold& images,
    const KyrListValShort* types, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrListPtrListPOfKyrCellManifold& organisedImages, KyrListPtrListPOfShort& organisedTypes,
    KyrListPtrListPOfKyrCellManifoldGroup& organisedSons, int parentTypeCount,
    KyrCellManifoldGroupLayer* layer) {
  const long status = OrganizeImageByGroup(groups, images, types, sons, organisedImages,
                                           organisedTypes, organisedSons, layer);
  if (!HaveCellManifoldManager() || !groupBodies_ || groups.Size() == 0 || !layer)
    InvalidData(__LINE__);
  KyrLiveBody* output = GetOutputLiveBody();
  KyrBody* outputBody = output ? output->GetBody() : nullptr;
  if (!outputBody) InvalidData(__LINE__);
  bool dimensionChanged = false;
  // A layer that may lose types is still checked if the dimension changed between input and
  // output. Only the body of the first group is compared.
  if (layer->MayLoseTypes()) dimensionChanged = DimensionChange(outputBody, GetBodyOfGroup(groups[1]));
  for (int i = 1; i <= organisedImages.Size(); ++i) {
    KyrListPtrKyrCellManifold* list = organisedImages[i];
    KyrListValShort* listTypes = i <= organisedTypes.Size() ? organisedTypes[i] : nullptr;
    if (!list || list->Size() == 0 || !listTypes) continue;
    if ((!layer->MayLoseTypes() || dimensionChanged) && DistinctCount(*listTypes) < parentTypeCount) {
      // The lists are emptied but keep their places, so images, types and sons still match by
      // position and callers must expect empty groups.
      list->RemoveAll();
      listTypes->RemoveAll();
    }
  }
  return status;
}

long KyrCellManifoldGroupCarrier::OrganizeImageSonsByGroup(
    const KyrListPtrKyrCellManifoldGroup&, const KyrListPtrKyrCellManifoldGroup&,
    KyrListPtrListPOfKyrCellManifoldGroup&) {
  return 0;
}

// ---- Specific managers: the offset and pattern group carrier managers.

KyrCellManifoldSpecificGroupCarrierManager*
KyrCellManifoldGroupCarrier::CreateOffsetGroupCarrierManager() {
  // Reuses the first offset manager already held, so repeated calls give the same object. A new
  // one goes into managers_ and is deleted with the carrier, not by the caller.
  for (int i = 1; i <= managers_.Size(); ++i)
    if (managers_[i] && managers_[i]->GetAsCellManifoldOffsetGroupCarrierManager())
      return managers_[i];
  auto* made =
      new KyrCellManifoldOffsetGroupCarrierManager(this, GetAgentContext(), offsetStructure_);
  managers_.Append(made);
  return made;
}

KyrCellManifoldSpecificGroupCarrierManager*
KyrCellManifoldGroupCarrier::CreatePatternGroupCarrierManager() {
  // Works as for the offset manager: an existing pattern manager is returned before a new one is
  // made.
  for (int i = 1; i <= managers_.Size(); ++i)
    if (managers_[i] && managers_[i]->GetAsCellManifoldPatternGroupCarrierManager())
      return managers_[i];
  auto* made =
      new KyrCellManifoldPatternGroupCarrierManager(this, GetAgentContext(), patternStructure_);
  managers_.Append(made);
  return made;
}

void KyrCellManifoldGroupCarrier::InitSpecificManagers() {
  // Adds both managers without looking for existing ones, so a second call would add a second
  // pair. The two Create methods called afterwards find and return these.
  KyrCellManifoldSpecificGroupCarrierManager* pattern =
      new KyrCellManifoldPatternGroupCarrierManager(this, GetAgentContext(), patternStructure_);
  if (!pattern) InvalidData(__LINE__);
  managers_.Append(pattern);
  KyrCellManifoldSpecificGroupCarrierManager* offset =
      new KyrCellManifoldOffsetGroupCarrierManager(this, GetAgentContext(), offsetStructure_);
  if (!offset) InvalidData(__LINE__);
  managers_.Append(offset);
}

void KyrCellManifoldGroupCarrier::UpdateSpecificGroupDatas() {
  // Updates the managers in the order they were added; after InitSpecificManagers on an empty list
  // that is pattern first, then offset.
  for (int i = 1; i <= managers_.Size(); ++i) {
    if (!managers_[i]) InvalidData(__LINE__);
    managers_[i]->UpdateAttributes();
  }
}

const KyrListPtrOf<KyrCellManifoldSpecificGroupCarrierManager>&
KyrCellManifoldGroupCarrier::GetSpecificManagers() const {
  return managers_;
}
