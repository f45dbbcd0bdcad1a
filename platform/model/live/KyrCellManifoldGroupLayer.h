#pragma once

#include "KyrListTypes.h"

class KyrLiveBody;
class KyrOrxAttrId;
class KyrOrxOutput;
class KyrTopData;
class KyrCellManifoldGroupLayer;

/// The navigator creation of a layer: appends to `navigators` the navigators of the groups of
/// `layer` in `liveBody`, answering 0 or a failure code. The feature subsystems give each layer
/// its creation.
using KyrCellManifoldGroupNavigatorCreation = long (*)(
    const KyrCellManifoldGroupLayer& layer, KyrLiveBody* liveBody, KyrTopData& data,
    KyrListPtrKyrCellManifoldGroupNavigator& navigators);

/// A layer of cell-manifold groups: the kind of feature a group stands for (pattern,
/// extrusion, logo, offset...). The layers are the platform's, one object per kind, listed by
/// the layer catalogue; each is known by an identifier of its own (its name in the domain
/// "Orx_DRep_Layer"), so that a group keeps its layer by identifier and finds it again in the
/// catalogue. A layer says whether its groups may have sons and contexts.
class KyrCellManifoldGroupLayer {
 public:
  /// A layer named `name`, whose groups may have sons when `sons` and contexts when
  /// `contexts`.
  KyrCellManifoldGroupLayer(const char* name, bool sons, bool contexts);
  virtual ~KyrCellManifoldGroupLayer();
  KyrCellManifoldGroupLayer(const KyrCellManifoldGroupLayer&) = delete;
  KyrCellManifoldGroupLayer& operator=(const KyrCellManifoldGroupLayer&) = delete;

  /// The layer's name (its class name).
  const char* GetName() const { return name_; }
  /// The layer's identifier, secured on first use.
  const KyrOrxAttrId& GetOrxAttrId() const;
  /// The son test: whether a group of the layer may have son groups.
  virtual bool AcceptsSons() const { return sons_; }
  /// The context test: whether a group of the layer may have context cell manifolds.
  virtual bool AcceptsContexts() const { return contexts_; }
  /// Whether `other` is this layer: the same object or the same identifier.
  bool IsSameLayer(const KyrCellManifoldGroupLayer* other) const;

  /// Appends to `navigators` the navigators of the groups of the layer in `liveBody` through
  /// the layer's navigator creation. A layer whose feature has no navigator yet reports that
  /// the navigators are not built (the "operation not provided" error naming them).
  long CreateNavigators(KyrLiveBody* liveBody, KyrTopData& data,
                        KyrListPtrKyrCellManifoldGroupNavigator& navigators) const;
  /// Gives the layer its navigator creation (null: none).
  void SetNavigatorCreation(KyrCellManifoldGroupNavigatorCreation creation) {
    creation_ = creation;
  }

  /// Writes "Layer " and the layer's name, without a line end.
  void DumpNoEndLine(KyrOrxOutput& out) const;

 private:
  const char* name_;
  bool sons_;
  bool contexts_;
  KyrCellManifoldGroupNavigatorCreation creation_ = nullptr;
  mutable KyrOrxAttrId* id_ = nullptr;
};

/// The platform's catalogue of group layers, in a fixed order (from 1): pattern, extrusion,
/// logo, offset, pairing group, wall and bend, advanced stamp, DRep group thread. Groups of the
/// pattern, offset, pairing-group and thread layers may have sons (instances, skins, pairs,
/// threads); groups of the layers other than pattern, pairing group and thread may have contexts
/// (the faces the feature stands on).
class KyrCellManifoldGroupLayerCatalog {
 public:
  /// The number of layers of the catalogue.
  static int GetNumberOfLayer();
  /// The layer at `index` (from 1), null out of range.
  static KyrCellManifoldGroupLayer* GetLayer(int index);
  /// The layer whose identifier is `id`, null when none.
  static KyrCellManifoldGroupLayer* FindLayer(const KyrOrxAttrId* id);

  static KyrCellManifoldGroupLayer* GetCellManifoldPatternLayer();
  static KyrCellManifoldGroupLayer* GetCellManifoldExtrusionLayer();
  static KyrCellManifoldGroupLayer* GetCellManifoldLogoLayer();
  static KyrCellManifoldGroupLayer* GetCellManifoldOffsetLayer();
  static KyrCellManifoldGroupLayer* GetCellManifoldPairingGroupLayer();
  static KyrCellManifoldGroupLayer* GetCellManifoldWallAndBendLayer();
  static KyrCellManifoldGroupLayer* GetCellManifoldAdvancedStampLayer();
  static KyrCellManifoldGroupLayer* GetDRepGroupThreadLayer();
};
