#pragma once

class KyrIOrxObject;

/// One record of attribute cloning left for after a duplication: the object whose clonable
/// attributes must follow it, its copy and the object that owns the attributes. The records are
/// made by the model's duplicate manager and read by the attribute-cloning extension of the
/// geometric services; the record only names the objects (no reference is held).
class KyrExtClonableAttributes {
 public:
  /// A record for `copied`, its copy `copy` and the attribute owner `owner` (any may be null).
  KyrExtClonableAttributes(KyrIOrxObject* copied, KyrIOrxObject* copy, KyrIOrxObject* owner)
      : copied_(copied), copy_(copy), owner_(owner) {}

  /// The object whose attributes are to be cloned.
  KyrIOrxObject* GetCopied() const { return copied_; }
  /// Its copy, which receives the clones.
  KyrIOrxObject* GetCopy() const { return copy_; }
  /// The object that carries the attributes.
  KyrIOrxObject* GetOwner() const { return owner_; }

  /// The platform's to-do report of a new record: the extension that clones attributes is told
  /// that work waits. This platform has no such extension registered; the report only counts
  /// (a null record counts as well).
  static void TodoReport(const KyrExtClonableAttributes* record);
  /// Number of to-do reports since the last reset (test hook).
  static int GetTodoReportCount();
  /// Sets the count back to 0 (test hook).
  static void ResetTodoReportCount();

 private:
  KyrIOrxObject* copied_;
  KyrIOrxObject* copy_;
  KyrIOrxObject* owner_;
};
