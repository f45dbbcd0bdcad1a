#pragma once

#include <unordered_map>
#include <vector>

#include "KyrMathPoint.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxStreamFormatLevels.h"

class KyrCurve;
class KyrExtCloneManager;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxObject;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The clone manager: copies modeler objects into a target factory and remembers, for every
/// object it handled, its image (the copy), so that an object shared by several others is copied
/// once.
///
/// Images: ComputeImage gives the image of an object, asking the object to copy itself (its
/// virtual KyrOrxObject::Clone, which asks the manager in turn for the images of the objects it
/// links to) the first time, and answering the known image afterwards. ReadImage answers the
/// known image only. An image may also be given in advance with Add (object, image). The manager
/// holds no reference on the objects or their images: they must outlive the manager's use (the
/// images are held by their factory).
///
/// Order: Run computes the images of the inputs in the order they were added; each copy asks for
/// the images of its linked objects depth first, in the order the object lists them. A cycle (an
/// object whose copy asks, directly or not, for its own image) answers null after a null report.
///
/// Links imaged first: some copies only look up the images of some of their links and keep the
/// links that have one (a lump keeps the volumes that have an image). Before the manager asks an
/// object for its image (Clone, CloneAndMove3D or Move3D), it computes the images of the links
/// that the links-first query lists for the object (see SetLinksFirstQuery), depth first, in the
/// query's order; a link that already has an image, or whose image is being made (an object
/// above in the walk), is left as it is, so every object is copied once and a cycle ends. The
/// topology library installs the query; without one no link is imaged first.
///
/// Settled images: a manager that replaces objects (SettledImage) answers the replacement of an
/// object that has one instead of copying it, so that the copies of the objects around it are
/// built on it.
///
/// Parameter maps: the image of a curve may run along the curve with another parameter, and the
/// image of a surface may read the (u, v) plane another way. ComputeW and ComputeUV give the
/// image with that map. The copies that change the parameters tell the manager (SetTransfoW,
/// SetTransfoUV); an image given with Add gets its map computed once, by inverting on the image
/// the images of the points of the source at the parameters 0 and 1 (curves) or (0, 0), (1, 0)
/// and (0, 1) (surfaces), which is exact for the analytic geometry of this platform (lines,
/// p-lines, planes and edge curves over them). Any other image keeps the parameters (the identity
/// map).
///
/// Scale: the scale of a factory is KyrGeoFactory::GetScale. The source scale of the manager is
/// the scale of the factory of its first input that lies in a factory (the target's scale when
/// there is none); FactoryScaleIsChanging tells whether the images change scale.
///
/// Clone type: recorded and answered (GetCloneType); the callers give kCloneType (100) for plain
/// copies. No behaviour of this platform depends on it.
class KyrCloneManager {
 public:
  /// The clone type of plain copies.
  static constexpr int kCloneType = 100;

  /// A manager copying into `target` (may be null: the copies then fail with a null report),
  /// with the clone type `cloneType` and the software configuration `configuration` (may be
  /// null; the manager holds a reference on it).
  KyrCloneManager(KyrGeoFactory* target, int cloneType, KyrSoftwareConfiguration* configuration);
  virtual ~KyrCloneManager();
  KyrCloneManager(const KyrCloneManager&) = delete;
  KyrCloneManager& operator=(const KyrCloneManager&) = delete;

  // Inputs.
  /// Adds `object` to the inputs. With a non-null `image`, `image` becomes the object's known
  /// image (it is not computed); otherwise the image is computed by Run. A null `object` is
  /// refused with a null report; an object added twice keeps its first place (a given image
  /// replaces a known one).
  void Add(KyrOrxObject* object, KyrOrxObject* image = nullptr);
  /// The same with public interfaces (a null or unbound interface is refused with a null report).
  void Add(KyrIOrxObject* object, KyrIOrxObject* image = nullptr);
  /// Number of inputs.
  int GetNbInputs() const { return static_cast<int>(inputs_.size()); }
  /// The input at `position` (1..GetNbInputs()); null and a null report outside.
  KyrOrxObject* GetInput(int position) const;
  /// Computes the image of every input that has none, in the order of the inputs.
  void Run();

  // Images.
  /// The image of `object`: the known one, or the one made now (see the class comment). Null
  /// after a null report for a null object, a cycle, or a copy that failed.
  KyrOrxObject* ComputeImage(KyrOrxObject* object);
  /// The same through public interfaces: the interface of the image of the interface's object.
  KyrIOrxObject* ComputeImage(KyrIOrxObject* object);
  /// The same as ComputeImage (the name the copy operations of the model use).
  KyrOrxObject* Compute(KyrOrxObject* object) { return ComputeImage(object); }
  /// The same as ComputeImage through public interfaces.
  KyrIOrxObject* Compute(KyrIOrxObject* object) { return ComputeImage(object); }
  /// The known image of `object`, null when it has none (no report).
  KyrOrxObject* ReadImage(const KyrOrxObject* object) const;
  /// The query that lists, in `links`, the linked objects of `object` whose images the manager
  /// computes before it asks `object` for its own (see the class comment). `links` comes empty;
  /// null entries are skipped.
  using LinksFirstQuery = void (*)(const KyrOrxObject* object, std::vector<KyrOrxObject*>& links);
  /// Installs the links-first query for every manager (null removes it); answers the former one.
  static LinksFirstQuery SetLinksFirstQuery(LinksFirstQuery query);
  /// The same through public interfaces.
  KyrIOrxObject* ReadImage(const KyrIOrxObject* object) const;

  // Parameter maps of the images of curves and surfaces.
  /// The image of `curve` (ComputeImage) and, in `w`, the map from the parameter of `curve` to
  /// the parameter of its image (a negative scale: the image runs the other way). Null after a
  /// null report, `w` the identity, when there is no image or the image is not a curve.
  KyrCurve* ComputeW(KyrCurve* curve, KyrMathTransformation1D& w);
  /// The parameter map of the known image of `curve`; null when the curve has no known image.
  /// The map is owned by the manager.
  const KyrMathTransformation1D* RetrieveTransfoW(const KyrCurve* curve);
  /// The image of `surface` (ComputeImage) and, in `uv`, its parameter map: null when the image
  /// reads the parameters as the surface does (the identity), else a map owned by the manager.
  /// Null after a null report, `uv` null, when there is no image or it is not a surface.
  KyrSurface* ComputeUV(KyrSurface* surface, const KyrMathTransformation2D*& uv);
  /// Records `w` as the parameter map of the image of `source` (called by the copies of curves
  /// whose image is parametrised another way).
  void SetTransfoW(const KyrCurve* source, const KyrMathTransformation1D& w);
  /// Records `uv` as the parameter map of the image of `source` (called by the copies of
  /// surfaces whose image reads the parameters another way).
  void SetTransfoUV(const KyrSurface* source, const KyrMathTransformation2D& uv);

  // Context.
  /// The target factory; null when none was given.
  KyrGeoFactory* GetTargetFactory() const { return target_; }
  /// Sets the target factory of a manager made without one (a manager that copies objects
  /// inside the factory of the objects it handles learns it from the first of them).
  void SetTargetFactory(KyrGeoFactory* target) { target_ = target; }
  /// The clone type given at construction.
  int GetCloneType() const { return cloneType_; }
  /// The stream version of the older reader the copies are made for, 999 (the default) when
  /// none is aimed at: copy operations leave out what such a reader does not know.
  int GetKyrBackTargetVersion() const { return backTargetVersion_; }
  /// Aims the copies at the reader of stream version `version` (999: none).
  void SetKyrBackTargetVersion(int version) { backTargetVersion_ = version; }
  /// The software configuration; null when none was given.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  /// The extended manager that collects the clonable attributes of the copied objects; null
  /// when none was set.
  KyrExtCloneManager* GetExtCloneManager() const { return extension_; }
  /// Sets the extended manager (not owned; null for none).
  void SetExtCloneManager(KyrExtCloneManager* extension) { extension_ = extension; }
  /// Whether the manager has inputs and every input is a body (type 0x8000004).
  bool OnlyBodiesInInput() const;
  /// The scale of the sources (see the class comment).
  double GetSourceScale() const;
  /// Whether the images change scale: the target's scale differs from the source scale, or the
  /// manager's transformation scales (a ratio other than 1). False without target factory and
  /// without scaling.
  bool FactoryScaleIsChanging() const;

  /// The vertices whose stored sharpness records follow the clone run: their interfaces, in the
  /// order listed. AddVertexWithSharpnessData ignores null and a vertex already listed.
  bool AlreadyInListWithSharpnessData(const KyrIOrxObject* vertex) const;
  void AddVertexWithSharpnessData(KyrIOrxObject* vertex);
  /// The listed vertices; `mode` is kept for the callers' form (0: every one).
  const std::vector<KyrIOrxObject*>& GetVolatileVerticesWithSharpnessData(int mode) const;

 protected:
  /// Makes the image of `object` (not known yet): its copy by Clone here. Answers the image's
  /// implementation, null when the copy failed.
  virtual KyrOrxObject* MakeImage(KyrOrxObject* object);
  /// The image that the manager has settled for `object` by other means than a copy (a
  /// replacement), which ComputeImage then answers and keeps without copying; null here.
  virtual KyrOrxObject* SettledImage(KyrOrxObject*) { return nullptr; }
  /// Where the manager sends the position `point` (itself here).
  virtual KyrMathPoint ImageOfPosition(const KyrMathPoint& point) const { return point; }
  /// The ratio by which the manager scales lengths (1 here).
  virtual double GetLengthRatio() const { return 1.0; }

 private:
  struct Entry {
    KyrOrxObject* image = nullptr;
    bool computing = false;  // its image is being made
    bool given = false;      // the image was given with Add
    bool hasW = false;
    bool hasUV = false;
    KyrMathTransformation1D w;
    KyrMathTransformation2D uv;
  };
  /// Computes the images of the links that the links-first query lists for `object`.
  void ComputeLinksFirst(KyrOrxObject* object);
  void ComputeGivenW(const KyrCurve* curve, const KyrCurve* image, Entry& entry) const;
  void ComputeGivenUV(const KyrSurface* surface, const KyrSurface* image, Entry& entry) const;

  KyrGeoFactory* target_;
  int cloneType_;
  KyrSoftwareConfiguration* configuration_;
  KyrExtCloneManager* extension_ = nullptr;
  std::vector<KyrOrxObject*> inputs_;
  std::vector<KyrIOrxObject*> verticesWithSharpness_;
  std::unordered_map<const KyrOrxObject*, Entry> entries_;
  int backTargetVersion_ = kKyrOrxStreamLevelNoOlderReader;
};
