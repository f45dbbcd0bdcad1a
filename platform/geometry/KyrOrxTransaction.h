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
  KyrOrxTransaction(const KyrOrxTransaction&) = delete;
  KyrOrxTransaction& operator=(const KyrOrxTransaction&) = delete;

  int GetKind() const { return kind_; }
  KyrBaseUnknown* GetObject() const { return object_; }

  /// The newest open transaction of `kind`, null when none.
  static KyrOrxTransaction* TrueSearch(int kind);
  /// Whether transactions are in use: at least one is open.
  static bool AreUsed();
  /// The kinds in use: the bitwise union of the kinds of the open transactions.
  static int GetKindsInUse();

 private:
  int kind_;
  KyrBaseUnknown* object_;
};
