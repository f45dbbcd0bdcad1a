// The fat edges of a body, found by the useful-dependencies analysis of its topology, and their
// line in a check-up report; the body's and the edge's fat-edge checks share both.

#include "KyrVqFatEdges.h"

#include <memory>

#include "KyrBody.h"
#include "KyrIOrxObject.h"
#include "KyrOrxGeometryOfFatAble.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxQueryCreation.h"
#include "KyrOrxQueryManager.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVq_CHECKUP.h"

std::vector<KyrVqFatEdge> KyrVqFatEdgesOf(KyrBody* body) {
  std::vector<KyrVqFatEdge> found;
  if (!body) return found;
  KyrListPtrKyrIOrxUnknown objects;
  objects.Append(body);
  auto* configuration = new KyrSoftwareConfiguration();
  std::unique_ptr<KyrOrxQueryManager> query(
      KyrCreateOrxModelQuery(KyrOrxQueryManager::kUsefulDependencies, configuration, objects));
  configuration->Release();
  query->ForceLyingOnAnalysis(true);
  query->Run();
  for (KyrOrxGeometryOfFatAble* object : query->GetFatObjects()) {
    auto* edge = object ? dynamic_cast<KyrVqEdge*>(object->GetCell()) : nullptr;
    if (!edge) continue;
    KyrVqFatEdge fat;
    fat.edge = edge;
    KyrListPtrOf<KyrOrxObject>& needed = object->GetNeededSupports();
    // Compares each support with the needed ones; a null support counts as useless without a
    // lookup. Supports A, null and B with only B needed give the useless list A, null.
    for (KyrOrxObject* support : object->GetSupports())
      if (!support || needed.Locate(support) == 0) fat.useless.push_back(support);
    // The entry is kept even when its useless list is empty. It holds plain pointers and owns
    // neither the edge nor the supports.
    found.push_back(fat);
  }
  query->Complete();
  return found;
}

// Needs a non-null `fat.edge`, which KyrVqFatEdgesOf guarantees for its entries; `body` may be
// null.
void KyrVqReportFatEdge(const KyrVqFatEdge& fat, KyrBody* body, KyrVq_CHECKUP& report) {
  report.AddRepressiveError();
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  err << "<** " << (report.GetName() ? report.GetName() : "CheckUp") << " : " << fat.edge->IsA()
      << " " << fat.edge->GetTag() << " : is fat in ";
  // A null body and a body without a bound implementation end in the same "(unbound body)" text.
  KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  if (impl) {
    err << impl->IsA() << " " << impl->GetTag();
  } else {
    err << "(unbound body)";
  }
  for (KyrOrxObject* support : fat.useless) {
    err << ": useless support ";
    if (support) {
      err << support->IsA() << " " << support->GetTag();
    } else {
      err << "(multi-level edge curve)";
    }
  }
  // Ends the line after the last support, so one fat edge takes one line however many supports it
  // lists.
  err << "\n";
}
