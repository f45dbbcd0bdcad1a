#include "KyrOrxNoxScaleManager.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDbgPoseSurGet.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxTopoVqMODEL_DbgPoseSur.h"
#include "KyrCell.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCloneTransfer.h"
#include "KyrVqTopology.h"
#include "KyrOrxFatal.h"
#include "KyrOrxObject.h"
#include "KyrPath.h"
#include "KyrOrxOutput.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxScaleValue.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrUnicodeString.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"

namespace {
constexpr int kRotationBit = 0x10;
constexpr int kManagerType = 90;
constexpr unsigned kBodyTypeCode = 0x8000004;
constexpr unsigned kLoopTypeCode = 0x8112005;  // a loop (KyrOrxTopologyImpl::kLoopCode)

KyrOrxNoxScaleManagerHooks::Creation& CreationHook() {
  static KyrOrxNoxScaleManagerHooks::Creation creation = nullptr;
  return creation;
}

int ComputeMode() {
  if (!IsOrxScaleValue_Activated()) return 0;
  const char* mode = KyrGetEnv("OrxScaleMode");
  if (!mode) return 0x01;
  if (std::strcmp(mode, "Import") == 0) return 0x21;
  if (std::strcmp(mode, "ImportAndShift") == 0) return 0x121;
  if (std::strcmp(mode, "Rotation") == 0) return 0x11;
  if (std::strcmp(mode, "Scaling") == 0) return 0x01;
  return 0;
}

// The folder of the user's scale statistics, computed once per process: below the scenario
// input path "Zub_Nox_IN" cut back to the framework's folder, "Log" and the user name
// "OrxXScaleUserName"; made when missing. Empty when either variable is unset, no component of
// the path is the framework, or the folder cannot be made.
const std::string& UserLogFolder() {
  static const std::string folder = [] {
    const char* user = KyrGetEnv("OrxXScaleUserName");
    const char* input = KyrGetEnv("Zub_Nox_IN");
    const char* framework = KyrOrxIsUnderNox::GetFwName();
    if (!user || !*user || !input || !*input || !framework || !*framework) return std::string();
    std::string path = input;
    std::string folder, cut;
    while (KyrSplitPath(path.c_str(), folder, cut)) {
      if (cut == framework) {
        const std::string log = KyrMakePath(KyrMakePath(folder.c_str(), "Log").c_str(), user);
        std::error_code error;
        if (std::filesystem::is_directory(log, error)) return log;
        if (std::filesystem::create_directories(log, error)) return log;
        return std::string();
      }
      if (folder.empty() || folder == path) break;
      path = folder;
    }
    return std::string();
  }();
  return folder;
}

// Counts the lying-on links of `factory`, edges (cells of dimension 1 or more) and vertices, and
// appends one line of them to "LyingOnInfo.csv" in the user's log folder, its header first when
// the file is new. Nothing without links or without folder. This platform numbers no scenario:
// the case number written is 0.
void WriteLyingOnStatistics(KyrGeoFactory* factory) {
  KyrListPtrKyrOrxDbgPoseSur records;
  KyrOrxDbgPoseSurGet(factory, records);
  int edges = 0, vertices = 0;
  for (KyrOrxDbgPoseSur* record : records) {
    KyrOrxObject* from = record->From() ? record->From()->GetImpl(0) : nullptr;
    KyrVqTopology* cell = from ? from->CastToKyrVqTopology() : nullptr;
    if (cell && !cell->CastToVertex())
      ++edges;
    else
      ++vertices;
    delete record;
  }
  records.RemoveAll();
  if (edges + vertices == 0) return;
  const std::string& folder = UserLogFolder();
  if (folder.empty()) return;
  const std::filesystem::path file = std::filesystem::path(folder) / "LyingOnInfo.csv";
  std::error_code error;
  const bool existed = std::filesystem::exists(file, error);
  std::FILE* out = std::fopen(file.string().c_str(), "a");
  if (!out) return;
  if (!existed) std::fputs("Framework,NoxName,NumCase,Scenario,EdgeLyingOn,VertexLyingOn\n", out);
  const char* framework = KyrOrxIsUnderNox::GetFwName();
  const char* nox = KyrOrxIsUnderNox::GetNoxName();
  const char* scenario = KyrOrxIsUnderNox::GetScenarioName();
  std::fprintf(out, "%s,%s,%d,%.255s,%d,%d\n", framework ? framework : "", nox ? nox : "", 0,
               scenario ? scenario : "", edges, vertices);
  std::fclose(out);
}
}  // namespace

void KyrOrxNoxScaleManagerHooks::SetCreation(Creation creation) { CreationHook() = creation; }

KyrOrxNoxScaleManager* KyrCreateNoxScaleManager() {
  if (KyrOrxNoxScaleManagerHooks::Creation creation = CreationHook()) return creation();
  return new KyrOrxNoxScaleManager();
}

namespace {
// The mode word: computed on first use and kept (a test forgets it with the hook).
int modeWord = -1;

// The factory's top-level objects: its bodies (their cells refer back to them, so they are never
// free of uses) and the objects that nothing else uses (only the factory holds them), less the
// macro-points without any point and the loops, which their users carry.
std::vector<KyrOrxObject*> TopLevelObjects(KyrGeoFactory& factory) {
  std::vector<KyrOrxObject*> objects;
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object)) {
    if (!object->IsATypeOf(kBodyTypeCode) && object->GetUseCount() != 0) continue;
    if (object->IsATypeOf(kLoopTypeCode)) continue;
    if (auto* macro = dynamic_cast<KyrMacroPoint*>(object); macro && macro->GetNumberOfPoints() == 0)
      continue;
    objects.push_back(object);
  }
  return objects;
}
}  // namespace

namespace {
// Whether the top-level objects include the geometry of the declarative representation (the
// switch "QV_KyrOrxFederatorsFilter_WithDrepGeometry", read once).
bool WithDRepGeometry() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    return KyrGetEnv("QV_KyrOrxFederatorsFilter_WithDrepGeometry") != nullptr ? 1 : 0;
  }) != 0;
}

// The objects of the factory that carry a persistent tag, in the factory's order.
std::vector<KyrOrxObject*> TaggedObjects(KyrGeoFactory& factory) {
  std::vector<KyrOrxObject*> objects;
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object))
    if (object->GetPersistentTag() >= 1) objects.push_back(object);
  return objects;
}

// Names the image of a body "Scaled_" and the body's name, or "Scaled_Tag" and the body's
// persistent tag when it has no name.
void NameAfter(KyrOrxObject* body, KyrOrxObject* image) {
  KyrBody* source = dynamic_cast<KyrBody*>(body->GetInterface());
  KyrBody* target = dynamic_cast<KyrBody*>(image->GetInterface());
  if (!source || !target) return;
  KyrUnicodeString name;
  KyrBodyGetName(source, name);
  const std::string suffix =
      name.IsNull() ? "Tag" + std::to_string(body->GetPersistentTag()) : name.CastToCharPtr();
  KyrBodyPutName(target, KyrUnicodeString(("Scaled_" + suffix).c_str()));
}
}  // namespace

int ReadKyrOrxNoxScaleManagerMode() {
  if (modeWord < 0) modeWord = ComputeMode();
  return modeWord;
}

void KyrOrxNoxScaleManagerHooks::ResetMode() { modeWord = -1; }

KyrOrxNoxScaleManager::KyrOrxNoxScaleManager() = default;

KyrOrxNoxScaleManager::~KyrOrxNoxScaleManager() { delete transfoManager_; }

void KyrOrxNoxScaleManager::SetFactory(KyrGeoFactory* factory) { factory_ = factory; }

KyrTransfoManager* KyrOrxNoxScaleManager::GetTransfoManager() const { return transfoManager_; }

int KyrOrxNoxScaleManager::GetMathTransformation(KyrMathTransformation& transformation) const {
  transformation = transformation_;
  return 0;
}

// Makes the scaled (or turned) copy of the factory: a new factory in the target category, the
// top-level objects transformed into it, and their images given the persistent tags of their
// sources.
int KyrOrxNoxScaleManager::ApplyScale(KyrError*& error) {
  error = nullptr;
  if (!factory_) KyrOrxFatalError("AssertionFailed:NULL != _Factory");
  const int mode = ReadKyrOrxNoxScaleManagerMode();
  if (mode == 0) return 0;
  const bool rotation = (mode & kRotationBit) != 0;

  double targetScale = 1.0;
  int targetCategory = 3;
  if (!rotation) {
    ReadKyrOrxScaleCategoryEnvValue(targetScale);
    if (!(targetScale > 0.0)) return 0;
    targetCategory = KyrConvertScaleToScaleCategory(targetScale);
  }
  // The factories of this platform have no category of their own: the scale is that of their
  // resolution.
  const double currentScale = 1000.0 * factory_->GetResolution();
  scaleRatio_ = targetScale / currentScale;
  if (std::fabs(1.0 - scaleRatio_) <= factory_->GetTolerance().GetEpsgForLengthTest())
    scaleRatio_ = 1.0;

  const std::vector<KyrOrxObject*> objects = TopLevelObjects(*factory_);
  // The scaled factory: the factory's tolerances with the model size and the resolution
  // multiplied by the ratio, so that its scale is the target's and its resolution keeps its
  // ratio to the model size.
  KyrTolerance tolerance = factory_->GetTolerance();
  if (scaleRatio_ != 1.0) {
    tolerance.SetModelSize(tolerance.GetModelSize() * scaleRatio_);
    tolerance.SetResolution(tolerance.GetResolution() * scaleRatio_);
  }
  scaledFactory_ = new KyrGeoFactory(tolerance);
  if (KyrConvertScaleToScaleCategory(1000.0 * scaledFactory_->GetResolution()) != targetCategory)
    KyrOrxFatalError("AssertionFailed:ScaleCategory_Scaled==ScaleCategory_New");

  transformation_ = rotation ? KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0),
                                                               KyrMathDirection(0, 0, 1),
                                                               std::acos(-1.0) / 2)
                             : KyrMathTransformation(KyrMathVector(scaleRatio_, 0, 0),
                                                     KyrMathVector(0, scaleRatio_, 0),
                                                     KyrMathVector(0, 0, scaleRatio_),
                                                     KyrMathVector(0, 0, 0));
  auto* configuration = new KyrSoftwareConfiguration(3);
  delete transfoManager_;
  transfoManager_ = new KyrTransfoManager(transformation_, scaledFactory_, kManagerType,
                                          configuration);
  configuration->Release();
  for (KyrOrxObject* object : objects) transfoManager_->Add(object);

  if (!objects.empty()) {
    try {
      transfoManager_->Run();
    } catch (KyrError& raised) {
      if (KyrTopObjInternalError::IsNotYetBuilt(raised)) throw;
      error = raised.Clone();
      raised.Flush();
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << "Can not transform all the geometric objects in scaled factory.";
      out.Flush();
      out << "\n";
      return 0;
    }
  }

  // The declarative representation goes with the objects: scaled apart from them, or, when the
  // switch puts its geometry among the objects, propagated once their images are known.
  const bool withDRep = WithDRepGeometry();
  if (!withDRep) KyrGMTessformUtilities::XScaleDRep(transfoManager_, objects);

  // The images of the tagged objects of the factory, from the last to the first. This platform
  // has no laws, so every image is the transformation manager's. A body turned into another
  // object is named after its source.
  std::vector<std::pair<KyrOrxObject*, KyrOrxObject*>> images;
  const std::vector<KyrOrxObject*> tagged = TaggedObjects(*factory_);
  for (auto it = tagged.rbegin(); it != tagged.rend(); ++it) {
    KyrOrxObject* object = *it;
    KyrOrxObject* image = transfoManager_->ReadImage(static_cast<const KyrOrxObject*>(object));
    images.emplace_back(object, image);
    if (image && image != object && object->IsATypeOf(kBodyTypeCode)) NameAfter(object, image);
  }
  if (withDRep) {
    auto* propagation = new KyrSoftwareConfiguration(3);
    KyrGMTessformUtilities::PropagateDRep(propagation, transfoManager_, objects, &images);
    propagation->Release();
  }

  // The images take the persistent tags of their sources.
  const int answer = objects.empty() ? 0 : 1;
  for (const auto& [object, image] : images)
    if (image && image != object) image->SetPersistentTag(object->GetPersistentTag());

  // The lying-on statistics of the factory, then the engine's lying-on occurrences carried into
  // the scaled factory and the records of both compared.
  WriteLyingOnStatistics(factory_);
  KyrListPtrKyrSubdOccurence occurrences;
  KyrOrxSubdPoseSurGet(factory_, occurrences);
  if (occurrences.Size() > 0) {
    KyrSubdArrayOccurenceP objects(occurrences.Size());
    for (KyrSubdOccurence* occurrence : occurrences) objects.Add(occurrence);
    KyrSubdTransferEngineDataToClones(transfoManager_, &objects);
    KyrSubdCheckLyingOnTransfer(factory_->GetImplContainer(), scaledFactory_->GetImplContainer(),
                                transfoManager_);
  }
  return answer;
}

KyrGeoFactory* KyrOrxNoxScaleManager::GetScaledFactory() const { return scaledFactory_; }

double KyrOrxNoxScaleManager::GetScaleRatio() const { return scaleRatio_; }

KyrOrxObject* KyrOrxNoxScaleManager::FindObjectFromTag(int tag) const {
  if (tag < 1) return nullptr;
  if (scaledFactory_)
    if (KyrOrxObject* found = scaledFactory_->FindObjectFromTag(tag)) return found;
  return factory_ ? factory_->FindObjectFromTag(tag) : nullptr;
}

KyrIOrxObject* KyrOrxNoxScaleManager::ReadImage(KyrIOrxObject* object) const {
  if (!object) return nullptr;
  if (transfoManager_ && object->IsImplementationOfType(1)) return transfoManager_->ReadImage(object);
  if (scaledFactory_) {
    KyrOrxObject* impl = object->GetBoundImplementation();
    KyrOrxObject* image =
        impl ? scaledFactory_->FindObjectFromTag(impl->GetPersistentTag()) : nullptr;
    return image ? image->GetInterface() : nullptr;
  }
  return object;
}
