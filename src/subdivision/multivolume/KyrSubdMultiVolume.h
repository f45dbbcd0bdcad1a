#pragma once

#include <cstdint>

#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdPoolTable.h"

class KyrVqBody;
class KyrVqSmartBodyDuplicator;
class KyrVqduplicateManager;

/// The subdivision engine's container of one operand of a cutting operation: the engine volumes
/// of the operand's volumes, its free shells, its wires and its isolated vertices. It is an
/// occurrence itself, standing for no model cell. It owns none of what its arrays point to.
///
/// Only the arrays, their filling one element at a time, the identity answers and the
/// duplication are here; the filling from a body and the engine stages come with the boolean
/// engine.
///
/// Errors: a null entry met in an array raises the engine internal error 0x2000d.
class KyrSubdMultiVolume : public KyrSubdOccurence {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// A multi-volume with empty arrays.
  KyrSubdMultiVolume();
  ~KyrSubdMultiVolume() override;

  /// 5.
  uint32_t GetSubdType() const override;
  /// "KyrSubdMultiVolume".
  const char* IsA() const override;
  /// Writes "MVOL" (`inLine` TRUE) or "SubdMultiVolume" into `buffer`; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// Null: a multi-volume stands for no model cell.
  KyrVqCell* GetClass() const override;
  /// Null.
  KyrSubdOccurence* RetrieveConfusedOccurence() override;
  /// TRUE.
  KyrSubdBoolean IsMV() const override;
  /// TRUE.
  KyrSubdBoolean IsTouched() override;
  /// TRUE.
  KyrSubdBoolean IsModifiable() override;
  /// The boundary occurrences of the contents: not built yet (the model's 0x20001 error).
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;

  /// Appends to the matching array (a null entry is stored as it is given).
  void AddVolume(KyrSubdVolume* volume) { _Volumes.Add(volume); }
  void AddShell(KyrVqShell* shell) { _Shells.Add(shell); }
  void AddWire(KyrVqWire* wire) { _Wires.Add(wire); }
  void AddVertex(KyrVqVertex* vertex) { _Vertices.Add(vertex); }
  /// The arrays themselves (the caller may modify them).
  KyrSubdArrayVolumeP& GetVolumes() { return _Volumes; }
  KyrSubdArrayVqShellP& GetShells() { return _Shells; }
  KyrSubdArrayVqWireP& GetWires() { return _Wires; }
  KyrSubdArrayVqVertexP& GetVertices() { return _Vertices; }

  /// Makes the arrays refer to the duplicates, in `target`, of the frozen contents that were
  /// touched, and shares the rest; answers the multi-volume itself (it is never copied). An
  /// untouched shell gets its inverse links in `target`. Needs a running subdivision session
  /// (else the engine internal error 0x2000d); a null entry raises 0x2000d; a duplicate of the
  /// wrong kind is a null report and null. Missing `target` or `manager`: a null report and null.
  KyrSubdOccurence* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                              KyrVqduplicateManager* manager) override;

 private:
  KyrSubdArrayVolumeP _Volumes;
  KyrSubdArrayVqShellP _Shells;
  KyrSubdArrayVqWireP _Wires;
  KyrSubdArrayVqVertexP _Vertices;
};
