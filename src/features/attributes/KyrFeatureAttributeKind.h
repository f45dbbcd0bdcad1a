#pragma once

#include "KyrOrxAttrId.h"
#include "KyrOrxPool.h"

class KyrOrxAttribute;

// The kind of a feature attribute class: its identifier (class name, domain "Orx_DRep", the
// parent class's identifier), secured once and when the library is loaded, with a creation
// function that makes an empty attribute for reading; and its memory pool (TEMP, counted under
// the class name).

/// Declares, in the class body, the kind's statics and its two virtual answers.
#define KYR_DECLARE_FEATURE_ATTRIBUTE_KIND()                            \
  KYR_DECLARE_POOL();                                                   \
  static short KyrOrxAttrIdSecureInit();                                \
  static const KyrOrxAttrId& GetId();                                   \
  static const KyrOrxAttributeDef* GetAttributeDef();                   \
  static KyrOrxAttribute* CreateAttribute();                            \
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); } \
  const KyrOrxAttributeDef* GetAttributeDefinition() const override { return GetAttributeDef(); }

/// Defines them for class `Cls` under the parent `Parent` (a class with the same statics, or
/// KyrManifoldAttribute through its root identifier); the default constructor makes the empty
/// attribute.
#define KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(Cls, ParentSecure, ParentId) \
  KYR_DEFINE_FEATURE_KIND_IN_DOMAIN(Cls, "Orx_DRep", ParentSecure, ParentId)

/// The definitions of a feature kind in `Domain`: `ParentSecure` secures the parent and gives the
/// marker, `ParentId` is the parent's identifier.
#define KYR_DEFINE_FEATURE_KIND_IN_DOMAIN(Cls, Domain, ParentSecure, ParentId)             \
  KYR_DEFINE_POOL(Cls, kyrorxPoolTEMP, 32)                                                 \
  namespace {                                                                              \
  struct Cls##Kind {                                                                       \
    KyrOrxAttrId* id = new KyrOrxAttrId; /* kept until the process ends */                 \
    const KyrOrxAttributeDef* definition = nullptr;                                        \
    short marker = 0;                                                                      \
  };                                                                                       \
  Cls##Kind& The##Cls##Kind() {                                                            \
    static Cls##Kind* kind = new Cls##Kind;                                                \
    return *kind;                                                                          \
  }                                                                                        \
  }                                                                                        \
  short Cls::KyrOrxAttrIdSecureInit() {                                                    \
    Cls##Kind& kind = The##Cls##Kind();                                                    \
    if (kind.marker != 0) return kind.marker;                                              \
    kind.marker = (ParentSecure);                                                          \
    kind.id->SecureInit(#Cls, Domain, &(ParentId), 1, &Cls::CreateAttribute, 0,            \
                        kind.definition);                                                  \
    return kind.marker;                                                                    \
  }                                                                                        \
  namespace {                                                                              \
  [[maybe_unused]] const short g##Cls##SecuredAtLoad = Cls::KyrOrxAttrIdSecureInit();      \
  }                                                                                        \
  const KyrOrxAttrId& Cls::GetId() { return *The##Cls##Kind().id; }                        \
  const KyrOrxAttributeDef* Cls::GetAttributeDef() { return The##Cls##Kind().definition; } \
  KyrOrxAttribute* Cls::CreateAttribute() { return new Cls; }
