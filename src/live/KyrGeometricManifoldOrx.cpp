/*
 * Shares the copying, moving and image-creation steps of geometric manifolds, leaving what is
 * specific to a kind to virtual hooks. Clone and move operations first carry over the cell
 * manifolds, then call CopyShapeTo and TransformShape for the surface data. Image creation starts
 * with StartCanonicalImages, which fills a frame with equivalence classes, a transformation and a
 * configuration; the static helpers then test a class against an antecedent or a surface type and
 * append a manifold to the result. No state is held here between calls: what an image creation
 * needs lives in the caller's frame.
 */
#include "KyrGeometricManifoldOrx.h"

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrFace.h"
#include "KyrGMLiveInputDataManager.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveCopyOf.h"
#include "KyrMathAxis.h"
#include "KyrMathCanonicalAxes.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrToleranceError.h"
#include "KyrTopGeometryUtilities.h"
#include "KyrTransfoManager.h"
#include "KyrVqThrowModelError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGeometricManifold.h"
#include "live/KyrLiveBody.h"

KYR_VQ_DEFINE_META(KyrGeometricManifoldOrx, KyrDeclarativeManifoldOrx)

KyrGeometricManifoldOrx::KyrGeometricManifoldOrx(KyrOrxContainer* container)
    : KyrDeclarativeManifoldOrx(container) {}

KyrGeometricManifoldOrx::~KyrGeometricManifoldOrx() = default;

KyrGeometricManifold* KyrGeometricManifoldOrx::GetAsGeometricManifold() {
  return dynamic_cast<KyrGeometricManifold*>(GetInterface());
}

// Both comparisons are exact: a vector already of squared length 1 comes back without rounding,
// and one so short that its square underflows to 0 is treated as zero. For example, (3, 0, 4) has
// square 25 and is multiplied by 0.2, giving (0.6, 0, 0.8).
KyrMathVector KyrGeometricManifoldOrx::MakeUnit(const KyrMathVector& v) {
  const double square = v.SquareNorm();
  if (square == 1.0) return v;
  if (square == 0.0) return KyrMathVector(1.0, 0.0, 0.0);
  return v * (1.0 / std::sqrt(square));
}

// The result depends on the line alone, not on the point that defines it: the line along x through
// (5, 2, 0) gives (0, 2, 0), as does the one through (9, 2, 0).
KyrMathPoint KyrGeometricManifoldOrx::NearestToOrigin(const KyrMathLine& line) {
  return line.EvalPoint(line.Project(KyrMathO));
}

KyrMathAxis KyrGeometricManifoldOrx::AxisThrough(const KyrMathPoint& point,
                                                 const KyrMathVector& direction) {
  KyrMathAxis axis;
  BuildAxisFromLine(KyrMathLine(point, KyrMathDirection(direction)), axis);
  return axis;
}

// One vector is enough because a similitude scales all lengths alike; for any other transformation
// the result would hold for the x direction only.
double KyrGeometricManifoldOrx::SimilitudeRatio(const KyrMathTransformation& transformation) {
  return (transformation * KyrMathVector(1.0, 0.0, 0.0)).Norm();
}

// The antecedent must not be null. A true answer guarantees the face but not the body, so callers
// have to test the body separately.
bool KyrGeometricManifoldOrx::OffsetFaceAndBody(KyrDeclarativeManifold* antecedent,
                                                KyrDeclarativeManifoldCarrierBase* agent,
                                                KyrFace*& face, KyrBody*& body) {
  face = nullptr;
  body = nullptr;
  KyrListPtrKyrCellManifold representation;
  antecedent->GetCellManifolds(representation);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(representation, faces);
  // The lists count from 1, so the size is tested before the first element is read.
  if (faces.Size() == 0 || !faces[1]) return false;
  face = faces[1];
  KyrLiveBody* input = agent ? agent->GetInputBodyFromDM(antecedent) : nullptr;
  body = input ? input->GetBody() : nullptr;
  return true;
}

// Carries over the cell manifolds but not the shape; callers must follow with CopyShapeTo, or the
// copy keeps the shape its constructor gave it.
KyrGeometricManifoldOrx* KyrGeometricManifoldOrx::CreateCopy(KyrCloneManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = KyrNewOfSameType<KyrGeometricManifoldOrx>(*this, target);
  if (!copy) return nullptr;
  CopyCellManifoldsTo(manager, copy);
  return copy;
}

double KyrGeometricManifoldOrx::RequireSimilitude(KyrTransfoManager& manager) {
  double ratio = 1.0;
  if (!manager.IsSimilitude(&ratio)) KyrVqThrowModelError(0x20001);
  return ratio;
}

// A kind that stores surface data has to override both this and TransformShape; otherwise its
// clones lose that data and its moves leave it in the old position.
void KyrGeometricManifoldOrx::CopyShapeTo(KyrGeometricManifoldOrx&) const {}

void KyrGeometricManifoldOrx::TransformShape(const KyrMathTransformation&, double) {}

KyrIOrxObject* KyrGeometricManifoldOrx::CloneShape(KyrCloneManager& manager) {
  if (IsClonedOntoItself(manager)) return GetInterface();
  KyrGeometricManifoldOrx* copy = CreateCopy(manager);
  if (!copy) return nullptr;
  CopyShapeTo(*copy);
  return copy->GetInterface();
}

void KyrGeometricManifoldOrx::MoveShape(KyrTransfoManager& manager) {
  // Checked before anything is changed, so a refused transformation leaves the representation and
  // the shape as they were.
  const double ratio = RequireSimilitude(manager);
  CopyCellManifoldsTo(manager, this);
  TransformShape(*manager.GetMathTransformation(), ratio);
}

KyrIOrxObject* KyrGeometricManifoldOrx::CloneAndMoveShape(KyrTransfoManager& manager) {
  double ratio = 1.0;
  if (!manager.IsSimilitude(&ratio)) return CreateTransformedDatum(manager);
  KyrGeometricManifoldOrx* copy = CreateCopy(manager);
  if (!copy) return nullptr;
  CopyShapeTo(*copy);
  // The shape is moved on the copy, after it has been filled, so this object keeps its own
  // position.
  copy->TransformShape(*manager.GetMathTransformation(), ratio);
  return copy->GetInterface();
}

KyrDeclarativeManifold* KyrGeometricManifoldOrx::FindOffsetAntecedent(
    KyrListPtrKyrCellManifold& klass, KyrListPtrKyrDeclarativeManifold& antecedents,
    KyrLiveBody* liveBody, double& distance) {
  for (KyrDeclarativeManifold* antecedent : antecedents) {
    // Reset for each candidate, so a distance written by a failed test does not reach the next
    // one; the reset after the loop does the same for the null answer.
    distance = 0.0;
    KyrListPtrKyrCellManifold matched;
    if (antecedent && KyrGMTessformUtilities::IsOffsetOfPreviousDeclarative(
                          klass, antecedent, liveBody, distance, matched))
      return antecedent;
  }
  distance = 0.0;
  return nullptr;
}

// An empty class, or one holding only null manifolds, gives Matched without `read` being called.
// Whatever `read` gathered before a mismatch or null cell stays gathered, so callers should use it
// only after Matched.
KyrGeometricManifoldOrx::SurfaceScan KyrGeometricManifoldOrx::ScanClassSurfaces(
    KyrListPtrKyrCellManifold& klass, unsigned type, const std::function<bool(KyrSurface&)>& read) {
  for (KyrCellManifold* manifold : klass) {
    if (!manifold) continue;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    for (KyrCell* cell : cells) {
      if (!cell) return SurfaceScan::NullCell;
      KyrSurface* surface = KyrGMTessformUtilities::RetrieveUnderlyingSurface(cell);
      // The order matters: `read` receives a surface only once it is known to exist and to be of
      // the requested type.
      if (!surface || !surface->IsATypeOf(type) || !read(*surface)) return SurfaceScan::Mismatch;
    }
  }
  return SurfaceScan::Matched;
}

void KyrGeometricManifoldOrx::AppendDatumImage(KyrLiveBody* liveBody,
                                               KyrListPtrKyrCellManifold& klass,
                                               KyrListPtrKyrDeclarativeManifold& result) {
  KyrDatumManifold* datum = liveBody ? liveBody->CreateDatumManifold() : nullptr;
  if (!datum) return;
  datum->Init(klass);
  result.Append(datum);
}

void KyrGeometricManifoldOrx::DumpCoordinates(KyrOrxOutput& out, double x, double y, double z) {
  out << "(" << x << ", " << y << ", " << z << ")";
}

void KyrGeometricManifoldOrx::CanonicalDebugColor(int& red, int& green, int& blue) {
  red = 12;
  green = 12;
  blue = 11;
}

// The classes of equivalent image cell manifolds come from the direct-edit utilities, the
// transformation and the configuration from the agent's cell-manifolds manager.
KyrGeometricManifoldOrx::CanonicalFrame::~CanonicalFrame() {
  // The list holds pointers to separately allocated classes, so each is deleted before the list is
  // emptied. This ownership is why the frame cannot be copied.
  for (int i = 1; i <= classes.Size(); ++i) delete classes[i];
  classes.RemoveAll();
}

int KyrGeometricManifoldOrx::CanonicalFrame::Level() const {
  return ConfigurationLevel(configuration, "");
}

bool KyrGeometricManifoldOrx::StartCanonicalImages(KyrLiveBody* liveBody,
                                                   KyrListPtrKyrCellManifold& images,
                                                   KyrDeclarativeManifoldCarrierBase* agent,
                                                   KyrListPtrKyrDeclarativeManifold& result,
                                                   double* epsilon, bool withInputData,
                                                   CanonicalFrame& frame) {
  result.RemoveAll();
  // `epsilon` is left untouched when no factory is reached, so the caller must give it a value
  // beforehand.
  if (epsilon) {
    KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
    KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
    KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
    if (factory) {
      KyrToleranceError(factory->GetTolerance());
      *epsilon = factory->GetTolerance().GetEpsgForLengthTest();
    }
  }
  // A missing agent does not stop the work: the configuration and the global transformation stay
  // null and the classes are still built.
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  if (!agent) KyrOrxnull(__FILE__, __LINE__);
  frame.configuration = manager ? manager->GetConfig() : nullptr;
  frame.transformation = manager ? manager->GetGlobalTransformation() : nullptr;
  // Without global transformation, the plane takes the one the input data of the live
  // operation give its images, unless it comes from a creation order; the frame releases it.
  if (withInputData && !frame.transformation) {
    KyrGMLiveInputDataManager inputData(manager, GetDeclarativeInterface(), images);
    if (inputData.HasTransformationWithoutDuplication()) {
      // The frame takes ownership even when the creation-order test then keeps the transformation
      // from being used. When it is used, `transformation` points into the frame and must not
      // outlive it.
      frame.fromInputData.reset(inputData.GetTransfo(false));
      if (inputData.IsFromCreationOrder() <= 0) frame.transformation = frame.fromInputData.get();
    }
  }
  // Tested last, so the configuration and transformation are already set in the frame even when
  // the answer is false.
  if (images.Size() == 0) return false;
  KyrGMTessformUtilities::SortCellManifoldByEquivalenceClasses(images, frame.classes,
                                                               frame.configuration);
  return frame.classes.Size() > 0;
}
