#pragma once

#include "KyrBaseUnknown.h"

class KyrManifold;

/// A parameter of a manifold, as the live operations read and edit them: its owner (the
/// manifold's interface, not held), its key (the kind of the parameter in the platform's
/// catalogue: 31 the manifold kind's code, 32 a flag written false, and the keys each kind
/// writes), a description and two flags. Reference counted: the maker holds the first reference,
/// a parameter list holds none of its own. The value kinds derive from it.
class KyrManifoldParameter : public KyrBaseUnknown {
 public:
  ~KyrManifoldParameter() override;

  KyrManifold* GetOwner() const { return owner_; }
  int GetKey() const { return key_; }
  int GetDescription() const { return description_; }
  bool GetFirstFlag() const { return first_; }
  bool GetSecondFlag() const { return second_; }

 protected:
  KyrManifoldParameter(KyrManifold* owner, int key, int description, bool first, bool second)
      : owner_(owner), key_(key), description_(description), first_(first), second_(second) {}

 private:
  KyrManifold* owner_;
  int key_;
  int description_;
  bool first_;
  bool second_;
};
