/*
 * Forwards the calls on the retriever operator to its implementation, which the operator holds as
 * its extension. The creation function makes the implementation first and the operator around it;
 * the setters and getters then find it again through GetImp. The operator identifier is read from
 * the implementation class, so that both sides share one string.
 */
#include "KyrTopExtrusionRetriever.h"

#include "KyrExtOrxReplay.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTopExtrusionRetrieverImp.h"

KyrTopExtrusionRetriever::KyrTopExtrusionRetriever(KyrGeoFactory* factory, KyrTopData* data,
                                                   KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, GetDefaultOperatorId()) {}

KyrTopExtrusionRetriever::~KyrTopExtrusionRetriever() = default;

const KyrOrxVirtualMetaClass* KyrTopExtrusionRetriever::StaticMetaClass() {
  // Made on the first call and kept for the life of the program, so each caller gets the same
  // pointer.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopExtrusionRetriever", KyrTopOperator::StaticMetaClass());
  return meta;
}
const KyrOrxVirtualMetaClass* KyrTopExtrusionRetriever::GetMetaClass() const {
  return StaticMetaClass();
}
const char* KyrTopExtrusionRetriever::GetOperatorId() const { return GetDefaultOperatorId(); }
const char* KyrTopExtrusionRetriever::GetDefaultOperatorId() {
  return KyrTopExtrusionRetrieverImp::_OperatorId.CastToCharPtr();
}

KyrExtOrxReplay* KyrTopExtrusionRetriever::IsRecordable(short& first, short& second) {
  first = second = 1;
  return new KyrExtOrxReplay();
}

KyrTopExtrusionRetrieverImp* KyrTopExtrusionRetriever::GetImp() const {
  // An extension of another type gives null just as a missing one does; this is reported, and
  // callers still test the result.
  auto* imp = dynamic_cast<KyrTopExtrusionRetrieverImp*>(GetTopExtensible(true));
  if (!imp) KyrOrxnull(__FILE__, __LINE__);
  return imp;
}

void KyrTopExtrusionRetriever::SetShell(KyrShell* shell) {
  if (KyrTopExtrusionRetrieverImp* imp = GetImp()) imp->SetShell(shell);
}
void KyrTopExtrusionRetriever::SetExtrusionDirection(const KyrMathDirection& direction) {
  if (KyrTopExtrusionRetrieverImp* imp = GetImp()) imp->SetExtrusionDirection(direction);
}
int KyrTopExtrusionRetriever::GetNbExtrusions() {
  KyrTopExtrusionRetrieverImp* imp = GetImp();
  // No implementation reads as no extrusions, so a loop over the count does nothing.
  return imp ? imp->GetNbExtrusions() : 0;
}
void KyrTopExtrusionRetriever::GetExtrusion(int index, KyrGMLiveExtrusionPrimitive*& primitive) {
  // Cleared before forwarding, so the caller gets null when there is no implementation.
  primitive = nullptr;
  if (KyrTopExtrusionRetrieverImp* imp = GetImp()) imp->GetExtrusion(index, primitive);
}

KyrTopExtrusionRetriever* KyrCreateTopExtrusionRetriever(KyrGeoFactory* factory, KyrTopData* data,
                                                         KyrBody* body) {
  auto* imp = new KyrTopExtrusionRetrieverImp(factory, data, body);
  return new KyrTopExtrusionRetriever(factory, data, imp);
}

KyrTopExtrusionRetriever* KyrLoadTopExtrusionRetriever(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrLoadTopExtrusionRetriever");
}
