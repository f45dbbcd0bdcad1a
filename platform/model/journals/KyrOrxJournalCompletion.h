#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;

/// The completion of an operation's journal: it adds the items that make every reportable cell
/// of the input bodies accounted for (deletions of input cells that vanished unmentioned, keeps
/// of output cells that nothing explains), or switches off deletions of foreign objects.
///
/// The platform declares the completion and its setters; the topological library supplies the
/// completions that Run (see KyrCreateOrxJournalCompletion). Callers create a completion, set
/// what is missing, Run it once, take the result with GetResult when the journal was not
/// modifiable, then delete it.
///
/// Result journal: the journal itself when it is modifiable, else a new journal made by Run,
/// which the completion owns (and deletes) until GetResult hands it over. The given journal is
/// never deleted. The completion holds one reference on its configuration.
class KyrOrxJournalCompletion {
 public:
  /// What Run does.
  enum OperationType : int {
    /// Adds nothing.
    kNone = 0,
    /// One deletion item for each input cell that vanished unmentioned.
    kDeletionCompletion = 1,
    /// Switches off the deletion items of objects unrelated to the inputs.
    kForeignDeletionDeactivation = 2,
    /// One deletion item for all input cells that vanished unmentioned, and keep items for the
    /// output cells that nothing produces.
    kDeletionAndKeepCompletion = 3,
  };

  /// An empty completion: no bodies, journal or configuration, both flags 0, operation type 0.
  KyrOrxJournalCompletion() = default;
  /// Deletes the result journal when the journal is not modifiable and the result was not
  /// taken; releases the configuration.
  virtual ~KyrOrxJournalCompletion();
  KyrOrxJournalCompletion(const KyrOrxJournalCompletion&) = delete;
  KyrOrxJournalCompletion& operator=(const KyrOrxJournalCompletion&) = delete;

  /// Appends `body` to the input bodies (null entries are kept as given).
  virtual void SetBody(KyrBody* body);
  /// Appends the bodies of `bodies` to the input bodies, in order.
  virtual void SetBodiesList(const KyrListPtrKyrBody& bodies);
  /// Appends the bodies of `bodies` to the other bodies (used by the fast completion).
  virtual void SetOtherBodiesList(const KyrListPtrKyrBody& bodies);
  /// Sets the output body of the operation whose journal is completed (null allowed).
  virtual void SetOldOutput(KyrBody* body);
  /// Sets the journal to complete (not owned).
  virtual void SetJournal(KyrOrxJournalList* journal);
  /// Sets whether the journal itself receives the new items (not 0) or a new journal does (0).
  virtual void SetJournalIsModifiable(unsigned char modifiable);
  /// Sets what Run does (see OperationType).
  virtual void SetOperationType(OperationType type);
  /// Completes the journal (once per completion).
  virtual void Run() = 0;
  /// The result journal (null before Run when the journal is not modifiable); the caller takes
  /// it over when the journal was not modifiable.
  virtual KyrOrxJournalList* GetResult();

  /// The old output (null when none).
  KyrBody* GetOldOutput() const { return oldOutput_; }
  /// The journal to complete (null when none).
  KyrOrxJournalList* GetJournal() const { return journal_; }
  /// The input bodies, in the order given.
  const KyrListPtrKyrBody& GetInputBodies() const { return inputBodies_; }
  /// The other bodies, in the order given.
  const KyrListPtrKyrBody& GetOtherBodies() const { return otherBodies_; }
  /// The journal-is-modifiable flag.
  unsigned char GetJournalIsModifiable() const { return journalIsModifiable_; }
  /// 1 once GetResult has been called.
  unsigned char GetResultTaken() const { return resultTaken_; }
  /// The operation type (Run may lower 3 to 1, see the implementations).
  OperationType GetOperationType() const { return operationType_; }
  /// The software configuration (null when none).
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }

 protected:
  /// Holds `configuration` (referenced when not null) instead of the current one (released).
  void SetConfiguration(KyrSoftwareConfiguration* configuration);

  KyrBody* oldOutput_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrOrxJournalList* resultJournal_ = nullptr;
  KyrListPtrKyrBody inputBodies_;
  KyrListPtrKyrBody otherBodies_;
  unsigned char journalIsModifiable_ = 0;
  unsigned char resultTaken_ = 0;
  OperationType operationType_ = kNone;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

/// The creation function of a library's completion: input bodies, old output, journal and
/// configuration; answers a new completion (owned by the caller) or null.
using KyrOrxJournalCompletionMaker =
    KyrOrxJournalCompletion* (*)(const KyrListPtrKyrBody& inputs, KyrBody* oldOutput,
                                 KyrOrxJournalList* journal,
                                 KyrSoftwareConfiguration* configuration);

/// The library and function names under which the topological library registers its creation
/// function in the platform's function registry.
inline constexpr const char* kKyrOrxJournalCompletionLibrary = "KyrTopologicalObjects";
inline constexpr const char* kKyrOrxJournalCompletionMaker = "KyrCreateOrxJournalCompletion";

/// A new completion of `journal` made by the topological library from the input bodies
/// `inputs`, the old output `oldOutput` (null allowed) and `configuration`: the library's
/// creation function, found in the function registry, answers it (owned by the caller). Null
/// when no library registered one, or when the library refuses the arguments.
KyrOrxJournalCompletion* KyrCreateOrxJournalCompletion(const KyrListPtrKyrBody& inputs,
                                                       KyrBody* oldOutput,
                                                       KyrOrxJournalList* journal,
                                                       KyrSoftwareConfiguration* configuration);
