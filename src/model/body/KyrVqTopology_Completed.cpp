// Completion and freeze of KyrVqTopology: the moment an operator tells a topology it built or
// modified that it is complete, optionally freezing everything below it, recording the level at
// which a body was completed and telling the subscribers of completion events.

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoClean.h"
#include "KyrGeoClnIDs.h"
#include "KyrGeometricTypeEntry.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObjectsSave.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDebug.h"
#include "KyrOrxEventTopologyCompletion.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxMultiCopyPasteTransaction.h"
#include "KyrOrxNonManifoldSensor.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxTopo.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTopBodyTools.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrTrace.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDebugTraces.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVq_CHECKUP.h"
#include "KyrYbnMeasure.h"
#include "KyrechAttribute.h"
#include "KyrechSet.h"

namespace {

// The cleaner rule that a check-up adds to the specific check of a completed body.
constexpr int kCompletionCleanerRule = 122;
// The bit of the shell-reordering switch that concerns completed and frozen topologies.
constexpr unsigned kReorderOnCompletedFreeze = 8;
// Longest scenario name kept in the test context.
constexpr std::size_t kScenarioNameLength = 255;

// The option of the performance measure that runs the non-manifold sensor, asked once.
bool NonManifoldSensorOption() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([&] { return KyrYbnMeasure::IsOptionSet("NonManifoldSensor"); });
  return on;
}

// Whether the model's debug trace of lying-on links ("CtrlPoseSur", switched on at load by
// "KyrVqCtrlPoseSur") is on; it exists only when debugging is available.
bool LyingOnLinksTrace() {
  return KyrVqDebugTraces::_CtrlPoseSur && KyrVqDebugTraces::_CtrlPoseSur->IsActive();
}

// The test context of the warnings: "Nox_" and the test-scenario name, "_SCENARIO_" and the
// scenario name, each part only when its name exists; read once per process.
const std::string& TestContext() {
  static KyrReadOnce<std::string> contextOnce;
  const std::string& context = contextOnce.Get([] {
    std::string text;
    if (const char* nox = KyrOrxIsUnderNox::GetNoxName()) text += std::string("Nox_") + nox;
    if (const char* scenario = KyrOrxIsUnderNox::GetScenarioName())
      text += "_SCENARIO_" + std::string(scenario).substr(0, kScenarioNameLength);
    return text;
  });
  return context;
}

// The measure node "Completed" of a body, closed on every way out.
class CompletedMeasure {
 public:
  explicit CompletedMeasure(bool open) : open_(open) {
    if (open_) KyrYbnMeasure::OpenNode("Completed", KyrYbnMeasure::kGeoFactoryDomain);
  }
  ~CompletedMeasure() {
    if (open_) KyrYbnMeasure::CloseNode();
  }
  CompletedMeasure(const CompletedMeasure&) = delete;
  CompletedMeasure& operator=(const CompletedMeasure&) = delete;

 private:
  bool open_;
};

// Runs the cleaner's rules on a completed topology that is not a body; their errors are
// flushed.
void RunCleanerRules(KyrIOrxObject* topology) {
  const std::vector<KyrIOrxObject*> objects{topology};
  for (int rule : KyrGeoClean::GetRules()) {
    if (KyrError* error =
            KyrGeoClean::Run(rule, objects, KyrOrxEventTopologyCompletion::kCompletionEvent)) {
      error->Flush();
      delete error;
    }
  }
}

// Runs the cleaner's rules on the geometry of a completed body: the geometry of its cells (the
// points of its vertices, the edge curves of its edges, the surfaces of its faces) sorted by
// type; each rule runs on the objects of its target type, or, when no object is of exactly that
// type, on each type of its family in turn. Their errors are flushed.
void RunCleanerRulesOnGeometry(KyrVqBody& body) {
  KyrListPtrKyrCell cells;
  body.GetAllCells(cells, -1);
  std::vector<KyrIOrxObject*> geometry;
  auto add = [&geometry](KyrOrxObject* object) {
    if (object && object->GetInterface()) geometry.push_back(object->GetInterface());
  };
  for (KyrCell* cell : cells) {
    KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    if (!vq) continue;
    if (KyrVqVertex* vertex = vq->CastToVertex())
      add(vertex->GetPoint());
    else if (KyrVqEdge* edge = vq->CastToEdge())
      add(edge->GetCurve());
    else if (KyrVqFace* face = vq->CastToFace())
      add(face->GetSurface());
  }
  std::vector<KyrGeometricTypeEntry> vision;
  KyrGeometricTypeEntry::GetVision(geometry, vision);
  auto run = [](int rule, const std::vector<KyrIOrxObject*>& objects) {
    if (KyrError* error =
            KyrGeoClean::Run(rule, objects, KyrOrxEventTopologyCompletion::kCompletionEvent)) {
      error->Flush();
      delete error;
    }
  };
  for (int rule : KyrGeoClean::GetRules()) {
    const unsigned target = KyrGeoClnIDs::GetTargetType(rule);
    const auto exact = std::find_if(vision.begin(), vision.end(), [target](const auto& entry) {
      return entry.GetType() == target;
    });
    if (exact != vision.end()) {
      run(rule, exact->GetObjects());
      continue;
    }
    for (const KyrGeometricTypeEntry& entry : vision)
      if (KyrGeometricTypes::IsTypeCodeOf(entry.GetType(), target)) run(rule, entry.GetObjects());
  }
}

// The report of the non-manifold sensor on a completed body: an object creation counted per
// finding on a cell, and the body saved into the measure's dump directory.
void SenseNonManifold(KyrVqBody* body) {
  auto* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  KyrOrxNonManifoldSensor* sensor = KyrOrxNonManifoldSensor::ComputeNonManifold(bodyItf);
  if (!sensor) return;
  if (const KyrechSet* set = sensor->GetRecordSet()) {
    for (int i = 0; i < set->Size(); ++i) {
      const KyrechAttribute* record = set->Get(i);
      KyrIOrxObject* holder = nullptr;
      int count = 0;
      if (record->GetTechValue(KyrOrxNonManifoldSensor::NonManifold_Holder(), &holder, 1, count) !=
          0)
        continue;
      KyrOrxObject* impl = holder ? holder->GetBoundImplementation() : nullptr;
      if (holder) holder->Release();
      if (!impl || !impl->IsATypeOf(KyrOrxTopologyImpl::kCellCode)) continue;
      const std::string name =
          std::string("NonManifold_") + impl->IsA() + "_" + std::to_string(record->GetRoleCount());
      if (KyrYbnMeasure::GetOptions() & KyrYbnMeasure::kObjectCreationOption)
        KyrYbnMeasure::CountObjectCreation(name.c_str());
    }
  }

  const std::string& home = KyrYbnMeasure::GetHomeDirectory();
  if (home.empty()) return;
  const std::string directory = home + "NonManifold" + KyrOrxIsUnderNox::DirectorySeparator();
  std::error_code failure;
  if (!std::filesystem::is_directory(directory, failure)) {
    std::filesystem::create_directories(directory, failure);
    if (failure || !std::filesystem::is_directory(directory, failure)) return;
  }
  static std::atomic<int> dumps{0};
  std::string file = directory;
  if (const char* framework = KyrOrxIsUnderNox::GetFwName()) file += framework;
  if (const char* nox = KyrOrxIsUnderNox::GetNoxName()) file += std::string("_") + nox;
  file += "_" + std::to_string(++dumps);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[64] = {};
  std::strftime(stamp, sizeof stamp, "_%Hh%Mmn%Ss.NOrx", &local);
  file += stamp;

  KyrListPtrKyrIOrxObject objects;
  objects.Append(bodyItf);
  KyrOrxMemoryStream stream;
  if (KyrIOrxObjectsSave::Save(stream, objects, KyrOrxStreamVersionOfKyrPartSaved()) !=
      KyrIOrxObjectsSave::kSaved)
    return;
  try {
    KyrOrxStream::SaveFile(file.c_str(), stream.GetBytes());
  } catch (KyrError& error) {
    error.Flush();
  }
}

}  // namespace

void KyrVqTopology::Completed(unsigned char freeze, const char* operatorName,
                              const KyrTopData* data) {
  const bool checkUpExisted = KyrVq_CHECKUP::Exists();
  KyrVqBody* body = CastToBody();

  // A running multi copy-paste transaction may take the body over and complete it later.
  if (body && KyrOrxTransaction::AreUsed() &&
      (KyrOrxTransaction::GetKindsInUse() & KyrOrxMultiCopyPasteTransaction::kKind)) {
    auto* copyPaste = dynamic_cast<KyrOrxMultiCopyPasteTransaction*>(
        KyrOrxTransaction::TrueSearch(KyrOrxMultiCopyPasteTransaction::kKind));
    if (copyPaste && copyPaste->AddBodyForCompleted(static_cast<KyrBody*>(GetInterface()))) return;
  }

  KyrBaseUnknown* target = nullptr;
  {
    CompletedMeasure measure(body && KyrYbnMeasure::IsMonitored() &&
                             !(KyrYbnMeasure::GetOptions() & KyrYbnMeasure::kSuspendOption));
    try {
      if (body) body->KeepUpwardLinksInsideBoundaries();
      if (body && data && data->GetSoftwareConfiguration()) {
        const short level =
            static_cast<short>(data->GetSoftwareConfiguration()->GetOrxLevel("BodyCompleted"));
        if (!HasBeenCompletedAsNoMoreModifiable() || body->GetCompletedLevel() == -1)
          body->SetCompletedLevel(level);
      }
      if (body && KyrVq_CHECKUP::IsActive(this)) {
        KyrOrxDebug::OrxCleanerCheckSelectRuleAdd(kCompletionCleanerRule);
        KyrOrxDebug::OrxCleanerSpecificCheck(GetInterface(), operatorName);
      }

      const bool freezing = freeze == 1 && !HasBeenCompletedAsNoMoreModifiable();
      if (freezing) {
        if (body) body->ForceTouch(3);
        Down(ScanFreeze, ActionNone, nullptr, static_cast<KyrVqTopology*>(nullptr), 1, data);
        if (KyrGeoClean::IsActive(KyrOrxEventTopologyCompletion::kCompletionEvent)) {
          if (body)
            RunCleanerRulesOnGeometry(*body);
          else
            RunCleanerRules(GetInterface());
        }
      }

      if (body && KyrYbnMeasure::IsMonitored() && NonManifoldSensorOption()) SenseNonManifold(body);

      KyrOrxTopologyImpl::Completed(freeze, operatorName, data);

      if (freezing) {
        SetKindBits(kCompletedNoMoreModifiable);
        const unsigned users = GetUseCount();
        const bool changing =
            HasStateBits(KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2);
        if (users == 0 && !changing) {
          const KyrOrxContainer* factory = GetContainer();
          if (KyrBaseUnknown* subscriber = KyrOrxEventTopologyCompletion::isSubscribedOn(
                  factory, KyrOrxEventTopologyCompletion::kCompletionEvent))
            target = subscriber;
          else if (KyrOrxEventTopologyCompletion::AsksForCompletionEvents(factory))
            target = GetInterface();
        }
        // The model's lying-on check of the factory, reached through the platform topology
        // hook.
        if (LyingOnLinksTrace()) {
          if (!KyrOrxTopo::_alreadyInitialised) KyrOrxTopo::FindOrxImplement();
          if (auto* model = dynamic_cast<KyrOrxTopoVqMODEL*>(KyrOrxTopo::_KyrVq))
            model->_DbgPoseSur(GetContainer(), 0);
        }
      }

      if (body && body->IsFrozen() && body->IsActive() && body->GetFrozenSnapshot() == 0)
        body->SetFrozenSnapshot(body->GetNbMembersWithUpwardLinks());
    } catch (KyrError&) {
      if (!checkUpExisted && KyrVq_CHECKUP::Exists()) KyrVq_CHECKUP::DeleteCompletionCheckUp();
      throw;
    }
  }

  if (target) {
    SetStateBits(KyrOrxObject::kCompletionNotified | KyrOrxObject::kCompletionStatus);
    KyrOrxEventTopologyCompletion::TopologyCompletion(target, GetInterface(), data);
  } else {
    IsModified();
  }
}

void KyrVqTopology::CompletedFreeze(KyrOrxOperator* op) {
  if (!op) KyrOrxnull();
  if (IsBody() && KyrTopOperatorUtilities::Is_KyrTopOperator_ReOrderShells_Activated(
                      kReorderOnCompletedFreeze)) {
    if (KyrTopBodyTools::ReorderAllShellsOfBody(static_cast<KyrBody*>(GetInterface()), 0) !=
        KYR_S_OK)
      WriteReorderShellsWarning(KyrOrxOutput::GetOut(), op ? op->GetOperatorId() : nullptr);
  }
  KyrTopData data;
  if (op) {
    if (KyrTopOperator* topological = op->IsTopological())
      topological->GetTopData(data);
    else if (op->GetSoftwareConfiguration())
      data.SetSoftwareConfiguration(op->GetSoftwareConfiguration());
  }
  const char* identifier = op ? op->GetOperatorId() : nullptr;
  Completed(1, identifier ? identifier : "KyrOrxOperator", &data);
}

void KyrVqTopology::WriteReorderShellsWarning(KyrOrxOutput& out, const char* operatorId) {
  out << "Warning in : KyrVqTopology::CompletedFreeze Method :  ReorderAllShellsOfBody Failed "
      << TestContext() << " : Operator ID : " << (operatorId ? operatorId : "") << KyrOrxEndl;
}
