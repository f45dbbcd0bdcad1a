#include "KyrDRepGroup.h"

#include <string>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGroupParameters.h"
#include "KyrIPGMDRepGroupThreadImpl.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrThreadParameters.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoUtilDebug.h"

namespace {

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The version of the group record.
constexpr short kRecordVersion = 1;

}  // namespace

KYR_DEFINE_POOL(KyrDRepGroup, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrDRepGroupThread, kyrorxPoolTEMP, 3)

KyrDRepGroup::KyrDRepGroup(const KyrListPtrKyrCellManifold& cellManifolds,
                           const KyrListPtrKyrCellManifold& contextual,
                           const KyrListValShort* sides, KyrGroupSpecParams* specification)
    : cellManifolds_(cellManifolds), contextual_(contextual) {
  if (sides) {
    sides_ = *sides;
  } else {
    for (int i = 1; i <= contextual_.Size(); ++i) sides_.Append(0);
  }
  if (specification) SetGroupSpecParams(specification);
}

KyrDRepGroup::KyrDRepGroup(const KyrListPtrKyrCellManifold& cellManifolds,
                           KyrGroupSpecParams* specification)
    : KyrDRepGroup(cellManifolds, KyrListPtrKyrCellManifold(), nullptr, specification) {}

KyrDRepGroup::KyrDRepGroup() = default;

KyrDRepGroup::~KyrDRepGroup() {
  if (specification_) specification_->Release();
  specification_ = nullptr;
  cellManifolds_.RemoveAll();
  contextual_.RemoveAll();
  sides_.RemoveAll();
}

void KyrDRepGroup::Stream(KyrOrxStream& stream) const {
  stream.WriteString(GetTypeStreamRef(), "TypeStreamRef");
  stream.WriteShort(kRecordVersion, "iVersion");
  KyrtfoBodyUtil::StreamCellManifoldList(cellManifolds_, stream);
  KyrtfoBodyUtil::StreamCellManifoldList(contextual_, stream);
  KyrtfoBodyUtil::StreamListOfShort(sides_, stream);
  // No presence flag: a group of a kind always holds its specification.
  if (specification_) specification_->Stream(stream);
}

// The type name was read by the loader; the record is read from its version on.
void KyrDRepGroup::UnStream(KyrOrxStream& stream, KyrOrxNoxScaleManager*) {
  auto* container = dynamic_cast<KyrGeoFactory*>(stream.GetAssociatedContainer());
  if (!container) KyrOrxnull(__FILE__, __LINE__);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != kRecordVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    if (version < 1) return;
  }
  cellManifolds_.RemoveAll();
  contextual_.RemoveAll();
  sides_.RemoveAll();
  KyrtfoBodyUtil::UnStreamCellManifoldList(cellManifolds_, stream, container);
  KyrtfoBodyUtil::UnStreamCellManifoldList(contextual_, stream, container);
  KyrtfoBodyUtil::UnStreamListOfShort(sides_, stream);
  KyrGroupSpecParams* specification = LoadGroupSpecParams(stream);
  if (specification) {
    if (specification_) specification_->Release();
    specification_ = specification;  // the loader's reference
  }
}

void KyrDRepGroup::Dump(KyrOrxOutput& out) const {
  KyrtfoUtilDebug::DumpList(out, cellManifolds_, "ListOfCMRep");
  KyrtfoUtilDebug::DumpList(out, contextual_, "ContextualCMList");
  if (specification_) specification_->Dump(out);
  out << "\n";
}

void KyrDRepGroup::GetCellManifoldGroup(KyrListPtrKyrCellManifold& cellManifolds) const {
  cellManifolds = cellManifolds_;
}

void KyrDRepGroup::GetContextualGroup(KyrListPtrKyrCellManifold& contextual,
                                      KyrListValShort& sides) const {
  contextual = contextual_;
  sides = sides_;
}

void KyrDRepGroup::SetGroupSpecParams(KyrGroupSpecParams* specification) {
  if (!specification) return;
  specification->AddRef();  // before the release: the same specification may be given again
  if (specification_) specification_->Release();
  specification_ = specification;
}

KyrGroupSpecParams* KyrDRepGroupThread::LoadGroupSpecParams(KyrOrxStream& stream) {
  auto* specification = new KyrThreadSpecParams();
  try {
    specification->UnStream(stream);
  } catch (...) {
    specification->Release();
    throw;
  }
  return specification;  // the caller takes this reference
}

KyrThreadSpecParams* KyrDRepGroupThread::ThreadSpecification() const {
  KyrThreadSpecParams* thread = specification_ ? specification_->GetAsThreadSpecParams() : nullptr;
  if (!thread) Invalid(__LINE__);
  return thread;
}

void KyrDRepGroupThread::GetAxis(KyrMathAxis& axis) const {
  axis = ThreadSpecification()->GetAxis();
}

void KyrDRepGroupThread::GetNumericalParam(double& depth, double& diameter,
                                           double& nominalDiameter, double& pitch,
                                           int& threadSense, double& supportDiameter) const {
  ThreadSpecification()->GetNumericalParam(depth, diameter, nominalDiameter, pitch, threadSense,
                                           supportDiameter);
}

void KyrDRepGroupThread::GetDescriptionParam(KyrString& description, int& threadType,
                                             int& displayInDrafting,
                                             KyrString& keyOfThread) const {
  ThreadSpecification()->GetDescriptionParam(description, threadType, displayInDrafting,
                                             keyOfThread);
}

KyrIPGMDRepGroup* KyrLoadDRepGroupItf(KyrOrxStream& stream, KyrOrxNoxScaleManager* scaleManager) {
  std::string type;
  stream.ReadString(type, "TypeStreamRef");
  if (type == "KyrDRepGroupThread") return KyrLoadPGMDRepGroupThreadImpl(stream, scaleManager);
  if (!type.empty()) KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

KyrIPGMDRepGroupThreadImpl* KyrIPGMCreateDRepGroupThreadImpl(
    const KyrListPtrKyrCellManifold& cellManifolds, const KyrListPtrKyrCellManifold& contextual,
    const KyrMathAxis& axis, double depth, double diameter, double nominalDiameter, double pitch,
    int threadSense, double supportDiameter, const KyrString& description, int threadType,
    int displayInDrafting, const KyrString& keyOfThread) {
  if (cellManifolds.Size() == 0 || contextual.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* specification = new KyrThreadSpecParams(axis, depth, diameter, nominalDiameter, pitch,
                                                threadSense, supportDiameter, description,
                                                threadType, displayInDrafting, keyOfThread);
  auto* group = new KyrIPGMDRepGroupThreadImpl(cellManifolds, contextual, nullptr, specification);
  specification->Release();  // the group holds its own reference
  return group;
}

KyrIPGMDRepGroupThreadImpl* KyrLoadPGMDRepGroupThreadImpl(KyrOrxStream& stream,
                                                          KyrOrxNoxScaleManager* scaleManager) {
  auto* group = new KyrIPGMDRepGroupThreadImpl();
  try {
    group->UnStream(stream, scaleManager);
  } catch (...) {
    group->Release();
    throw;
  }
  return group;
}
