// Construction, meta object and the guarded attribute query.
#include "KyrIPGMNewTopoObjItfBldrImpl.h"

#include <cstring>

#include "CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrError.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMetaClass.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrTopObjInternalError.h"

KyrIPGMNewTopoObjItfBldrImpl::KyrIPGMNewTopoObjItfBldrImpl() { (void)MetaObject(); }

KyrIPGMNewTopoObjItfBldrImpl::~KyrIPGMNewTopoObjItfBldrImpl() = default;

const KyrMetaClass* KyrIPGMNewTopoObjItfBldrImpl::MetaObject() {
  return CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl_MetaObject();
}

int KyrIPGMNewTopoObjItfBldrImpl::IsA(const char* name) const {
  return name && std::strcmp(MetaObject()->ClassName(), name) == 0 ? 1 : 0;
}

int KyrIPGMNewTopoObjItfBldrImpl::IsAKindOf(const char* name) const {
  return MetaObject()->IsAKindOf(name);
}

// A platform error met while looking the attribute up is handled here: the query answers null.
// The not-yet-built error is not a platform failure and goes on.
KyrOrxStreamAttribute* KyrIPGMNewTopoObjItfBldrImpl::GetLiveBodyAttribute(
    const KyrOrxObject* object) {
  if (!object) return nullptr;
  try {
    return KyrOrxStreamAttribute::FindOn(object, KyrLiveBodyOrx::GetId());
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return nullptr;
  }
}
