#include "KyrModelIdOnlyAttributes.h"

#include "KyrVqIdOnlyAttributeRow.h"

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrVqLyingOnAttrForUnstream, "NoAppDef", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrVqLyingOnAttrForUnstream::CreateAttribute");
}
