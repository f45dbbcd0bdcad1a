#pragma once

// The definitions behind KyrVqIdOnlyAttribute, for the lists of a subsystem's id-only attribute
// classes: only those lists (and KyrVqIdOnlyAttribute.cpp, which defines the shared securing)
// include this header, and each list instantiates the template for its own classes alone; a
// class reaches its parent through the library's table (KyrVqAttributeIds), so that no list
// makes an instance of another list's class.

#include "KyrNotYetBuilt.h"
#include "KyrVqIdOnlyAttribute.h"

/// The row of an id-only attribute class.
struct KyrVqIdOnlyAttributeRow {
  const char* name;    ///< class name and identifier name
  const char* domain;  ///< domain of the identifier
  const char* parent;  ///< a root class of the platform or a class of KyrVqAttributeIds
};

/// What securing keeps for one class.
struct KyrVqIdOnlyAttributeState {
  KyrOrxAttrId* id;                      ///< made on first use, kept until the process ends
  const KyrOrxAttributeDef* definition;  ///< as the platform filled it; null before securing
  short marker;                          ///< the secured marker; 0 before securing
};

/// Secures the class of `row` once: its parent first (a platform root, marker 1, or a class of
/// the library's table, whose marker it keeps), then its own identifier with `creation`. Answers
/// the secured marker. A parent that is neither is a fatal error.
short KyrVqSecureIdOnlyAttribute(const KyrVqIdOnlyAttributeRow& row,
                                 KyrVqIdOnlyAttributeState& state,
                                 KyrOrxAttribute* (*creation)());
/// The identifier of the class whose state is `state`, made on first use.
KyrOrxAttrId& KyrVqIdOnlyAttributeId(KyrVqIdOnlyAttributeState& state);

template <class Self>
KyrVqIdOnlyAttributeState KyrVqIdOnlyAttribute<Self>::state_ = {nullptr, nullptr, 0};

template <class Self>
short KyrVqIdOnlyAttribute<Self>::KyrOrxAttrIdSecureInit() {
  return KyrVqSecureIdOnlyAttribute(kRow, state_, &KyrVqIdOnlyAttribute<Self>::CreateAttribute);
}

template <class Self>
const KyrOrxAttrId& KyrVqIdOnlyAttribute<Self>::GetId() {
  return KyrVqIdOnlyAttributeId(state_);
}

template <class Self>
const KyrOrxAttributeDef* KyrVqIdOnlyAttribute<Self>::GetAttributeDef() {
  return state_.definition;
}

/// Defines the id-only attribute class `Class` of `domain` over the class named `parent`, secures
/// its identifier when the library is loaded, and opens the definition of its creation function,
/// whose body follows the row in braces.
#define KYR_VQ_ID_ONLY_ATTRIBUTE(Class, domain, parent)                                        \
  template <>                                                                                  \
  KyrOrxAttribute* KyrVqIdOnlyAttribute<Class>::CreateAttribute();                             \
  template <>                                                                                  \
  const KyrVqIdOnlyAttributeRow KyrVqIdOnlyAttribute<Class>::kRow = {#Class, domain, parent}; \
  template class KyrVqIdOnlyAttribute<Class>;                                                  \
  namespace {                                                                                  \
  [[maybe_unused]] const short kSecuredAtLoad##Class = Class::KyrOrxAttrIdSecureInit();        \
  }                                                                                            \
  template <>                                                                                  \
  KyrOrxAttribute* KyrVqIdOnlyAttribute<Class>::CreateAttribute()
