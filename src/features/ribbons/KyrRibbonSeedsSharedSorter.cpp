/*
 * Runs the face sorting of up to three attached ribbon creators, one per ribbon type, and gives
 * each agent the pieces of its own type. The type found from an agent's casts is the common index
 * into the creator, container and sorted-flag arrays. A request for pieces goes through
 * SortRibbonFaces, which settles the order and the face list, then SortOnce, which calls the
 * creator, and ends with a selection from the container. Creators have to be attached before the
 * request that needs them, since a type without a creator is passed over without an error.
 */
#include "KyrRibbonSeedsSharedSorter.h"

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrRibbonManifoldCreatorBase.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveDraftPortion.h"

KYR_DEFINE_POOL(KyrRibbonSeedsSharedSorter, kyrorxPoolTEMP, 4)

namespace {
// Where long has 64 bits this value is positive, so failure has to be tested as non-zero, not as
// negative.
constexpr long kFailure = static_cast<long>(0x80004005L);
}  // namespace

KyrRibbonSeedsSharedSorter::KyrRibbonSeedsSharedSorter(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {}

KyrRibbonSeedsSharedSorter::~KyrRibbonSeedsSharedSorter() = default;

KyrRibbonSeedsSharedSorter* KyrRibbonSeedsSharedSorter::KyrCreateRibbonSeedsSharedSorter(
    KyrSoftwareConfiguration* configuration) {
  auto* sorter = new KyrRibbonSeedsSharedSorter(configuration);
  // The constructor leaves the count at 0; the reference given here belongs to the caller, who
  // must Release it.
  sorter->refCount_ = 1;
  return sorter;
}

void KyrRibbonSeedsSharedSorter::Release() {
  if (refCount_ > 0) --refCount_;
  if (refCount_ == 0) delete this;
}

int KyrRibbonSeedsSharedSorter::GetAgentType(KyrDeclarativeManifoldAgent* agent) {
  if (!agent) return -1;
  if (agent->GetAsFilletRecognizer()) return RibbonSeedsSharedSorter_Fillet;
  if (agent->GetAsChamferRecognizer()) return RibbonSeedsSharedSorter_Chamfer;
  if (agent->GetAsDraftRecognizer()) return RibbonSeedsSharedSorter_Draft;
  return -1;
}

long KyrRibbonSeedsSharedSorter::AttachToAgent(KyrDeclarativeManifoldAgent* agent) {
  const int type = GetAgentType(agent);
  // The type test has to come first: -1 would index before the array. It also filters out a null
  // agent, which is dereferenced just below.
  if (!IsRibbonTypeOK(type) || agents_[type]) return kFailure;
  KyrRibbonManifoldCreatorBase* creator = agent->GetAsRibbonManifoldCreatorBase();
  if (!creator || creator->sharedSorter_) return kFailure;
  agents_[type] = creator;
  creator->sharedSorter_ = this;
  AddRef();
  return 0;
}

long KyrRibbonSeedsSharedSorter::DetachFromAgent(KyrDeclarativeManifoldAgent* agent) {
  if (!agent) return kFailure;
  KyrRibbonManifoldCreatorBase* creator = agent->GetAsRibbonManifoldCreatorBase();
  int slot = -1;
  // The slot is found by comparing creators, and both sides of the link must agree: the slot names
  // the creator and the creator names this sorter.
  for (int type = 0; type < 3 && slot < 0; ++type)
    if (creator && agents_[type] == creator && creator->sharedSorter_ == this) slot = type;
  if (slot < 0) return kFailure;
  agents_[slot] = nullptr;
  if (KyrRibbonSeedsSharedSorter* held = creator->sharedSorter_) {
    creator->sharedSorter_ = nullptr;
    held->Release();  // May delete this sorter: nothing is read after it.
  }
  return 0;
}

KyrDRepSeedsContainer& KyrRibbonSeedsSharedSorter::GetDRepsSeedsContainerForAgent(
    KyrDeclarativeManifoldAgent* agent) {
  const int type = GetAgentType(agent);
  // A container is owed only to a ribbon recognizer: any other agent has no slot to answer.
  if (!IsRibbonTypeOK(type)) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (agents_[type] != agent->GetAsRibbonManifoldCreatorBase()) KyrOrxnull(__FILE__, __LINE__);
  return containers_[type];
}

long KyrRibbonSeedsSharedSorter::GetRibbonPiecesForAgent(KyrDeclarativeManifoldAgent* agent,
                                                         KyrListPtrKyrFace& faces,
                                                         KyrListPtrKyrDRepSeed& seeds) {
  const int type = GetAgentType(agent);
  if (!IsRibbonTypeOK(type)) return kFailure;
  if (agents_[type] != agent->GetAsRibbonManifoldCreatorBase()) KyrOrxnull(__FILE__, __LINE__);
  // The sorting works on its own copy, so `faces` is still the caller's full list when it selects
  // the pieces below.
  const long sorted = SortRibbonFaces(type, faces);
  if (sorted != 0) return sorted;
  KyrListPtrKyrDRepSeed all;
  containers_[type].GetRecogPrimitives(all);
  const KyrListPtrKyrFace asked(faces);
  KyrDRepSeed::GetAllPieces(all, asked, seeds);
  return 0;
}

void KyrRibbonSeedsSharedSorter::SortOnce(int type, KyrListPtrKyrFace& faces) {
  if (!agents_[type] || sorted_[type]) return;
  // The flag is set before the creator runs, so a request made from inside the sorting does not
  // start it again. With no creator attached the flag stays 0, and a creator attached later can
  // still sort.
  sorted_[type] = 1;
  KyrListPtrKyrDRepSeed unused;
  agents_[type]->SortFacesImplementation(faces, unused);
}

long KyrRibbonSeedsSharedSorter::SortRibbonFaces(int type, KyrListPtrKyrFace& faces) {
  if (!IsRibbonTypeOK(type)) return kFailure;
  // A later request with other faces sorts nothing; it just selects among the pieces already in
  // the container.
  if (sorted_[type]) return 0;
  KyrListPtrKyrFace working(faces);
  if (type == RibbonSeedsSharedSorter_Chamfer) {
    SortOnce(RibbonSeedsSharedSorter_Chamfer, working);
    return 0;
  }
  if (agents_[RibbonSeedsSharedSorter_Draft] && !sorted_[RibbonSeedsSharedSorter_Draft]) {
    KyrListPtrKyrFace reversed(working);
    reversed.Reverse();
    SortOnce(RibbonSeedsSharedSorter_Draft, reversed);
  }
  // Drafts are read from the container, so those sorted by an earlier call count too. For faces A,
  // B, C the drafts are sorted on C, B, A; if a non-planar draft piece holds B, the fillets get A,
  // C. Faces of planar draft pieces stay available to the fillets.
  KyrListPtrKyrDRepSeed drafts;
  containers_[RibbonSeedsSharedSorter_Draft].GetRecogPrimitives(drafts);
  for (int i = 1; i <= drafts.Size(); ++i) {
    KyrGMLiveDraftPiece* piece = drafts[i] ? drafts[i]->GetAsDraftPiece() : nullptr;
    if (!piece || piece->IsPlanarGeometry()) continue;
    KyrListPtrKyrFace taken;
    drafts[i]->GetRep(taken);
    // A face may be listed more than once, so removal repeats until RemoveValue finds none left.
    for (int j = 1; j <= taken.Size(); ++j)
      while (working.RemoveValue(taken[j]) != 0) {
      }
  }
  // A draft request arrives here as well and sorts the fillets along with the drafts.
  SortOnce(RibbonSeedsSharedSorter_Fillet, working);
  return 0;
}

long KyrRibbonSeedsSharedSorter::SingleSortRibbonFaces(int type, KyrListPtrKyrFace& faces) {
  if (!IsRibbonTypeOK(type)) return kFailure;
  KyrListPtrKyrFace copy(faces);
  // Drafts get the same reversed order as in SortRibbonFaces, but here no other type is sorted
  // first and no draft faces are taken out.
  if (type == RibbonSeedsSharedSorter_Draft) copy.Reverse();
  SortOnce(type, copy);
  return 0;
}
