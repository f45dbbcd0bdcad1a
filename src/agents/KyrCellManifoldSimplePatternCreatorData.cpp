#include "KyrCellManifoldSimplePatternCreatorData.h"

#include "KyrGMLivePatternUtilities.h"

KYR_DEFINE_POOL(KyrCellManifoldSimplePatternCreatorData, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrCellManifoldSimplePatternCreatorData, KyrDeclarativeManifoldAgent,
                          new KyrCellManifoldSimplePatternCreatorData)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrCellManifoldSimplePatternCreatorData)

KyrCellManifoldSimplePatternCreatorData::KyrCellManifoldSimplePatternCreatorData()
    : KyrCellManifoldPatternCreator("KyrCellManifoldSimplePatternCreatorData") {}

KyrCellManifoldSimplePatternCreatorData::KyrCellManifoldSimplePatternCreatorData(
    short count, const KyrMathTransformation& unitary, KyrPersistentCellInfra* infra)
    : KyrCellManifoldPatternCreator("KyrCellManifoldSimplePatternCreatorData"),
      count_(count),
      unitary_(unitary),
      infra_(infra),
      debugTag_(KyrGMLivePatternUtilities::GenerateDebugTag()) {}

KyrCellManifoldSimplePatternCreatorData::KyrCellManifoldSimplePatternCreatorData(
    const KyrCellManifoldSimplePatternCreatorData& other)
    : KyrCellManifoldPatternCreator("KyrCellManifoldSimplePatternCreatorData") {
  *this = other;
}

KyrCellManifoldSimplePatternCreatorData& KyrCellManifoldSimplePatternCreatorData::operator=(
    const KyrCellManifoldSimplePatternCreatorData& other) {
  if (this == &other) return *this;
  count_ = other.count_;
  unitary_ = other.unitary_;
  references_ = other.references_;
  noCreationFaces_ = other.noCreationFaces_;
  infra_ = other.infra_;
  debugTag_ = other.debugTag_;
  return *this;
}

KyrCellManifoldSimplePatternCreatorData::~KyrCellManifoldSimplePatternCreatorData() {
  infra_ = nullptr;
}

long KyrCellManifoldSimplePatternCreatorData::CreateImageManifolds() { return 0x80004005L; }

void KyrCellManifoldSimplePatternCreatorData::SetNoPatternCreationFaceList(
    const KyrListPtrKyrFace&) {}

void KyrCellManifoldSimplePatternCreatorData::SetReferencePersistentBodyList(
    const KyrListPtrKyrPersistentBody&) {}
