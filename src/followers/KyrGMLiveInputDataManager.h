#pragma once

#include <cstdint>

#include "KyrListTypes.h"

class KyrBody;
class KyrCellManifoldGroup;
class KyrCellManifoldsManager;
class KyrDeclarativeManifold;
class KyrGMLiveInputDataButtonManager;
class KyrGMLiveInputDataCMGManager;
class KyrGMLiveInputDataCylinderManager;
class KyrGMLiveInputDataFilletManager;
class KyrGMLiveInputDataSphereManager;
class KyrGeoFactory;
class KyrLiveBody;
class KyrMathTransformation;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrSoftwareConfiguration;
class KyrtfoAgentInputDataCarrier;

/// What a live operator gave, gathered for the manifold implementations that compute the image
/// of a feature on the result: the transformation of the feature's faces (or the global one),
/// the duplication into instances, the offset and shell modes, the feature's new parameters, and
/// the feature's creation order. Each question looks first at the manager's own data, then at the
/// cell-manifolds manager, then at the carrier of the live operator's inputs. The subclasses add
/// the questions of one feature kind.
///
/// Errors: the invalid-internal-data error "TopOpInAllTopo_ERR_7505" for a null cell manifold,
/// face or persistent face among the feature's, a null input persistent body, and a tolerance
/// asked without factory.
class KyrGMLiveInputDataManager {
 public:
  /// Every pointer null, lists empty, creation order not computed.
  KyrGMLiveInputDataManager();
  /// The declarative manifold, output persistent body, infrastructure, cell-manifolds manager and
  /// carrier of `other` (may be null); lists empty, no group.
  explicit KyrGMLiveInputDataManager(const KyrGMLiveInputDataManager* other);
  /// A manager of `manifold`, whose image is `images`, run by `manager`.
  KyrGMLiveInputDataManager(KyrCellManifoldsManager* manager, KyrDeclarativeManifold* manifold,
                            const KyrListPtrKyrCellManifold& images);
  /// A manager of the group `group`, whose image is `images`, run by `manager`.
  KyrGMLiveInputDataManager(KyrCellManifoldsManager* manager, KyrCellManifoldGroup* group,
                            const KyrListPtrKyrCellManifold& images);
  /// A manager without cell-manifolds manager, on the input cell manifolds `inputs` (copied into
  /// a list of its own) and the feature's `edges`; `output` is the output persistent body.
  KyrGMLiveInputDataManager(KyrPersistentCellInfra* infra,
                            const KyrtfoAgentInputDataCarrier* carrier, KyrPersistentBody* output,
                            const KyrListPtrKyrCellManifold& inputs,
                            const KyrListPtrKyrEdge& edges);
  /// The same for the declarative manifold `manifold`.
  KyrGMLiveInputDataManager(KyrPersistentCellInfra* infra,
                            const KyrtfoAgentInputDataCarrier* carrier, KyrPersistentBody* output,
                            KyrDeclarativeManifold* manifold, const KyrListPtrKyrEdge& edges);
  /// Clears every field and deletes the own input cell-manifold list.
  virtual ~KyrGMLiveInputDataManager();
  KyrGMLiveInputDataManager(const KyrGMLiveInputDataManager&) = delete;
  KyrGMLiveInputDataManager& operator=(const KyrGMLiveInputDataManager&) = delete;

  virtual KyrGMLiveInputDataFilletManager* GetAsInputDataFilletManager() { return nullptr; }
  virtual KyrGMLiveInputDataCMGManager* GetAsInputDataCMGManager() { return nullptr; }
  virtual KyrGMLiveInputDataCylinderManager* GetAsInputDataCylinderManager() { return nullptr; }
  virtual KyrGMLiveInputDataSphereManager* GetAsInputDataSphereManager() { return nullptr; }
  virtual KyrGMLiveInputDataButtonManager* GetAsInputDataButtonManager() { return nullptr; }

  // Shared queries.
  /// The own carrier, else the manager's, else null.
  const KyrtfoAgentInputDataCarrier* GetAgentInputDataCarrier() const;
  /// The manager's factory, else the infrastructure's, else null.
  KyrGeoFactory* GetFactory() const;
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const;
  /// The manager's first input body, else the carrier's, else null.
  KyrBody* GetInputBody() const;
  KyrPersistentBody* GetInputPersistentBody() const;
  /// Appends every non-null input persistent body of the manager, else the carrier's.
  void GetAllInputPersistentBody(KyrListPtrKyrPersistentBody& out) const;
  /// The live body of the output persistent body's body; null without either.
  KyrLiveBody* GetOutputLiveBody() const;
  /// The carrier's global transformation (owned by the carrier), null when none.
  KyrMathTransformation* GetGlobalTransfo() const;
  bool HasGlobalTransformation() const { return GetGlobalTransfo() != nullptr; }
  /// The relative-test value of the factory's tolerance; the invalid-internal-data error
  /// without factory.
  double GetToleranceForRelativeTest() const;
  /// Whether the operation is an offset.
  bool GetIsOffset() const;
  /// The parameters of `key` that the live operator set on the declarative manifold.
  void GetParameters(int32_t key, KyrListPtrKyrManifoldBaseParameter& out) const;
  bool HasParameters(int32_t key) const;
  bool HasCMGParameters(int32_t key) const;
  /// The feature's creation order, computed once.
  int32_t GetCreationOrder();
  /// The cached creation order when above 0, else 0; computes nothing.
  int32_t IsFromCreationOrder() const { return creationOrder_ > 0 ? creationOrder_ : 0; }

  // Transformations: GetTransfo and GetTransfoForDuplication answer new transformations the
  // caller deletes; the others answer the carrier's.
  KyrMathTransformation* GetTransfo(bool flag);
  KyrMathTransformation* GetTransfo(const KyrListPtrKyrCellManifold& manifolds);
  const KyrMathTransformation* GetTransfoFromInput(
      const KyrListPtrKyrCellManifold& manifolds) const;
  KyrMathTransformation* GetTransfoForDuplication(const KyrMathTransformation& transformation,
                                                  int32_t creationOrder) const;
  const KyrMathTransformation* GetTransfoWithoutDuplication() const;
  bool HasTransformation();
  bool HasTransformationWithoutDuplication() const;

  // Offsets and surfaces.
  double GetOffsetValue(const KyrListPtrKyrCellManifold& manifolds);
  double GetOffsetValue();
  /// `radius` offset by the side of the matter at the feature's first face (plus the offset on
  /// the convex side, minus it on the concave side, unchanged when the side is unknown) into
  /// `newRadius`; false, `newRadius` untouched, without a declarative manifold, an input body or
  /// a face. A null first face is the invalid-internal-data error.
  bool GetRadiusOffsetByMatterSide(double radius, double& newRadius);
  void CreateListOfInputKyrSurfaceList(KyrListPtrKyrSurface& surfaces) const;
  void CreateListOfResultKyrSurfaceList(KyrListPtrKyrSurface& surfaces) const;
  bool HaveTheKyrSurfacesChanged() const;
  /// Appends, input persistent body by input persistent body, the persistent faces of `faces`.
  void GetPersistentFacesFromFaces(KyrListPtrKyrFace& faces,
                                   KyrListPtrKyrPersistentFace& out) const;

  KyrDeclarativeManifold* GetDeclarativeManifold() const { return manifold_; }
  KyrCellManifoldGroup* GetCellManifoldGroup() const { return group_; }
  KyrCellManifoldsManager* GetCellManifoldsManager() const { return manager_; }
  KyrPersistentCellInfra* GetLiveInfra() const { return infra_; }
  KyrPersistentBody* GetOutputPersistentBody() const { return output_; }
  const KyrListPtrKyrCellManifold& GetImageCellManifolds() const { return images_; }
  const KyrListPtrKyrEdge& GetEdges() const { return edges_; }

 protected:
  /// Whether `transformation` keeps angles (a similitude); `ratio` gets its scale ratio then
  /// (signed by its determinant), 1.0 otherwise.
  static bool GetSimilitudeRatio(const KyrMathTransformation& transformation, double& ratio);
  /// The value of the first parameter of `key`; false (and `value` untouched) when there is
  /// none. A null parameter or a parameter without value throws the invalid-internal-data error.
  bool GetFirstParameterValue(int32_t key, double& value) const;
  /// The cell manifolds the feature's questions are asked on: those of the declarative
  /// manifold, else of the group, else the own input list.
  void GetFeatureCellManifolds(KyrListPtrKyrCellManifold& manifolds, bool flag) const;
  void SetImageCellManifolds(const KyrListPtrKyrCellManifold& images) { images_ = images; }

 private:
  // The offset that the feature's offset group gives it (the global thickness update of its
  // skin); false when the feature belongs to no offset.
  bool GetOffsetValueFromParameter(double& value) const;
  // The number the journal gives the feature (1 the larger offset, -1 the smaller), -1 when
  // none.
  int32_t GetTypeForOffset() const;
  // Takes the output persistent body, infrastructure and carrier of `manager`.
  void TakeFromManager();

  KyrDeclarativeManifold* manifold_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
  KyrListPtrKyrCellManifold* ownInputs_ = nullptr;
  KyrListPtrKyrCellManifold images_;
  KyrListPtrKyrEdge edges_;
  KyrPersistentBody* output_ = nullptr;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrCellManifoldsManager* manager_ = nullptr;
  const KyrtfoAgentInputDataCarrier* carrier_ = nullptr;
  int32_t creationOrder_ = -1;
};
