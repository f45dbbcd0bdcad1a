#pragma once

#include <cstdint>

#include "KyrListTypes.h"

#include "KyrSubdArrayTemplate.h"

class KyrDisco3DSkin;
class KyrDisco3DVol;

class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrSubdArrayDisco3DConnectorP;
class KyrSubdArrayDisco3DSkinP;
class KyrVqEdge;
class KyrVqVertex;

/// Typed array of the Vq edges of a connector's scar (ten inline slots, growth limit 100).
class KyrSubdArrayDisco3DScarEdgeP
    : public KyrSubdInlineArray<KyrVqEdge*, 10, 100, KyrSubdArrayDisco3DScarEdgeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayDisco3DScarEdgeP);
};

/// Typed array of the end vertices of a connector's scar (ten inline slots, growth limit 100).
class KyrSubdArrayDisco3DEndVertexP
    : public KyrSubdInlineArray<KyrVqVertex*, 10, 100, KyrSubdArrayDisco3DEndVertexP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayDisco3DEndVertexP);
};

/// Where 3D skins meet: a scar of Vq edges along which several skins are glued (regular, type
/// 0), the free boundary of one skin (free edge, type 1), or a skin without boundary (closed
/// skin, type 2), with the oriented references of the skins arriving there.
///
/// Serial numbers come from one process-wide counter (ResetConnectorNumbers sets it to 0); they
/// only serve dumps and messages.
class KyrDisco3DConnector {
 public:
  static constexpr int kRegular = 0;
  static constexpr int kFreeEdge = 1;
  static constexpr int kClosedSkin = 2;

  /// A connector of `type` (0, 1 or 2; another type is the internal error) with the next serial
  /// number; `_Closed` is 0 for a regular connector, -1 for the two others.
  explicit KyrDisco3DConnector(int type);
  /// Empties the scar and deletes every skin reference (from the last), the list and the
  /// end-vertex array.
  virtual ~KyrDisco3DConnector();
  KyrDisco3DConnector(const KyrDisco3DConnector&) = delete;
  KyrDisco3DConnector& operator=(const KyrDisco3DConnector&) = delete;

  /// Adds the reference of `skin` (null: null report) with `orientation` as the type allows: a
  /// free edge keeps its first skin only, with orientation 1; a closed skin needs 0 and takes
  /// (skin, 1) and (skin, -1); a regular connector needs an orientation other than 0.
  void AddSkin(KyrDisco3DSkin* skin, int orientation);
  /// The scar, the closure and the skin references.
  void Dump(KyrOrxOutput& out) const;
  /// 1 when both connectors are regular with the same skins, multiplicities and orientations;
  /// -1 otherwise.
  int IsSameAs(const KyrDisco3DConnector* other) const;
  /// The vertices met an odd number of times along the scar.
  void ComputeScarEndVertices();
  /// A connector of the same type, closure, scar and end vertices, without skins.
  KyrDisco3DConnector* CloneWithoutSkins() const;
  bool HasMoreThanThreeSheets() const;
  bool HasRepeatedSkin() const;
  bool IsSkinRepeated(const KyrDisco3DSkin* skin) const;
  /// Number of skin references (0 without list).
  int GetNbSkinRefs() const;
  bool ScarContains(const KyrVqEdge* edge) const;

  /// Builds every connector of a run from `skins` into `out`.
  static void CreateConnectors(KyrSubdArrayDisco3DSkinP& skins, KyrSubdArrayDisco3DConnectorP& out,
                               bool merge, const KyrSoftwareConfiguration* configuration);
  static void CheckConnectorPositions(KyrSubdArrayDisco3DConnectorP& connectors,
                                      const KyrSoftwareConfiguration* configuration);
  static bool HasInconsistentPositions(KyrDisco3DConnector* connector);
  static void SplitConnectorsAtMissedFlattenedSkins(KyrDisco3DSkin* a, KyrDisco3DSkin* b,
                                                    KyrDisco3DVol* volume, KyrDisco3DVol* second,
                                                    KyrSubdArrayDisco3DConnectorP& connectors,
                                                    KyrSubdArrayDisco3DConnectorP& out);
  static void SplitConnectorAtMissedFlattenedSkins(KyrDisco3DConnector* connector,
                                                   KyrDisco3DSkin* a, KyrDisco3DSkin* b,
                                                   KyrDisco3DVol* volume, KyrDisco3DVol* second,
                                                   KyrSubdArrayDisco3DConnectorP& out);
  /// Takes the reference of `removed` out of every connector that also references `kept`; a
  /// connector left with one reference becomes a free edge.
  static void RemoveSkinFromConnectors(KyrDisco3DSkin* kept, KyrDisco3DSkin* removed,
                                       KyrSubdArrayDisco3DConnectorP& connectors);
  /// Sets the process-wide serial counter back to 0.
  static void ResetConnectorNumbers();

  int32_t _Number = 0;
  int32_t _Type = 0;
  int32_t _Closed = 2;
  KyrListPtrDisco3DAssocSkinBoolori* _Skins = nullptr;
  bool _Sorted = false;
  KyrSubdArrayDisco3DScarEdgeP _Scar;
  KyrSubdArrayDisco3DEndVertexP* _EndVertices = nullptr;
  bool _Visited = false;
};
