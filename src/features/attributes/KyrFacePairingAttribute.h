#pragma once

#include <memory>

#include "KyrListTypes.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxPool.h"

class KyrOrxOutput;

/// The faces that lie opposite one face (a thin wall, an offset), kept on that face while the
/// pairings are computed (never streamed): each opposite face with its kind of pairing and the
/// largest distance found, the largest thickness the computation used, whether the list of
/// opposite faces is complete and whether every pairing has been computed.
class KyrFacePairingAttribute : public KyrOrxAttribute {
 public:
  KYR_DECLARE_POOL();

  /// -1 not computed, 0 unknown, 1 an exact offset, 2 a variable thickness; 1 and above pair.
  enum KyrPairingType : int {
    kNotComputed = -1,
    kUnknownPairing = 0,
    kExactOffset = 1,
    kVariable = 2
  };

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The identifier of the class (GetId).
  const KyrOrxAttrId& GetOrxAttrId() const { return GetId(); }

  /// An attribute for `face` (null by default), not attached: the table is empty.
  explicit KyrFacePairingAttribute(KyrFace* face = nullptr);
  ~KyrFacePairingAttribute() override;

  /// The attribute of this class on `face`; when there is none and `create` is set, a new one
  /// for the face, attached to it. Null for a null face.
  static KyrFacePairingAttribute* GetAttribute(KyrFace* face, bool create);

  /// Records `face` as opposite with `type` and `distance` (a distance 0 keeps a known one); the
  /// carrier face is appended anew each time. The entry's index; -1 for a null face.
  int AppendOppositeFace(KyrFace* face, KyrPairingType type, double distance);
  /// The index of the entry of `face` with its type and, when asked, its distance; -1 (outputs
  /// untouched) for a null face, the carrier face or a face without entry.
  int FindPairing(KyrFace* face, KyrPairingType& type, double* distance) const;
  /// The number of entries; their faces appended to `faces` when given.
  int GetNbOppositeFaces(KyrListPtrKyrFace* faces) const;
  /// The number of entries that pair (type 1 and above); their faces appended when given.
  int GetNbPairingFaces(KyrListPtrKyrFace* faces) const;

  void SetIsOppositeListComplete(bool complete) { oppositeListComplete_ = complete; }
  bool GetIsPairingComputationComplete() const { return pairingComputationComplete_; }
  void SetUsedMaxThickness(double thickness) { usedMaxThickness_ = thickness; }
  double GetUsedMaxThickness() const { return usedMaxThickness_; }
  KyrFace* GetFace() const { return face_; }

  /// The face, the thickness, both flags and one line per entry.
  void Dump(KyrOrxOutput& out) const;

 private:
  struct Entry {
    KyrFace* face = nullptr;
    KyrPairingType type = kNotComputed;
    double distance = 0.0;
  };

  KyrFace* face_ = nullptr;
  double usedMaxThickness_ = 0.0;
  bool oppositeListComplete_ = false;
  bool pairingComputationComplete_ = false;
  int count_ = 0;
  int capacity_ = 0;
  std::unique_ptr<Entry[]> entries_;
};
