/*
 * Keeps no state of its own: the constructors hand the extension to KyrTopOperator, and each
 * forwarding call looks it up again through Ext(). The lookup result is tested at every use, so an
 * operator without the extension still accepts the calls.
 */
#include "KyrDRepOperator.h"

#include "KyrDRepExtTopOperator.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"

// Built on the first call and reused afterwards; naming the base class's meta class as parent
// makes that one exist first.
const KyrOrxVirtualMetaClass* KyrDRepOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrDRepOperator", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrDRepOperator::GetMetaClass() const { return StaticMetaClass(); }

KyrDRepOperator::KyrDRepOperator(KyrGeoFactory* factory, KyrOrxJournalList* journal,
                                 KyrBodyFreezeMode mode, KyrDRepExtTopOperator* extension)
    : KyrTopOperator(factory, journal, mode, extension) {}

// Takes no mode argument and always passes KyrBodyFreezeMode_On; use the next overload to choose
// another.
KyrDRepOperator::KyrDRepOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                 KyrDRepExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension) {}

KyrDRepOperator::KyrDRepOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                 KyrBodyFreezeMode mode, KyrDRepExtTopOperator* extension)
    : KyrTopOperator(factory, data, mode, extension) {}

KyrDRepOperator::~KyrDRepOperator() = default;

// The lookup wants a non-const operator, hence the cast, which lets the const getters share this
// path. Callers must still check for null after the report.
KyrDRepExtTopOperator* KyrDRepOperator::Ext() const {
  KyrDRepExtTopOperator* ext =
      KyrDRepExtTopOperator::RetrieveDRepTopExtensible(const_cast<KyrDRepOperator*>(this));
  if (!ext) KyrOrxnull(__FILE__, __LINE__);
  return ext;
}

void KyrDRepOperator::AppendPlaneOfSymmetry(KyrPlane* plane) {
  if (KyrDRepExtTopOperator* ext = Ext()) ext->AppendPlaneOfSymmetry(plane);
}

void KyrDRepOperator::SetListOfPlaneOfSymmetry(const KyrListPtrKyrPlane& planes) {
  if (KyrDRepExtTopOperator* ext = Ext()) ext->SetListOfPlaneOfSymmetry(planes);
}

void KyrDRepOperator::SetLiveBodyAllowed(bool allowed) {
  if (KyrDRepExtTopOperator* ext = Ext()) ext->SetLiveBodyAllowed(allowed);
}

bool KyrDRepOperator::GetLiveBodyAllowed() const {
  KyrDRepExtTopOperator* ext = Ext();
  // False means either that live bodies are not allowed or that there is no extension.
  return ext && ext->GetLiveBodyAllowed();
}

KyrLiveBody* KyrDRepOperator::GetLiveBodyOrx(KyrBody* body) const {
  KyrDRepExtTopOperator* ext = Ext();
  return ext ? ext->GetLiveBodyOrx(body) : nullptr;
}
