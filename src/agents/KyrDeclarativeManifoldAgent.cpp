#include "KyrDeclarativeManifoldAgent.h"

#include <string>

#include "KyrCellFollower.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxProgressBar.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGeomHashTableBase.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {
// The debug tags of agents: a process-wide counter, read and incremented without a lock.
unsigned sDebugTags = 0;

KyrOrxAttrId sBaseId;
const KyrOrxAttributeDef* sBaseDef = nullptr;

[[maybe_unused]] const short kSecuredAtLoad = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();

// A string field of the agent record: Long `label` = its length, then one UChar per character.
void WriteText(KyrMathStream& stream, const std::string& text, const char* label) {
  stream.WriteLong(static_cast<int32_t>(text.size()), label);
  for (char c : text) stream.WriteUChar(static_cast<unsigned char>(c), "");
}

std::string ReadText(KyrMathStream& stream, const char* label) {
  int32_t length = 0;
  stream.ReadLong(length, label);
  std::string text;
  for (int32_t i = 0; i < length; ++i) {
    unsigned char c = 0;
    stream.ReadUChar(c, "");
    text.push_back(static_cast<char>(c));
  }
  return text;
}

// The classes of the agent identifiers of older operator records; null for an identifier that
// names no class.
const char* ClassOfAgentId(int id) {
  switch (id) {
    case 1:
      return "KyrSharedManifoldAgent";
    case 2:
      return "KyrCellManifoldCreator";
    case 3:
      return "KyrCellManifoldMerger";
    case 4:
      return "KyrCellManifoldCreatorTransfoContext";
    case 10:
      return "KyrDeclarativeManifoldCarrier";
    case 11:
      return "KyrAdvancedManifoldCarrier";
    case 12:
      return "KyrDatumManifoldCarrier";
    case 13:
      return "KyrFilletManifoldCreator";
    case 14:
      return "KyrFilletManifoldCreatorInfraContext";
    case 15:
      return "KyrFilletRecognizer";
    case 16:
      return "KyrFilletAdvancedRecognizer";
    case 18:
      return "KyrChamferManifoldCreator";
    case 19:
      return "KyrChamferManifoldCreatorInfraContext";
    case 20:
      return "KyrCanonicRecognizer";
    case 21:
      return "KyrCanonicAdvancedRecognizer";
    case 22:
      return "KyrSubdivisionRecognizer";
    case 23:
      return "KyrChamferRecognizer";
    case 24:
      return "KyrChamferAdvancedRecognizer";
    case 25:
      return "KyrDrivenChamferRecognizer";
    case 26:
      return "KyrDeclarativeManifoldCarrierTransfoContext";
    case 27:
      return "KyrLogoRecognizer";
    case 28:
      return "KyrDraftRecognizer";
    case 29:
      return "KyrDraftAdvancedRecognizer";
    case 30:
      return "KyrDatumManifoldCreator";
    case 31:
      return "KyrDraftManifoldCreator";
    case 32:
      return "KyrDraftManifoldCreatorInfraContext";
    case 40:
      return "KyrManifoldGroupCarrier";
    case 41:
      return "KyrCellManifoldGroupCarrier";
    case 80:
      return "KyrPadPocketManifoldCreator";
    case 90:
      return "KyrHoleManifoldCreator";
    default:
      return nullptr;
  }
}

KyrDeclarativeManifoldAgent* AgentOf(KyrOrxAttribute* attribute) {
  auto* agent = dynamic_cast<KyrDeclarativeManifoldAgent*>(attribute);
  if (agent == nullptr && attribute != nullptr) attribute->Release();
  return agent;
}
}  // namespace

KYR_DEFINE_POOL(KyrDeclarativeManifoldAgent, kyrorxPoolTEMP, 16)

short KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit() {
  static const short marker = [] {
    sBaseId.SecureInit("KyrDeclarativeManifoldAgent", "KyrDeclarativeManifoldAgentAppName",
                       KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1, nullptr, 0, sBaseDef);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

const KyrOrxAttrId& KyrDeclarativeManifoldAgent::GetId() {
  KyrOrxAttrIdSecureInit();
  return sBaseId;
}

const KyrOrxAttributeDef* KyrDeclarativeManifoldAgent::GetAttributeDef() { return sBaseDef; }

KyrDeclarativeManifoldAgent::KyrDeclarativeManifoldAgent(const char* name)
    : KyrOrxStreamAttribute(name), debugTag_(++sDebugTags) {}

KyrDeclarativeManifoldAgent::~KyrDeclarativeManifoldAgent() {
  manager_ = nullptr;
  journal_ = nullptr;
  agentContext_ = nullptr;
  delete cellFollower_;
  cellFollower_ = nullptr;
  if (declarativeContext_ != nullptr) declarativeContext_->Release();
  declarativeContext_ = nullptr;
  delete recognizerContext_;
  recognizerContext_ = nullptr;
  delete cuttingEdges_;
  delete cuttingEdgeImages_;
  delete cuttingVertexImages_;
  delete impactedCellManifolds_;
  progressBar_ = nullptr;
}

KyrDeclarativeManifoldAgent* KyrDeclarativeManifoldAgent::CreateAgentFromId(int id) {
  if (id < 1 || id > 90) return nullptr;
  const char* name = ClassOfAgentId(id);
  if (name == nullptr) return nullptr;
  const KyrOrxAttributeDef* definition = KyrOrxAttrId::Find(name, kAgentDomain);
  if (definition == nullptr || definition->creation == nullptr) return nullptr;
  return AgentOf(definition->creation());
}

KyrDeclarativeManifoldAgent* KyrDeclarativeManifoldAgent::CreateAgentFromStream(
    int mode, KyrOrxStream& stream) {
  if (mode == 0) {
    int32_t id = 0;
    stream.ReadLong(id, "AgentId");
    return id != 0 ? CreateAgentFromId(id) : nullptr;
  }
  const std::string name = ReadText(stream, "AgentAttrName");
  const std::string domain = ReadText(stream, "AgentDomainName");
  const KyrOrxAttributeDef* definition = KyrOrxAttrId::Find(name.c_str(), domain.c_str());
  if (definition == nullptr || definition->creation == nullptr) return nullptr;
  return AgentOf(definition->creation());
}

void KyrDeclarativeManifoldAgent::StreamAgent(int mode, const KyrDeclarativeManifoldAgent* agent,
                                              KyrOrxStream& stream) {
  if (mode == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrOrxAttributeDef* definition =
      agent != nullptr ? agent->GetAttributeDefinition() : nullptr;
  if (definition == nullptr) {
    WriteText(stream, "", "AgentAttrName");
    WriteText(stream, "", "AgentDomainName");
    return;
  }
  WriteText(stream, definition->name, "AgentAttrName");
  WriteText(stream, definition->domain, "AgentDomainName");
  agent->Stream(stream);
}

void KyrDeclarativeManifoldAgent::AddCellManifoldImage(KyrListPtrKyrCellManifold&,
                                                       KyrListPtrKyrCellManifold&, int, bool) {}

long KyrDeclarativeManifoldAgent::InitAgentWithContexts(KyrDeclarativeContext* context,
                                                        int originModeler, KyrGeoFactory* factory) {
  SetDeclarativeContext(context);
  if (factory == nullptr) factory = GetFactory();
  const KyrRecognizerParams params(nullptr, factory);
  auto* recognizer = new KyrRecognizerContext(nullptr, params);
  recognizer->InitWithDeclarativeContext(context);
  switch (originModeler) {
    case 1:
      recognizer->InitContextSystemVarnak();
      break;
    case 2:
      recognizer->InitContextSystemMorrow();
      break;
    case 3:
      recognizer->InitContextSystemOfModeler3();
      break;
    default:  // 0 and any unknown modeler
      recognizer->InitContextSystemOstrelGx();
      break;
  }
  SetRecognizerContext(recognizer);
  return 0;
}

int KyrDeclarativeManifoldAgent::GetPriorityWithConfig(KyrSoftwareConfiguration*) {
  return GetPriority();
}

bool KyrDeclarativeManifoldAgent::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  return true;
}

void KyrDeclarativeManifoldAgent::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(4, "iVersion");
  stream.WriteBoolean(declarativeContext_ != nullptr, "HasDeclarativeContext");
  if (declarativeContext_ != nullptr) declarativeContext_->Write(stream);
  stream.WriteBoolean(recognizerContext_ != nullptr, "HasRecognizerContext");
  if (recognizerContext_ != nullptr) recognizerContext_->Write(stream);
  stream.WriteShort(static_cast<short>(declarativeApplication_), "DeclarativeApplication");
}

void KyrDeclarativeManifoldAgent::UnStream(KyrOrxStream& stream) {
  UnStream(stream, nullptr, nullptr);
}

void KyrDeclarativeManifoldAgent::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration) {
  progressBar_ = nullptr;
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version < 1 || version > 4) KyrOrxnull(__FILE__, __LINE__);
  if (version >= 2) {
    bool has = false;
    stream.ReadBoolean(has, "HasDeclarativeContext");
    if (has) {
      // The loaded context comes with its own reference, which the agent keeps.
      KyrDeclarativeContext* loaded =
          KyrDeclarativeContext::KyrLoadDeclarativeContext(stream, configuration);
      if (declarativeContext_ != nullptr && declarativeContext_ != loaded)
        declarativeContext_->Release();
      declarativeContext_ = loaded;
    }
  }
  if (version >= 3) {
    bool has = false;
    stream.ReadBoolean(has, "HasRecognizerContext");
    if (has) {
      // A context record of another version is not taken; the held context stays.
      auto* loaded =
          new KyrRecognizerContext(configuration, KyrRecognizerParams(configuration, factory));
      if (loaded->Load(stream)) {
        SetRecognizerContext(loaded);
      } else {
        delete loaded;
      }
    }
  }
  if (version >= 4) {
    short application = -1;
    stream.ReadShort(application, "DeclarativeApplication");
    declarativeApplication_ = application;
  }
}

KyrCellManifoldsManager* KyrDeclarativeManifoldAgent::GetCellManifoldsManager() const {
  if (manager_ == nullptr) KyrOrxnull(__FILE__, __LINE__);
  return manager_;
}

void KyrDeclarativeManifoldAgent::SetDeclarativeContext(KyrDeclarativeContext* context) {
  if (context == declarativeContext_) return;
  if (declarativeContext_ != nullptr) declarativeContext_->Release();
  declarativeContext_ = context;
  if (declarativeContext_ != nullptr) declarativeContext_->AddRef();
}

void KyrDeclarativeManifoldAgent::SetRecognizerContext(KyrRecognizerContext* context) {
  if (context == recognizerContext_) return;
  delete recognizerContext_;
  recognizerContext_ = context;
}

void KyrDeclarativeManifoldAgent::SetCellFollower(KyrCellFollower*& follower) {
  if (follower != cellFollower_) delete cellFollower_;
  cellFollower_ = follower;
  follower = nullptr;
}

bool KyrDeclarativeManifoldAgent::SetProgress(double from, double to, int flag, const char* text) {
  if (progressBar_ == nullptr) return true;
  return progressBar_->SetProgress(from, to, flag, text);
}

void KyrDeclarativeManifoldAgent::SetLastError(const char* message, const KyrListPtrKyrCell* cells) {
  KyrPersistentCellInfra* infra = GetInfra();
  if (infra == nullptr) return;
  infra->SetLastError(message, cells, "KyrTopologicalOperators",
                      KyrGMBaseInfra::LastErrorLevel_Agent);
}

// The forwarders: a missing manager goes to the null report and answers null or 0.
KyrSoftwareConfiguration* KyrDeclarativeManifoldAgent::GetConfig() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetConfig() : nullptr;
}
KyrGeoFactory* KyrDeclarativeManifoldAgent::GetFactory() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetFactory() : nullptr;
}
KyrPersistentCellInfra* KyrDeclarativeManifoldAgent::GetInfra() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetLiveInfra() : nullptr;
}
KyrBody* KyrDeclarativeManifoldAgent::GetInputBody(int i) const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetInputBody(i) : nullptr;
}
KyrLiveBody* KyrDeclarativeManifoldAgent::GetInputLiveBody(int i) const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetInputLiveBody(i) : nullptr;
}
KyrPersistentBody* KyrDeclarativeManifoldAgent::GetInputPersistentBody(int i) const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetInputPersistentBody(i) : nullptr;
}
int KyrDeclarativeManifoldAgent::GetNbOfInputBodies() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetNbOfInputBodies() : 0;
}
KyrBody* KyrDeclarativeManifoldAgent::GetOutputBody() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetOutputBody() : nullptr;
}
KyrLiveBody* KyrDeclarativeManifoldAgent::GetOutputLiveBody() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetOutputLiveBody() : nullptr;
}
KyrPersistentBody* KyrDeclarativeManifoldAgent::GetOutputPersistentBody() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  return manager ? manager->GetOutputPersistentBody() : nullptr;
}
void KyrDeclarativeManifoldAgent::GetExpectedCellsForReporting(KyrListPtrKyrCell& cells) const {
  if (KyrCellManifoldsManager* manager = GetCellManifoldsManager())
    manager->GetExpectedCellsForReporting(cells);
}

KyrLiveBody* KyrDeclarativeManifoldAgent::GetOriginalBodyForKeepManifolds() const {
  return agentContext_ != nullptr ? agentContext_->GetOriginalBodyForKeepManifolds() : nullptr;
}

KyrDeclarativeOperatorsBridge* KyrDeclarativeManifoldAgent::GetDeclarativeOperatorsBridge() const {
  return agentContext_ != nullptr ? agentContext_->GetDeclarativeOperatorsBridge() : nullptr;
}

void KyrDeclarativeManifoldAgent::AddCreatedCellManifold(
    const KyrListPtrKyrCellManifold& manifolds) {
  createdCellManifolds_.Append(manifolds);
}

void KyrDeclarativeManifoldAgent::GetCreatedCellManifold(
    KyrListPtrKyrCellManifold& manifolds) const {
  manifolds.Append(createdCellManifolds_);
}

void KyrDeclarativeManifoldAgent::GetCreatedCellManifold(KyrGeomHashTableBase& table) const {
  for (int i = 1; i <= createdCellManifolds_.Size(); ++i)
    if (createdCellManifolds_[i] != nullptr) table.Insert(createdCellManifolds_[i]);
}

void KyrDeclarativeManifoldAgent::AppendImpactedCellManifold(
    const KyrListPtrKyrCellManifold& manifolds) {
  if (impactedCellManifolds_ == nullptr)
    impactedCellManifolds_ = new KyrListPtrKyrCellManifold(manifolds.Size());
  impactedCellManifolds_->Append(manifolds);
}

void KyrDeclarativeManifoldAgent::GetImpactedCellManifold(
    KyrListPtrKyrCellManifold& manifolds) const {
  manifolds.RemoveAll();
  if (impactedCellManifolds_ != nullptr) manifolds.Append(*impactedCellManifolds_);
}

void KyrDeclarativeManifoldAgent::AppendShareDeclarativeManifold(KyrDeclarativeManifold* manifold) {
  if (manifold != nullptr && sharedDeclarativeManifolds_.Locate(manifold) == 0)
    sharedDeclarativeManifolds_.Append(manifold);
}

void KyrDeclarativeManifoldAgent::GetShareDeclarativeManifolds(
    KyrListPtrKyrDeclarativeManifold& manifolds) const {
  manifolds.Append(sharedDeclarativeManifolds_);
}

bool KyrDeclarativeManifoldAgent::IsACuttingEdge(KyrEdge* edge) const {
  return cuttingEdges_ != nullptr && cuttingEdgeImages_ != nullptr &&
         cuttingEdges_->Locate(edge) != 0;
}

void KyrDeclarativeManifoldAgent::GetCuttingEdgesImages(KyrListPtrKyrEdge& edges) const {
  edges.RemoveAll();
  if (cuttingEdgeImages_ != nullptr) edges.Append(*cuttingEdgeImages_);
}

void KyrDeclarativeManifoldAgent::GetCuttingVerticesImages(KyrListPtrKyrVertex& vertices) const {
  vertices.RemoveAll();
  if (cuttingVertexImages_ != nullptr) vertices.Append(*cuttingVertexImages_);
}

void KyrDeclarativeManifoldAgent::GetCellManifoldImage(const KyrListPtrKyrCellManifold& manifolds,
                                                       KyrListPtrKyrCellManifold& images,
                                                       int orderType, bool flag) const {
  images.RemoveAll();
  if (journal_ == nullptr) return;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrListPtrKyrCellManifold some;
    GetCellManifoldImage(manifolds[i], some, orderType, flag);
    for (int j = 1; j <= some.Size(); ++j)
      if (some[j] != nullptr && images.Locate(some[j]) == 0) images.Append(some[j]);
  }
}

void KyrDeclarativeManifoldAgent::GetDeclarativeManifoldImage(
    KyrDeclarativeManifold* manifold, KyrListPtrKyrDeclarativeManifold& images) const {
  images.RemoveAll();
  if (manifold == nullptr || journal_ == nullptr) return;
  KyrListPtrKyrCellManifold cellManifolds;
  manifold->GetCellManifolds(cellManifolds);
  KyrListPtrKyrCellManifold cellImages;
  GetCellManifoldImage(cellManifolds, cellImages, -2, false);
  for (int i = 1; i <= cellImages.Size(); ++i) {
    KyrDeclarativeManifold* owner = cellImages[i]->GetDeclarativeManifold();
    if (owner != nullptr && images.Locate(owner) == 0) images.Append(owner);
  }
}
