// Makes two boxes, runs their union, prints the result's counts and volume and saves it.
#include <cstdio>
#include <memory>

#include "KyrBoxesBuilder.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"

// Takes a boolean from end to end: one factory makes both operands, the operator gets that factory
// with a data object built from a configuration and a journal, and the result's body is streamed
// to a file. The file is the first argument, or union.kyr without one. A KyrError thrown between
// the union and the save is printed to stderr and gives exit code 1.
int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "union.kyr";
  KyrGeoFactory factory;
  KyrBody* a = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  // The boxes share the cube from (1, 1, 1) to (2, 2, 2), so the volume to expect is 8 + 8 - 1 =
  // 15.
  KyrBody* b = KyrMakeBox(factory, KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory, &data, nullptr));
  try {
    KyrBody* result = op->Union(a, b, nullptr);
    const KyrSolidMeasures m = KyrMeasureSolid(result);
    std::printf("union: %d vertices, %d edges, %d faces, %d volume(s), volume %g\n", m.vertices,
                m.edges, m.faces, m.volumes, m.volume);
    KyrOrxStream out;
    out.BeginWrite(KyrOrxStreamVersionOfKyrPartSaved(), 0);
    out.WriteObjects({KyrOrxTopologyImpl::GetImplementVqBody(result)});
    KyrOrxStream::SaveFile(path, out.EndWrite());
    std::printf("saved to %s\n", path);
    return 0;
  } catch (const KyrError& error) {
    std::fprintf(stderr, "boxes_union: %s\n", error.GetText().c_str());
    return 1;
  }
}
