#pragma once

#include "KyrString.h"

class KyrContextForFastRunAdapt;
class KyrContextForFastRunExt;

/// Whether an operator may rerun fast from its previous run.
enum KyrFastRunStatus {
  KyrFastRunUnset = -1,
  KyrFastRunImpossible = 0,
  KyrFastRunPossible = 1,
};

/// Whether the new result of an operator was made to share cells with the old one.
enum KyrSmartificationStatus {
  KyrSmartificationUnset = -1,
  KyrSmartificationImpossible = 0,
  KyrSmartificationDone = 1,
};

/// The kind of fast run a context computes: the generic context (-1) or a black box (0).
enum KyrFastRunSolution {
  KyrFastRunSolutionGeneric = -1,
  KyrFastRunSolutionBlackBox = 0,
};

/// The public, reference-counted fast-run context of an operator. A new context holds one
/// reference, owned by its creator; `Release` destroys it when the last reference goes.
/// What the library does with a context goes through its extension (`GetExtensible`); an
/// operator of another library gives its own behaviour through an adapter (`CastToAdapt`).
class KyrContextForFastRun {
 public:
  KyrContextForFastRun(const KyrContextForFastRun&) = delete;
  KyrContextForFastRun& operator=(const KyrContextForFastRun&) = delete;

  /// Takes one more reference; answers the new count.
  unsigned long AddRef();
  /// Gives back one reference and destroys the context when none is left; answers the count
  /// left (0 when the context was destroyed).
  unsigned long Release();
  /// The number of references now held (for checks and tests).
  unsigned long GetRefCount() const { return refCount_; }

  /// The adapter of an operator of another library, or null (the default).
  virtual KyrContextForFastRunAdapt* CastToAdapt();
  /// The library's extension that does the work of this context, or null (the default).
  virtual KyrContextForFastRunExt* GetExtensible();
  /// The type name of the context; empty here.
  virtual KyrString GetType();

 protected:
  KyrContextForFastRun() = default;
  /// Protected: a context is destroyed by its last `Release`.
  virtual ~KyrContextForFastRun();

 private:
  unsigned long refCount_ = 1;
};
