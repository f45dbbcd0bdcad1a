#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrExtRecomposeShells;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrTopData;
class KyrVqRecomposeShells;

/// The recomposition of shells: rebuilds the volumes of a body after some of its closed shells
/// were chosen to be kept and others to be removed (given as shells, as faces standing for the
/// shells that hold them, as cells standing for the shells around them, or by removing every
/// inner shell). The choices live in the extension (KyrExtRecomposeShells); the operator runs
/// with freeze mode 1. Made by KyrCreateRecomposeShells.
///
/// The run follows the kind of the declared inputs: exact inputs go to the recomposition
/// engine, polyhedral ones to the extension's generic recomposition; the debug switch
/// "RecomposeShells_ForceGenericRun" (read when the library is loaded, 0 without debugging)
/// sends exact inputs to the generic recomposition too. Any other kind answers 1 without work.
///
/// Errors: every member that needs the extension raises the engine's internal error 0x2000d
/// when the operator has none of its class (its pooled allocation failed).
class KyrRecomposeShells : public KyrTopOperator {
 public:
  /// The operator identifier, "RecomposeShells".
  static constexpr const char* kOperatorId = "RecomposeShells";

  /// An operator on `factory` with `data` recomposing `body`, with a new extension on that body.
  KyrRecomposeShells(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* body);
  ~KyrRecomposeShells() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Replaces the extension's list of cells to keep by a copy of `cells`; raises 0x2000d
  /// without extension.
  void SetCellsToKeep(const KyrListPtrKyrCell& cells);
  /// Replaces the extension's list of cells to remove by a copy of `cells`; 0x2000d without
  /// extension.
  void SetCellsToRemove(const KyrListPtrKyrCell& cells);
  /// Replaces the extension's faces to keep by a copy of `faces`; 0x2000d without extension.
  void SetShellsToKeep(const KyrListPtrKyrFace& faces);
  /// Replaces the extension's shells to keep by a copy of `shells`; 0x2000d without extension.
  void SetShellsToKeep(const KyrListPtrKyrShell& shells);
  /// Replaces the extension's faces to remove by a copy of `faces`; 0x2000d without extension.
  void SetShellsToRemove(const KyrListPtrKyrFace& faces);
  /// Replaces the extension's shells to remove by a copy of `shells`; 0x2000d without
  /// extension.
  void SetShellsToRemove(const KyrListPtrKyrShell& shells);
  /// Asks for the removal of every inner shell; 0x2000d without extension.
  void RemoveInternalShells();

  /// The two shells of the conflict found by the recomposition engine: sets `including` and
  /// `included` and answers 1 after a conflict. Before the engine exists (no exact run yet)
  /// both are set to null and the answer is 0.
  int GetConflictingShells(KyrShell*& including, KyrShell*& included);
  /// Writes the dump of the recomposition engine when it exists, else the extension's dump of
  /// the caller's choices (KyrExtRecomposeShells::Dump); 0x2000d without extension.
  void Dump(KyrOrxOutput& out);

  /// The run by input kind (see the class comment), entered from the run driver through the
  /// extension; answers 0 on success. The extension is marked as run after either
  /// recomposition.
  int RunOperator();
  /// The run on exact inputs: the generic run when "RecomposeShells_ForceGenericRun" is not 0,
  /// else the recomposition engine (KyrVqRecomposeShells), made on the first run and given the
  /// extension's non-empty lists (shells to keep, to remove, faces to keep, to remove, cells to
  /// keep, to remove, then the removal of inner shells); its result becomes the extension's
  /// when it answers 0, and the extension is marked as run.
  int RunExactOperator();
  /// The run on polyhedral inputs: the extension's generic recomposition
  /// (KyrExtRecomposeShells::RunGenericOperator), whose answer it gives; the extension is then
  /// marked as run.
  int RunPolyOperator();

  /// Declares the extension's inputs (KyrExtRecomposeShells), then the base declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The extension, null when the operator has none of its class.
  KyrExtRecomposeShells* GetRecomposeExtension() const;

  // Record (KyrRecomposeShells_Record.cpp).
  /// Recordable: true (the replay loads it with KyrLoadRecomposeShells).
  bool IsRecordable() const override { return true; }
  /// Writes the input record: the common section, then a header block with the short
  /// "iVersion" 2, the longs "NbShellToKeep", "NbShellToRemove", "NbFacesToKeep",
  /// "NbFacesToRemove", "NbCellsToKeep", "NbCellsToRemove" (the non-null entries of the six
  /// lists, which are the uncopied inputs of the record in that order) and the boolean
  /// "RemoveInternalShells". Raises 0x2000d without extension.
  void WriteInput(KyrOrxStream& stream) override;

 private:
  /// The extension; raises 0x2000d when missing.
  KyrExtRecomposeShells& RequireRecomposeExtension() const;

  /// The recomposition engine, made by the first exact run and owned by the operator. It stays
  /// null while the engine does not exist.
  KyrVqRecomposeShells* engine_ = nullptr;
};

/// A recomposition of `body` on `factory` with `data` (no argument is checked). The caller owns
/// the operator (Release). Under the dump switch "KyrCreateRecomposeShells" the body is first
/// saved to a model dump (KyrVq_NOrx).
KyrRecomposeShells* KyrCreateRecomposeShells(KyrGeoFactory* factory, const KyrTopData& data,
                                             KyrBody* body);
