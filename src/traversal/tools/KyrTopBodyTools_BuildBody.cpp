// The body-building service of the body tools: the cells given become the domains of a body,
// through the older builder or a dedicated create-domains tool, and the body may be frozen.

#include "KyrBody.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTopBodyTools.h"
#include "KyrTopCreateDomainsFromCells.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqTopToolsCreateDomainsTraces.h"

namespace {

constexpr int kFree = 2;

// Releases the tool on every way out.
class ToolHolder {
 public:
  explicit ToolHolder(KyrTopToolsCreateDomains* tool) : tool_(tool) {}
  ~ToolHolder() {
    if (tool_) tool_->Release();
  }
  ToolHolder(const ToolHolder&) = delete;
  ToolHolder& operator=(const ToolHolder&) = delete;
  KyrTopToolsCreateDomains* get() const { return tool_; }

 private:
  KyrTopToolsCreateDomains* tool_;
};

// The body given, or a new one made in `factory` (no factory: a null report and null).
KyrBody* BodyToFill(KyrGeoFactory* factory, KyrBody*& body) {
  if (!body) {
    if (factory)
      body = factory->CreateBody(1, "KyrTopBodyTools::BuildBody");
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  return body;
}

// Groups `cells` into the domains of `body`: the older builder when `legacy` asks for it and
// the trace switch does not force the newer behaviour, else a dedicated tool without
// configuration, run and released.
void Build(KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
           KyrListPtrKyrDomain* domains, int legacy) {
  if (legacy != 0 && !KyrVqTopToolsCreateDomainsTraces::IsBuildBodyActive()) {
    KyrTopCreateDomainsFromCells(body, cells, orientations, domains);
    return;
  }
  ToolHolder tool(
      KyrCreateTopCreateDomains(body, cells, orientations, domains, 1, nullptr, nullptr, 1));
  if (tool.get()) tool.get()->Run();
}

void FreezeAs(KyrBody* body, KyrTopBodyTools::FreezeMode freeze, const char* label) {
  if (freeze != KyrTopBodyTools::Freeze) return;
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vqBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  vqBody->Completed(1, label, nullptr);
}

}  // namespace

void KyrTopBodyTools::BuildBody(KyrGeoFactory* factory, const KyrListPtrKyrCell& cells,
                                KyrBody*& body, FreezeMode freeze, int legacy) {
  if (!BodyToFill(factory, body)) return;
  if (legacy != 0 && !KyrVqTopToolsCreateDomainsTraces::IsBuildBodyActive()) {
    KyrRawCollint free;
    for (int i = 1; i <= cells.Size(); ++i) free.Append(kFree);
    Build(body, cells, free, nullptr, legacy);
  } else {
    Build(body, cells, KyrRawCollint(), nullptr, legacy);
  }
  FreezeAs(body, freeze, "KyrTopBodyTools::BuildBody(1)");
}

void KyrTopBodyTools::BuildBody(KyrGeoFactory* factory, const KyrListPtrKyrCell& cells,
                                const KyrRawCollint& orientations, KyrBody*& body,
                                FreezeMode freeze, KyrListPtrKyrDomain* domains, int legacy) {
  if (orientations.Size() != cells.Size()) KyrVqThrowModelError(KyrVqModelErrorInconsistentLinks);
  if (!BodyToFill(factory, body)) return;
  Build(body, cells, orientations, domains, legacy);
  FreezeAs(body, freeze, "KyrTopBodyTools::BuildBody(2)");
}
