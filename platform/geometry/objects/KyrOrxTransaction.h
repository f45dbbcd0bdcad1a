#pragma once

class KyrBaseUnknown;

/// A platform transaction: a scope of work of a given kind on an object. Transactions nest; the
/// registry keeps the open ones, newest last. The object is not owned.
class KyrOrxTransaction {
 public:
  /// Opens a transaction of `kind` on `object` (may be null).
  KyrOrxTransaction(int kind, KyrBaseUnknown* object);
  /// Closes it.
  virtual ~KyrOrxTransaction();
  /// A copy is another open transaction of the same kind on the same object: it enters the
  /// registry as the newest open transaction and leaves it when it is destroyed. Derived
  /// transactions that copy themselves member by member (the leak detector) rely on it.
  KyrOrxTransaction(const KyrOrxTransaction& other);
  /// Takes the kind and the object of `other`; both transactions stay open where they are.
  KyrOrxTransaction& operator=(const KyrOrxTransaction& other);

  int GetKind() const { return kind_; }
  KyrBaseUnknown* GetObject() const { return object_; }

  /// The newest open transaction of `kind`, null when none.
  static KyrOrxTransaction* TrueSearch(int kind);
  /// Whether transactions are in use: at least one is open.
  static bool AreUsed();
  /// The kinds in use: the bitwise union of the kinds of the open transactions.
  static int GetKindsInUse();

  /// Ends the work of the transaction; derived transactions release what they hold (nothing
  /// here). The transaction stays open until it is destroyed.
  virtual void Clean() {}
  /// Whether an operation is still using the transaction (then Clean keeps what it holds).
  bool IsInUse() const { return inUse_; }
  /// Marks the transaction used or not.
  void SetInUse(bool inUse) { inUse_ = inUse; }

 private:
  int kind_;
  KyrBaseUnknown* object_;
  bool inUse_ = false;
};
