#pragma once

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrOrxOutput;

/// The extension of the shell recomposition operator (KyrRecomposeShells). It holds the
/// caller's choices, declares them as the operator's inputs and dumps them:
/// - shells to keep and shells to remove, given as shells or as faces (a face stands for the
///   shells that hold it);
/// - cells to keep and cells to remove (a cell stands for the shells around it);
/// - the remove-internal-shells mode, set by the operator.
/// Entered by the run driver, its RunOperator hands over to the operator's run, which chooses
/// the exact or the generic recomposition by the kind of the inputs. Pooled
/// ("KyrExtRecomposeShells", TEMP family).
class KyrExtRecomposeShells : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  /// An extension for the recomposition of `body` (may be null: nothing is declared and the
  /// run has no inputs), with empty lists and the remove-internal-shells mode 0. The operator
  /// that takes it binds it.
  explicit KyrExtRecomposeShells(KyrBody* body);
  /// Empties the lists.
  ~KyrExtRecomposeShells() override;

  /// Replaces the shells to keep by a copy of `shells`.
  void SetShellsToKeep(const KyrListPtrKyrShell& shells);
  /// Replaces the shells to remove by a copy of `shells`.
  void SetShellsToRemove(const KyrListPtrKyrShell& shells);
  /// Replaces the faces to keep (each standing for the shells that hold it) by a copy of
  /// `faces`.
  void SetShellsToKeep(const KyrListPtrKyrFace& faces);
  /// Replaces the faces to remove by a copy of `faces`.
  void SetShellsToRemove(const KyrListPtrKyrFace& faces);
  /// Replaces the cells to keep (each standing for the shells around it) by a copy of `cells`.
  void SetCellsToKeep(const KyrListPtrKyrCell& cells);
  /// Replaces the cells to remove by a copy of `cells`.
  void SetCellsToRemove(const KyrListPtrKyrCell& cells);
  /// Sets the remove-internal-shells mode (not 0: every inner shell is removed).
  void SetRemoveInternalShellsMode(unsigned char mode) { removeInternalShells_ = mode; }

  /// The body to recompose (null when none was given).
  KyrBody* GetInputBody() const { return inputBody_; }
  const KyrListPtrKyrShell& GetShellsToKeep() const { return shellsToKeep_; }
  const KyrListPtrKyrShell& GetShellsToRemove() const { return shellsToRemove_; }
  const KyrListPtrKyrFace& GetFacesToKeep() const { return facesToKeep_; }
  const KyrListPtrKyrFace& GetFacesToRemove() const { return facesToRemove_; }
  const KyrListPtrKyrCell& GetCellsToKeep() const { return cellsToKeep_; }
  const KyrListPtrKyrCell& GetCellsToRemove() const { return cellsToRemove_; }
  /// The remove-internal-shells mode (0 at construction).
  unsigned char GetRemoveInternalShellsMode() const { return removeInternalShells_; }

  /// Marks the extension as run (the operator does it after either recomposition).
  void MarkAsRun() { run_ = true; }
  /// Whether the operator ran a recomposition with this extension.
  bool IsRun() const { return run_; }

  /// The run driver's entry: for the extension of a KyrRecomposeShells, the operator's run by
  /// input kind (KyrRecomposeShells::RunOperator) and its answer; entered again from that run,
  /// or without such an operator, the generic recomposition (RunGenericOperator).
  int RunOperator() override;
  /// The generic recomposition through the public topology interfaces: answers 0 and sets the
  /// operator's result on success, 1 on failure (KyrExtRecomposeShells_Generic.cpp): a body
  /// without lumps, a lump without volume or a volume without shell, a filled void whose box
  /// holds a kept volume, nothing to build, or a rebuilt body without domain fail. When every
  /// shell is kept the result is a copy of the body made by its smart duplicator; the related
  /// cells of an edge or vertex given as a cell are the faces around it.
  int RunGenericOperator();
  /// Declares the input body with kind 33 (copy mode), then every non-null shell, face and
  /// cell of the six lists, in the order shells to keep, shells to remove, faces to keep, faces
  /// to remove, cells to keep, cells to remove, as input objects of kind 32 (no-copy mode).
  void RequireDefinitionOfInputAndOutputObjects() override;

  /// Writes the caller's choices to `out`, each line ended by an end of line: a rule of 24 "=",
  /// "KyrExtRecomposeShells: ", the input body's tag (or " No "), the shells to keep and to
  /// remove (or their " No Shell ..." lines), the faces and cells to keep and to remove when
  /// given, and the remove-internal-shells mode (" ENABLED " or " DISABLED "). Tags are
  /// the objects' tags in their factory, right-aligned in 7 characters, indices in 2; null entries
  /// are skipped.
  void Dump(KyrOrxOutput& out) const;

 private:
  KyrBody* inputBody_ = nullptr;
  KyrListPtrKyrShell shellsToKeep_;
  KyrListPtrKyrShell shellsToRemove_;
  KyrListPtrKyrFace facesToKeep_;
  KyrListPtrKyrFace facesToRemove_;
  KyrListPtrKyrCell cellsToKeep_;
  KyrListPtrKyrCell cellsToRemove_;
  unsigned char removeInternalShells_ = 0;
  bool run_ = false;
  bool forwarding_ = false;
};
