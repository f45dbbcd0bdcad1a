/*
 * Answers the type questions of both group interfaces from meta objects that are retrieved once
 * and then kept. ClassName and IsAKindOf are not virtual; they go through the virtual
 * GetMetaObject, so an override there changes both answers.
 */
#include "KyrIPGMDRepGroup.h"

#include "KyrGUID.h"
#include "KyrMetaClass.h"

KyrIPGMDRepGroup::~KyrIPGMDRepGroup() = default;

const KyrMetaClass* KyrIPGMDRepGroup::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrIPGMDRepGroup"), "KyrIPGMDRepGroup", nullptr);
  return meta;
}

const KyrMetaClass* KyrIPGMDRepGroup::GetMetaObject() const { return MetaObject(); }

const char* KyrIPGMDRepGroup::ClassName() const { return GetMetaObject()->ClassName(); }

int KyrIPGMDRepGroup::IsAKindOf(const char* name) const { return GetMetaObject()->IsAKindOf(name); }

KyrIPGMDRepGroupThread::~KyrIPGMDRepGroupThread() = default;

const KyrMetaClass* KyrIPGMDRepGroupThread::MetaObject() {
  // Evaluating the last argument retrieves the base interface's meta object first, whichever
  // interface is asked for first.
  static const KyrMetaClass* meta =
      fct_RetrieveInterfaceMetaObject(KyrGUID::FromName("IID_KyrIPGMDRepGroupThread"),
                                      "KyrIPGMDRepGroupThread", KyrIPGMDRepGroup::MetaObject());
  return meta;
}

const KyrMetaClass* KyrIPGMDRepGroupThread::GetMetaObject() const { return MetaObject(); }
