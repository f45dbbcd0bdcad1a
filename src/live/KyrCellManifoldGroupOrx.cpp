/*
 * Keeps a group made of leaves, son groups, contexts, a layer and one attribute, and carries it
 * through queries, copies, moves and operations. Callers reach it through the tie, which forwards
 * to the implementation. The Init variants check their arguments and then hand over to SetContent,
 * which swaps the lists and the references held on their objects; copying, moving and clearing go
 * through it as well. The layer and the attribute are each kept as a pointer with an id and looked
 * up by id when the pointer is missing. CreateImageGroups recurses into the sons before it decides
 * what becomes of the group itself.
 */
#include "KyrCellManifoldGroupOrx.h"

#include <cstdio>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupUtilities.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLiveCopyOf.h"
#include "KyrLiveDumpLists.h"
#include "KyrLiveTie.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTFOTrace.h"
#include "KyrTransfoManager.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroupAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
/// Presents KyrCellManifoldGroup on a KyrCellManifoldGroupOrx.
class TIEKyrCellManifoldGroupKyrCellManifoldGroupOrx
    : public KyrLiveTie<KyrCellManifoldGroup, KyrCellManifoldGroupOrx> {
 public:
  // The tie adds no behaviour of its own, so the rules of the implementation hold at the interface
  // too, including which getters replace the caller's list and which append to it.
  explicit TIEKyrCellManifoldGroupKyrCellManifoldGroupOrx(KyrCellManifoldGroupOrx* impl)
      : KyrLiveTie(impl) {}
  void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) override {
    Self()->GetAllCellManifolds(manifolds);
  }
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override {
    return Self()->GetManifoldParameters(topData, parameters);
  }
  KyrDeclarativeManifold* GetAsDeclarativeManifold() override {
    return Self()->GetAsDeclarativeManifold();
  }
  KyrCellManifoldGroup* GetAsCellManifoldGroup() override {
    return Self()->GetAsCellManifoldGroup();
  }
  bool IsPublishable() override { return Self()->IsPublishable(); }
  bool HasDRepName() override { return Self()->HasDRepName(); }
  KyrDRepLabel* CreateDRepLabel(KyrLiveBody* liveBody) override {
    return Self()->CreateDRepLabel(liveBody);
  }
  KyrDRepLabel* CreateDRepLabelIfNamed() override { return Self()->CreateDRepLabelIfNamed(); }
  void* GetAuxiliaryObject() override { return Self()->GetAuxiliaryObject(); }
  long GetManifoldParams(KyrListPtrKyrManifoldBaseParameter& parameters) override {
    return Self()->GetManifoldParams(parameters);
  }

  const KyrListPtrKyrCellManifold* GetLeafList() override { return Self()->GetLeafList(); }
  void GetLeaves(KyrListPtrKyrCellManifold& leaves) override { Self()->GetLeaves(leaves); }
  const KyrListPtrKyrCellManifoldGroup* GetSonList() override { return Self()->GetSonList(); }
  void GetSons(KyrListPtrKyrCellManifoldGroup& sons) override { Self()->GetSons(sons); }
  void CollectAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) override {
    Self()->CollectAllCellManifolds(manifolds);
  }
  bool MatchesManifoldAttribute(KyrManifoldAttribute* attribute) override {
    return Self()->MatchesManifoldAttribute(attribute);
  }
  bool HasSameManifoldAttribute(KyrManifoldAttribute* attribute) override {
    return Self()->HasSameManifoldAttribute(attribute);
  }
  void GetAllLeaves(KyrListPtrKyrCellManifold& manifolds) override {
    Self()->GetAllLeaves(manifolds);
  }
  void GetLeavesOfType(short type, KyrListPtrKyrCellManifold& leaves) override {
    Self()->GetLeavesOfType(type, leaves);
  }
  void GetLeaves(KyrListPtrKyrCellManifold& leaves, KyrListValShort& types) override {
    Self()->GetLeaves(leaves, types);
  }
  void GetContextsOfType(short type, KyrListPtrKyrCellManifold& contexts) override {
    Self()->GetContextsOfType(type, contexts);
  }
  void GetContexts(KyrListPtrKyrCellManifold& contexts, KyrListValShort& types) override {
    Self()->GetContexts(contexts, types);
  }
  void GetContexts(KyrListPtrKyrCellManifold& contexts) override { Self()->GetContexts(contexts); }
  void SetManifoldAttribute(KyrManifoldAttribute* attribute) override {
    Self()->SetManifoldAttribute(attribute);
  }
  KyrManifoldAttribute* GetManifoldAttribute() override { return Self()->GetManifoldAttribute(); }
};

// Used both to register the class and to ask for its implementation in Implementation(). The two
// uses must keep the same value, or the lookup would no longer find these groups.
constexpr unsigned kCellManifoldGroupType = 0x1620004u;
// The deepest group tree collected: past it the tree holds a cycle.
constexpr int kMaxLevels = 10001;

// The group's hold on the objects it names: a reference on each.
template <class T>
void HoldAll(const KyrListPtrOf<T>& objects) {
  // Lists count from 1, and null entries are passed over. LetGoAll skips the same entries, so a
  // list held here and let go there leaves the reference counts balanced.
  for (int i = 1; i <= objects.Size(); ++i)
    if (objects[i]) objects[i]->AddRef();
}
template <class T>
void LetGoAll(const KyrListPtrOf<T>& objects) {
  for (int i = 1; i <= objects.Size(); ++i)
    if (objects[i]) objects[i]->Release();
}

// The image of `object` through the manager, as the same interface; null when it has none.
template <class T>
T* ImageOf(KyrCloneManager& manager, T* object) {
  // Null also results when the image exists but does not offer the interface T, because the
  // dynamic_cast then fails.
  return object ? dynamic_cast<T*>(manager.ComputeImage(static_cast<KyrIOrxObject*>(object)))
                : nullptr;
}
template <class T>
KyrListPtrOf<T> ImagesOf(KyrCloneManager& manager, const KyrListPtrOf<T>& objects) {
  KyrListPtrOf<T> images;
  // An object without an image leaves a null in its place, so the result has the length of the
  // source and position i still speaks of object i.
  for (int i = 1; i <= objects.Size(); ++i) images.Append(ImageOf(manager, objects[i]));
  return images;
}

// A null or empty list of types stores none.
KyrListValShort* CopyOfTypes(const KyrListValShort* types) {
  // The copy belongs to whoever receives it; SetContent stores it in the group and deletes the
  // previous one.
  return types && types->Size() > 0 ? new KyrListValShort(*types) : nullptr;
}
// A null list fits any length, since types are optional. A list that is given must match exactly:
// 2 types for 3 leaves are refused, and an empty list passes only for length 0.
bool FitsLength(const KyrListValShort* types, int length) {
  return !types || types->Size() == length;
}
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrCellManifoldGroup, KyrCellManifoldGroupOrx)

KYR_VQ_DEFINE_META(KyrCellManifoldGroupOrx, KyrManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrCellManifoldGroupOrx, kCellManifoldGroupType, 0x24a)

KyrCellManifoldGroupOrx::KyrCellManifoldGroupOrx(KyrOrxContainer* container)
    : KyrManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrCellManifoldGroupOrx::~KyrCellManifoldGroupOrx() { DropContent(); }

// Gets from an interface to the object behind it, which CreateImageGroups needs to recurse into
// the sons. A null group, or one whose implementation is of another class, gives null.
KyrCellManifoldGroupOrx* KyrCellManifoldGroupOrx::Implementation(KyrIOrxObject* group) {
  return group ? dynamic_cast<KyrCellManifoldGroupOrx*>(
                     group->GetImplementationForType(kCellManifoldGroupType))
               : nullptr;
}

KyrCellManifoldGroup* KyrCellManifoldGroupOrx::GetCellManifoldGroupInterface() const {
  return dynamic_cast<KyrCellManifoldGroup*>(GetInterface());
}

void KyrCellManifoldGroupOrx::GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) {
  GetAllLeaves(manifolds);
}

// The attribute does the work and the group only passes itself along, so a group without an
// attribute fails and leaves `parameters` untouched.
long KyrCellManifoldGroupOrx::GetManifoldParameters(KyrTopData* topData,
                                                    KyrListPtrKyrManifoldParameter& parameters) {
  KyrManifoldAttribute* attribute = GetManifoldAttribute();
  if (!attribute) return KYR_E_FAIL;
  return attribute->GenerateParameters(topData, GetCellManifoldGroupInterface(), parameters);
}

KyrCellManifoldGroup* KyrCellManifoldGroupOrx::GetAsCellManifoldGroup() {
  return GetCellManifoldGroupInterface();
}

// ---- Queries.

const KyrListPtrKyrCellManifold* KyrCellManifoldGroupOrx::GetLeafList() const { return &leaves_; }

void KyrCellManifoldGroupOrx::GetLeaves(KyrListPtrKyrCellManifold& leaves) const {
  leaves = leaves_;
}

const KyrListPtrKyrCellManifoldGroup* KyrCellManifoldGroupOrx::GetSonList() const { return sons_; }

void KyrCellManifoldGroupOrx::GetSons(KyrListPtrKyrCellManifoldGroup& sons) const {
  // Cleared first because `sons_` may be null, and the caller must not be left with the entries of
  // an earlier call.
  sons.RemoveAll();
  if (sons_) sons = *sons_;
}

// Walks the tree level by level instead of recursing: the own leaves come first, then those of the
// sons, then those of their sons. The list of the caller is replaced. A leaf that is reached by
// two paths appears twice, as nothing filters duplicates.
void KyrCellManifoldGroupOrx::CollectAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) const {
  manifolds = leaves_;
  KyrListPtrKyrCellManifoldGroup level;
  if (sons_) level = *sons_;
  int depth = 0;
  while (level.Size() > 0) {
    // Without this limit a group that is its own descendant would keep `level` filled for ever.
    // Ten thousand levels of sons are still collected; on reaching level 10001 the result is
    // emptied, so a cycle yields no manifolds rather than a partial list.
    if (++depth >= kMaxLevels) {
      manifolds.RemoveAll();
      return;
    }
    KyrListPtrKyrCellManifoldGroup next;
    for (int i = 1; i <= level.Size(); ++i) {
      if (!level[i]) continue;
      if (const KyrListPtrKyrCellManifold* leaves = level[i]->GetLeafList())
        manifolds.Append(*leaves);
      if (const KyrListPtrKyrCellManifoldGroup* sons = level[i]->GetSonList()) next.Append(*sons);
    }
    level = next;
  }
}

// The attribute passed in is the one asked, with the group's own as its argument; this direction
// matters if Matches is not symmetric. A missing attribute on either side is no match, even when
// both are missing.
bool KyrCellManifoldGroupOrx::MatchesManifoldAttribute(KyrManifoldAttribute* attribute) {
  KyrManifoldAttribute* own = GetManifoldAttribute();
  if (!attribute || !own) return false;
  return attribute->Matches(own);
}

// Looser than identity: two distinct attributes count as the same when their ids share one
// definition.
bool KyrCellManifoldGroupOrx::HasSameManifoldAttribute(KyrManifoldAttribute* attribute) {
  KyrManifoldAttribute* own = GetManifoldAttribute();
  if (!attribute || !own) return false;
  return attribute == own ||
         attribute->GetOrxAttrId().GetDefinition() == own->GetOrxAttrId().GetDefinition();
}

void KyrCellManifoldGroupOrx::GetAllLeaves(KyrListPtrKyrCellManifold& manifolds) {
  CollectAllCellManifolds(manifolds);
}

// Appends to `leaves` without clearing it, so several types can be gathered by successive calls.
// With leaves A, B, C of types 1, 2, 1, asking for type 1 adds A and C. A group without types adds
// nothing, and the double bound keeps the loop inside the shorter list.
void KyrCellManifoldGroupOrx::GetLeavesOfType(short type, KyrListPtrKyrCellManifold& leaves) const {
  if (!leafTypes_) return;
  for (int i = 1; i <= leaves_.Size() && i <= leafTypes_->Size(); ++i)
    if ((*leafTypes_)[i] == type) leaves.Append(leaves_[i]);
}

void KyrCellManifoldGroupOrx::GetLeaves(KyrListPtrKyrCellManifold& leaves,
                                        KyrListValShort& types) const {
  leaves = leaves_;
  types.RemoveAll();
  if (leafTypes_) types = *leafTypes_;
}

// Passing null detaches the current attribute. The early return on an unchanged attribute avoids
// removing it and adding it again, which could drop its last reference in between. Both fields are
// reset before the new attribute is added, because the id kept here is the address of the one
// inside the attribute and must not outlive it.
void KyrCellManifoldGroupOrx::SetManifoldAttribute(KyrManifoldAttribute* attribute) {
  KyrManifoldAttribute* current = GetManifoldAttribute();
  if (attribute == current) return;
  if (current) RemoveAttribute(current);
  attribute_ = nullptr;
  attributeId_ = nullptr;
  if (!attribute) return;
  AddAttribute(attribute);
  attribute_ = attribute;
  attributeId_ = &attribute->GetOrxAttrId();
}

// For an attribute whose reference the caller hands over, such as a fresh clone. The release comes
// after the group has attached it; the other way round the attribute could be gone before it is
// added. A null argument simply leaves the group without an attribute.
void KyrCellManifoldGroupOrx::TakeManifoldAttribute(KyrManifoldAttribute* attribute) {
  SetManifoldAttribute(attribute);
  if (attribute) attribute->Release();
}

// After SetManifoldAttributeKey only the id is known, so the first call searches the attributes of
// this object and keeps the result. When the search finds nothing the pointer stays null and the
// next call searches again. Read the attribute through here rather than from the field.
KyrManifoldAttribute* KyrCellManifoldGroupOrx::GetManifoldAttribute() {
  if (!attribute_ && attributeId_)
    attribute_ = dynamic_cast<KyrManifoldAttribute*>(KyrOrxStreamAttribute::FindOn(this, *attributeId_));
  return attribute_;
}

void KyrCellManifoldGroupOrx::GetContextsOfType(short type,
                                                KyrListPtrKyrCellManifold& contexts) const {
  // Being const, this cannot keep the layer it finds, unlike GetGroupLayer, and looks it up anew
  // while `layer_` is null. A layer that does not accept contexts yields none, whatever the lists
  // hold. Matches are appended to what the caller already has.
  KyrCellManifoldGroupLayer* layer =
      layer_ ? layer_ : KyrCellManifoldGroupLayerCatalog::FindLayer(layerId_);
  if (!layer || !layer->AcceptsContexts() || !contexts_ || !contextTypes_) return;
  for (int i = 1; i <= contexts_->Size() && i <= contextTypes_->Size(); ++i)
    if ((*contextTypes_)[i] == type) contexts.Append((*contexts_)[i]);
}

// Appends to both lists, while the overload without types replaces its list. Without stored types
// only the contexts grow, so the two lists may then differ in length.
void KyrCellManifoldGroupOrx::GetContexts(KyrListPtrKyrCellManifold& contexts,
                                          KyrListValShort& types) const {
  if (!contexts_) return;
  contexts.Append(*contexts_);
  if (contextTypes_) types.Append(*contextTypes_);
}

void KyrCellManifoldGroupOrx::GetContexts(KyrListPtrKyrCellManifold& contexts) const {
  contexts.RemoveAll();
  if (contexts_) contexts = *contexts_;
}

// The error on a null son carries the line the group's support reports it under.
void KyrCellManifoldGroupOrx::GetBoundingBox(KyrMathBox& box) {
  // The box starts empty and grows by the box of each leaf and son, so a group with neither leaves
  // nor sons gives an empty box. Contexts do not count towards it.
  box.SetToEmpty();
  for (int i = leaves_.Size(); i >= 1; --i) {
    KyrMathBox own;
    leaves_[i]->GetBoundingBox(own);
    box.AddInside(own);
  }
  if (!sons_) return;
  for (int i = sons_->Size(); i >= 1; --i) {
    KyrCellManifoldGroup* son = (*sons_)[i];
    if (!son) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 606));
    KyrMathBox own;
    son->GetBoundingBox(own);
    box.AddInside(own);
  }
}

// ---- Content.

long KyrCellManifoldGroupOrx::SetContent(const KyrListPtrKyrCellManifold& leaves,
                                         const KyrListValShort* leafTypes,
                                         const KyrListPtrKyrCellManifoldGroup* sons,
                                         const KyrListPtrKyrCellManifold* contexts,
                                         const KyrListValShort* contextTypes,
                                         KyrCellManifoldGroupLayer* layer) {
  // The arguments may be this group's own lists: everything is copied before it changes.
  KyrListPtrKyrCellManifold newLeaves;
  // Null leaves and null sons are dropped here, whereas null contexts are kept, which is why the
  // readers of contexts have to expect them.
  for (int i = 1; i <= leaves.Size(); ++i)
    if (leaves[i]) newLeaves.Append(leaves[i]);
  KyrListValShort* newLeafTypes = CopyOfTypes(leafTypes);
  KyrListPtrKyrCellManifoldGroup newSons;
  if (sons)
    for (int i = 1; i <= sons->Size(); ++i)
      if ((*sons)[i]) newSons.Append((*sons)[i]);
  KyrListPtrKyrCellManifold newContexts;
  if (contexts) newContexts = *contexts;
  KyrListValShort* newContextTypes = CopyOfTypes(contextTypes);
  // New objects are held before the old ones are let go. An object in both lists that only this
  // group holds goes from 1 to 2 and back to 1; in the opposite order it would reach 0 and be gone
  // before it is stored again.
  HoldAll(newLeaves);
  HoldAll(newSons);
  HoldAll(newContexts);

  LetGoAll(leaves_);
  leaves_ = newLeaves;
  delete leafTypes_;
  leafTypes_ = newLeafTypes;
  if (sons_) {
    LetGoAll(*sons_);
    sons_->RemoveAll();
  }
  // The list is allocated only once there are sons, but a list that exists is emptied rather than
  // freed. "No sons" can therefore be a null pointer or an empty list, and the code that reads
  // `sons_` has to allow for both. The contexts below follow the same rule.
  if (newSons.Size() > 0) {
    if (!sons_) sons_ = new KyrListPtrKyrCellManifoldGroup;
    *sons_ = newSons;
  }
  long status = KYR_S_OK;
  if (contexts_) {
    LetGoAll(*contexts_);
    contexts_->RemoveAll();
  }
  if (newContexts.Size() > 0) {
    if (!contexts_) contexts_ = new KyrListPtrKyrCellManifold;
    if (contexts_)
      *contexts_ = newContexts;
    else
      status = KYR_E_FAIL;
  }
  delete contextTypes_;
  contextTypes_ = newContextTypes;
  // The id points into the layer itself, so the two fields are set together; a null layer clears
  // both.
  layer_ = layer;
  layerId_ = layer ? &layer->GetOrxAttrId() : nullptr;
  return status;
}

// The Init variants return the error before anything changes, so a refused call leaves the
// previous content in place. An accepted call replaces all of it: what the variant does not take,
// here types, sons and contexts, is emptied.
long KyrCellManifoldGroupOrx::Init(const KyrListPtrKyrCellManifold& leaves,
                                   KyrCellManifoldGroupLayer* layer) {
  if (leaves.Size() == 0 || !layer) return KYR_E_FAIL;
  return SetContent(leaves, nullptr, nullptr, nullptr, nullptr, layer);
}

long KyrCellManifoldGroupOrx::Init(const KyrListPtrKyrCellManifold& leaves,
                                   const KyrListValShort* leafTypes,
                                   KyrCellManifoldGroupLayer* layer) {
  if (leaves.Size() == 0 || !layer || !FitsLength(leafTypes, leaves.Size())) return KYR_E_FAIL;
  return SetContent(leaves, leafTypes, nullptr, nullptr, nullptr, layer);
}

long KyrCellManifoldGroupOrx::Init(const KyrListPtrKyrCellManifold& leaves,
                                   const KyrListPtrKyrCellManifoldGroup& sons,
                                   KyrCellManifoldGroupLayer* layer) {
  // Leaves may be missing when there are sons, and sons when there are leaves, but not both. Only
  // a non-empty list of sons needs a layer that accepts them.
  if ((leaves.Size() == 0 && sons.Size() == 0) || !layer) return KYR_E_FAIL;
  if (sons.Size() > 0 && !layer->AcceptsSons()) return KYR_E_FAIL;
  return SetContent(leaves, nullptr, &sons, nullptr, nullptr, layer);
}

long KyrCellManifoldGroupOrx::Init(const KyrListPtrKyrCellManifold& leaves,
                                   const KyrListValShort* leafTypes,
                                   const KyrListPtrKyrCellManifold& contexts,
                                   const KyrListValShort* contextTypes,
                                   KyrCellManifoldGroupLayer* layer) {
  // Each type list is measured against its own objects: 3 leaves and 2 contexts need 3 leaf types
  // and 2 context types, or null for either. Empty contexts pass with any layer.
  if (leaves.Size() == 0 || !layer || !FitsLength(leafTypes, leaves.Size()) ||
      !FitsLength(contextTypes, contexts.Size()))
    return KYR_E_FAIL;
  if (contexts.Size() > 0 && !layer->AcceptsContexts()) return KYR_E_FAIL;
  return SetContent(leaves, leafTypes, nullptr, &contexts, contextTypes, layer);
}

long KyrCellManifoldGroupOrx::InitContexts(const KyrListPtrKyrCellManifold& contexts,
                                           const KyrListValShort* contextTypes,
                                           KyrCellManifoldGroupLayer* layer) {
  // The one variant that builds a group without leaves or sons, so the contexts must not be empty
  // and the layer must accept them.
  if (contexts.Size() == 0 || !layer || !layer->AcceptsContexts() ||
      !FitsLength(contextTypes, contexts.Size()))
    return KYR_E_FAIL;
  return SetContent(KyrListPtrKyrCellManifold(), nullptr, nullptr, &contexts, contextTypes, layer);
}

// Resolves the layer from its id on first use and keeps it. Null means that the group has no layer
// or that the catalogue does not know the id.
KyrCellManifoldGroupLayer* KyrCellManifoldGroupOrx::GetGroupLayer() {
  if (!layer_ && layerId_) layer_ = KyrCellManifoldGroupLayerCatalog::FindLayer(layerId_);
  return layer_;
}

bool KyrCellManifoldGroupOrx::IsInLayer(const KyrCellManifoldGroupLayer* layer) {
  KyrCellManifoldGroupLayer* own = GetGroupLayer();
  return own && layer && own->IsSameLayer(layer);
}

KyrCellHashTable* KyrCellManifoldGroupOrx::CreateCellHashTableOfDimension(short dimension) const {
  KyrListPtrKyrCellManifold manifolds;
  CollectAllCellManifolds(manifolds);
  KyrListPtrKyrCell cells;
  for (int i = 1; i <= manifolds.Size(); ++i)
    if (manifolds[i]) manifolds[i]->GetCells(cells);
  // The table is made here and handed to the caller, who has to delete it. Its size is taken from
  // the cells before they are broken down: 10 cells ask for 30.
  auto* table = new KyrCellHashTable(3 * cells.Size());
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* cell = cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
    if (!cell) continue;
    if (cell->GetDimension() == dimension) {
      table->Insert(cells[i]);
      continue;
    }
    // A cell of another dimension does not enter the table itself but is replaced by what
    // GetAllCells returns for the dimension asked. The list is new for each cell, so nothing of
    // the previous one is inserted again.
    KyrListPtrKyrCell bounding;
    cell->GetAllCells(bounding, dimension);
    for (int b = 1; b <= bounding.Size(); ++b) table->Insert(bounding[b]);
  }
  return table;
}

// Carries the group through the operation of the carrier's run: the carrier decides the images
// of the leaves, the groups carried together, the split into output groups, the contexts of each
// output group and the up-to-date status; the group is kept when nothing about it changed,
// reported deleted when nothing remains of it, and otherwise replaced by the output groups, each
// with the image of the feature attribute.
void KyrCellManifoldGroupOrx::CreateImageGroups(KyrCellManifoldGroupCarrier* carrier,
                                                KyrListPtrKyrCellManifoldGroup& result) {
  if (!carrier) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1222));
  KyrCellManifoldGroupLayer* layer = GetGroupLayer();
  if (!layer) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1225));
  KyrCellManifoldGroup* self = GetCellManifoldGroupInterface();
  KyrManifoldAttribute* attribute = GetManifoldAttribute();
  KyrManifoldGroupAttribute* groupAttribute =
      KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(self);
  KyrCellManifoldsManager* manager = carrier->GetCellManifoldsManager();
  if (!manager) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1230));
  // The manager's set of the groups already carried in this run.
  KyrOrxHashTable* treated = manager->GetGroupsCarriedBeforeManifoldGroupCarrier();
  if (!treated) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1233));
  // A group may be reached more than once in a run, as a son or as part of another group's
  // `carried` list. The second visit adds nothing to `result` and reports nothing to the journal.
  if (treated->Locate(self) != nullptr) return;

  KyrListPtrKyrCellManifoldGroup carried;
  carried.Append(self);
  KyrListPtrKyrCellManifold images;
  KyrListValShort imageTypes;
  int parentTypeCount = 0;
  bool typesUsable = true;
  bool identical = true;
  // `carried` goes in with this group alone and may come back with others that the carrier treats
  // along with it; they are all marked as treated at the end.
  carrier->ComputeImagesAndOtherGroupsToCarry(carried, images, parentTypeCount, imageTypes,
                                              typesUsable, identical);
  KyrListPtrKyrCellManifold contextImages;
  KyrListValShort contextTypes;
  bool contextTypesUsable = true, contextsUnchanged = true, contextLost = false;
  carrier->ManageContextImages(carried, contextImages, contextTypes, contextTypesUsable,
                               contextsUnchanged, contextLost);

  KyrListPtrKyrCellManifoldGroup sonImages;
  // Works on a copy of the list, so the loop does not depend on `sons_` staying as it is while the
  // sons are carried.
  const KyrListPtrKyrCellManifoldGroup sons =
      sons_ ? *sons_ : KyrListPtrKyrCellManifoldGroup();
  for (int i = 1; i <= sons.Size(); ++i) {
    if (!sons[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1265));
    KyrCellManifoldGroupOrx* son = Implementation(sons[i]);
    if (!son) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1267));
    // Sons go first because their images are needed below, both to organise the output groups and
    // to tell whether this group has changed. Each son appends its own results to `sonImages`.
    son->CreateImageGroups(carrier, sonImages);
  }
  if (groupAttribute) groupAttribute->ComputeSpecificTreatment(self, carrier, sonImages);

  KyrListPtrListPOfKyrCellManifold organised;
  KyrListPtrListPOfShort organisedTypes;
  KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
  // Types are passed on only if the carrier found them usable; null stands for no types. The three
  // organised lists run in parallel, one position for each output group.
  carrier->New_OrganizeImageByGroup(carried, images, typesUsable ? &imageTypes : nullptr,
                                    sonImages, organised, organisedTypes, organisedSons,
                                    parentTypeCount, layer);
  // A carried group is treated once per run, whichever way its carrying ends.
  auto markTreated = [&] {
    for (int i = 1; i <= carried.Size(); ++i)
      if (carried[i]) treated->Insert(carried[i]);
  };
  // The carrier fills these lists with pointers that are deleted here. Each normal ending calls
  // this once, and the lists must not be read afterwards.
  auto freeDescriptions = [&] {
    for (int i = 1; i <= organised.Size(); ++i) delete organised[i];
    for (int i = 1; i <= organisedTypes.Size(); ++i) delete organisedTypes[i];
    for (int i = 1; i <= organisedSons.Size(); ++i) delete organisedSons[i];
  };

  KyrLiveBody* output = carrier->GetOutputLiveBody();
  KyrOrxJournalList* journal = carrier->GetCellManifoldGroupJournal();
  // Order does not matter: for sons A and B the images B and A count as unchanged, while A alone,
  // or A and a new C, do not.
  bool sonsUnchanged = sonImages.Size() == sons.Size();
  for (int i = 1; i <= sonImages.Size() && sonsUnchanged; ++i)
    sonsUnchanged = sons.Locate(sonImages[i]) != 0;
  // Keeping the group needs every condition at once: no split into several groups, identical
  // leaves, the same sons, no update requested by the carrier and, with an attribute, unchanged
  // specific data. The same object then goes into the output body and the result, with its tag and
  // attribute.
  if (organised.Size() <= 1 && identical && sonsUnchanged &&
      !carrier->CMGNeedsToBeUpdated(self) &&
      (!attribute || attribute->AreSpecificDatasImagesEqualToParents(carrier))) {
    if (!output) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1336));
    if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1339));
    output->AddCellManifoldGroup(self);
    journal->ReportKeeping(self);
    result.Append(self);
    freeDescriptions();
    markTreated();
    return;
  }
  KyrListPtrKyrCellManifold nonNull(images);
  nonNull.RemoveNulls();
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1349));
  // Nulls stand for leaves without an image, so they are removed before counting. Remaining
  // contexts or sons are enough to go on, even when no leaf is left.
  if (nonNull.Size() == 0 && contextImages.Size() == 0 && sonImages.Size() == 0) {
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(self);
    journal->ReportDeletion(deleted);
    freeDescriptions();
    markTreated();
    return;
  }

  KyrListPtrKyrCellManifoldGroup gathered;
  for (int i = 1; i <= organised.Size(); ++i) {
    KyrListPtrKyrCellManifold* leaves = organised[i];
    if (!leaves) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1375));
    // The lists of types and sons may be shorter than that of the leaves; a missing position reads
    // as null, meaning none.
    KyrListValShort* types = i <= organisedTypes.Size() ? organisedTypes[i] : nullptr;
    KyrListPtrKyrCellManifoldGroup* ownSons = i <= organisedSons.Size() ? organisedSons[i] : nullptr;
    KyrCellManifoldGroup* made = nullptr;
    // An output group with sons is created from leaves and sons only; types and contexts are
    // handled in the other branch.
    if (ownSons && ownSons->Size() > 0) {
      made = output ? output->CreateCellManifoldGroup(*leaves, *ownSons, layer) : nullptr;
    } else {
      KyrListPtrKyrCellManifold contexts;
      KyrListValShort ownContextTypes;
      carrier->New_GetContextImageListAccordingToLeaveImageList(
          *leaves, types, contextImages, contextTypesUsable ? &contextTypes : nullptr, layer,
          contexts, ownContextTypes);
      if (leaves->Size() > 0 || contexts.Size() > 0) {
        KyrListValShort* contextTypeList = ownContextTypes.Size() ? &ownContextTypes : nullptr;
        made = output ? output->CreateCellManifoldGroup(*leaves, types, contexts, contextTypeList,
                                                        layer)
                      : nullptr;
        // When the body creates no group although the layer accepts these leaves and types, the
        // contexts of an existing group are updated instead, and that group takes the place of the
        // new one.
        if (!made && layer->AcceptsGroup(*leaves, types)) {
          bool flag = false;
          made = KyrCellManifoldGroupUtilities::UpdateExistingGroupContext(
              output, self, *leaves, types, contexts, ownContextTypes, layer, manager, flag);
        }
      }
    }
    // An output that gives no group is left out. If this happens to all of them, `gathered` stays
    // empty and the group is reported as deleted below.
    if (!made) continue;
    if (KyrOrxOutput* out = GetTFOTraceOuput(5, 57)) {
      KyrOrxObject* impl = made->GetImpl();
      *out << "group creation : " << (impl ? impl->GetPersistentTag() : 0) << "\n";
    }
    gathered.Append(made);
  }

  if (attribute) {
    // Runs from the end because entries are removed on the way: taking out position 2 of 3 moves
    // only position 3, which has already been treated.
    for (int i = gathered.Size(); i >= 1; --i) {
      KyrCellManifoldGroup* image = gathered[i];
      if (!image) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 1450));
      KyrManifoldAttribute* made = nullptr;
      attribute->CreateImageAttribute(carried, image, manager, made);
      if (made) {
        image->SetManifoldAttribute(made);
        // The group has its attribute by now, so the reference that came with `made` is given
        // back.
        made->Release();
        continue;
      }
      // A group that gets no image of the attribute is not kept without one: it leaves the output
      // body as well as the list, and so never reaches `result` or the journal.
      if (output) output->Remove(image);
      gathered.RemovePosition(i);
    }
  }
  result.Append(gathered);
  KyrListPtrKyrIOrxObject olds;
  olds.Append(self);
  // Decided only now, since the attribute step may have emptied the list. The deletion or the
  // replacement names this group alone as the old object, not the others in `carried`.
  if (gathered.Size() == 0) {
    journal->ReportDeletion(olds);
  } else {
    KyrListPtrKyrIOrxObject news;
    for (int i = 1; i <= gathered.Size(); ++i) news.Append(gathered[i]);
    journal->Report(23, olds, news);
  }
  freeDescriptions();
  if (groupAttribute) groupAttribute->AfterGroupCreationActions(journal, carrier);
  KyrCellManifoldsManagerImpl* impl = manager->GetCMManagerImpl();
  if (impl && impl->GetStoreNotUpToDateDeclarativeManifolds())
    carrier->New_ManageNotUpToDateCM(carried, gathered);
  markTreated();
}

void KyrCellManifoldGroupOrx::CopyContentTo(KyrCloneManager& manager,
                                            KyrCellManifoldGroupOrx* target) {
  if (!target) return;
  // All images are computed before the target is touched, because Move3D passes this very group as
  // the target. SetContent copies the type lists first for the same reason.
  const KyrListPtrKyrCellManifold leaves = ImagesOf(manager, leaves_);
  const KyrListPtrKyrCellManifoldGroup sons =
      sons_ ? ImagesOf(manager, *sons_) : KyrListPtrKyrCellManifoldGroup();
  const KyrListPtrKyrCellManifold contexts =
      contexts_ ? ImagesOf(manager, *contexts_) : KyrListPtrKyrCellManifold();
  target->SetContent(leaves, leafTypes_, &sons, &contexts, contextTypes_, GetGroupLayer());
}

// Only records the id and forgets the pointer; nothing is attached or detached. The next
// GetManifoldAttribute searches for the attribute with that id.
void KyrCellManifoldGroupOrx::SetManifoldAttributeKey(const KyrOrxAttrId* id) {
  attributeId_ = id;
  attribute_ = nullptr;
}

// ---- Copies and moves.

KyrIOrxObject* KyrCellManifoldGroupOrx::Clone(KyrCloneManager& manager) {
  KyrListPtrKyrCellManifold all;
  CollectAllCellManifolds(all);
  if (contexts_) all.Append(*contexts_);
  // The group can stand for its own copy if every leaf in the tree and every own context is its
  // own image. One object with another image, or with none, forces a real copy. A group without
  // leaves and contexts also returns itself.
  bool onItself = true;
  for (int i = 1; i <= all.Size() && onItself; ++i)
    onItself = !all[i] || ImageOf(manager, all[i]) == all[i];
  if (onItself) return GetInterface();
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = KyrNewOfSameType<KyrCellManifoldGroupOrx>(*this, target);
  if (!copy) return nullptr;
  CopyContentTo(manager, copy);
  if (KyrManifoldAttribute* attribute = GetManifoldAttribute())
    copy->TakeManifoldAttribute(attribute->Clone(manager));
  return copy->GetInterface();
}

KyrIOrxObject* KyrCellManifoldGroupOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  // Unlike Clone there is no shortcut: a new group is made even if no leaf changes.
  auto* copy = KyrNewOfSameType<KyrCellManifoldGroupOrx>(*this, target);
  if (!copy) return nullptr;
  CopyContentTo(manager, copy);
  if (KyrManifoldAttribute* attribute = GetManifoldAttribute())
    copy->TakeManifoldAttribute(attribute->CloneAndMove3D(manager));
  return copy->GetInterface();
}

void KyrCellManifoldGroupOrx::Move3D(KyrTransfoManager& manager) {
  // The group itself stays and only its content is exchanged for the images, so pointers to the
  // group remain valid.
  CopyContentTo(manager, this);
  if (KyrManifoldAttribute* attribute = GetManifoldAttribute()) attribute->Move3D(manager);
}

// ---- Links, dump, clear.

void KyrCellManifoldGroupOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                                          KyrListValKyrString* names) const {
  // Adds one entry to each list the caller asked for, so that `links`, `integers` and `names` stay
  // parallel; the last two may be null. The third leaf is named "Leaves 3".
  auto add = [&](KyrIOrxObject* object, const char* name, int position) {
    links.Append(object);
    if (integers) integers->Append(2);
    if (names) {
      // The longest prefix with its blank takes 14 characters, a positive 32-bit position at most
      // 10 and the end mark 1, so 25 of the 48 bytes suffice.
      char text[48];
      std::snprintf(text, sizeof text, "%s %d", name, position);
      names->Append(KyrString(text));
    }
  };
  for (int i = 1; i <= leaves_.Size(); ++i) add(leaves_[i], "Leaves", i);
  if (sons_)
    for (int i = 1; i <= sons_->Size(); ++i) add((*sons_)[i], "Sons", i);
  if (contexts_)
    for (int i = 1; i <= contexts_->Size(); ++i) add((*contexts_)[i], "LeavesContext", i);
  // The attribute is not listed as a link itself but adds its own links to the same lists. The
  // const_cast is needed because the lookup may store the attribute it finds.
  if (attribute_ || attributeId_)
    if (KyrManifoldAttribute* attribute =
            const_cast<KyrCellManifoldGroupOrx*>(this)->GetManifoldAttribute())
      attribute->GetLinksOrx(links, integers, names);
}

void KyrCellManifoldGroupOrx::Dump(KyrOrxOutput& out) const {
  out << " KyrCellManifoldGroup#" << GetTag() << ": Leaves=";
  KyrLiveDumpObjects(out, leaves_);
  if (leafTypes_) {
    out << " with types=";
    KyrLiveDumpShorts(out, *leafTypes_);
  }
  if (contexts_ && contexts_->Size() > 0) {
    out << ", Context=";
    KyrLiveDumpObjects(out, *contexts_);
    if (contextTypes_) {
      out << " with types=";
      KyrLiveDumpShorts(out, *contextTypes_);
    }
  }
  if (sons_ && sons_->Size() > 0) {
    out << ", Sons=";
    KyrLiveDumpObjects(out, *sons_);
  }
  // Both getters may fill in their cached pointer, hence the cast in a const method; the content
  // of the group does not change.
  auto* self = const_cast<KyrCellManifoldGroupOrx*>(this);
  if (KyrCellManifoldGroupLayer* layer = self->GetGroupLayer()) {
    out << ", ";
    layer->DumpNoEndLine(out);
  }
  if (KyrManifoldAttribute* attribute = self->GetManifoldAttribute()) {
    out << ", ";
    attribute->Dump(out);
  }
  out << "\n";
}

// The content and the attribute go; the lists themselves are freed.
void KyrCellManifoldGroupOrx::DropContent() {
  // Empty content makes SetContent release every reference the group holds. This has to come
  // before the lists are freed, since they are the only record of what is held.
  SetContent(KyrListPtrKyrCellManifold(), nullptr, nullptr, nullptr, nullptr, nullptr);
  // The destructor runs through here, and an exception that leaves a destructor ends the program,
  // so a KyrError from the removal is flushed and the clean-up goes on.
  try {
    if (KyrManifoldAttribute* attribute = GetManifoldAttribute()) RemoveAttribute(attribute);
  } catch (KyrError& error) {
    error.Flush();
  }
  attribute_ = nullptr;
  attributeId_ = nullptr;
  layer_ = nullptr;
  layerId_ = nullptr;
  delete leafTypes_;
  leafTypes_ = nullptr;
  // SetContent only emptied this list and that of the contexts. The pointers are set to null after
  // the delete, so a second pass finds nothing left to free.
  delete sons_;
  sons_ = nullptr;
  delete contexts_;
  contexts_ = nullptr;
  delete contextTypes_;
  contextTypes_ = nullptr;
}

// The destructor may follow at any time: DropContent leaves null pointers and empty leaves, so its
// second run releases nothing twice.
void KyrCellManifoldGroupOrx::Clear() {
  DropContent();
  KyrManifoldOrx::Clear();
}


