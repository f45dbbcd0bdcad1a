/*
 * Builds a new body from domains given at construction and can log its inputs and its result. The
 * constructors copy the domains, locations and input bodies into members, which the run, the input
 * declaration and the dumps then read. A run creates the body in the factory, fills it, chains it
 * to any input bodies and only then hands it to SetResult. The lists count from 1.
 */
#include "KyrExtTopCreateBody.h"

#include <cstring>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopBodyTools.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqOperatorIds.h"

namespace {
// The persistent tag of a public object, 0 for null.
int TagOf(const KyrIOrxObject* object) {
  // An object without an implementation is treated like a null one.
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// Works for any list with Size() and indexes from 1, so bodies and domains share it. A null entry
// still gets its line, with tag 0, which keeps the printed index equal to the list position.
template <class List>
void DumpList(KyrOrxOutput& out, const char* name, const List& list) {
  out << name << " : " << list.Size() << " element(s)\n";
  for (int i = 1; i <= list.Size(); ++i) out << name << " [" << i << "]= " << TagOf(list[i]) << "\n";
}
}  // namespace

KyrExtTopCreateBody::KyrExtTopCreateBody(const KyrUnicodeString& role,
                                         const KyrListPtrKyrBody& inputs,
                                         const KyrListPtrKyrDomain& domains,
                                         const KyrRawCollint* locations)
    : KyrExtTopCreateBody(domains, locations) {
  // The delegated constructor has already set the domains and locations.
  inputBodies_.Append(inputs);
  roleOfOutput_ = role;
}

KyrExtTopCreateBody::KyrExtTopCreateBody(const KyrListPtrKyrDomain& domains,
                                         const KyrRawCollint* locations)
    : domains_(domains) {
  // Without locations the member list stays empty, and the run falls back to 3 for each domain.
  if (locations)
    for (int i = 1; i <= locations->Size(); ++i) locations_.Append((*locations)[i]);
}

KyrExtTopCreateBody::~KyrExtTopCreateBody() {
  domains_.RemoveAll();
  locations_.RemoveAll();
  forceActivate_ = 0;
}

const char* KyrExtTopCreateBody::GetOperatorIdentifier() {
  // The lookup runs once, at the first call; a table without a matching row yields the literal
  // instead.
  static const char* identifier = [] {
    for (int i = 0; i < KyrVqOperatorIds::Count(); ++i) {
      const KyrVqOperatorIds::Row& row = KyrVqOperatorIds::At(i);
      if (std::strcmp(row.text, "TopCreateBody") == 0) return row.value();
    }
    return "TopCreateBody";
  }();
  return identifier;
}

int KyrExtTopCreateBody::RunOperator() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // An empty list must not be indexed, so null stands in for the first domain.
  KyrDomain* first = domains_.Size() > 0 ? domains_[1] : nullptr;
  KyrBody* body = KyrTopTools::CreateBodyWithTheSameTypeOf(first, factory, 0);
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  for (int i = 1; i <= domains_.Size(); ++i) {
    // Locations may be fewer than domains: three domains with locations {1, -1} are added with 1,
    // -1 and 3.
    const short location = i <= locations_.Size() ? static_cast<short>(locations_[i]) : 3;
    body->AddDomain(domains_[i], location);
  }
  if (inputBodies_.Size() > 0) KyrTopBodyTools::ChainingSmart(inputBodies_, body);
  if (forceActivate_) {
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
    // A body that is already its own upward-links context is left as it is.
    if (vq && vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "KyrExtTopCreateBody", 1);
  }
  // Both early exits return 0 before this step, so a caller learns of a failure from the result
  // and not from the answer.
  SetResult(body);
  return 0;
}

void KyrExtTopCreateBody::RequireDefinitionOfInputAndOutputObjects() {
  for (int i = 1; i <= domains_.Size(); ++i)
    if (domains_[i]) AddInputObject(domains_[i], KyrTopCheckJournalType_OtherInput);
  for (int i = 1; i <= inputBodies_.Size(); ++i)
    if (inputBodies_[i]) AddInputObject(inputBodies_[i], KyrTopCheckJournalType_CopyMode);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrExtTopCreateBody::Dump(KyrOrxOutput& out) const {
  out << "# -----------------------------\n"
      << "#       TopCreateBody          \n"
      << "# -----------------------------\n"
      << "\n"
      << "_RoleOfOutput  : " << roleOfOutput_.CastToCharPtr() << "\n"
      << "\n"
      << " ---------- TopCreateBody Input Body List -----------\n";
  DumpList(out, "_InputBodies", inputBodies_);
  out << "#--------------------------------------------------#\n"
      << "\n"
      << " ---------- TopCreateBody Input Domain List -----------\n";
  DumpList(out, "_Domains", domains_);
  out << "#--------------------------------------------------#\n"
      << "\n"
      << " ---------- TopCreateBody Input Domain List -----------\n";
  for (int i = 1; i <= locations_.Size(); ++i)
    out << "_Locations [" << i << "]=" << locations_[i] << "\n";
  out << "#--------------------------------------------------#\n"
      << "\n";
}

void KyrExtTopCreateBody::DumpOutput(KyrOrxOutput& out) const {
  out << "\n"
      << "\n"
      << " ---------- TopCreateBody ResultBody -----------\n"
      << "BodyResult : " << TagOf(GetResult()) << "\n";
}
