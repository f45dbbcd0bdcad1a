#pragma once

#include <functional>
#include <memory>

#include "KyrDeclarativeManifoldOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrBody;
class KyrCloneManager;
class KyrFace;
class KyrGeometricManifold;
class KyrMathAxis;
class KyrMathLine;
class KyrMathTransformation;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrSurface;
class KyrTransfoManager;

/// The abstract implementation level of the subdivision manifold and of the canonical manifolds
/// (plane, cylinder, cone, sphere, torus): a declarative manifold that can tell whether another
/// one describes the same surface and can make a body of its support geometry. It keeps no data
/// of its own; it holds the copy frames that its kinds share.
class KyrGeometricManifoldOrx : public KyrDeclarativeManifoldOrx {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrGeometricManifoldOrx() override;

  /// A body made of the support geometry, or null.
  virtual KyrBody* CreateSupportGeometry() = 0;
  /// Whether `other` describes the same surface within `tolerance` (length) and
  /// `angularTolerance`; `flag` receives the kind's flag. `configuration` (may be null: the
  /// newest level) gives the version levels.
  virtual bool IsConfused(KyrDeclarativeManifold* other, double tolerance, double angularTolerance,
                          bool& flag, KyrSoftwareConfiguration* configuration) = 0;

  /// The manifold's own interface.
  KyrGeometricManifold* GetAsGeometricManifold() override;

  /// `v` made unit: `v` at squared length 1, (1, 0, 0) at squared length 0, otherwise `v`
  /// divided by its length.
  static KyrMathVector MakeUnit(const KyrMathVector& v);
  /// The foot of the perpendicular from the world origin on `line`.
  static KyrMathPoint NearestToOrigin(const KyrMathLine& line);
  /// The axis built on the line through `point` along `direction`.
  static KyrMathAxis AxisThrough(const KyrMathPoint& point, const KyrMathVector& direction);
  /// The ratio of the similitude `transformation`: the length of its image of a unit vector.
  static double SimilitudeRatio(const KyrMathTransformation& transformation);

 protected:
  explicit KyrGeometricManifoldOrx(KyrOrxContainer* container);

  /// A new object of this class in the manager's target factory whose representation is the
  /// manager's images of this one; null after a null report when none can be made.
  KyrGeometricManifoldOrx* CreateCopy(KyrCloneManager& manager);
  /// The similitude ratio of the manager's transformation; throws the model error 0x20001 when
  /// it is not a similitude.
  static double RequireSimilitude(KyrTransfoManager& manager);
  /// The face and the body whose matter decides the side of an offset of `antecedent`: the
  /// first face of its representation and the body of its input live body as the carrier
  /// `agent` knows it (null body when there is no agent or it knows none). Answers false, both
  /// null, when the representation has no face.
  static bool OffsetFaceAndBody(KyrDeclarativeManifold* antecedent,
                                KyrDeclarativeManifoldCarrierBase* agent, KyrFace*& face,
                                KyrBody*& body);
  /// What a canonical kind keeps of its surface, copied as it stands onto `copy` (an object of
  /// the same class); nothing at this level.
  virtual void CopyShapeTo(KyrGeometricManifoldOrx& copy) const;
  /// Moves what a canonical kind keeps of its surface by the similitude `transformation` of ratio
  /// `ratio`; nothing at this level.
  virtual void TransformShape(const KyrMathTransformation& transformation, double ratio);
  /// The clone of a canonical kind: this object's interface when the manager clones onto itself,
  /// else a copy (CreateCopy) given this object's shape (CopyShapeTo); null when none is made.
  KyrIOrxObject* CloneShape(KyrCloneManager& manager);
  /// The move of a canonical kind: the manager's images of the representation, the shape moved
  /// by the manager's transformation (TransformShape). Throws the model error 0x20001 when the
  /// transformation is not a similitude.
  void MoveShape(KyrTransfoManager& manager);
  /// The moved copy of a canonical kind: a datum (CreateTransformedDatum) when the manager's
  /// transformation is not a similitude, else a copy (CreateCopy) given this object's shape
  /// (CopyShapeTo), then moved (TransformShape); null when no copy is made.
  KyrIOrxObject* CloneAndMoveShape(KyrTransfoManager& manager);
  /// The first non-null manifold of `antecedents` of which `klass` is an offset
  /// (KyrGMTessformUtilities::IsOffsetOfPreviousDeclarative, asked afresh for each one), with the
  /// offset's `distance`; null when there is none.
  static KyrDeclarativeManifold* FindOffsetAntecedent(KyrListPtrKyrCellManifold& klass,
                                                      KyrListPtrKyrDeclarativeManifold& antecedents,
                                                      KyrLiveBody* liveBody, double& distance);
  /// How a scan of the surfaces under a class of image cell manifolds ended.
  enum class SurfaceScan {
    Matched,   ///< every surface was of the type and `read` took it
    Mismatch,  ///< a surface was of another type (or none), or `read` refused it
    NullCell   ///< a cell manifold held a null cell before any mismatch
  };
  /// Reads in order the underlying surface of each cell of each (non-null) cell manifold of
  /// `klass`: each must be of type `type` and be taken by `read` (which answers false to refuse
  /// it); the scan stops at the first mismatch or null cell.
  static SurfaceScan ScanClassSurfaces(KyrListPtrKyrCellManifold& klass, unsigned type,
                                       const std::function<bool(KyrSurface&)>& read);
  /// The last fallback of the canonical kinds' images: a datum manifold in `liveBody` over
  /// `klass`, appended to `result` (nothing without live body or datum).
  static void AppendDatumImage(KyrLiveBody* liveBody, KyrListPtrKyrCellManifold& klass,
                               KyrListPtrKyrDeclarativeManifold& result);
  /// The canonical kinds' image: `image` (a manifold the live body has just made, or null)
  /// takes `representation` and the shape `shape...` through its Init and is appended to
  /// `result`; answers `image`.
  template <class Manifold, class... Shape>
  static Manifold* InitImage(Manifold* image, KyrListPtrKyrCellManifold& representation,
                             KyrListPtrKyrDeclarativeManifold& result, const Shape&... shape) {
    if (image) {
      image->Init(representation, shape...);
      result.Append(image);
    }
    return image;
  }
  /// Writes "(x, y, z)".
  static void DumpCoordinates(KyrOrxOutput& out, double x, double y, double z);
  /// The debug colour of the canonical kinds: (12, 12, 11).
  static void CanonicalDebugColor(int& red, int& green, int& blue);
  /// What the frame of the canonical kinds' image creation gives each kind: the classes of
  /// equivalent image cell manifolds (owned, deleted with the frame), the transformation that
  /// carries the manifold (the global one, or the plane's one from the live input data, which
  /// the frame then owns; null when none) and the manager's configuration.
  struct CanonicalFrame {
    CanonicalFrame() = default;
    CanonicalFrame(const CanonicalFrame&) = delete;
    CanonicalFrame& operator=(const CanonicalFrame&) = delete;
    ~CanonicalFrame();
    KyrListPtrOf<KyrListPtrKyrCellManifold> classes;
    const KyrMathTransformation* transformation = nullptr;
    std::unique_ptr<KyrMathTransformation> fromInputData;
    KyrSoftwareConfiguration* configuration = nullptr;
    /// The level of the configuration (the current level without one).
    int Level() const;
  };
  /// The frame of the canonical kinds' image creation, up to the classes of equivalent image
  /// cell manifolds: `result` is emptied; `epsilon` (when given) receives the length-test
  /// epsilon of the tolerance of the output body's factory; the agent's manager gives the global
  /// transformation (without agent: a null report, no transformation); `withInputData` (the
  /// plane) asks the live input data for a transformation when there is no global one. Answers
  /// false when there is nothing to split.
  bool StartCanonicalImages(KyrLiveBody* liveBody, KyrListPtrKyrCellManifold& images,
                            KyrDeclarativeManifoldCarrierBase* agent,
                            KyrListPtrKyrDeclarativeManifold& result, double* epsilon,
                            bool withInputData, CanonicalFrame& frame);
};
