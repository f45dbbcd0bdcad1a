#include "KyrFilletManifoldCreator.h"

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrContextualManifold.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrJointFillet.h"
#include "KyrOrxStream.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRibbonManifoldCreatorShared.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrFilletManifoldCreator, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrFilletManifoldCreator, KyrDeclarativeManifoldAgent,
                          new KyrFilletManifoldCreator(0.0))
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrFilletManifoldCreator)

KyrFilletManifoldCreator::KyrFilletManifoldCreator() : KyrFilletManifoldCreator(0.0) {}

KyrFilletManifoldCreator::KyrFilletManifoldCreator(double radius)
    : KyrFilletManifoldCreatorBase("KyrFilletManifoldCreator"), radius_(radius) {
  SetCreatorMode(true);
}

KyrFilletManifoldCreator::~KyrFilletManifoldCreator() = default;

void KyrFilletManifoldCreator::Stream(KyrOrxStream& stream) const {
  KyrFilletManifoldCreatorBase::Stream(stream);
  stream.WriteDouble(radius_, "Radius");
}

void KyrFilletManifoldCreator::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration) {
  KyrFilletManifoldCreatorBase::UnStream(stream, factory, configuration);
  stream.ReadDouble(radius_, "Radius");
}

KyrDeclarativeManifoldAgent* KyrFilletManifoldCreator::Clone() {
  return new KyrFilletManifoldCreator(radius_);
}

long KyrFilletManifoldCreator::CreateImageManifolds() {
  return KyrRibbonManifoldCreatorShared::CreateRibbonManifoldsOfOwnCells(*this);
}

KyrBoneFillet* KyrFilletManifoldCreator::GetRadiusAndType(KyrListPtrKyrCellManifold&,
                                                          KyrListPtrKyrCellManifold[2],
                                                          KyrLiveBody* liveBody,
                                                          KyrListPtrListPOfKyrCellManifold&,
                                                          double& radius, int&) {
  radius = radius_;
  return liveBody ? liveBody->CreateBoneFillet() : nullptr;
}

KyrBoneFillet* KyrFilletManifoldCreator::GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                                          KyrListPtrKyrCellManifold supports[2],
                                                          KyrPersistentBody* body,
                                                          KyrListPtrListPOfKyrCellManifold& joints,
                                                          double& radius, int& type) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrPersistentCellInfra* infra = manager ? manager->GetLiveInfra() : nullptr;
  if (infra == nullptr) return nullptr;
  KyrBody* own = infra->GetBodyFromPersistentBody(body);
  if (own == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(own);
  if (live == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return GetRadiusAndType(manifolds, supports, live, joints, radius, type);
}

void KyrFilletManifoldCreator::RecognizeJointAndDefineType(KyrLiveBody*, KyrGMLiveRibbonSorter&,
                                                           int,
                                                           KyrListPtrKyrCellManifold& manifolds,
                                                           KyrListPtrKyrCellManifold& contexts,
                                                           KyrRawCollint& sides) {
  sides.RemoveAll();
  // The sides of the joint the new joint replaces (the last parent joint wins).
  KyrDeclarativeManifold* owner = nullptr;
  for (KyrCellManifold* manifold : manifolds)
    if (manifold != nullptr && (owner = manifold->GetDeclarativeManifold()) != nullptr) break;
  if (owner != nullptr) {
    KyrListPtrKyrDeclarativeManifold parents;
    GetDeclarativeManifoldParent(owner, parents);
    for (KyrDeclarativeManifold* parent : parents) {
      KyrJointFillet* joint = parent ? parent->GetAsJointFillet() : nullptr;
      if (joint == nullptr) continue;
      sides.RemoveAll();
      if (KyrContextualManifold* contextual = parent->GetAsContextualManifold())
        contextual->GetContextSides(sides);
    }
  }
  const int count = contexts.Size();
  if (count >= sides.Size()) {
    int largest = 1;
    if (sides.Size() > 0) {
      largest = sides[1];
      for (int i = 2; i <= sides.Size(); ++i)
        if (sides[i] > largest) largest = sides[i];
    }
    for (int i = 1; i <= count; ++i) {
      KyrDeclarativeManifold* bone = contexts[i] ? contexts[i]->GetDeclarativeManifold() : nullptr;
      if (bone == nullptr || bone->GetAsBoneFillet() == nullptr) continue;
      KyrListPtrKyrDeclarativeManifold parents;
      GetDeclarativeManifoldParent(bone, parents);
      const bool isNew = parents.Size() == 0 || (parents.Size() == 1 && parents[1] == bone);
      if (isNew) {
        if (i <= sides.Size())
          sides[i] = largest + 1;
        else
          sides.Append(largest + 1);
      } else if (sides.Size() < i) {
        sides.Append(1);
      }
    }
  }
  if (count < 1) return;
  if (sides.Size() == 0) {
    for (int i = 1; i <= count; ++i) sides.Append(1);
    return;
  }
  auto extremes = [&sides](int& smallest, int& largest) {
    smallest = largest = sides[1];
    for (int i = 2; i <= sides.Size(); ++i) {
      if (sides[i] > largest) largest = sides[i];
      if (sides[i] < smallest) smallest = sides[i];
    }
  };
  int smallest = 0, largest = 0;
  extremes(smallest, largest);
  for (int i = sides.Size() + 1; i <= count; ++i) sides.Append(largest + 1);
  extremes(smallest, largest);
  if (smallest == 2 && largest == 2)
    for (int i = 1; i <= count; ++i) sides[i] = 1;
}
