// The split engine: the library's entry for splitting a body by a splitting body or a surface.
// It chooses the mode (the automatic mode tries a bounded planar face first), makes the splitter
// (a body of the surface, an unlimited plane, or the caller's body prolonged by the caller's
// tool), runs the split by a skin with the matching options, completes the journal and removes
// every temporary body on every road.

#include "KyrSplitTools.h"

#include <exception>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpErrorConverter.h"
#include "KyrTopSplitBySkin.h"
#include "KyrTopSplitBySkinOrx.h"
#include "KyrUnlimitedPlaneBodiesForSplit.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVq_NOrx.h"

namespace {

constexpr const char* kSource = "KyrSplitTools";

void RemoveFromFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr;
  if (container) container->Remove(impl);
}

// The face of `body` when the body is one shell holding one face, with its orientation in the
// shell; null otherwise.
KyrVqFace* SingleFaceOf(KyrBody* body, short* inShell = nullptr) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq || vq->GetNbDomains() != 1) return nullptr;
  KyrVqDomain* domain = vq->GetDomainImpl(1);
  KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
  if (!shell || shell->GetNbFaces() != 1) return nullptr;
  short orientation = 1;
  KyrVqCell* cell = shell->GetCellImpl(1, &orientation);
  if (inShell) *inShell = orientation;
  return cell ? cell->CastToFace() : nullptr;
}

// The plane `surface` lies on, null when none.
KyrPlane* PlaneOf(KyrSurface* surface) {
  if (!surface) return nullptr;
  if (auto* plane = dynamic_cast<KyrPlane*>(surface)) return plane;
  return dynamic_cast<KyrPlane*>(surface->GetCanonicalSurface());
}

// The square of side the model size of `factory` about the origin of a plane's parameters.
KyrSurLimits ModelSquare(KyrGeoFactory* factory) {
  const double h = 0.5 * factory->GetModelSize();
  return KyrSurLimits(-h, -h, h, h);
}

// The face of a one-face body made here, as the journal names it.
KyrIOrxObject* FaceItf(KyrBody* body) {
  KyrVqFace* face = SingleFaceOf(body);
  return face ? face->GetInterface() : nullptr;
}

}  // namespace

bool IsPlanarSurfaceForSplit(KyrSurface* surface) { return PlaneOf(surface) != nullptr; }

KyrBody* CreateBodyFromSurfaceForSplit(KyrGeoFactory* factory, KyrSoftwareConfiguration*,
                                       KyrSurface* surface, KyrOrxJournalList* journal) {
  if (!factory || !surface) return nullptr;
  KyrSurLimits limits;
  auto* plane = dynamic_cast<KyrPlane*>(surface);
  if (plane && !plane->HasOwnLimits())
    limits = ModelSquare(factory);
  else
    surface->GetLimits(limits);
  KyrVqBody* made = KyrTopSplitBySkinOrx::CreateOneFaceBody(factory, surface, limits);
  KyrBody* body = static_cast<KyrBody*>(made->GetInterface());
  if (journal) journal->ReportCreation(KyrListPtrKyrIOrxObject(), FaceItf(body));
  return body;
}

uint32_t KyrSplitTools::HashPointer(const void* key) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key) >> 2);
}

int KyrSplitTools::ComparePointers(const void* first, const void* second) {
  return first == second ? 0 : 1;
}

KyrBody* KyrSplitTools::SplitEngine(
    short mode, short side, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    KyrBody* body, KyrBody* splitter, KyrSurface* surface, KyrOrxJournalList* journal,
    KyrVoBContactCheck* check, KyrDynExtrapolationMode extrapolation,
    KyrDynExtrapolationLimit limit, KyrCreateExtrapolationToolsForSplit create,
    unsigned char* removed, KyrListPtrKyrCell* uncut, KyrBody** complementary) {
  if (mode < -1 || mode > 2) KyrOrxnull(kSource, __LINE__);
  if (mode != -1)
    return SplitInMode(mode, side, factory, configuration, body, splitter, surface, journal, check,
                       extrapolation, limit, create, removed, uncut, complementary);

  // Automatic mode: a bounded planar face is first tried in mode 0.
  if (!surface && IsPlaneSplitCandidate(splitter)) {
    if (!factory || !configuration) {
      KyrOrxnull(kSource, __LINE__);
      return nullptr;
    }
    unsigned char removedHere = 0;
    KyrBody* result = nullptr;
    bool failed = false;
    std::exception_ptr owed;  // a member not built yet goes on once the attempt is undone
    try {
      result = SplitInMode(0, side, factory, configuration, body, splitter, surface, journal, check,
                           extrapolation, limit, create, &removedHere, uncut, complementary);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error))
        owed = std::current_exception();
      else
        error.Flush();
      failed = true;
    }
    if (removed) *removed = removedHere;
    if (!failed && result && removedHere) return result;
    // Undo what the attempt made: the plane-mode split starts from the caller's state.
    RemoveFromFactory(result);
    if (journal) journal->ClearFrom(nullptr);
    if (uncut) uncut->RemoveAll();
    if (complementary && *complementary) {
      RemoveFromFactory(*complementary);
      *complementary = nullptr;
    }
    if (owed) std::rethrow_exception(owed);
  }
  return SplitInMode(2, side, factory, configuration, body, splitter, surface, journal, check,
                     extrapolation, limit, create, removed, uncut, complementary);
}

KyrBody* KyrSplitTools::SplitInMode(
    short mode, short side, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    KyrBody* body, KyrBody* splitter, KyrSurface* surface, KyrOrxJournalList* journal,
    KyrVoBContactCheck* check, KyrDynExtrapolationMode extrapolation,
    KyrDynExtrapolationLimit limit, KyrCreateExtrapolationToolsForSplit create,
    unsigned char* removed, KyrListPtrKyrCell* uncut, KyrBody** complementary) {
  if (extrapolation > 2) KyrOrxnull(kSource, __LINE__);
  if (!body || (splitter != nullptr) == (surface != nullptr)) KyrOrxnull(kSource, __LINE__);
  if (mode > 2) KyrOrxnull(kSource, __LINE__);
  if (side != 1 && side != 2 && side != -1) KyrOrxnull(kSource, __LINE__);
  if (!factory || !configuration) KyrOrxnull(kSource, __LINE__);
  // Without these the split cannot be made at all.
  if (!body || !factory || !configuration || (!splitter && !surface)) return nullptr;

  KyrListPtrKyrBody temporaries;
  KyrTopData data(configuration, journal);
  KyrTopSplitBySkin* op = nullptr;
  KyrBody* result = nullptr;
  std::exception_ptr held;
  try {
    KyrBody* skin = nullptr;
    bool unlimitedPlane = false;
    unsigned char reversed = 0;
    if (surface) {
      skin = CreateBodyFromSurfaceForSplit(factory, configuration, surface, journal);
      if (skin) temporaries.Append(skin);
      unlimitedPlane = IsPlanarSurfaceForSplit(surface);
    } else if (mode == 2) {
      skin =
          CreateBodyByUnlimitingPlanesForSplit(factory, configuration, splitter, journal, reversed);
      if (skin) {
        temporaries.Append(skin);
        unlimitedPlane = true;
      }
    }
    if (!skin) skin = splitter;
    if (!skin) KyrOrxnull(kSource, __LINE__);

    if ((extrapolation == 1 || extrapolation == 2) && !unlimitedPlane) {
      if (!create) KyrOrxnull(kSource, __LINE__);
      KyrExtrapolationToolsForSplit* tool =
          create ? create(factory, &data, skin, body, extrapolation, limit) : nullptr;
      if (!tool) KyrOrxnull(kSource, __LINE__);
      if (tool) {
        // The tool keeps its default extrapolation service: the level that would make the
        // engine hand it none is below every level this library runs at.
        KyrBody* extrapolated = nullptr;
        std::exception_ptr toolError;
        try {
          if (tool->Run() == 0) extrapolated = tool->GetResult();
          reversed = tool->IsReversed();
        } catch (KyrError&) {
          toolError = std::current_exception();
        }
        if (extrapolated && extrapolated != skin) {
          skin = extrapolated;
          temporaries.Append(extrapolated);
          if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("ExtrapolatedBody")) dump->Save(skin);
        }
        tool->Release();
        if (toolError) std::rethrow_exception(toolError);
      }
    }

    KyrTopData opData(configuration, journal);
    op = KyrCreateSplitBySkin(factory, &opData, body, skin);
    if (!op) KyrOrxnull(kSource, __LINE__);
    op->SetJournalCorrection(false);
    if (mode == 2 && unlimitedPlane) {
      op->SetPlanarSkin(1);
      op->SetSelectionMode(KyrTopSplitBySkinOrx::kPositionVsPlane);
    } else if (mode == 2 || mode == 0) {
      op->SetSelectionMode(KyrTopSplitBySkinOrx::kKeep);
    } else if (mode == 1) {
      op->SetSelectionMode(KyrTopSplitBySkinOrx::kRemove);
    }
    if (side == 1)
      op->SetSelectionSide(reversed ? KyrTopSplitBySkinOrx::kUnderSkin
                                    : KyrTopSplitBySkinOrx::kOverSkin);
    else if (side == -1)
      op->SetSelectionSide(reversed ? KyrTopSplitBySkinOrx::kOverSkin
                                    : KyrTopSplitBySkinOrx::kUnderSkin);
    else if (side == 2)
      op->SetSelectionSide(KyrTopSplitBySkinOrx::kBothSides);
    else
      KyrOrxnull(kSource, __LINE__);
    if (check) op->SetVoBContactCheck(check);
    if (complementary) op->SetCreateComplementaryBody(true);

    op->Run();
    result = op->GetResult();
    if (complementary) *complementary = op->GetComplementaryBody();
    if (check) CheckOriginalContactCell(op, check);

    if (journal) {
      KyrTopJournalTools tools(journal, result, nullptr);
      tools.AddInputCopyBody(body);
      if (splitter) tools.AddInputNoCopyBody(splitter);
      tools.SetCreateUpwardLinksOnlyForFollowedDimensions(1);
      if (configuration->GetOrxLevel("DynSplit_NewJournalTreatment") <
          KyrOrxVersionLevel_DynSplit_NewJournalTreatment) {
        tools.CorrectOutputs(0, 1, 0, 0, 0, 1, 1, 0, 0);
        tools.ConvertModifyToCreateForIncreasingDimension();
      } else {
        tools.CorrectOutputs(0, 1, 0, 1, 0, 1, 1, 0, 0);
      }
    }
    if (removed) *removed = op->HasRemovedVolumes() ? 1 : 0;
    if (uncut && !unlimitedPlane) op->GetUncutVolumes(*uncut);
  } catch (KyrError&) {
    held = std::current_exception();
  }

  if (op) op->Release();
  for (int i = 1; i <= temporaries.Size(); ++i) RemoveFromFactory(temporaries[i]);
  if (held) std::rethrow_exception(KyrTopOpErrorConverter(held));
  return result;
}
