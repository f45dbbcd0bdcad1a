#pragma once

#include "KyrOrxAttrId.h"

// The identity of a concrete agent class: its attribute identifier, registered once under the
// class name in the agents' domain with the identifier of `Parent` as parent, the value 1 and a
// creation function that answers a new default agent of the class.

/// Declares the three static members of the identity and the agent's identifier answer.
#define KYR_AGENT_IDENTITY()                             \
  static short KyrOrxAttrIdSecureInit();                 \
  static const KyrOrxAttrId& GetId();                    \
  static const KyrOrxAttributeDef* GetAttributeDef();    \
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

/// Defines the identity of `Cls` over `Parent`; `make` is the expression of the creation function
/// (a new default object, or null for an abstract class).
#define KYR_DEFINE_AGENT_IDENTITY(Cls, Parent, make)                                          \
  namespace {                                                                                \
  KyrOrxAttrId s##Cls##Id;                                                                   \
  const KyrOrxAttributeDef* s##Cls##Def = nullptr;                                           \
  }                                                                                          \
  short Cls::KyrOrxAttrIdSecureInit() {                                                      \
    static const short marker = [] {                                                         \
      const short parentMarker = Parent::KyrOrxAttrIdSecureInit();                           \
      s##Cls##Id.SecureInit(                                                                 \
          #Cls, KyrDeclarativeManifoldAgent::kAgentDomain, &Parent::GetId(), 1,              \
          [] { return static_cast<KyrOrxAttribute*>(make); }, 0, s##Cls##Def);               \
      return parentMarker;                                                                   \
    }();                                                                                     \
    return marker;                                                                           \
  }                                                                                          \
  const KyrOrxAttrId& Cls::GetId() {                                                         \
    KyrOrxAttrIdSecureInit();                                                                \
    return s##Cls##Id;                                                                       \
  }                                                                                          \
  const KyrOrxAttributeDef* Cls::GetAttributeDef() {                                         \
    KyrOrxAttrIdSecureInit();                                                                \
    return s##Cls##Def;                                                                      \
  }

/// Secures the identity of `Cls` when the library is loaded.
#define KYR_SECURE_AGENT_IDENTITY_AT_LOAD(Cls) \
  namespace {                                  \
  [[maybe_unused]] const short kSecuredAtLoad##Cls = Cls::KyrOrxAttrIdSecureInit(); \
  }
