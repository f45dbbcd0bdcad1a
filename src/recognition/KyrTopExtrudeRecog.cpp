/*
 * Offers extrusion recognition as a topological operator and forwards its settings and queries to
 * a KyrTopExtrudeRecogImp. KyrCreateTopExtrudeRecog builds that object first and passes it to the
 * operator as its extension, where GetImp finds it again. Faces, the global mode and the
 * recognizer context go in through the setters; extrusions come out by count and index, over all
 * types or for one.
 */
#include "KyrTopExtrudeRecog.h"

#include "KyrExtOrxReplay.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopExtrudeRecogImp.h"

KyrTopExtrudeRecog::KyrTopExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data,
                                       KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, GetDefaultOperatorId()) {}

KyrTopExtrudeRecog::~KyrTopExtrudeRecog() = default;

const KyrOrxVirtualMetaClass* KyrTopExtrudeRecog::StaticMetaClass() {
  // Built at the first call and kept for good; the base's meta class is fetched within the
  // initialiser, so it exists before this one.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopExtrudeRecog", KyrTopOperator::StaticMetaClass());
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopExtrudeRecog::GetMetaClass() const { return StaticMetaClass(); }
const char* KyrTopExtrudeRecog::GetOperatorId() const { return GetDefaultOperatorId(); }
const char* KyrTopExtrudeRecog::GetDefaultOperatorId() {
  return KyrTopExtrudeRecogImp::GetDefaultOperatorId();
}

KyrTopExtrudeRecogImp* KyrTopExtrudeRecog::GetImp() const {
  // The constructor accepts any extension, so the cast yields null when it is of another class.
  // Callers test for that: setters then do nothing and the counts are 0.
  auto* imp = dynamic_cast<KyrTopExtrudeRecogImp*>(GetTopExtensible(true));
  if (!imp) KyrOrxnull(__FILE__, __LINE__);
  return imp;
}

void KyrTopExtrudeRecog::SetFacesToCheck(KyrListPtrKyrFace& faces) {
  if (KyrTopExtrudeRecogImp* imp = GetImp()) imp->SetFacesToCheck(faces);
}
void KyrTopExtrudeRecog::SetGlobalRecog() {
  if (KyrTopExtrudeRecogImp* imp = GetImp()) imp->SetGlobalRecog();
}
void KyrTopExtrudeRecog::SetRecognizerContext(KyrRecognizerContext* context) {
  if (KyrTopExtrudeRecogImp* imp = GetImp()) imp->SetRecognizerContext(context, false);
}
int KyrTopExtrudeRecog::GetNbExtrusions() {
  KyrTopExtrudeRecogImp* imp = GetImp();
  return imp ? imp->GetNbExtrusions() : 0;
}
int KyrTopExtrudeRecog::GetNbExtrusions(KyrTopRecExtTyp type) {
  KyrTopExtrudeRecogImp* imp = GetImp();
  return imp ? imp->GetNbExtrusions(type) : 0;
}
void KyrTopExtrudeRecog::GetExtrusion(int index, KyrGMLiveExtrusionPrimitive*& primitive) {
  // Cleared first, so the caller reads null and no stale pointer when there is no implementation.
  primitive = nullptr;
  if (KyrTopExtrudeRecogImp* imp = GetImp()) imp->GetExtrusion(index, primitive);
}
void KyrTopExtrudeRecog::GetExtrusion(KyrTopRecExtTyp type, int index,
                                      KyrGMLiveExtrusionPrimitive*& primitive) {
  primitive = nullptr;
  if (KyrTopExtrudeRecogImp* imp = GetImp()) imp->GetExtrusion(type, index, primitive);
}

KyrExtOrxReplay* KyrTopExtrudeRecog::IsRecordable(short& first, short& second) {
  first = second = 1;
  return new KyrExtOrxReplay();
}

KyrTopExtrudeRecog* KyrCreateTopExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data,
                                             KyrBody* body, KyrShell* shell) {
  auto* imp = new KyrTopExtrudeRecogImp(factory, data, body, shell);
  if (!imp) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The operator gets the same factory and data as its implementation, so both work on the same
  // model.
  return new KyrTopExtrudeRecog(factory, data, imp);
}

KyrTopExtrudeRecog* KyrLoadTopExtrudeRecog(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrLoadTopExtrudeRecog");
}
