#pragma once

#include "KyrListTypes.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrCell;
class KyrIOrxObject;
class KyrOrxJournalList;

/// The public interface of the journal tools: the object through which an operator
/// post-processes the journal of cells it filled during its run. An operator makes the tools on
/// its journal and its output body, declares its input bodies (copied or not copied by the
/// operation), then runs the corrections, conversions and clean-ups below on it. The topological
/// library implements it (KyrTopJournalTools); the virtual operations stand here in the order of
/// the interface.
///
/// Kinds of input bodies: 0 declared without kind, 40 copied (the operation builds new cells from
/// the body), 41 not copied (the output may share cells with the body).
class KyrPGMTopJournalTools {
 public:
  /// Destroys the tools and what they own (never the journal nor the bodies).
  virtual ~KyrPGMTopJournalTools();
  KyrPGMTopJournalTools(const KyrPGMTopJournalTools&) = delete;
  KyrPGMTopJournalTools& operator=(const KyrPGMTopJournalTools&) = delete;

  /// Sets the output body (through SetOutputBody) and then the journal to work on (not owned;
  /// either may be null).
  virtual void SetOutputBodyAndJournal(KyrBody* body, KyrOrxJournalList* journal) = 0;
  /// Declares each non-null body of `bodies` as an input body without kind (0).
  virtual void AddInputBodies(const KyrListPtrKyrBody& bodies) = 0;
  /// Declares each non-null body of `copied` as copied (40), then each of `notCopied` as not
  /// copied (41).
  virtual void AddInputBodies(const KyrListPtrKyrBody& copied,
                              const KyrListPtrKyrBody& notCopied) = 0;
  /// Sets the output body; a body other than the current one drops the tables built on the
  /// current one.
  virtual void SetOutputBody(KyrBody* body) = 0;
  /// Declares `body` as an input body without kind (0).
  virtual void AddInputBody(KyrBody* body) = 0;
  /// Declares `body` as a copied input body (40).
  virtual void AddInputCopyBody(KyrBody* body) = 0;
  /// Declares `body` as a not-copied input body (41).
  virtual void AddInputNoCopyBody(KyrBody* body) = 0;
  /// With `flag` set, the upward links of a body follow only the dimensions its journal follows.
  virtual void SetCreateUpwardLinksOnlyForFollowedDimensions(unsigned char flag) = 0;
  /// Rewrites the journal so that it speaks only of followed cells. The nine options, in order:
  /// full journal, complete creations, minimal parents, creation when the dimension increases,
  /// retype creations, complete deletions, complete keeps, imprint cells only (requires the full
  /// journal), volumes.
  virtual void CorrectOutputs(unsigned char fullJournal, unsigned char completeCreations,
                              unsigned char minimalParents, unsigned char creationIfIncreasing,
                              unsigned char retypeCreations, unsigned char completeDeletions,
                              unsigned char completeKeeps, unsigned char imprintOnly,
                              unsigned char withVolumes) = 0;
  /// Corrects the journal of each output of an operation with several outputs: `bodies` i with
  /// `journals` i (each a journal list or null).
  virtual void CorrectMultiOutputs(const KyrListPtrKyrBody& bodies,
                                   const KyrListPtrKyrOrxJournal& journals,
                                   unsigned char fullJournal, unsigned char completeCreations) = 0;
  /// Replaces the parents that are internal cells of an input body by the followed cells around
  /// them.
  virtual void ReplaceOperandes() = 0;
  /// Whether `object` is a cell that lies in `body` (0 for anything that is not a cell).
  virtual int IsInBody(KyrIOrxObject* object, KyrBody* body) = 0;
  /// Trims the children of the journal that are internal vertices or edges of the output.
  virtual void TrimJournal(unsigned char deactivate, unsigned char freeCells) = 0;
  /// Drops the deletions of vertices and edges that are in no input body or internal to theirs.
  virtual void NetJournal(unsigned char noTass) = 0;
  /// Kept for the interface; does nothing.
  virtual void KeepOrphan() = 0;
  /// Whether the journal reports `cell` as modified.
  virtual unsigned char IsCellModification(KyrCell* cell) = 0;
  /// Asks the older journal behaviour of ReplaceOperandes.
  virtual void ActivateOldJournal() = 0;
  /// Replaces the children that are internal cells of the output by the followed cells around
  /// them.
  virtual void ConvertOutput() = 0;
  /// Turns the creations whose parents were modified rather than consumed into modifications.
  virtual void ConvertCreationToModify() = 0;
  /// Drops the items whose parents are not in the input bodies.
  virtual void ForgetOrdersWithCellsNotInInputBodies() = 0;
  /// Reports deletions of the cells found in several bodies.
  virtual void CellsInSeveralBodiesComputation() = 0;
  /// Replaces the subdivisions of cells of `dimension` (1 edges, 2 faces) by numbered
  /// modifications.
  virtual void ReplaceSubdivideByModifyPlusInfo(int dimension, unsigned char flag) = 0;
  /// Marks as imprints the created edges inside faces (`table` is not used).
  virtual void ImprintNewInternalEdges(KyrAdaptiveHashTable* table) = 0;

 protected:
  KyrPGMTopJournalTools() = default;
};
