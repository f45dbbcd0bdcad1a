#include "KyrDistanceHVertex.h"

#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrDistanceHVertex = {
    0x0E9DBEB7, 0xE881, 0x4104, {0x82, 0x4D, 0x7B, 0x5E, 0x58, 0xDF, 0xCF, 0x6B}};

const KyrMetaClass* KyrDistanceHVertex::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrDistanceHVertex, "KyrDistanceHVertex", KyrOrxPlatformMetaObject("KyrHVertex"));
  return meta;
}

namespace {
const KyrFillDictionary sRegistration(IID_KyrDistanceHVertex, CLSID_KyrMetaClass,
                                      KyrDistanceHVertex::MetaObject(), nullptr);
}  // namespace
