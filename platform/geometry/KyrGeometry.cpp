/*
 * Gives geometric objects their common behaviour: interface binding at construction, type test,
 * freeze guard and tolerance lookup.
 */
#include "KyrGeometry.h"

#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrIOrxObject.h"
#include "KyrOrxTie.h"
#include "KyrTolerance.h"
#include "KyrVq_FREEZE.h"

KyrGeometry::KyrGeometry(KyrOrxContainer* container) : KyrOrxObject(container) {
  BindTie(new KyrOrxTie<KyrIOrxObject>(this));
}

KyrGeometry::~KyrGeometry() = default;

KYR_GEOMETRY_DEFINE_META(KyrGeometry, KyrOrxObject)

int KyrGeometry::IsATypeOf(unsigned int code) const {
  // A p-line, 0x3740004, passes for 0x3700003: depth 3 compares only the leading digits 037.
  return KyrGeometricTypes::IsTypeCodeOf(GetVolatileType(), code);
}

bool KyrGeometry::IsModifiable() const { return !KyrVq_FREEZE::IsRefused(this); }

void KyrGeometry::CheckModifiable(const char* method) const {
  // Call this before the first change, so that a refusal leaves the object as it was.
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, method);
}

const KyrTolerance& KyrGeometry::GetTolerance() const {
  const KyrGeoFactory* factory = GetFactory();
  return factory ? factory->GetTolerance() : KyrTolerance::Default();
}
