#pragma once

#include "KyrManifoldBaseParameter.h"

class KyrCellManifoldGroup;
class KyrDeclarativeManifold;
class KyrGeoFactory;
class KyrLiveBody;
class KyrManifold;
class KyrMathStream;

/// A parameter of a manifold, as the live operations read and edit them: its owner (the
/// manifold's interface, not held), its key (the kind of the parameter in the platform's
/// catalogue: 31 the manifold kind's code, 32 a flag written false, and the keys each kind
/// writes), a description and two flags. Reference counted: the maker holds the first reference,
/// a parameter list holds none of its own. The value kinds derive from it. An edit sets a new
/// value with the has-changed mark and records where the value came from (its source origin).
class KyrManifoldParameter : public KyrManifoldBaseParameter {
 public:
  /// Where an edited value came from: 0 unless an edit says otherwise.
  using MPSource = int;

  ~KyrManifoldParameter() override;

  KyrManifoldParameter* GetAsManifoldParameter() override { return this; }

  KyrManifold* GetOwner() const { return owner_; }
  int GetKey() const { return key_; }
  int GetDescription() const { return description_; }
  /// Whether the parameter takes part in edits: true unless a kind says otherwise (no kind of
  /// this stand-in does).
  virtual bool GetActive() const { return true; }
  bool GetFirstFlag() const { return first_; }
  bool GetSecondFlag() const { return second_; }
  /// The declarative manifold the parameter belongs to (its owner as one), or null.
  KyrDeclarativeManifold* GetDeclaration() const;
  /// The cell-manifold group the parameter belongs to (its owner as one), or null.
  KyrCellManifoldGroup* GetDeclarationCMG() const;
  /// Whether an edit set the value (a value kind's SetValue with a non-zero mark).
  bool GetHasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) { hasChanged_ = changed; }
  MPSource GetSourceOrigin() const { return source_; }
  void SetSourceOrigin(MPSource source) { source_ = source; }
  /// Whether the parameter's value was propagated to the manifolds it drives (true by default).
  bool GetPropagated() const { return propagated_; }
  void SetPropagated(bool propagated) { propagated_ = propagated; }

  /// The parameter's record: Short "MPVersion" 1, Short "MPKind" (1 real, 2 integer, 3 boolean,
  /// 4 vector, 5 transformation), ULong "Owner" (the owner's persistent tag, 0 without owner),
  /// Long "Key", Long "Description", Boolean "First", "Second", "HasChanged", Long "Source", then
  /// the value. KYR_E_FAIL, with nothing written, for a kind without record (an axis system).
  long WriteParameter(KyrMathStream& stream) const;
  /// Reads a record of WriteParameter: a new parameter (one reference for the caller) whose owner
  /// is the manifold of the recorded tag in `factory`, or null for a record of another version
  /// or kind. The live body is not read.
  static KyrManifoldParameter* ReadParameter(KyrMathStream& stream, KyrGeoFactory* factory,
                                             KyrLiveBody* liveBody);

 protected:
  KyrManifoldParameter(KyrManifold* owner, int key, int description, bool first, bool second)
      : owner_(owner), key_(key), description_(description), first_(first), second_(second) {}

 private:
  KyrManifold* owner_;
  int key_;
  int description_;
  bool first_;
  bool second_;
  bool hasChanged_ = false;
  MPSource source_ = 0;
  bool propagated_ = true;
};
