/*
 * Routes the body datumiser's static entries to one implementation object, looked up through the
 * full operators' interface on first use and remembered for the process. Each entry fetches that
 * object, reports a null and answers a neutral value when there is none, and otherwise forwards
 * its arguments. The clipping entry does more: it chains four steps, gathers status bits and
 * removes bodies left behind by a step that made nothing. The remembered pointer and its flag are
 * shared static state without a lock.
 */
#include "KyrVqBodyDatumiserBridge.h"

#include "KyrBody.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTopOperItf.h"

namespace {

KyrVqBodyDatumiserBridge* cachedImpl = nullptr;
// Kept apart from the pointer because null is a valid remembered answer; testing the pointer alone
// would repeat the lookup on every call.
bool implAsked = false;

// Removes `body` from the factory that holds it.
void RemoveFromFactory(KyrBody* body) {
  // A body without an implementation object or a container is left as it is.
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr;
  if (container) container->Remove(impl);
}

}  // namespace

KyrVqBodyDatumiserBridge::~KyrVqBodyDatumiserBridge() = default;

void KyrVqBodyDatumiserBridgeHooks::Reset() {
  cachedImpl = nullptr;
  implAsked = false;
}

KyrVqBodyDatumiserBridge* KyrVqBodyDatumiserBridge::GetBodyDatumiserBridgeImpl() {
  if (!implAsked) {
    // Raised before the lookup, so a nested call made during it gets null instead of starting
    // another lookup.
    implAsked = true;
    KyrTopOperItf* full = KyrTopOperItf::GetFullInstance();
    cachedImpl = full ? full->GetVqBodyDatumiserBridge() : nullptr;
  }
  return cachedImpl;
}

KyrBodyDatumiserCheckStatus KyrVqBodyDatumiserBridge::CheckBeforePreliminaryClipping(
    KyrGeoFactory* factory, KyrBody* body, const KyrMathTransformation* transformation) {
  KyrVqBodyDatumiserBridge* impl = GetBodyDatumiserBridgeImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrBodyDatumiserCheckStatus_NoImplementation;
  }
  return impl->CheckClipping(factory, body, transformation);
}

KyrBody* KyrVqBodyDatumiserBridge::MakePreliminaryClipping(
    KyrGeoFactory* factory, KyrBody* body, const KyrMathTransformation* transformation,
    KyrSoftwareConfiguration* configuration, KyrOrxJournalList* journal,
    KyrListPtrKyrIOrxObject* objects, int& status, int option) {
  KyrVqBodyDatumiserBridge* impl = GetBodyDatumiserBridgeImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Each intermediate body is given up when the step after it makes nothing.
  KyrBody* a = impl->ClipStepA(factory, body, configuration, journal, objects);
  // Bits are added to what the caller's status already holds, so it should be initialised before
  // the call. If A makes a new body and C another, while B and D hand back what they got, 0x800
  // and 0x1000 give 0x1800.
  if (a && a != body) status |= 0x800;
  KyrBody* b = impl->ClipStepB(factory, a, transformation, configuration, journal, objects);
  if (b != a) status |= 0x100;
  KyrBody* removeA = b ? nullptr : a;
  KyrBody* c = impl->ClipStepC(factory, b, transformation, configuration, journal, objects);
  if (c && c != b) status |= 0x1000;
  KyrBody* removeB = c ? nullptr : b;
  KyrBody* d = impl->ClipStepD(factory, c, configuration, journal, objects, option);
  if (d && d != c) status |= 0x400;
  // Removals wait until D has run. The input body is excluded from each of them because a step may
  // hand it back unchanged, and it belongs to the caller.
  if (!d && c && c != body) RemoveFromFactory(c);
  if (removeB && removeB != body) RemoveFromFactory(removeB);
  if (removeA && removeA != body) RemoveFromFactory(removeA);
  return d;
}

KyrBody* KyrVqBodyDatumiserBridge::MakeSecondaryHealing(KyrBody* body, KyrBody* other,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrOrxJournalList* journal,
                                                       KyrListPtrKyrIOrxObject* objects) {
  KyrVqBodyDatumiserBridge* impl = GetBodyDatumiserBridgeImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return impl->SecondaryHealing(body, other, configuration, journal, objects);
}

KyrError* KyrVqBodyDatumiserBridge::RunDataChecker(KyrGeoFactory* factory, KyrBody* body,
                                                   KyrBody* other,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrListPtrKyrIOrxObject* objects) {
  KyrVqBodyDatumiserBridge* impl = GetBodyDatumiserBridgeImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return impl->DataChecker(factory, body, other, configuration, objects);
}
