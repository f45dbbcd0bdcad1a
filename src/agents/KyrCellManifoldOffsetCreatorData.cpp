#include "KyrCellManifoldOffsetCreatorData.h"

KYR_DEFINE_POOL(KyrCellManifoldOffsetCreatorData, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrCellManifoldOffsetCreatorData, KyrDeclarativeManifoldAgent,
                          new KyrCellManifoldOffsetCreatorData)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrCellManifoldOffsetCreatorData)

KyrCellManifoldOffsetCreatorData::KyrCellManifoldOffsetCreatorData()
    : KyrDeclarativeManifoldAgent("KyrCellManifoldOffsetCreatorData") {}

KyrCellManifoldOffsetCreatorData::KyrCellManifoldOffsetCreatorData(const KyrRawColldouble& offsets)
    : KyrDeclarativeManifoldAgent("KyrCellManifoldOffsetCreatorData"),
      count_(static_cast<short>(offsets.Size())),
      offsets_(offsets) {}

KyrCellManifoldOffsetCreatorData::KyrCellManifoldOffsetCreatorData(
    const KyrCellManifoldOffsetCreatorData& other)
    : KyrDeclarativeManifoldAgent("KyrCellManifoldOffsetCreatorData") {
  *this = other;
}

KyrCellManifoldOffsetCreatorData& KyrCellManifoldOffsetCreatorData::operator=(
    const KyrCellManifoldOffsetCreatorData& other) {
  if (this == &other) return *this;
  count_ = other.count_;
  offsets_ = other.offsets_;
  nullOffsetInstance_ = other.nullOffsetInstance_;
  referenceLiveBody_ = other.referenceLiveBody_;
  return *this;
}

KyrCellManifoldOffsetCreatorData::~KyrCellManifoldOffsetCreatorData() {
  referenceLiveBody_ = nullptr;
}

long KyrCellManifoldOffsetCreatorData::CreateImageManifolds() { return 0x80004005L; }

void KyrCellManifoldOffsetCreatorData::SetNullOffsetInstance(int) {}

void KyrCellManifoldOffsetCreatorData::SetReferenceLiveBody(KyrLiveBody*) {}
