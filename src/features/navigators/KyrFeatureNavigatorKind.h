#pragma once

#include "KyrFeatureAttributeKind.h"

// The kind of a feature navigator class: its identifier (class name, domain
// "Orx_DRep_Navigator", parent the navigators' root "KyrManifoldNavigator"), secured once and
// when the library is loaded, with a creation function that makes an empty navigator for
// reading; and its memory pool (TEMP, counted under the class name). The statics are those of
// the feature attributes' kinds.

/// Declares, in the class body, the kind's statics and its two virtual answers.
#define KYR_DECLARE_FEATURE_NAVIGATOR_KIND() KYR_DECLARE_FEATURE_ATTRIBUTE_KIND()

/// Defines them for class `Cls`, whose default constructor makes the empty navigator.
#define KYR_DEFINE_FEATURE_NAVIGATOR_KIND(Cls)                                                \
  KYR_DEFINE_FEATURE_KIND_IN_DOMAIN(                                                          \
      Cls, "Orx_DRep_Navigator",                                                              \
      (KyrOrxAttrId::Root("KyrManifoldNavigator"), KyrOrxAttrId::kRootMarker),                \
      *KyrOrxAttrId::Root("KyrManifoldNavigator"))
