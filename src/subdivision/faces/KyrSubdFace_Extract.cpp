// The standalone body of an engine face, which an error shows the user in place of the face:
// a copy of the face when it belongs to the result under construction, or the operand's face
// itself when it is frozen.

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrLocation.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

constexpr const char* kBodyName = "KyrSubdFace::ExtractInBody";
constexpr int kCompatibleOperation = 11;
constexpr short kShellLocation = 3;
constexpr short kBodyDomainCode = 3;
constexpr short kShownBodyMode = 8;

KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

// The level from which a face surface is shown through the operand face it comes from: its
// override when one is set, else its exported constant. Read once per process.
int InputAsHelpThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_InputAsHelpForError");
    return forced != -2 ? forced : KyrOrxVersionLevel_Compatible_InputAsHelpForError;
  });
}

// A new body of `factory` seen as a model body; a body that cannot be made or is not a model
// body is an internal error. `made` receives what the factory made, so that a failure after it
// can take it out again.
KyrVqBody* NewBody(KyrGeoFactory* factory, int mode, KyrBody*& made) {
  made = factory->CreateBody(mode, kBodyName, __FILE__, __LINE__);
  if (!made) KyrSubdBlockThrowInternalError();
  KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(made);
  if (!body) KyrSubdBlockThrowInternalError();
  return body;
}

KyrVqLoop* LoopOf(KyrVqDomain* domain) { return domain ? domain->CastToLoop() : nullptr; }

// Deletes the create-domains tool it holds on every exit.
class ToolHolder {
 public:
  ~ToolHolder() {
    if (tool) tool->Release();
  }
  KyrTopToolsCreateDomains* tool = nullptr;
};

}  // namespace

KyrVqFace* KyrSubdFace::RetrieveInputFace() {
  KyrSubdParameters* parameters = SessionParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  if (!journal || !_Class) return nullptr;
  KyrListPtrKyrIOrxObject firsts;
  journal->FindFirsts(_Class->GetInterface(), firsts, 0);
  if (firsts.Size() != 1) return nullptr;
  return KyrOrxTopologyImpl::GetImplementVqFace(firsts[1]);
}

void KyrSubdFace::ExtractInBody(KyrSubdFace* face, KyrVqFace** shownFace, KyrVqBody** body,
                                KyrBody** inputBody) {
  if (!face) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int operation = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  KyrGeoFactory* factory = GetFactory();
  KyrVqLocatedDomains* domains = face->GetDomains();
  auto manager = std::make_unique<KyrCloneManager>(factory, KyrCloneManager::kCloneType,
                                                   configuration);
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_AutoCheck_NoIsoDim") : 0;

  KyrVqFace* outFace = nullptr;
  KyrVqBody* outBody = nullptr;
  KyrBody* outInput = nullptr;
  KyrBody* made = nullptr;
  std::unique_ptr<KyrTopData> data;
  ToolHolder holder;
  try {
    KyrVqFace* model = face->GetVqFace();
    if (model && !model->IsFrozen() && face->IsFS() == KyrSubdBooleanTrue &&
        level >= InputAsHelpThreshold() && inputBody) {
      if (KyrVqFace* input = face->RetrieveInputFace()) model = input;
    }
    if (model && !model->IsFrozen()) {
      for (int i = 0; i < domains->Size(); ++i)
        if (KyrVqLoop* loop = LoopOf((*domains)[i])) manager->Add(loop->GetInterface(), nullptr);
      manager->Run();

      outBody = NewBody(factory, 1, made);
      KyrVqShell* shell = outBody->CreateShellInContainer(kShellLocation);
      KyrVqFace* copy = outBody->CreateFaceInContainer();
      if (!shell || !copy) KyrSubdBlockThrowInternalError();
      KyrSurface* support = face->GetSupportSurface();
      copy->SetGeometry(
          support ? static_cast<KyrGeometry*>(manager->ReadImage(support)) : nullptr, 1);
      shell->AddCellImpl(copy, 1);
      outBody->AddDomainImpl(shell, kBodyDomainCode);

      KyrVqDomain* first = domains->Size() > 0 ? (*domains)[0] : nullptr;
      for (int i = 0; i < domains->Size(); ++i) {
        KyrVqLoop* loop = LoopOf((*domains)[i]);
        if (!loop) continue;
        short location = KyrLocationInner;
        if (loop == first)
          location = KyrLocationOuter;
        else if (loop->GetLocation() == KyrLocationFull &&
                 operation == kCompatibleOperation)
          location = KyrLocationFull;
        KyrIOrxObject* image = manager->ReadImage(loop->GetInterface());
        // The face takes a loop under the loop's own location: the clone gets the chosen one.
        if (KyrVqLoop* clone = KyrOrxTopologyImpl::GetImplementVqLoop(image))
          clone->SetLocation(location);
        copy->AddDomain(static_cast<KyrDomain*>(image), location);
      }
      outFace = copy;
    } else if (model) {
      outBody = NewBody(factory, 0, made);
      data = std::make_unique<KyrTopData>(configuration);
      KyrListPtrKyrCell cells;
      cells.Append(static_cast<KyrCell*>(model->GetInterface()));
      KyrRawCollint orientations;
      KyrListPtrKyrDomain created;
      holder.tool = KyrCreateTopCreateDomains(made, cells, orientations, &created, *data);
      if (holder.tool) {
        holder.tool->RequireInverseCache();
        holder.tool->Run();
      }
      outFace = model;
      outInput = KyrSubdParameters::RetrieveInputBodies(parameters,
                                                        static_cast<KyrCell*>(model->GetInterface()));
    }
    if (outBody) outBody->SetMode(kShownBodyMode);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    if (made) factory->Remove(made->GetBoundImplementation());
    outFace = nullptr;
    outBody = nullptr;
    error.Flush();
  }
  if (shownFace) *shownFace = outFace;
  if (body) *body = outBody;
  if (inputBody) *inputBody = outInput;
}
