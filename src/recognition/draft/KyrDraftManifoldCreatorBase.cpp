/*
 * Supplies what draft creators share: angle and radius bounds, their record, the table of planar
 * faces and the sorting of faces into seeds. Bounds are looked up in the declarative context
 * first, then in the recogniser context, and for the draft angles last in the creator's own
 * options. Sorting rebuilds the planar table and reads the debug switches before it starts the
 * recognition, so the recognition runs with both up to date. The table pairs a face with an index
 * into two parallel lists, one of origins and one of normals.
 */
#include "KyrDraftManifoldCreatorBase.h"

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDraftCreatorTools.h"
#include "KyrDraftManifold.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrRecognizerContext.h"

KYR_DEFINE_POOL(KyrDraftManifoldCreatorBase, kyrorxPoolTEMP, 4)

using namespace KyrDraftCreatorTools;

namespace {

// A debug integer: its value when debugging is available, else 0.
}  // namespace

KyrDraftManifoldCreatorBase::KyrDraftManifoldCreatorBase(const char* name)
    : KyrRibbonManifoldCreatorBase(name) {}

KyrDraftManifoldCreatorBase::~KyrDraftManifoldCreatorBase() {
  // The list holds bare pointers, so its entries are deleted one by one here, counting from 1.
  for (int i = 1; i <= draftManifoldsByKey_.Size(); ++i) delete draftManifoldsByKey_[i];
}

bool KyrDraftManifoldCreatorBase::GetAdmissibleCells(KyrListPtrKyrCell&) { return true; }

// ---- options ----

bool KyrDraftManifoldCreatorBase::HasMinimumAngle(double& angle) const {
  if (!minimumAngle_) return false;
  angle = *minimumAngle_;
  return true;
}

bool KyrDraftManifoldCreatorBase::HasMaximumAngle(double& angle) const {
  if (!maximumAngle_) return false;
  angle = *maximumAngle_;
  return true;
}

bool KyrDraftManifoldCreatorBase::HasDraftMinAngle(double& angle) const {
  // The first context found decides alone. If a declarative context exists and answers false, the
  // result is false even when the creator has its own minimum angle; that option counts only
  // without either context.
  if (KyrDeclarativeContext* context = GetDeclarativeContext())
    return context->GetDraftAngleMin(angle);
  if (KyrRecognizerContext* context = GetRecognizerContext()) return context->GetDraftAngMin(angle);
  return HasMinimumAngle(angle);
}

bool KyrDraftManifoldCreatorBase::HasDraftMaxAngle(double& angle) const {
  if (KyrDeclarativeContext* context = GetDeclarativeContext())
    return context->GetDraftAngleMax(angle);
  if (KyrRecognizerContext* context = GetRecognizerContext()) return context->GetDraftAngMax(angle);
  return HasMaximumAngle(angle);
}

bool KyrDraftManifoldCreatorBase::HasFilletMinRadius(double& radius) const {
  if (KyrDeclarativeContext* context = GetDeclarativeContext())
    return context->GetFilletRadiusMin(radius);
  if (KyrRecognizerContext* context = GetRecognizerContext())
    return context->GetFilletRadiusMin(radius);
  // Unlike the draft angles, the radii have no option of the creator to fall back on, so without a
  // context there is no bound and `radius` is left untouched.
  return false;
}

bool KyrDraftManifoldCreatorBase::HasFilletMaxRadius(double& radius) const {
  if (KyrDeclarativeContext* context = GetDeclarativeContext())
    return context->GetFilletRadiusMax(radius);
  if (KyrRecognizerContext* context = GetRecognizerContext())
    return context->GetFilletRadiusMax(radius);
  return false;
}

bool KyrDraftManifoldCreatorBase::HasNeutralMaxAngle(double& angle) const {
  if (KyrDeclarativeContext* context = GetDeclarativeContext())
    return context->GetDraftNeutralAngleMax(angle);
  if (KyrRecognizerContext* context = GetRecognizerContext())
    return context->GetDraftNeutralAngMax(angle);
  return false;
}

// ---- record and dump ----

void KyrDraftManifoldCreatorBase::Stream(KyrOrxStream& stream) const {
  // UnStream uses this number to know whether the minimum angle is in the record. A change of the
  // fields written below needs a new number and a matching branch there.
  stream.WriteShort(2, "iVersion");
  KyrDeclarativeManifoldAgent::Stream(stream);
  stream.WriteBoolean(minimumAngle_.has_value(), "HasMinimumAngle");
  if (minimumAngle_) stream.WriteDouble(*minimumAngle_, "MinimumAngle");
  stream.WriteBoolean(maximumAngle_.has_value(), "HasMaximumAngle");
  if (maximumAngle_) stream.WriteDouble(*maximumAngle_, "MaximumAngle");
}

void KyrDraftManifoldCreatorBase::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration) {
  short version = 0;
  stream.ReadShort(version, "iVersion");
  // An unknown version is reported, but reading goes on; a number above 2 is read with the layout
  // of version 2.
  if (version < 1 || version > 2) KyrOrxnull(__FILE__, __LINE__);
  KyrDeclarativeManifoldAgent::UnStream(stream, factory, configuration);
  bool has = false;
  double value = 0.0;
  // A version 1 record goes straight from the agent's part to the maximum angle. Asking it for the
  // minimum would read fields that it does not have.
  if (version > 1) {
    stream.ReadBoolean(has, "HasMinimumAngle");
    if (has) {
      stream.ReadDouble(value, "MinimumAngle");
      SetMinimumAngle(value);
    }
  }
  // Cleared so that a true left over from the minimum angle cannot count as the maximum's flag.
  has = false;
  stream.ReadBoolean(has, "HasMaximumAngle");
  if (has) {
    stream.ReadDouble(value, "MaximumAngle");
    SetMaximumAngle(value);
  }
}

void KyrDraftManifoldCreatorBase::Dump(KyrOrxOutput& out) const {
  KyrDeclarativeManifoldAgent::Dump(out);
  if (minimumAngle_) out << "     - MinimumAngle: " << *minimumAngle_ << "\n";
  if (maximumAngle_) out << "     - MaximumAngle: " << *maximumAngle_ << "\n";
  if (KyrRecognizerContext* context = GetRecognizerContext()) context->Dump(out);
  if (KyrDeclarativeContext* context = GetDeclarativeContext()) context->Dump(out);
}

// ---- sorting ----

long KyrDraftManifoldCreatorBase::InitAllPlanarFaces() {
  // Emptied before the checks, so after a failure no face of an earlier body is still taken as
  // planar.
  _PlanarFaces.clear();
  _PlanarFaceOrigins.RemoveAll();
  _PlanarFaceNormals.RemoveAll();
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!body || !configuration) return kFailure;
  return KyrGMLiveDraftUtilities(configuration)
      .GetPlanarFaces(body, _PlanarFaces, _PlanarFaceOrigins, _PlanarFaceNormals);
}

// Index 0 means "not in the table", which works because the lists of origins and normals count
// from 1.
int KyrDraftManifoldCreatorBase::GetPlanarFaceIndex(KyrFace* face) const {
  const auto found = _PlanarFaces.find(face);
  return found == _PlanarFaces.end() ? 0 : found->second;
}

bool KyrDraftManifoldCreatorBase::IsPlanar(KyrFace* face, KyrMathPoint& origin,
                                           KyrMathVector& normal) const {
  const int index = GetPlanarFaceIndex(face);
  // The same index serves both lists: a face with index 3 has origin 3 and normal 3. An index
  // beyond either list counts as not planar, and `origin` and `normal` then stay unchanged.
  if (index == 0 || index > _PlanarFaceOrigins.Size() || index > _PlanarFaceNormals.Size())
    return false;
  origin = _PlanarFaceOrigins[index];
  normal = _PlanarFaceNormals[index];
  return true;
}

bool KyrDraftManifoldCreatorBase::ArePlanar(const KyrListPtrKyrFace& faces) const {
  // One null or non-planar face is enough for false; an empty list gives true, so callers that
  // need at least one face must test for it.
  for (KyrFace* face : faces)
    if (!face || !IsPlanar(face)) return false;
  return true;
}

long KyrDraftManifoldCreatorBase::SortFacesImplementation(KyrListPtrKyrFace& faces,
                                                          KyrListPtrKyrDRepSeed& seeds) {
  seeds.RemoveAll();
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!body) return kFailure;
  // Rebuilt for each sort, because the table describes the output body as it is now.
  InitAllPlanarFaces();
  const int nonPlanar = DebugValue("NonPlanarNeutralFaces");
  // Since 0 also stands for an unset variable, it selects mode 2; any other value, such as 1, is
  // used as given.
  _NonPlanarNeutralFacesMode = nonPlanar != 0 ? nonPlanar : 2;
  filterByCoverageMode_ = DebugValue("FilterByCoverage");
  // Without switches, complete skins are required (1) and incomplete ones not allowed (0).
  // "RequireCompleteDraftSkinsOFF" alone changes just the second value, giving 1 and 1.
  // "AllowIncompleteDraftSkins" gives 0 and 1, whatever the other switch says.
  requireCompleteDraftSkins_ = 1;
  allowIncompleteDraftSkins_ = DebugValue("RequireCompleteDraftSkinsOFF") != 0 ? 1 : 0;
  if (DebugValue("AllowIncompleteDraftSkins") != 0) {
    allowIncompleteDraftSkins_ = 1;
    requireCompleteDraftSkins_ = 0;
  }
  KyrDRepSeedsContainer& container = GetDRepSeedsContainer();
  // The pieces are collected in the container, and `seeds` is filled from it only after success;
  // on failure it stays empty, as set at the start.
  const long result = RecognizeDraftPieces(body, faces, container);
  if (result != 0) return result;
  container.GetRecogPrimitives(seeds);
  return 0;
}

// ---- stages of later runs ----

void KyrDraftManifoldCreatorBase::DoLocalDrivenRecognition(KyrBody*, KyrListPtrKyrDRepSeed&,
                                                           KyrListPtrKyrDRepSeed&) {}

bool KyrDraftManifoldCreatorBase::FindCompatibleDraftDataUsingDrivenRecognition(
    const KyrListPtrKyrFace&, const KyrListValKyrMathDirection&, double, double&,
    KyrMathDirection&) {
  return false;
}

// ---- shared manifolds ----

void KyrDraftManifoldCreatorBase::GetAllSharedDeclarativeManifolds(
    KyrListPtrKyrDeclarativeManifold& manifolds) {
  // The method returns no status, so a missing manager is reported and then thrown.
  if (!HaveCellManifoldManager()) {
    KyrOrxnull(__FILE__, __LINE__);
    KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrDraftManifoldCreatorBase", 297));
  }
  KyrListPtrKyrDeclarativeManifold all;
  GetCellManifoldsManager()->GetSharedDeclartiveManifoldsWithoutParentOrWithDatumManifoldParents(
      all);
  KyrListPtrKyrDeclarativeManifold own;
  GetShareDeclarativeManifolds(own);
  all.Append(own);
  // Adds to what `manifolds` already holds. A manifold known both to the manager and to this
  // agent, or already given by the caller, is not added again; null entries and those without a
  // draft interface are passed over.
  for (KyrDeclarativeManifold* manifold : all)
    if (manifold && manifold->GetAsDraftManifold() && manifolds.Locate(manifold) == 0)
      manifolds.Append(manifold);
}
