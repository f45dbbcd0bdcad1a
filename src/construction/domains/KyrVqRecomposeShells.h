#pragma once

#include <vector>

#include "KyrListTypes.h"

class KyrBody;
class KyrFace;
class KyrOrxOutput;
class KyrRecomposeShells;
class KyrShell;
class KyrVqBody;
class KyrVqShell;
class KyrVqVolume;

/// The recomposition engine of KyrRecomposeShells on exact inputs: rebuilds the volumes of a
/// body after some of its closed shells were chosen to be kept and others to be removed.
/// A volume whose outer shell is kept keeps its kept inner shells; a removed inner shell fills
/// its void; a kept inner shell whose outer shell is removed becomes the outer shell of a
/// volume of its own, bounded by the same faces reversed. A filled void that would swallow
/// another kept volume is a conflict: no result, and GetConflictingShells names the two shells.
///
/// Made by the operator on its first exact run (with the operator and the input body), given
/// the operator's lists, run once and deleted with the operator. The output body is made in the
/// operator's factory at construction; the engine holds one reference on it until a conflict
/// or its destruction.
///
/// Errors: broken invariants raise the engine's internal error 0x2000d.
class KyrVqRecomposeShells {
 public:
  /// An engine for `op` recomposing `body` (both required).
  KyrVqRecomposeShells(KyrRecomposeShells* op, KyrBody* body);
  ~KyrVqRecomposeShells();
  KyrVqRecomposeShells(const KyrVqRecomposeShells&) = delete;
  KyrVqRecomposeShells& operator=(const KyrVqRecomposeShells&) = delete;

  /// The shells holding `faces` are to be kept (the input body's inverse cache is ensured).
  void SetShellsToKeep(const KyrListPtrKyrFace& faces);
  /// `shells` are to be kept.
  void SetShellsToKeep(const KyrListPtrKyrShell& shells);
  /// The shells holding `faces` are to be removed.
  void SetShellsToRemove(const KyrListPtrKyrFace& faces);
  /// `shells` are to be removed.
  void SetShellsToRemove(const KyrListPtrKyrShell& shells);
  /// The shells around `cells` are to be kept: a face's shell, the shells around an edge or a
  /// vertex bounding edges, the shells on whose boundary an isolated vertex lies.
  void SetCellsToKeep(const KyrListPtrKyrCell& cells);
  /// The same for removal; an isolated vertex selects the shells it lies in or on.
  void SetCellsToRemove(const KyrListPtrKyrCell& cells);
  /// Every inner shell of the body is to be removed, every outer one kept. Both shell lists must
  /// be empty.
  void RemoveInternalShells();

  /// Runs the recomposition (once): answers 0, also after a conflict.
  int Run();
  /// The output body (public interface), null after a conflict.
  KyrBody* GetResult() const;
  /// 1 and the two shells after a conflict, 0 and both null otherwise.
  int GetConflictingShells(KyrShell*& including, KyrShell*& included) const;
  /// The dump of the selections and of the input and output bodies (only after the run).
  void Dump(KyrOrxOutput& out) const;

 private:
  void AddShellOfFace(KyrFace* face, std::vector<KyrVqShell*>& into);
  void AddShellsOfCells(const KyrListPtrKyrCell& cells, std::vector<KyrVqShell*>& into,
                        bool inside);
  void GatherShells();
  void ComputeSelections();
  int SelectionOf(KyrVqShell* shell) const;
  void Recompose();
  bool Conflicts(const std::vector<KyrVqShell*>& volumeShells, KyrVqShell* shell);
  KyrVqVolume* NewVolume();
  void DropResult();
  void Finish();

  KyrRecomposeShells* op_;
  KyrVqBody* input_;
  KyrVqBody* output_ = nullptr;
  std::vector<KyrVqShell*> shells_;
  std::vector<int> selections_;
  KyrListPtrKyrCell resultVolumes_;
  std::vector<KyrVqVolume*> createdVolumes_;
  std::vector<KyrVqShell*> createdShells_;
  std::vector<KyrVqShell*> toKeep_;
  std::vector<KyrVqShell*> toRemove_;
  KyrVqShell* including_ = nullptr;
  KyrVqShell* included_ = nullptr;
  int runState_ = -1;
  int cellMode_ = 0;
};
