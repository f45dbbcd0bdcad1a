#pragma once

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrGeoFactory;
class KyrManifold;
class KyrMathStream;
class KyrMathTransformation;
class KyrMathVector;
class KyrOneDRepModification;
class KyrOrxOutput;
class KyrPersistentCellInfra;
class KyrSoftwareConfiguration;

/// The set of manifold modifications of one editing operation, at most one per manifold, body
/// and key; the set holds one reference on each member. Positions count from 1.
class KyrGlobalDRepModification {
 public:
  explicit KyrGlobalDRepModification(KyrSoftwareConfiguration* configuration);
  virtual ~KyrGlobalDRepModification();
  KyrGlobalDRepModification(const KyrGlobalDRepModification&) = delete;
  KyrGlobalDRepModification& operator=(const KyrGlobalDRepModification&) = delete;

  /// A new real value of `key` for `manifold` in `body`: a new modification (description 1), or
  /// the value set on the existing one. 0, or 0x80004005 for a missing manifold or body or a
  /// refused value.
  long AppendDouble(KyrManifold* manifold, KyrBody* body, int key, double value);
  long AppendVector(KyrManifold* manifold, KyrBody* body, int key, const KyrMathVector& value);
  long AppendTransfo(KyrManifold* manifold, KyrBody* body, int key,
                     const KyrMathTransformation& value);
  /// -1 for null; 0 when a modification of the same manifold, body and key is already held;
  /// otherwise appended with one more reference, 1.
  int AppendModification(KyrOneDRepModification* modification);
  /// Appends each modification of `other` as AppendModification does; how many were appended.
  int AppendGlobalModification(const KyrGlobalDRepModification& other);
  /// The first modification of (manifold, body, key), or null.
  KyrOneDRepModification* FindOneDRepModification(KyrManifold* manifold, KyrBody* body,
                                                  int key) const;
  /// The modification at `index` (1 to Size), else null.
  KyrOneDRepModification* Get(int index) const;
  int Size() const { return modifications_.Size(); }
  /// Appends the manifold of every modification that has one.
  void GetManifoldToModify(KyrListPtrKyrManifold& manifolds) const;
  /// The modifications of `body` (every one for a null body), or, for another body, those whose
  /// manifold's faces match `faces`; the size of `out`.
  int RetrieveModifications(KyrListPtrOf<KyrOneDRepModification>& out, KyrBody* body,
                            const KyrListPtrKyrFace* faces) const;
  /// The modifications whose manifold's faces equal `faces`; without `out`, 1 at the first.
  int RetrieveModifications(const KyrListPtrKyrFace& faces,
                            KyrListPtrOf<KyrOneDRepModification>* out) const;
  /// The modifications of `manifold`.
  int RetrieveModifications(KyrManifold* manifold, KyrListPtrOf<KyrOneDRepModification>& out) const;
  /// Whether `other` holds, for each member, a modification of the same manifold, body and key
  /// with an equal identifier (at the tolerance of the body's factory).
  bool Compare(const KyrGlobalDRepModification& other) const;
  void GenerateParameters(KyrPersistentCellInfra* infra, int index);
  void Dump(KyrOrxOutput& out) const;
  /// Short "iVersion" 1, Long the count, each modification's record.
  void Stream(KyrMathStream& stream) const;
  void UnStream(KyrMathStream& stream, KyrGeoFactory* factory);

 private:
  KyrOneDRepModification* Checked(int index) const;

  KyrSoftwareConfiguration* configuration_;
  KyrListPtrOf<KyrOneDRepModification> modifications_;
};
