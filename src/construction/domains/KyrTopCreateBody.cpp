/*
 * Makes operators that build one new body out of domains, each with an optional location. The
 * KyrCreateTopCreateBody overloads share one path: Refused screens the arguments, a
 * KyrExtTopCreateBody is built from what passes, and Make wraps it in an operator. The operator
 * holds no data of its own here, so its methods fetch the extension from the base class and pass
 * the call on. What happens when the extension is missing differs from method to method.
 */
#include "KyrTopCreateBody.h"

#include "KyrExtTopCreateBody.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrUnicodeString.h"

KyrTopCreateBody::KyrTopCreateBody(KyrGeoFactory* factory, const KyrTopData& data,
                                   KyrExtTopCreateBody* extension)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, extension, GetDefaultOperatorId()) {}

// The parent's meta-class is fetched while this one is being built, so asking for this class also
// brings KyrTopOperator's into being.
const KyrOrxVirtualMetaClass* KyrTopCreateBody::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopCreateBody", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopCreateBody::GetMetaClass() const { return StaticMetaClass(); }

const char* KyrTopCreateBody::GetDefaultOperatorId() {
  return KyrExtTopCreateBody::GetOperatorIdentifier();
}

const char* KyrTopCreateBody::GetOperatorId() const { return GetDefaultOperatorId(); }

// The cast gives null both when there is no extension and when it is of another class, so callers
// test the pointer.
KyrExtTopCreateBody* KyrTopCreateBody::GetCreateBodyExtension() const {
  return dynamic_cast<KyrExtTopCreateBody*>(GetTopExtensible(false));
}

void KyrTopCreateBody::ForceActivate(unsigned char force) {
  auto* ext = dynamic_cast<KyrExtTopCreateBody*>(GetTopExtensible(true));
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  ext->SetForceActivate(force);
}

// The extension makes its declarations before the base class completes the definition; without an
// extension only the base step runs.
void KyrTopCreateBody::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrExtTopCreateBody* ext = GetCreateBodyExtension())
    ext->RequireDefinitionOfInputAndOutputObjects();
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

namespace {
KyrTopCreateBody* Make(KyrGeoFactory* factory, const KyrTopData& data,
                       KyrExtTopCreateBody* extension) {
  return new KyrTopCreateBody(factory, data, extension);
}

// Returns true when no operator may be made, after a null report. An empty domain list is refused
// whatever the locations are. The counts are compared only when `locations` is given: 3 domains
// with 2 locations are refused, 3 domains with null pass.
bool Refused(const KyrListPtrKyrDomain& domains, const KyrRawCollint* locations) {
  if (domains.Size() > 0 && (!locations || locations->Size() == domains.Size())) return false;
  KyrOrxnull(__FILE__, __LINE__);
  return true;
}
}  // namespace

KyrTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role,
                                         const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory,
                                         const KyrTopData& data,
                                         const KyrListPtrKyrDomain& domains) {
  if (Refused(domains, nullptr)) return nullptr;
  return Make(factory, data, new KyrExtTopCreateBody(role, inputs, domains, nullptr));
}

KyrTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role,
                                         const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory,
                                         const KyrTopData& data,
                                         const KyrListPtrKyrDomain& domains,
                                         const KyrRawCollint& locations) {
  // Null is passed on purpose for the check: this overload tests only that there are domains, and
  // the locations go to the extension uncounted.
  if (Refused(domains, nullptr)) return nullptr;
  return Make(factory, data, new KyrExtTopCreateBody(role, inputs, domains, &locations));
}

KyrTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role, KyrBody* input,
                                         KyrGeoFactory* factory, const KyrTopData& data,
                                         const KyrListPtrKyrDomain& domains,
                                         const KyrRawCollint& locations) {
  if (Refused(domains, &locations)) return nullptr;
  // The extension takes a list of bodies, so the single input is wrapped in a list of one.
  KyrListPtrKyrBody inputs;
  inputs.Append(input);
  return Make(factory, data, new KyrExtTopCreateBody(role, inputs, domains, &locations));
}

KyrTopCreateBody* KyrCreateTopCreateBody(KyrGeoFactory* factory, const KyrTopData& data,
                                         const KyrListPtrKyrDomain& domains) {
  if (Refused(domains, nullptr)) return nullptr;
  return Make(factory, data, new KyrExtTopCreateBody(domains, nullptr));
}

KyrTopCreateBody* KyrCreateTopCreateBody(KyrGeoFactory* factory, const KyrTopData& data,
                                         const KyrListPtrKyrDomain& domains,
                                         const KyrRawCollint& locations) {
  if (Refused(domains, &locations)) return nullptr;
  return Make(factory, data, new KyrExtTopCreateBody(domains, &locations));
}
