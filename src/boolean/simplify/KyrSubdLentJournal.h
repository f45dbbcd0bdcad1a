#pragma once

// A journal of its own for an operator run inside a boolean. An operator that allows several
// runs empties its journal before each run, so handing it the boolean's journal would erase
// what the boolean has reported so far. It reports into this journal instead, which goes into
// the boolean's journal when it leaves its scope, on every road (an empty one is dropped).

#include <memory>

#include "KyrOrxJournalList.h"

class KyrSoftwareConfiguration;

class KyrSubdLentJournal {
 public:
  /// A journal on `configuration` for the operator, when `target` exists; none otherwise.
  KyrSubdLentJournal(KyrSoftwareConfiguration* configuration, KyrOrxJournalList* target)
      : target_(target),
        own_(target ? std::make_unique<KyrOrxJournalList>(configuration) : nullptr) {}
  ~KyrSubdLentJournal() {
    if (own_ && own_->GetNumberOfChildren() > 0) target_->InsertJournal(own_.release());
  }
  KyrSubdLentJournal(const KyrSubdLentJournal&) = delete;
  KyrSubdLentJournal& operator=(const KyrSubdLentJournal&) = delete;

  /// The journal the operator reports into (null without target).
  KyrOrxJournalList* Get() const { return own_.get(); }

 private:
  KyrOrxJournalList* target_;
  std::unique_ptr<KyrOrxJournalList> own_;
};
