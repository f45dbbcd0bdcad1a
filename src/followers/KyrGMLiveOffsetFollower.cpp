/*
 * Follows one numbered skin of an offset group by giving the hierarchical follower its
 * offset-specific parts. The skin number selects the manifolds read from the input body and closes
 * the stream record. The created offset values are appended one by one and later looked up by
 * rank, so they must be added in rank order, before SetSpecificValue is called for their rank.
 * Both stream directions expect the persistent infrastructure to be set.
 */
#include "KyrGMLiveOffsetFollower.h"

#include <vector>

#include "KyrCell.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrGMLiveFollowerStreams.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTopData.h"
#include "KyrtfoBodyUtil.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace streams = KyrGMLiveFollowerStreams;

KYR_DEFINE_POOL(KyrGMLiveOffsetFollower, kyrorxPoolTEMP, 4)

KyrGMLiveOffsetFollower::KyrGMLiveOffsetFollower(KyrCellManifoldGroup* offsetGroup,
                                                 KyrCellManifoldGroup* skinGroup,
                                                 const short& skinNumber,
                                                 KyrPersistentBody* const& bodyWithFeature,
                                                 KyrPersistentCellInfra& infra)
    : KyrGMLiveHierarchicalGroupFollower(offsetGroup, skinGroup, bodyWithFeature, infra),
      skinNumber_(skinNumber) {}

KyrGMLiveOffsetFollower::KyrGMLiveOffsetFollower(KyrPersistentCellInfra& infra)
    : KyrGMLiveHierarchicalGroupFollower(infra) {}

KyrGMLiveOffsetFollower::KyrGMLiveOffsetFollower(const KyrGMLiveOffsetFollower& other)
    : KyrGMLiveHierarchicalGroupFollower(other),
      skinNumber_(other.skinNumber_),
      createdValues_(other.createdValues_) {}

KyrGMLiveOffsetFollower::~KyrGMLiveOffsetFollower() { createdValues_.RemoveAll(); }

void KyrGMLiveOffsetFollower::GetCellManifoldsInInputBody(KyrListPtrKyrCellManifold& out) const {
  // Emptied before the infrastructure test, so a follower without one returns an empty list and
  // not the caller's earlier content.
  out.RemoveAll();
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra) return;
  KyrDRepNavigator navigator(KyrTopData(infra->GetSoftwareConfiguration()),
                             GetInputLiveBody(*infra));
  // The offset navigator refers to the local navigator above, which is declared first and
  // therefore destroyed last; neither outlives this call.
  KyrCellManifoldOffsetNavigator offset(&navigator, GetNetworkCMGroup());
  offset.GetSkinCellManifolds(skinNumber_, out);
}

KyrCellManifoldGroupLayer* KyrGMLiveOffsetFollower::GetLayer() const {
  return KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer();
}

KyrManifoldAttribute* KyrGMLiveOffsetFollower::CreateManifoldAttribute(
    KyrCellManifold* reference) const {
  KyrListPtrKyrCellManifold references;
  if (reference) references.Append(reference);
  // The offset value starts at 0.0 and is filled in by SetSpecificValue; a null reference gives an
  // attribute with an empty reference list.
  return new KyrOffsetReferenceManifoldAttribute(references, false, 0.0);
}

void KyrGMLiveOffsetFollower::SetSpecificValue(KyrManifoldAttribute* attribute, int32_t rank) {
  KyrOffsetReferenceManifoldAttribute* reference =
      attribute ? attribute->GetAsOffsetReferenceManifoldAttribute() : nullptr;
  // Ranks start at 1: with created values 2.5 and 4.0, rank 2 sets 4.0, while ranks 0 and 3 leave
  // the attribute as it was.
  if (!reference || rank < 1 || rank > createdValues_.Size()) return;
  reference->SetOffsetValue(createdValues_[rank]);
}

KyrCellManifoldOffsetNavigator* KyrGMLiveOffsetFollower::GetOffsetNavigator() const {
  KyrCellManifoldGroupNavigator* navigator = GetNavigator();
  // The result is also null when the navigator held is of another kind.
  return dynamic_cast<KyrCellManifoldOffsetNavigator*>(navigator);
}

void KyrGMLiveOffsetFollower::SetOffsetNavigator(KyrCellManifoldOffsetNavigator* navigator) {
  // The argument is copied, so the caller keeps its own navigator and later changes to it do not
  // reach the follower.
  SetNavigator(navigator ? new KyrCellManifoldOffsetNavigator(*navigator) : nullptr);
}

void KyrGMLiveOffsetFollower::Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const {
  if (!GetPersistentInfra()) KyrOrxnull(__FILE__, __LINE__);
  // The version goes ahead of the base layer because UnStream needs it to choose how to read that
  // layer.
  stream.WriteShort(kOffsetStreamVersion, "version");
  KyrGMLiveHierarchicalGroupFollower::Stream(stream, factory);
  stream.WriteShort(skinNumber_, "InstanceNumberToFollow");
}

void KyrGMLiveOffsetFollower::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra) KyrOrxnull(__FILE__, __LINE__);
  short version = static_cast<short>(0xFFFF);
  stream.ReadShort(version, "version");
  // The cast matters: as a signed short 0xFFFF is -1, which would slip under this limit and select
  // the older layout below.
  if (static_cast<unsigned short>(version) > kOffsetStreamVersion) KyrOrxnull(__FILE__, __LINE__);
  // Read unsigned, as reported: an unknown version (0xFFFF when none could be read) takes the
  // newest layout; only 0 and 1 are the older one.
  if (static_cast<unsigned short>(version) >= 2) {
    KyrGMLiveHierarchicalGroupFollower::UnStream(stream, factory);
  } else {
    UnStreamOlderLayout(stream, factory);
  }
  // The skin number follows the base data in both layouts, so one read here serves every version;
  // it must stay after the branch to match the order in Stream.
  stream.ReadShort(skinNumber_, "InstanceNumberToFollow");
}
