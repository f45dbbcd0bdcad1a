#pragma once

#include "KyrIPGMTopOperator.h"

class KyrIOrxObject;

/// The interface of the journal checker (identifier "IID_KyrIPGMTopCheckJournal").
class KyrIPGMTopCheckJournal : public KyrIPGMTopOperator {
 public:
  /// Sets the check option of rule `rule` (the checker's rule numbers).
  virtual void SetJournalCheckOption(int rule, unsigned char value) = 0;
  /// Declares an input body.
  virtual void AddInputBody(KyrBody* body, KyrTopCheckJournalType kind) = 0;
  /// Declares an input object.
  virtual void AddInputObject(KyrIOrxObject* object, KyrTopCheckJournalType kind) = 0;
  /// Declares input objects.
  virtual void AddInputObjects(const KyrListPtrKyrGeometry& objects,
                               KyrTopCheckJournalType kind) = 0;
  /// Runs the check.
  virtual void Check() = 0;
  /// The verdict (0: good journal).
  virtual int JournalIsNotGood() = 0;
};
