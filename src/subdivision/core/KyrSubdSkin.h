#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdPoolTable.h"
#include "KyrSubdUpperDimContainer.h"

class KyrVqShell;

/// The engine object of dimension 2 that stands for an open shell of the model taking part in a
/// subdivision: the shell's faces are the skin's boundaries and the skin is the shell's
/// federator.
///
/// State: the open shell (held with a reference while set; null when none).
///
/// Allocation: the pool "KyrSubdSkin" (TOPO family, 10 a block). Errors: every broken
/// precondition raises the engine internal error 0x2000d; a face orientation other than 1 or -1
/// in the shell raises the oriented faces' invalid-context error.
class KyrSubdSkin : public KyrSubdUpperDimContainer {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// A skin without shell.
  KyrSubdSkin();
  /// Forgets the shell without releasing it, then destroys the container.
  ~KyrSubdSkin() override;

  /// 0x100001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdSkin".
  const char* IsA() const override;
  /// 2.
  int GetDimension() const override;
  /// Null: a skin stands for no model cell (the dumps ask every occurrence for its class).
  KyrVqCell* GetClass() const override;
  /// The container's dump; the full form (FALSE) adds "  _OpenShell            :  " with
  /// "(NULL)", or "VqShell[tag] : " and each engine face's one-line dump with " (+) ; " or
  /// " (-) ; ".
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// Writes "SK" (`inLine` TRUE) or "SubdSkin" into `buffer`; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// A shell that is not frozen leaves its container and is released; a frozen one stays. Then
  /// the container's clean-up.
  void PreDeleteClean() override;
  /// Appends the shell's engine faces (dimension 2 or -1), flagged with their orientation in
  /// the shell, and with `recursive` TRUE for a dimension of 1 or less the faces' own boundaries,
  /// flagged with their own flag times the face's orientation (2 stays 2). Nothing without
  /// shell.
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;

  /// The open shell, null when none.
  KyrVqShell* GetShell() const { return shell_; }
  /// Makes `shell` (not null, else 0x2000d) the skin's shell: a new shell takes a reference,
  /// the former one is released, and the skin becomes the new shell's federator. In every case
  /// the shell's orientation against its federator becomes `orientation`.
  void SetShell(KyrVqShell* shell, short orientation);
  /// Forgets `shell`, which must be the skin's shell (else 0x2000d): its federator is cleared,
  /// its orientation against it becomes 2 and it is released.
  void RemoveShell(KyrVqShell* shell);

 private:
  KyrVqShell* shell_ = nullptr;
};
