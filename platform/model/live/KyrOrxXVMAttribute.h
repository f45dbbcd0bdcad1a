#pragma once

#include <string>
#include <utility>

#include "KyrOrxStreamAttribute.h"

class KyrIOrxObject;
class KyrOrxJournalList;

/// The base of the attribute classes secured as "XVMOrxAttribute": data that a body shares
/// with its duplicates. An attribute sits in the chain of one object only, so a duplicate does
/// not hang the source's attribute itself: it hangs the attribute's share (Share), a second
/// attribute of the class over the same data, whose reference query answers the same reference.
class KyrOrxXVMAttribute : public KyrOrxStreamAttribute {
 public:
  /// An attribute named `name` (its class name).
  explicit KyrOrxXVMAttribute(std::string name) : KyrOrxStreamAttribute(std::move(name)) {}
  /// A new attribute over the same data, to be hung on another object (one reference, held by
  /// the caller); null when the data cannot be shared.
  virtual KyrOrxXVMAttribute* Share() = 0;
  /// Receives the journal of the operation that duplicated the body carrying the attribute, and
  /// a second argument that duplications give null; 0 on success.
  virtual long SetJournal(KyrOrxJournalList* journal, void* second) = 0;
  /// Receives the object the attribute was hung on; 0 on success.
  virtual long Attach(KyrIOrxObject* object) = 0;
};
