#pragma once

#include "KyrDomain.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;

/// Public interface of a shell: a domain of faces.
class KyrShell : public KyrDomain {
 public:
  /// Meta object of the interface (parent: KyrDomain).
  static const KyrMetaClass* MetaObject();

  /// Whether the shell is closed: it has faces and every edge of their boundaries is met an
  /// even number of times.
  virtual unsigned char IsClosed() = 0;
  /// Duplicates the shell into `target` from the body `input`, recording into `journal`; `cells`
  /// is not used. Answers the new shell, null when none could be made.
  virtual KyrShell* SmartDuplication(KyrBody* target, KyrListPtrKyrCell* cells,
                                     KyrOrxJournalList* journal, KyrBody* input) = 0;
  /// A duplication without content: not available (the model's 0x20001 error).
  virtual KyrShell* EmptySmartDuplication(KyrBody* target, KyrListPtrKyrCell* cells,
                                          KyrOrxJournalList* journal, KyrBody* input) = 0;
};
