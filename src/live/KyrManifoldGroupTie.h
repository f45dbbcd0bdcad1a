/*
 * Forwards the manifold-group calls made on an interface to the implementation object and adds no
 * state of its own; KyrLiveTie supplies Self() and the interface query.
 */
#pragma once

#include "KyrLiveTie.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

/// The forwarding of the manifold-group operations shared by the two group ties.
template <class Itf, class Impl>
class KyrManifoldGroupTie : public KyrLiveTie<Itf, Impl> {
 public:
  explicit KyrManifoldGroupTie(Impl* impl) : KyrLiveTie<Itf, Impl>(impl) {}
  void GetMembersOfType(short type, KyrListPtrKyrDeclarativeManifold& members) override {
    // The base class depends on the template parameters, so Self() must be reached through
    // `this->`. It is an unchecked static cast, used without a null test.
    this->Self()->GetMembersOfType(type, members);
  }
  void GetMembers(KyrListPtrKyrDeclarativeManifold& members, KyrListValShort& types) override {
    this->Self()->GetMembers(members, types);
  }
  void GetMembers(KyrListPtrKyrDeclarativeManifold& members) override {
    this->Self()->GetMembers(members);
  }
  void SetManifoldAttribute(KyrManifoldAttribute* attribute) override {
    this->Self()->SetManifoldAttribute(attribute);
  }
  KyrManifoldAttribute* GetManifoldAttribute() override {
    return this->Self()->GetManifoldAttribute();
  }
  KyrContextualManifoldGroup* GetAsContextualManifoldGroup() override {
    return this->Self()->GetAsContextualManifoldGroup();
  }
};
