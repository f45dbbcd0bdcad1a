#pragma once

class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;

/// The base of the objects that match two journals, one against the other. This library holds
/// only the base, its disposal (`Remove`) and the creation entry
/// (`KyrOrxTopoVqMODEL::CreateJournalMatcher`), which asks the topology implementation of the
/// process for a concrete matcher; the concrete matchers are that implementation's.
class KyrJournalMatcher {
 public:
  KyrJournalMatcher() = default;
  KyrJournalMatcher(const KyrJournalMatcher& other) = default;
  KyrJournalMatcher& operator=(const KyrJournalMatcher& other) = default;
  virtual ~KyrJournalMatcher() = default;

  /// The class's meta-class, made on first use over the platform's root meta-class.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The meta-class of the concrete matcher.
  virtual const KyrOrxVirtualMetaClass* GetMetaClass() const;
  /// The memory the object holds itself (the base holds no state).
  virtual int GetStaticMemoryBytes() const { return sizeof(KyrJournalMatcher); }
  /// The memory the object holds beyond itself (none for the base).
  virtual int GetDynamicMemoryBytes() const { return 0; }

  /// Matches `journal` against `reference` (neither owned): 0 when they match, else the
  /// implementation's count of differences; a negative answer when they cannot be matched.
  virtual int Match(const KyrOrxJournalList* reference, const KyrOrxJournalList* journal) = 0;
  /// The number of differences the last `Match` found.
  virtual int GetNbDifferences() const = 0;
};

/// Deletes `matcher` through its virtual destructor and sets the pointer to null; nothing when
/// it is null already.
void Remove(KyrJournalMatcher*& matcher);
