// kyrtopo's construction examples: bodies made of the domains or cells of other bodies.

#include "KyrExampleConstruction.h"

#include <cstdio>

#include "CallTopToolsCreateDomains.h"
#include "KyrBody.h"
#include "KyrRawColl.h"
#include "KyrExampleCube.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopMergeBodies.h"
#include "KyrVqBody.h"

namespace {
KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }

// Merges `bodies` into a new frozen body and prints it.
bool MergeAndPrint(KyrGeoFactory& factory, const KyrListPtrKyrBody& bodies, const char* what) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrBody* result = nullptr;
  KyrTopMergeBodies(&factory, bodies, result, 1, KyrTopData(configuration, nullptr));
  configuration->Release();
  KyrVqBody* merged = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!merged) {
    std::fprintf(stderr, "kyrtopo: the bodies could not be merged\n");
    return false;
  }
  std::printf("%s: %s\n", what, merged->GetCompletedLevel() != -1 ? "frozen" : "not frozen");
  PrintBody(merged);
  return true;
}
}  // namespace

int RunMerge() {
  KyrGeoFactory factory;
  KyrVqBody* first = BuildCube(factory);
  KyrVqBody* second = BuildCube(factory);
  if (!first || !second) {
    std::fprintf(stderr, "kyrtopo: the bodies could not be made\n");
    return 1;
  }
  KyrListPtrKyrBody two;
  two.Append(Itf(first));
  two.Append(Itf(second));
  if (!MergeAndPrint(factory, two, "two cubes merged")) return 1;
  std::fflush(stdout);
  KyrListPtrKyrBody twice;
  twice.Append(Itf(first));
  twice.Append(Itf(first));
  return MergeAndPrint(factory, twice, "a cube merged with itself") ? 0 : 1;
}

int RunFaces(const std::vector<int>& faces) {
  KyrGeoFactory factory;
  KyrVqBody* cube = BuildCube(factory);
  if (!cube) {
    std::fprintf(stderr, "kyrtopo: the body could not be made\n");
    return 1;
  }
  KyrListPtrKyrCell all;
  cube->GetAllCells(all, 2);
  std::vector<int> chosen = faces;
  if (chosen.empty())
    for (int i = 1; i <= all.Size(); ++i) chosen.push_back(i);
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  for (int index : chosen) {
    if (index < 1 || index > all.Size()) {
      std::fprintf(stderr, "kyrtopo: there is no face %d (the cube has faces 1 to %d)\n", index,
                   all.Size());
      return 1;
    }
    cells.Append(all[index]);
    orientations.Append(0);
  }
  auto* configuration = new KyrSoftwareConfiguration();
  KyrListPtrKyrDomain domains;
  KyrBody* made = CallTopToolsCreateDomains(&factory, configuration, cells, orientations, 0, &domains);
  configuration->Release();
  KyrVqBody* body = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
  if (!body) {
    std::fprintf(stderr, "kyrtopo: no body could be made of those faces\n");
    return 1;
  }
  std::printf("%d face(s) of the cube give %d domain(s)\n", cells.Size(), domains.Size());
  PrintBody(body);
  return 0;
}
