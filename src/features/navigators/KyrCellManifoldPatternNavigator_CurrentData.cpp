// The pattern navigator's current data: the edition parameters attached to the pattern group,
// the current count and rotation of the pattern, the manifold parameters handed in by a live
// operation, and the navigator's record.

#include "KyrCellManifoldPatternNavigator.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrCellHashTable.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathOBBCloud.h"
#include "KyrOrxObject.h"
#include "KyrGeoFactory.h"
#include "KyrMathLine.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxStream.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldParameter.h"
#include "live/KyrManifoldTransfoValue.h"

namespace {
constexpr long kFailure = 0x80004005L;
constexpr short kRecordVersion = 1;

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

// ---- Edition parameters.

void KyrCellManifoldPatternNavigator::GetEditionParameters(
    int type, KyrListPtrKyrManifoldParameter& parameters) const {
  parameters.RemoveAll();
  if (!group_) return;
  KyrGMLiveOffsetUtilities::ExtractRequiredParameters(group_, type, parameters);
}

KyrManifoldParameter* KyrCellManifoldPatternNavigator::GetFirstEditionParameter(int type) const {
  KyrListPtrKyrManifoldParameter parameters;
  GetEditionParameters(type, parameters);
  return parameters.Size() > 0 ? parameters[1] : nullptr;
}

// ---- Reference, factory and boxes.

int KyrCellManifoldPatternNavigator::GetPatternBuildingType() {
  if (!specification_) Invalid(__LINE__);
  return specification_->GetBuildingType();
}

KyrGeoFactory* KyrCellManifoldPatternNavigator::GetFactory() {
  KyrOrxObject* impl = group_ ? group_->GetImpl() : nullptr;
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  if (!factory) Invalid(__LINE__);
  return factory;
}

long KyrCellManifoldPatternNavigator::GetNumberOfReferenceCellManifolds(short& count) {
  count = 0;
  if (!FillReferences()) return kFailure;
  count = static_cast<short>(references_->Size());
  return 0;
}

long KyrCellManifoldPatternNavigator::GetReferenceCellManifoldGroups(
    KyrListPtrKyrCellManifoldGroup& groups, KyrCellManifoldGroupLayer* layer) {
  if (!specification_) Invalid(__LINE__);
  return specification_->GetReferenceCellManifoldGroups(groups, layer);
}

long KyrCellManifoldPatternNavigator::GetReferenceEdgeManifolds(
    KyrListPtrKyrCellManifold& manifolds) {
  if (!specification_) Invalid(__LINE__);
  return specification_->GetReferenceEdgeManifolds(manifolds);
}

long KyrCellManifoldPatternNavigator::GetBorderCellManifolds(KyrListPtrKyrCellManifold& manifolds) {
  return GetReferenceEdgeManifolds(manifolds);
}

long KyrCellManifoldPatternNavigator::GetInstanceOBBCloud(int instance, KyrMathOBBCloud& cloud) {
  if (!FillReferences()) Invalid(__LINE__);
  KyrCellHashTable cells;
  for (KyrCellManifold* reference : *references_) {
    if (!reference) continue;
    KyrListPtrKyrCell own;
    reference->GetCells(own);
    for (KyrCell* cell : own)
      if (cell) cells.Insert(cell);
  }
  KyrMathTransformation transformation;
  if (GetInstanceTransformation(instance, transformation) != 0) return kFailure;
  KyrMathOBBCloud boxes;
  KyrGMTessformUtilities::ComputeOBBCloudFromCellHT(cells, boxes);
  cloud = transformation * boxes;
  return 0;
}

// ---- Current count and rotation.

long KyrCellManifoldPatternNavigator::GetCurrentNumberOfInstances(short& count) {
  count = 0;
  if (!specification_ || !group_) return kFailure;
  count = specification_->GetNumberOfInstances();
  if (editionMode_)
    if (auto* edited = dynamic_cast<KyrManifoldIntValue*>(GetFirstEditionParameter(12)))
      count = static_cast<short>(edited->GetValue());
  return 0;
}

long KyrCellManifoldPatternNavigator::GetRotationData(KyrMathLine& axis, double& angle) {
  if (!specification_) return kFailure;
  KyrMathVector origin, direction;
  const long status = specification_->GetRotationData(origin, direction, angle);
  if (status == 0)
    axis = KyrMathLine(KyrMathPoint(origin.GetX(), origin.GetY(), origin.GetZ()),
                       KyrMathDirection(direction));
  return status;
}

// ---- Manifold parameters of a live operation.

void KyrCellManifoldPatternNavigator::SetManifoldParameters(
    const KyrListPtrKyrManifoldParameter& parameters) {
  if (variationalReference_ || parameters.Size() == 0) return;
  for (KyrManifoldParameter* parameter : parameters) {
    auto* value = dynamic_cast<KyrManifoldTransfoValue*>(parameter);
    if (!value) continue;
    if (value->GetKey() == 37) {
      delete variationalUnitary_;
      variationalUnitary_ = new KyrMathTransformation(value->GetValue());
    } else if (value->GetKey() == 13) {
      delete variationalReference_;
      variationalReference_ = new KyrMathTransformation(value->GetValue());
    }
  }
}

void KyrCellManifoldPatternNavigator::SetManifoldParameters(KyrGMSpecInfra* store, int key) {
  if (!store || key == 0) return;
  KyrCellManifoldGroup* group = nullptr;
  GetNetworkGroup(group);
  KyrListPtrKyrManifoldBaseParameter base;
  store->GetParameterList(group, key, base);
  KyrListPtrKyrManifoldParameter parameters;
  for (KyrManifoldBaseParameter* each : base)
    if (KyrManifoldParameter* parameter = each ? each->GetAsManifoldParameter() : nullptr)
      parameters.Append(parameter);
  SetManifoldParameters(parameters);
}

// ---- Record.

void KyrCellManifoldPatternNavigator::Stream(KyrOrxStream& stream, KyrGeoFactory*) const {
  stream.WriteShort(kRecordVersion, "Version");
  KyrtfoBodyUtil::StreamLiveBody(liveBody_, stream);
  KyrtfoBodyUtil::StreamCellManifoldGroup(group_, stream);
  stream.WriteShort(references_ ? 1 : 0, "_RefCM");
  if (references_) KyrtfoBodyUtil::StreamCellManifoldList(*references_, stream);
  KyrtfoBodyUtil::StreamKyrMathTransformation(variationalUnitary_, stream);
  KyrtfoBodyUtil::StreamKyrMathTransformation(variationalReference_, stream);
  KyrtfoBodyUtil::StreamListOfShort(variationalInstances_, stream);
  KyrtfoBodyUtil::StreamListOfKyrMathTransformation(variationalTransformations_, stream);
  KyrtfoBodyUtil::StreamLiveBody(newReference_, stream);
  stream.WriteBoolean(editionMode_, "");
  stream.WriteShort(static_cast<short>(instanceNumber_), "_InstanceNumber");
}

// The record replaces what the navigator held; the instances navigator, the data cache and the
// DRep navigator are not part of it and stay as they are.
void KyrCellManifoldPatternNavigator::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  short version = 0;
  stream.ReadShort(version, "Version");
  if (version != kRecordVersion) Invalid(__LINE__);
  liveBody_ = KyrtfoBodyUtil::UnStreamLiveBody(stream, factory);
  group_ = KyrtfoBodyUtil::UnStreamCellManifoldGroup(stream, factory);
  KyrManifoldAttribute* attribute = group_ ? group_->GetManifoldAttribute() : nullptr;
  specification_ = attribute ? attribute->GetAsPatternManifoldSpecificationAttribute() : nullptr;
  short hasReferences = 0;
  stream.ReadShort(hasReferences, "_RefCM");
  delete references_;
  references_ = nullptr;
  if (hasReferences != 0) {
    references_ = new KyrListPtrKyrCellManifold;
    KyrtfoBodyUtil::UnStreamCellManifoldList(*references_, stream, factory);
  }
  FreeVariational();
  variationalUnitary_ = KyrtfoBodyUtil::UnStreamKyrMathTransformation(stream);
  variationalReference_ = KyrtfoBodyUtil::UnStreamKyrMathTransformation(stream);
  KyrtfoBodyUtil::UnStreamListOfShort(variationalInstances_, stream);
  for (KyrMathTransformation* transformation : variationalTransformations_) delete transformation;
  KyrtfoBodyUtil::UnStreamListOfKyrMathTransformation(variationalTransformations_, stream);
  newReference_ = KyrtfoBodyUtil::UnStreamLiveBody(stream, factory);
  stream.ReadBoolean(editionMode_, "");
  short instance = 0;
  stream.ReadShort(instance, "_InstanceNumber");
  instanceNumber_ = instance;
  collision_ = -1;
}
