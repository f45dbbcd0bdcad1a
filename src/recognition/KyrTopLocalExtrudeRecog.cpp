/*
 * Gives callers the local extrusion recognition operator and passes its settings (faces to check,
 * global mode, recognizer context) to the implementation behind it. That implementation receives
 * the body and the shell when it is created, then becomes the extension of the operator, from
 * which GetImp recovers it for each setter. The identifier comes from the implementation class as
 * well.
 */
#include "KyrTopLocalExtrudeRecog.h"

#include "KyrExtOrxReplay.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTopLocalExtrudeRecogImp.h"

KyrTopLocalExtrudeRecog::KyrTopLocalExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data,
                                                 KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, GetDefaultOperatorId()) {}

KyrTopLocalExtrudeRecog::~KyrTopLocalExtrudeRecog() = default;

const KyrOrxVirtualMetaClass* KyrTopLocalExtrudeRecog::StaticMetaClass() {
  // A local static, so the metaclass object is made once and its address stays the same for
  // comparisons.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopLocalExtrudeRecog", KyrTopOperator::StaticMetaClass());
  return meta;
}
const KyrOrxVirtualMetaClass* KyrTopLocalExtrudeRecog::GetMetaClass() const {
  return StaticMetaClass();
}
const char* KyrTopLocalExtrudeRecog::GetOperatorId() const { return GetDefaultOperatorId(); }
const char* KyrTopLocalExtrudeRecog::GetDefaultOperatorId() {
  return KyrTopLocalExtrudeRecogImp::_OperatorId.CastToCharPtr();
}

KyrExtOrxReplay* KyrTopLocalExtrudeRecog::IsRecordable(short& first, short& second) {
  first = second = 1;
  return new KyrExtOrxReplay();
}

KyrTopLocalExtrudeRecogImp* KyrTopLocalExtrudeRecog::GetImp() const {
  // The cast checks the real type of the extension; null is reported here and makes the setters do
  // nothing.
  auto* imp = dynamic_cast<KyrTopLocalExtrudeRecogImp*>(GetTopExtensible(true));
  if (!imp) KyrOrxnull(__FILE__, __LINE__);
  return imp;
}

void KyrTopLocalExtrudeRecog::SetFacesToCheck(KyrListPtrKyrFace& faces) {
  if (KyrTopLocalExtrudeRecogImp* imp = GetImp()) imp->SetFacesToCheck(faces);
}
void KyrTopLocalExtrudeRecog::SetGlobalRecog() {
  if (KyrTopLocalExtrudeRecogImp* imp = GetImp()) imp->SetGlobalRecog();
}
void KyrTopLocalExtrudeRecog::SetRecognizerContext(KyrRecognizerContext* context) {
  if (KyrTopLocalExtrudeRecogImp* imp = GetImp()) imp->SetRecognizerContext(context);
}

KyrTopLocalExtrudeRecog* KyrCreateTopLocalExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data,
                                                       KyrBody* body, KyrShell* shell) {
  // The implementation must exist before the operator, whose constructor takes it as extension;
  // only the implementation gets the body and the shell.
  auto* imp = new KyrTopLocalExtrudeRecogImp(factory, data, body, shell);
  return new KyrTopLocalExtrudeRecog(factory, data, imp);
}

KyrTopLocalExtrudeRecog* KyrLoadTopLocalExtrudeRecog(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrLoadTopLocalExtrudeRecog");
}
