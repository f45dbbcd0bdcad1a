/*
 * Counts reports of missing default operations and keeps the last name.
 */
#include "KyrOrxExtGeometry.h"

KyrOrxExtensionV4::~KyrOrxExtensionV4() = default;

// The report fields take their initial values: copying an object with 3 reports gives 0.
KyrOrxExtGeometry::KyrOrxExtGeometry(const KyrOrxExtGeometry& other) : KyrOrxExtensionV4(other) {}

KyrOrxExtGeometry& KyrOrxExtGeometry::operator=(const KyrOrxExtGeometry& other) {
  KyrOrxExtensionV4::operator=(other);
  return *this;
}

KyrOrxExtGeometry::~KyrOrxExtGeometry() = default;

void KyrOrxExtGeometry::NoDefaultImplemention(const char* name) const {
  ++nbReports_;
  lastReport_ = name ? name : "";
}
