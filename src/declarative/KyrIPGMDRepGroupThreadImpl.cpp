/*
 * Implements the platform's thread-group interface by passing the getters and both streaming
 * directions straight to the embedded group_. The object adds no state of its own, so a change in
 * what a thread group stores, answers or streams belongs in KyrDRepGroupThread. The class also
 * supplies its meta object, built on first request and then shared.
 */
#include "KyrIPGMDRepGroupThreadImpl.h"

#include "KyrMetaClass.h"

KYR_DEFINE_POOL(KyrIPGMDRepGroupThreadImpl, kyrorxPoolTEMP, 3)

KyrIPGMDRepGroupThreadImpl::KyrIPGMDRepGroupThreadImpl() = default;

// The four arguments go to the embedded group untouched; nothing is checked or kept here.
KyrIPGMDRepGroupThreadImpl::KyrIPGMDRepGroupThreadImpl(
    const KyrListPtrKyrCellManifold& cellManifolds, const KyrListPtrKyrCellManifold& contextual,
    const KyrListValShort* sides, KyrGroupSpecParams* specification)
    : group_(cellManifolds, contextual, sides, specification) {}

KyrIPGMDRepGroupThreadImpl::~KyrIPGMDRepGroupThreadImpl() = default;

const KyrMetaClass* KyrIPGMDRepGroupThreadImpl::MetaObject() {
  // The static is initialized once, at the first call. The interface's meta object is an argument
  // of that initialization, so the parent is obtained before this class is registered under it.
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrIPGMDRepGroupThreadImpl", KyrMetaClass::kImplementation,
                             KyrIPGMDRepGroupThread::MetaObject(), "", "NewTopologicalObjects",
                             sizeof(KyrIPGMDRepGroupThreadImpl));
  return meta;
}

// Virtual, so a caller holding only the interface gets the meta object of the implementation
// class.
const KyrMetaClass* KyrIPGMDRepGroupThreadImpl::GetMetaObject() const { return MetaObject(); }

void KyrIPGMDRepGroupThreadImpl::GetCellManifoldGroup(
    KyrListPtrKyrCellManifold& cellManifolds) const {
  group_.GetCellManifoldGroup(cellManifolds);
}

void KyrIPGMDRepGroupThreadImpl::GetContextualGroup(KyrListPtrKyrCellManifold& contextual,
                                                    KyrListValShort& sides) const {
  group_.GetContextualGroup(contextual, sides);
}

void KyrIPGMDRepGroupThreadImpl::GetAxis(KyrMathAxis& axis) const { group_.GetAxis(axis); }

void KyrIPGMDRepGroupThreadImpl::GetNumericalParam(double& depth, double& diameter,
                                                   double& nominalDiameter, double& pitch,
                                                   int& threadSense,
                                                   double& supportDiameter) const {
  group_.GetNumericalParam(depth, diameter, nominalDiameter, pitch, threadSense, supportDiameter);
}

void KyrIPGMDRepGroupThreadImpl::GetDescriptionParam(KyrString& description, int& threadType,
                                                     int& displayInDrafting,
                                                     KyrString& keyOfThread) const {
  group_.GetDescriptionParam(description, threadType, displayInDrafting, keyOfThread);
}

void KyrIPGMDRepGroupThreadImpl::Stream(KyrOrxStream& stream) const { group_.Stream(stream); }

// Replaces nothing in this object except through group_, which reads its own record; Stream writes
// through the same member, so the two stay matched there.
void KyrIPGMDRepGroupThreadImpl::UnStream(KyrOrxStream& stream,
                                          KyrOrxNoxScaleManager* scaleManager) {
  group_.UnStream(stream, scaleManager);
}
