// The closing of shells into lumps: the operator, its extension's run and nesting, and the
// orientation test of a closed shell.

#include "KyrTopLumpFromShells.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdLBConfusionTreatment.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

constexpr const char* kCatalog = "KyrTopologicalOperators";

// Accepts a null body, and a body without implementation or container, and does nothing for them;
// the clean-up paths can call it without tests.
void RemoveFromFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
}

// Every face of `from`, in order, into `to`, with its orientation times `sign`.
void CopyFaces(KyrVqShell* from, KyrVqShell* to, short sign) {
  for (int k = 1; k <= from->GetNbFaces(); ++k) {
    // GetCellImpl fills in the orientation the face has in `from`. Multiplying by `sign` keeps it
    // with 1 and turns it with -1, so a face used at -1 is added at 1. The face itself is shared
    // by the two shells, not copied.
    short orientation = 1;
    KyrVqCell* face = from->GetCellImpl(k, &orientation);
    to->AddCellImpl(face, static_cast<short>(orientation * sign));
  }
}

// The outer shell of the first volume of `lump`, with that volume; nulls when missing.
KyrVqShell* OuterShellOf(KyrVqLump* lump, KyrVqVolume*& volume) {
  // Cleared first so that a caller never sees a stale volume after an early return. The volume can
  // be set while the shell returned is null, so the two are tested separately.
  volume = nullptr;
  if (!lump || lump->GetNbCellUses() < 1) return nullptr;
  KyrVqCell* cell = lump->GetCellImpl(1);
  volume = cell ? cell->CastToVolume() : nullptr;
  KyrVqLocatedDomains* domains = volume ? volume->GetDomains() : nullptr;
  KyrVqDomain* shell = domains ? domains->FirstShellFound() : nullptr;
  return shell ? shell->CastToShell() : nullptr;
}

}  // namespace

// ---- Operator -----------------------------------------------------------------------------

KyrTopLumpFromShells::KyrTopLumpFromShells(KyrGeoFactory* factory, const KyrTopData& data,
                                           KyrBody* shells)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new KyrTopLumpFromShellsExt(shells)) {
  // The extension is created with the shells alone. Its RunOperator reads the factory and the top
  // data from itself, so they must be set before the run.
  if (auto* ext = dynamic_cast<KyrTopLumpFromShellsExt*>(GetTopExtensible(false))) {
    ext->SetTopData(data);
    ext->SetFactory(factory);
  }
}

KyrTopLumpFromShells::~KyrTopLumpFromShells() = default;

const KyrOrxVirtualMetaClass* KyrTopLumpFromShells::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopLumpFromShells", KyrTopOperator::StaticMetaClass());  // kept until exit
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopLumpFromShells::GetMetaClass() const {
  return StaticMetaClass();
}

// Reads the body straight from the extension, and by doing so marks it as taken, which moves the
// responsibility for it to the caller.
KyrBody* KyrTopLumpFromShells::GetResult() {
  auto* ext = dynamic_cast<KyrTopLumpFromShellsExt*>(GetTopExtensible(false));
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return ext->TakeResult();
}

KyrTopLumpFromShells* KyrCreateTopLumpFromShells(KyrGeoFactory* factory, const KyrTopData& data,
                                                 KyrBody* shells) {
  return new KyrTopLumpFromShells(factory, data, shells);
}

// ---- Extension ----------------------------------------------------------------------------

KyrTopLumpFromShellsExt::KyrTopLumpFromShellsExt(KyrBody* shells) : shells_(shells) {}

KyrTopLumpFromShellsExt::~KyrTopLumpFromShellsExt() {
  // A result that nobody asked for would stay in the factory, so it is removed; one that was taken
  // is left alone.
  if (result_ && !resultTaken_) RemoveFromFactory(result_);
}

KyrBody* KyrTopLumpFromShellsExt::TakeResult() {
  resultTaken_ = 1;
  return result_;
}

// Builds the result in three steps. Each closed shell is copied into a lump of its own and turned
// if it faces the wrong way, while lumps of the input are added as they are. Nest then turns lumps
// lying inside others into voids. The remaining domains are added last. The result stays in
// result_ until TakeResult, and result_ is null again if the build is given up.
int KyrTopLumpFromShellsExt::RunOperator() {
  KyrGeoFactory* factory = GetFactory();
  KyrVqBody* input = shells_ ? KyrOrxTopologyImpl::GetImplementVqBody(shells_) : nullptr;
  // A result that already exists also stops the run, so an extension runs once and does not
  // overwrite a body it still has to answer for.
  if (!factory || !input || result_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  // Without a configuration the current level applies, which decides below whether invalid
  // openings throw.
  const int level = configuration ? configuration->GetOrxLevel("Orx_Versionning_Completed_Journal")
                                  : kKyrOrxCurrentVersionLevel;
  try {
    result_ = factory->CreateBody(1, "");
    KyrVqBody* result = result_ ? KyrOrxTopologyImpl::GetImplementVqBody(result_) : nullptr;
    if (!result) {
      KyrOrxnull(__FILE__, __LINE__);
      result_ = nullptr;
      return 0;
    }
    // Domains that are neither closed shells nor lumps are held back here, because Nest gives up
    // on a result that contains anything but lumps.
    std::vector<KyrVqDomain*> others;
    int invalidOpenings = 0;
    for (int i = 1; i <= input->GetNbDomains(); ++i) {
      KyrVqDomain* domain = input->GetDomainImpl(i);
      if (!domain) continue;
      KyrVqShell* shell = domain->CastToShell();
      if (shell && shell->IsClosed()) {
        KyrVqShell* closed = result->CreateShellInContainer(1);
        // The faces go into a new shell of the result, so the input's shell is not altered by any
        // turning that follows.
        CopyFaces(shell, closed, 1);
        KyrVqLump* lump = result->CreateLumpInContainer();
        result->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
        KyrVqVolume* volume = result->CreateVolumeInContainer();
        lump->AddCellImpl(volume, 1);
        volume->AddDomain(static_cast<KyrDomain*>(closed->GetInterface()), 10);
        // The answer 1 means that the shell is already well oriented and -1 that it must be
        // turned. Any other answer means that no side could be determined; the lump stays and is
        // counted as an invalid opening.
        const short side = KyrTopOriShellVsVolume(
            factory, static_cast<KyrShell*>(closed->GetInterface()), configuration);
        if (side == -1) {
          // The orientation is changed by building a second shell with each face's sign reversed
          // and putting it in the volume in place of the first.
          KyrVqShell* turned = result->CreateShellInContainer(1);
          CopyFaces(closed, turned, -1);
          volume->RemoveDomainImpl(closed, 1);
          volume->AddDomain(static_cast<KyrDomain*>(turned->GetInterface()), 10);
        } else if (side != 1) {
          ++invalidOpenings;
        }
      } else if (domain->CastToLump()) {
        result->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
      } else {
        others.push_back(domain);
      }
    }
    // Throws only if every domain so far is an invalid opening. Two undecided shells give 2 equal
    // to 2 and throw; with one more good lump it is 3 against 2 and the run goes on. The domains
    // held back are not in the result yet and do not count.
    if (level >= KyrOrxVersionLevel_Close_ThrowIfInvalid && invalidOpenings > 0 &&
        result->GetNbDomains() == invalidOpenings)
      KYR_THROW(KyrTopOpInError(32, "TopOpInCloseInvalidOpening", kCatalog));
    // A single lump has nothing to be nested in. If nesting fails, the half-made body is removed
    // and result_ cleared, so that the destructor does not remove it a second time.
    if (result->GetNbDomains() >= 2 && !Nest(factory)) {
      RemoveFromFactory(result_);
      result_ = nullptr;
      return 0;
    }
    for (KyrVqDomain* domain : others)
      result->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
  } catch (...) {
    if (result_) RemoveFromFactory(result_);
    result_ = nullptr;
    throw;
  }
  return 0;
}

// Finds which lumps lie inside which, derives a depth for each, and makes every lump of even depth
// a void of the one around it. Take A around B around C: the depths are 1, 2 and 3, so B becomes a
// void in A and C stays a lump of its own. Returns false, after a null report, when a domain is
// not a lump or lacks the vertices or the volume needed for the test.
bool KyrTopLumpFromShellsExt::Nest(KyrGeoFactory* factory) {
  KyrVqBody* result = KyrOrxTopologyImpl::GetImplementVqBody(result_);
  const int n = result->GetNbDomains();
  std::vector<KyrVqLump*> lumps(n);
  for (int i = 0; i < n; ++i) {
    KyrVqDomain* domain = result->GetDomainImpl(i + 1);
    lumps[i] = domain ? domain->CastToLump() : nullptr;
    if (!lumps[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
  }
  KyrTopData data;
  KyrTopOperator* owner = GetTopOperator();
  if (owner) owner->GetTopData(data);
  std::unique_ptr<KyrTopologicalOperator> toolbox(
      KyrCreateTopologicalOperator(factory, &data, result_, nullptr));

  // containers[i]: the lumps found to contain lump i, in the order found.
  std::vector<std::vector<int>> containers(n);
  auto contains = [&](int j, int i) {
    return std::find(containers[i].begin(), containers[i].end(), j) != containers[i].end();
  };
  for (int i = 0; i < n; ++i) {
    KyrListPtrKyrCell vertices;
    // Dimension 0 asks for the vertices, which serve as sample points of lump i.
    lumps[i]->GetAllCells(vertices, 0);
    if (vertices.Size() == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    for (int j = 0; j < n; ++j) {
      // If i is already known to contain j, then j cannot contain i, so the costly point test is
      // skipped.
      if (j == i || contains(i, j)) continue;
      KyrVqVolume* volume = nullptr;
      OuterShellOf(lumps[j], volume);
      if (!volume) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      auto* volumeItf = static_cast<KyrVolume*>(volume->GetInterface());
      // The limit bounds the cost for each pair of lumps. The first vertex with a clear answer
      // settles the pair: -1 records j as a container of i, 1 rules it out, and other answers move
      // on to the next vertex. If none is clear, j is not recorded.
      const int tested = std::min(vertices.Size(), kMaxTestedVertices);
      for (int k = 1; k <= tested; ++k) {
        KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertices[k]);
        if (!vertex) continue;
        KyrMathPoint point(0, 0, 0);
        vertex->EstimateCenter(point);
        const short position = toolbox->CalculatePosition(volumeItf, point);
        if (position == -1) {
          containers[i].push_back(j);
          break;
        }
        if (position == 1) break;
      }
    }
  }

  // Depths: 1 for a lump in no other, then one more than the deepest container once all the
  // containers have theirs.
  std::vector<int> depth(n, 0);
  for (int i = 0; i < n; ++i)
    if (containers[i].empty()) depth[i] = 1;
  // Passes are repeated until one changes nothing, because a container may come later in the list
  // than what it contains. With containers {A, B} for C, C waits until both have a depth, then
  // takes max(1, 2) + 1 = 3.
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < n; ++i) {
      if (depth[i] != 0) continue;
      int deepest = 0;
      bool known = true;
      for (int j : containers[i]) {
        known = known && depth[j] != 0;
        deepest = std::max(deepest, depth[j]);
      }
      if (known) {
        depth[i] = deepest + 1;
        changed = true;
      }
    }
  }

  std::vector<KyrVqLump*> voids;
  for (int i = 0; i < n; ++i) {
    // Odd depths stay solid. A lump whose depth was never resolved still has 0, which counts as
    // even; no container has depth -1, so it finds no host and ends in the throw below.
    if (depth[i] % 2 == 1) continue;
    KyrVqVolume* host = nullptr;
    // The host is the closest lump around, not just any container: at depth 4 the containers have
    // depths 1, 2 and 3, and the one at 3 is chosen.
    for (int j : containers[i])
      if (depth[j] == depth[i] - 1) {
        OuterShellOf(lumps[j], host);
        break;
      }
    KyrVqVolume* own = nullptr;
    KyrVqShell* shell = OuterShellOf(lumps[i], own);
    if (!host || !shell) KYR_THROW(KyrTopOpInError("TopOpInCloseOperator_ERR_6853", kCatalog));
    // The shell was oriented to bound its own lump from outside. As a void it bounds the host's
    // matter from the other side, so its faces are added with the opposite sign.
    KyrVqShell* inner = result->CreateShellInContainer(-1);
    host->AddDomain(static_cast<KyrDomain*>(inner->GetInterface()), 10);
    CopyFaces(shell, inner, -1);
    voids.push_back(lumps[i]);
  }
  // A void's lump leaves the result and its factory with what it alone held: its volume and the
  // shell that became the void (the faces stay, the void's shell uses them). The lump's own
  // destruction would not let its volume go, so it is cleared as it leaves.
  for (KyrVqLump* lump : voids) {
    // The factory keeps the lump alive once the result lets it go.
    KyrOrxContainer* container = lump->GetContainer();
    result->RemoveDomainImpl(lump, 0);
    if (container && lump->GetContainer() == container && lump->GetUseCount() == 0)
      KyrOrxRemoveWithDependencies(container, lump);
  }
  return true;
}

// ---- Orientation of a closed shell --------------------------------------------------------

short KyrTopOriShellVsVolume(KyrGeoFactory* factory, KyrShell* shell,
                             KyrSoftwareConfiguration* configuration) {
  // Answers 1 when the faces point out of the volume they bound, -1 when they point into it, 2
  // when no face gives a decision, and 0 after a null report for missing input.
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!factory || !vqShell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  ::SetFactory(factory);
  const double tolerance = factory->GetResolution();
  KyrSubdBoundingBox* box = vqShell->CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* xyz = box ? box->GetBoxXYZ() : nullptr;
  if (!xyz) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrSubdArrayBoundingFaceP faces(6);
  KyrSubdArrayBoolean orientations(6);
  vqShell->GetCopyOfFacesAndOri(faces, orientations);
  const int count = faces.GetCount();
  // The treatment takes a plain array of faces. It is filled and checked completely before the
  // first ray, so a null face ends the test before any answer is drawn from an incomplete shell.
  std::vector<KyrSubdBoundingFace*> list(count);
  for (int k = 0; k < count; ++k) {
    list[k] = faces[k];
    if (!list[k]) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
  }
  // One clear answer is enough, since it stands for the shell as a whole; further faces are tried
  // only while the ray gives neither 1 nor -1.
  for (int k = 0; k < count; ++k) {
    const int sign = k < orientations.GetCount() ? static_cast<int>(orientations[k]) : 0;
    KyrSubdLBConfusionTreatment treatment(factory, xyz->GetBox(), list.data(), count, list[k], sign,
                                          tolerance, configuration);
    treatment.Run();
    // The ray answers 1 when the face points into the volume the faces bound (an odd count
    // of crossings along its oriented normal), -1 when it points out of it.
    const int answer = treatment.GetResult();
    // The sign is reversed because the two conventions are opposite: a face pointing into the
    // volume answers 1, and the shell is then reported as -1, which makes RunOperator turn it.
    if (answer == 1 || answer == -1) return static_cast<short>(-answer);
  }
  return 2;
}
