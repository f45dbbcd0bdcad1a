#include "KyrGMLiveOffsetFollower.h"

#include <vector>

#include "KyrBody.h"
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
#include "live/KyrLiveBody.h"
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
  out.RemoveAll();
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra) return;
  KyrBody* body = infra->GetBodyFromPersistentBody(GetInitialPersistentBodyWithContextualFeature());
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrDRepNavigator navigator(KyrTopData(infra->GetSoftwareConfiguration()), live);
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
  return new KyrOffsetReferenceManifoldAttribute(references, false, 0.0);
}

void KyrGMLiveOffsetFollower::SetSpecificValue(KyrManifoldAttribute* attribute, int32_t rank) {
  KyrOffsetReferenceManifoldAttribute* reference =
      attribute ? attribute->GetAsOffsetReferenceManifoldAttribute() : nullptr;
  if (!reference || rank < 1 || rank > createdValues_.Size()) return;
  reference->SetOffsetValue(createdValues_[rank]);
}

KyrCellManifoldOffsetNavigator* KyrGMLiveOffsetFollower::GetOffsetNavigator() const {
  KyrCellManifoldGroupNavigator* navigator = GetNavigator();
  return dynamic_cast<KyrCellManifoldOffsetNavigator*>(navigator);
}

void KyrGMLiveOffsetFollower::SetOffsetNavigator(KyrCellManifoldOffsetNavigator* navigator) {
  SetNavigator(navigator ? new KyrCellManifoldOffsetNavigator(*navigator) : nullptr);
}

void KyrGMLiveOffsetFollower::Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const {
  if (!GetPersistentInfra()) KyrOrxnull(__FILE__, __LINE__);
  stream.WriteShort(kOffsetStreamVersion, "version");
  KyrGMLiveHierarchicalGroupFollower::Stream(stream, factory);
  stream.WriteShort(skinNumber_, "InstanceNumberToFollow");
}

void KyrGMLiveOffsetFollower::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (!infra) KyrOrxnull(__FILE__, __LINE__);
  short version = static_cast<short>(0xFFFF);
  stream.ReadShort(version, "version");
  if (static_cast<unsigned short>(version) > kOffsetStreamVersion) KyrOrxnull(__FILE__, __LINE__);
  if (version >= 2) {
    KyrGMLiveHierarchicalGroupFollower::UnStream(stream, factory);
  } else {
    // The older layout: the common head, the new reference body, the two groups, the
    // references with their created cells and the journal.
    KyrGMLiveContextualFeatureFollower::UnStream(stream, factory);
    auto* body = dynamic_cast<KyrBody*>(streams::ReadTagged(stream, factory, streams::kBodyKind));
    if (body && infra)
      SetPersistentNewReferenceBody(infra->GetPersistentBodyFromBody_ForUnstream(body));
    SetNetworkCMGroup(dynamic_cast<KyrCellManifoldGroup*>(
        streams::ReadTagged(stream, factory, streams::kGroupKind)));
    SetMainCMGroup(dynamic_cast<KyrCellManifoldGroup*>(
        streams::ReadTagged(stream, factory, streams::kGroupKind)));
    KyrListPtrKyrCellManifold references;
    streams::ReadTagList(references, stream, factory, streams::kCellManifoldKind,
                         "reference cell manifolds");
    const int32_t lists = streams::ReadCount(stream, "created cell lists");
    std::vector<KyrListPtrKyrCell> cells(static_cast<size_t>(lists));
    for (KyrListPtrKyrCell& list : cells)
      streams::ReadTagList(list, stream, factory, streams::kCellKind, "created cells");
    if (references.Size() != lists) KyrOrxnull(__FILE__, __LINE__);
    for (int32_t i = 1; i <= lists && i <= references.Size(); ++i)
      SetCMReferenceLinkedWithCreatedCells(references[i], cells[static_cast<size_t>(i - 1)]);
    KyrOrxJournalList* journal = KyrtfoBodyUtil::UnStreamJournal(
        stream, factory, infra ? infra->GetSoftwareConfiguration() : nullptr);
    SetOldRefNewRefJournal(journal);
    delete journal;
  }
  stream.ReadShort(skinNumber_, "InstanceNumberToFollow");
}
