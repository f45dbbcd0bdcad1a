#include "KyrCellManifoldPatternGroupCarrierData.h"

#include "KyrOrxHashTable.h"

KYR_DEFINE_POOL(KyrCellManifoldPatternGroupCarrierData, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrCellManifoldPatternGroupCarrierData, KyrDeclarativeManifoldAgent,
                          new KyrCellManifoldPatternGroupCarrierData)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrCellManifoldPatternGroupCarrierData)

KyrCellManifoldPatternGroupCarrierData::KyrCellManifoldPatternGroupCarrierData()
    : KyrDeclarativeManifoldAgent("KyrCellManifoldPatternGroupCarrierData") {}

KyrCellManifoldPatternGroupCarrierData::~KyrCellManifoldPatternGroupCarrierData() {
  delete patternGroups_;
  delete instanceGroups_;
}

long KyrCellManifoldPatternGroupCarrierData::CreateImageManifolds() { return 0x80004005L; }

long KyrCellManifoldPatternGroupCarrierData::CarryPatternGroups() { return 0x80004005L; }

long KyrCellManifoldPatternGroupCarrierData::CreatePatternGroupImages() { return 0x80004005L; }
