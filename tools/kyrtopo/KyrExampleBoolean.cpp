// The "boolean" example of kyrtopo: the boxes A = [0,2]^3 and B = [1,3]^3, made as the cube
// example makes its cube, go through the union, the intersection and both differences of the
// boolean operator, on the same operands. One line per operation gives the result's counts and
// whether the model's check-up around the result and both operands found no fault with every
// shell of the result closed.

#include "KyrExampleBoolean.h"

#include <cstdio>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExampleCube.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrTopBooleanOperator.h"
#include "KyrToolCheckUp.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

namespace {

using Operation = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                       KyrListPtrDynBoolSharedFaceData*);

// The number of lumps among the body's domains.
int LumpsOf(KyrVqBody* body) {
  int lumps = 0;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    if (KyrOrxTopologyImpl::GetImplementVqLump(body->GetDomain(i))) ++lumps;
  }
  return lumps;
}

// Whether the check-up around the result and both operands (the factory's and each body's own)
// finds no fault and every shell of the result is closed.
bool ChecksPass(KyrGeoFactory& factory, KyrVqBody* result, KyrVqBody* a, KyrVqBody* b) {
  KyrListPtrKyrIOrxObject objects;
  for (KyrVqBody* body : {result, a, b}) objects.Append(body->GetInterface());
  if (KyrToolCheckUpFaults(&factory, objects, "kyrtopo boolean") != 0) return false;
  KyrSubdArrayVqShellP shells;
  result->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i)
    if (!shells[i]->IsClosed()) return false;
  return true;
}

}  // namespace

int RunBoolean() {
  KyrGeoFactory factory;
  KyrVqBody* a = BuildBox(factory, KyrMathPoint(0, 0, 0), 2);
  KyrVqBody* b = BuildBox(factory, KyrMathPoint(1, 1, 1), 2);
  if (!a || !b) {
    std::fprintf(stderr, "kyrtopo: the boxes could not be made\n");
    return 1;
  }
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  KyrTopBooleanOperator* op = KyrCreateTopBooleanOperator(&factory, &data, nullptr);
  if (!op) {
    std::fprintf(stderr, "kyrtopo: the boolean operator could not be made\n");
    return 1;
  }
  auto* bodyA = static_cast<KyrBody*>(a->GetInterface());
  auto* bodyB = static_cast<KyrBody*>(b->GetInterface());
  struct Run {
    const char* name;
    Operation operation;
    KyrBody* first;
    KyrBody* second;
  };
  const Run runs[] = {
      {"union", &KyrTopologicalOperator::Union, bodyA, bodyB},
      {"intersection", &KyrTopologicalOperator::Inter, bodyA, bodyB},
      {"A-B", &KyrTopologicalOperator::Diff, bodyA, bodyB},
      {"B-A", &KyrTopologicalOperator::Diff, bodyB, bodyA},
  };
  int failed = 0;
  for (const Run& run : runs) {
    KyrBody* result = nullptr;
    try {
      result = (op->*run.operation)(run.first, run.second, nullptr);
    } catch (const KyrError& error) {
      std::printf("%s fails: %s\n", run.name, error.GetText().c_str());
      ++failed;
      continue;
    }
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    if (!body) {
      std::printf("%s fails: no result body\n", run.name);
      ++failed;
      continue;
    }
    int counts[4] = {};
    for (short d = 0; d <= 3; ++d) {
      KyrListPtrKyrCell cells;
      body->GetAllCells(cells, d);
      counts[d] = cells.Size();
    }
    const bool pass = ChecksPass(factory, body, a, b);
    if (!pass) ++failed;
    std::printf("%s vertices %d edges %d faces %d volumes %d lumps %d checks %s\n", run.name,
                counts[0], counts[1], counts[2], counts[3], LumpsOf(body), pass ? "pass" : "fail");
  }
  delete op;
  return failed == 0 ? 0 : 1;
}
