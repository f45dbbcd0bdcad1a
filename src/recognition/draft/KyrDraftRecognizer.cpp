/*
 * Collects the cell manifolds that a draft search may use, turns their faces into draft seeds and
 * has the base class build and reconverge draft ribbon manifolds from them. CreateImageManifolds
 * runs these stages in a fixed order, each working on the seeds or manifolds left by the one
 * before, and stops at the first nonzero result. The agent's priority depends on the configuration
 * level. A separate static report reads finished draft manifolds and writes their sizes, angles
 * and neutral faces as text.
 */
#include "KyrDraftRecognizer.h"

#include <algorithm>
#include <cmath>

#include "KyrBody.h"
#include "KyrDraftManifold.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathConstants.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrDraftRecognizer, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDraftRecognizer, KyrDeclarativeManifoldAgent, new KyrDraftRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDraftRecognizer)

namespace {
// Returned when the cell manifold manager, the output body or the live body is missing; results of
// failing stages are passed on unchanged instead.
constexpr long kFailure = static_cast<long>(0x80004005L);
}  // namespace

KyrDraftRecognizer::KyrDraftRecognizer() : KyrDraftManifoldCreatorBase("KyrDraftRecognizer") {}

KyrDraftRecognizer::KyrDraftRecognizer(const char* name) : KyrDraftManifoldCreatorBase(name) {}

KyrDraftRecognizer::~KyrDraftRecognizer() = default;

// The new agent starts from the default constructor: nothing set on this one is carried over.
KyrDeclarativeManifoldAgent* KyrDraftRecognizer::Clone() { return new KyrDraftRecognizer; }

// Without a configuration the current global level decides. The bound itself belongs to the higher
// value: a level just below it gives 8, a level equal to it gives 10.
int KyrDraftRecognizer::GetPriorityWithConfig(KyrSoftwareConfiguration* configuration) {
  const int level = configuration ? configuration->GetGeneralLevel()
                                  : KyrSoftwareConfiguration::GetCurrentLevel();
  return level < KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter ? 8 : 10;
}

// The configuration is asked for only when there is a cell manifold manager; otherwise null is
// passed and the current level applies.
int KyrDraftRecognizer::GetPriority() {
  return GetPriorityWithConfig(HaveCellManifoldManager() ? GetConfig() : nullptr);
}

long KyrDraftRecognizer::RecognizeDraftPieces(KyrBody* body, KyrListPtrKyrFace& faces,
                                              KyrDRepSeedsContainer& container) {
  return KyrDraftManifoldCreatorBase::RecognizeDraftPieces(body, faces, container);
}

long KyrDraftRecognizer::FindPullingDirectionCandidates(
    KyrListPtrKyrDRepSeed& seeds, double tolerance, double secondTolerance,
    KyrListPtrListPOfKyrGMLiveDraftPiece& groups, KyrListValKyrMathDirection& directions) {
  return KyrDraftManifoldCreatorBase::FindPullingDirectionCandidates(
      seeds, tolerance, secondTolerance, groups, directions);
}

// Adds to what the caller has already gathered, so it must run after GetAdmissibleCellManifold.
// Locate gives a position from 1, or 0 when absent, which keeps a manifold from entering twice.
// Manifolds without a declarative owner are left out.
void KyrDraftRecognizer::GetAdmissibleOwnedCellManifolds(KyrListPtrKyrCellManifold& manifolds) {
  KyrLiveBody* liveBody = GetOutputLiveBody();
  if (!liveBody) return;
  KyrListPtrKyrCellManifold all;
  liveBody->GetCellManifolds(all, -1);
  for (KyrCellManifold* manifold : all) {
    if (!manifold || manifolds.Locate(manifold) != 0) continue;
    KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
    if (owner && (owner->GetAsBoneFillet() || owner->GetAsJointFillet()))
      manifolds.Append(manifold);
  }
}

long KyrDraftRecognizer::CreateImageManifolds() {
  if (!HaveCellManifoldManager()) return kFailure;
  KyrBody* body = GetOutputBody();
  KyrLiveBody* liveBody = GetOutputLiveBody();
  if (!body || !liveBody) return kFailure;

  KyrListPtrKyrCellManifold manifolds;
  GetAdmissibleCellManifold(manifolds);
  GetAdmissibleOwnedCellManifolds(manifolds);
  // The environment switch is read only when debugging is available; otherwise the value is 0 and
  // the list is reversed. The order matters because the faces, and then the seeds, are derived
  // from this list.
  const int withoutReversal =
      KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv("WithoutReversal") : 0;
  if (withoutReversal == 0) manifolds.Reverse();

  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  KyrListPtrKyrDRepSeed seeds;
  long result = SortFacesInterface(faces, seeds);
  if (result != 0) return result;
  // Completion has to come before the represented faces are read, so that the manifolds registered
  // below match the seeds as they stand after it.
  result = CompleteDraftPieces(seeds);
  if (result != 0) return result;

  KyrListPtrKyrFace represented;
  KyrDRepSeed::GetAllReps(seeds, represented);
  KyrListPtrKyrCellManifold representedManifolds;
  KyrGMTessformUtilities::GetCellManifolds(represented, liveBody, representedManifolds);
  // Registers the manifolds under the seeds' faces before any ribbon is created from those seeds.
  AddCreatedCellManifold(representedManifolds);

  KyrListPtrKyrDeclarativeManifold created;
  result = CreateRibbonManifolds(created, seeds);
  if (result != 0) return result;
  return ReconvergeDraftManifolds(created);
}

// Works in two passes over the draft manifolds: the first finds the extremes and counts the
// neutral faces, the second lists the manifolds that reach them. The numbers printed before each
// manifold are positions in the filtered list `drafts`, not in `manifolds`.
void KyrDraftRecognizer::ReportCreatedManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                                KyrOrxOutput& out) {
  out << "******************************* Draft Manifold Report: Begin "
         "*****************************\n";
  KyrListPtrOf<KyrDraftManifold> drafts;
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (KyrDraftManifold* draft = manifold ? manifold->GetAsDraftManifold() : nullptr)
      drafts.Append(draft);
  if (manifolds.Size() == 0) {
    out << "NO DRAFT MANIFOLDS CREATED\n";
  } else {
    auto facesOf = [](KyrDraftManifold* draft, KyrListPtrKyrFace& faces) {
      KyrListPtrKyrCellManifold cms;
      draft->GetCellManifolds(cms);
      KyrGMTessformUtilities::GetFaces(cms, faces);
    };
    // Leaves `faces` empty when the draft has no neutral contexts, so such a draft counts as
    // having 0 neutral faces.
    auto neutralOf = [](KyrDraftManifold* draft, KyrListPtrKyrFace& faces) {
      KyrListPtrKyrCellManifold cms;
      if (draft->GetNeutralContexts(cms)) KyrGMTessformUtilities::GetFaces(cms, faces);
    };
    auto writeFaces = [&out](const KyrListPtrKyrFace& faces) {
      for (KyrFace* face : faces) {
        // A null face, or one without an implementation object, is written with tag 0.
        KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
        out << "  F_" << (impl ? impl->GetPersistentTag() : 0);
      }
    };
    auto absAngle = [](KyrDraftManifold* draft) {
      // The sign is dropped, so drafts of -0.05 and 0.05 radians count as equal.
      double angle = 0.0;
      draft->GetDraftAngle(angle);
      return std::fabs(angle);
    };
    int maxSize = 0, maxNeutral = 0;
    double minAngle = 0.0, maxAngle = 0.0;
    KyrListPtrKyrFace sharedFaces;
    KyrRawCollint sharedCounts;
    for (int i = 1; i <= drafts.Size(); ++i) {
      KyrListPtrKyrFace faces, neutral;
      facesOf(drafts[i], faces);
      neutralOf(drafts[i], neutral);
      maxSize = std::max(maxSize, faces.Size());
      maxNeutral = std::max(maxNeutral, neutral.Size());
      const double angle = absAngle(drafts[i]);
      // The first draft sets both bounds, so the initial 0.0 never passes for a real minimum. With
      // angles 0.05 and 0.02 the minimum ends at 0.02 and the maximum at 0.05.
      if (i == 1 || angle < minAngle) minAngle = angle;
      if (i == 1 || angle > maxAngle) maxAngle = angle;
      for (KyrFace* face : neutral) {
        // `sharedFaces` and `sharedCounts` run in parallel: the count at a position belongs to the
        // face at the same position, so both must grow together.
        const int at = sharedFaces.Locate(face);
        if (at == 0) {
          sharedFaces.Append(face);
          sharedCounts.Append(1);
        } else {
          sharedCounts[at] = sharedCounts[at] + 1;
        }
      }
    }
    int maxOccurrences = 0;
    for (int i = 1; i <= sharedCounts.Size(); ++i)
      maxOccurrences = std::max(maxOccurrences, sharedCounts[i]);
    // Ties are all kept: with counts 2, 1, 2 the first and third faces are reported. Without
    // neutral faces the maximum is 0 and the list stays empty.
    KyrListPtrKyrFace mostShared;
    for (int i = 1; i <= sharedCounts.Size(); ++i)
      if (sharedCounts[i] == maxOccurrences) mostShared.Append(sharedFaces[i]);
    out << "Maximum Manifold Size : " << maxSize << " Face(s)\n";
    out << "Maximum Nb Neutral Faces : " << maxNeutral << " Face(s)\n";
    out << "Minimum (Absolute) Draft Angle : " << minAngle << " radians ("
        << minAngle * 180.0 / KyrPI << " degrees)\n";
    out << "Maximum (Absolute) Draft Angle : " << maxAngle << " radians ("
        << maxAngle * 180.0 / KyrPI << " degrees)\n";
    out << "Maximum Nb Neutral Face Occurrences : " << maxOccurrences << "\n";
    out << "Maximum Occurring Neutral Faces : ";
    writeFaces(mostShared);
    out << "\n";
    out << "Maximum Nb Neutral Faces Manifold(s) : \n";
    for (int i = 1; i <= drafts.Size(); ++i) {
      KyrListPtrKyrFace faces, neutral;
      facesOf(drafts[i], faces);
      neutralOf(drafts[i], neutral);
      // When no draft has neutral faces the maximum is 0, and every draft is listed here.
      if (neutral.Size() != maxNeutral) continue;
      out << i << " : ";
      writeFaces(faces);
      out << "        (Neutral Faces :";
      writeFaces(neutral);
      out << ")\n";
    }
    out << "Minimum (Absolute) Angle Manifold(s) : \n";
    for (int i = 1; i <= drafts.Size(); ++i) {
      // Exact comparison is enough, since the minimum was taken from this same function on the
      // same drafts.
      if (absAngle(drafts[i]) != minAngle) continue;
      KyrListPtrKyrFace faces;
      facesOf(drafts[i], faces);
      out << i << " : ";
      writeFaces(faces);
      out << "\n";
    }
    out << "Maximum (Absolute) Angle Manifold(s) : \n";
    for (int i = 1; i <= drafts.Size(); ++i) {
      if (absAngle(drafts[i]) != maxAngle) continue;
      KyrListPtrKyrFace faces;
      facesOf(drafts[i], faces);
      out << i << " : ";
      writeFaces(faces);
      out << "\n";
    }
  }
  out << "******************************** Draft Manifold Report: End "
         "******************************\n";
}
