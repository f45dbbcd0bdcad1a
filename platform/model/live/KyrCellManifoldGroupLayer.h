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

/// What a layer says about carrying its groups through an operation (the group carrier reads
/// them). Every layer of the catalogue starts with these values; a feature that needs others sets
/// them on its layer.
struct KyrCellManifoldGroupLayerCarryRules {
  /// The flag handed to every image query of the layer's cell manifolds.
  bool follow = false;
  /// The merge policy of an image merged from a leaf and a cell manifold in another group of the
  /// layer (case 1) or in no group of the layer (case 0): 0 carry both together / accept, 1 check
  /// the merge.
  int mergeInOtherGroup = 0;
  int mergeOutsideGroups = 0;
  /// Whether an image group may hold fewer distinct leaf types than its parent.
  bool mayLoseTypes = false;
  /// Whether context cell manifolds of another type may be searched.
  bool contextsOfOtherType = false;
  /// Whether a context may be found through vertex connection.
  bool contextThroughVertex = false;
  /// Whether the group splitter may split the layer's groups.
  bool splittable = true;
};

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
  /// The carry rules of the layer's groups.
  const KyrCellManifoldGroupLayerCarryRules& GetCarryRules() const { return rules_; }
  /// Replaces the carry rules.
  void SetCarryRules(const KyrCellManifoldGroupLayerCarryRules& rules) { rules_ = rules; }
  /// The follow flag of the image queries.
  virtual bool GetFollowFlag() const { return rules_.follow; }
  /// The merge policy of `mergeCase` (1: the other cell manifold lies in another group of the
  /// layer; 0: in no group of the layer); -1 for another case.
  virtual int GetMergePolicy(int mergeCase) const {
    return mergeCase == 1 ? rules_.mergeInOtherGroup
                          : mergeCase == 0 ? rules_.mergeOutsideGroups : -1;
  }
  virtual bool MayLoseTypes() const { return rules_.mayLoseTypes; }
  virtual bool AllowsContextsOfOtherType() const { return rules_.contextsOfOtherType; }
  virtual bool AllowsContextThroughVertexConnection() const { return rules_.contextThroughVertex; }
  /// The splitting permission of the group splitter.
  virtual bool IsSplittable() const { return rules_.splittable; }
  /// The acceptance query: whether a group of the layer may hold `manifolds` with `types` (null:
  /// none). Any non-empty list here.
  virtual bool AcceptsGroup(const KyrListPtrKyrCellManifold& manifolds,
                            const KyrListValShort* types) const;
  /// Whether `other` is this layer: the same object or the same identifier.
  bool IsSameLayer(const KyrCellManifoldGroupLayer* other) const;

  /// Appends to `navigators` the navigators of the groups of the layer in `liveBody` through
  /// the layer's navigator creation and answers its code. A layer without creation (no feature
  /// makes navigators of its groups) appends none and answers 0. The feature subsystem gives
  /// every layer of the catalogue its creation when the library is loaded.
  long CreateNavigators(KyrLiveBody* liveBody, KyrTopData& data,
                        KyrListPtrKyrCellManifoldGroupNavigator& navigators) const;
  /// Gives the layer its navigator creation (null: none).
  void SetNavigatorCreation(KyrCellManifoldGroupNavigatorCreation creation) {
    creation_ = creation;
  }
  /// The layer's navigator creation, null when none.
  KyrCellManifoldGroupNavigatorCreation GetNavigatorCreation() const { return creation_; }

  /// Writes "Layer " and the layer's name, without a line end.
  void DumpNoEndLine(KyrOrxOutput& out) const;

 private:
  const char* name_;
  bool sons_;
  bool contexts_;
  KyrCellManifoldGroupNavigatorCreation creation_ = nullptr;
  KyrCellManifoldGroupLayerCarryRules rules_;
  mutable KyrOrxAttrId* id_ = nullptr;
};

/// The platform's catalogue of group layers, in a fixed order (from 1): pattern, extrusion,
/// logo, offset, pairing group, wall and bend, advanced stamp, DRep group thread, rigid block,
/// contextual group. Groups of the pattern, offset, pairing-group and thread layers may have sons
/// (instances, skins, pairs, threads); groups of the rigid-block layer have neither sons nor
/// contexts; groups of the other layers may have contexts (the faces the feature stands on).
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
  static KyrCellManifoldGroupLayer* GetCellManifoldRigidBlockLayer();
  static KyrCellManifoldGroupLayer* GetCellManifoldContextualGroupLayer();
};
