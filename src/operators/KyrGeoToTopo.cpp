/*
 * Carries attributes over from duplicated objects to their copies, and reports or prints what
 * became of model objects. The two Process methods differ only in the duplication they start from:
 * each wraps it in a ClonableManager, which answers the image of an object, and hands its records
 * to ProcessRecords, which sends every record through ReportClonableAttributes. The mark set there
 * on a clone is what IsReported later looks for, and DecorateNames prints the answer beside each
 * body and cell. ReportGeometryPairs stands apart from this path and writes only to the journal it
 * is given.
 */
#include "KyrGeoToTopo.h"

#include <cstdio>
#include <new>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrExtClonableAttributes.h"
#include "KyrGeometricalServicesToTopo.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxObjectName.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxAttributeReportedMark.h"
#include "KyrOrxDuplicationContext.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamClonableAttribute.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrVqName.h"
#include "KyrVqTopology.h"
#include "KyrVqduplicateManager.h"
#include "KyrechSetOfChar.h"

namespace {

// The manager with which the attributes are asked for their clones: it copies nothing, and
// answers as images those of the duplication it serves, either the geometric library's
// duplicator (object map) or the topology's duplicate manager (topology map).
class ClonableManager : public KyrCloneManager {
 public:
  // Both callers pass one map and null for the other. SettledImage tests the object map first, so
  // a topology map given beside it would never be consulted.
  ClonableManager(const KyrOrxDuplicationContext* objectMap, const KyrVqduplicateManager* topoMap)
      : KyrCloneManager(nullptr, kCloneType, nullptr), objectMap_(objectMap), topoMap_(topoMap) {}

 protected:
  KyrOrxObject* MakeImage(KyrOrxObject*) override { return nullptr; }
  KyrOrxObject* SettledImage(KyrOrxObject* object) override {
    if (!object) return nullptr;
    if (objectMap_) {
      const KyrOrxDuplicationContext::Duplicator* duplicator = objectMap_->GetDuplicator();
      // The duplicator maps interfaces while the cloning works on implementations, so the object
      // goes out through its interface and the image comes back through its bound implementation.
      // A gap anywhere on the way gives null, meaning no image.
      KyrIOrxObject* itf = object->GetInterface();
      KyrIOrxObject* image = duplicator && itf ? duplicator->GetImage(itf) : nullptr;
      return image ? image->GetBoundImplementation() : nullptr;
    }
    // An object that is not a topology can have no association here, so it ends with a null image
    // and no lookup.
    auto* topology = topoMap_ ? dynamic_cast<KyrVqTopology*>(object) : nullptr;
    if (!topology) return nullptr;
    KyrVqduplicateManager::Association key;
    key.oldObject = topology;
    const KyrVqduplicateManager::Association* found = topoMap_->GetAssociated(key);
    if (!found || !found->newObject) return nullptr;
    // The association holds an untyped pointer, and a cast from void* adjusts no address. The
    // result is right only if newObject was stored from a KyrVqTopology pointer, not from a
    // pointer to another base or derived class.
    return static_cast<KyrVqTopology*>(const_cast<void*>(found->newObject));
  }

 private:
  const KyrOrxDuplicationContext* objectMap_;
  const KyrVqduplicateManager* topoMap_;
};

KyrOrxObject* ImplementationOf(const KyrIOrxObject* object) {
  return object ? object->GetBoundImplementation() : nullptr;
}

// The attributes of a record: those its owner carries that follow their object when cloned.
KyrListPtrKyrOrxAttribute ClonableAttributesOf(const KyrExtClonableAttributes& record) {
  KyrListPtrKyrOrxAttribute attributes;
  const KyrOrxObject* owner = ImplementationOf(record.GetOwner());
  // A record without an owner implementation falls back on the copied object; with neither, the
  // empty list makes the later loop do nothing.
  if (!owner) owner = ImplementationOf(record.GetCopied());
  if (!owner) return attributes;
  for (KyrOrxAttribute* a : owner->GetAttributes())
    if (a->IsClonableAttribute()) attributes.Append(a);
  return attributes;
}

void ProcessRecords(KyrGeoToTopo& services, ClonableManager& manager,
                    const std::vector<KyrExtClonableAttributes*>& records) {
  for (const KyrExtClonableAttributes* record : records) {
    if (!record) continue;
    // The attribute list is gathered in full before this call starts, so no clone is made while
    // the owner's own attributes are being walked. Records lacking a source or a copy are dropped
    // by the callee.
    services.ReportClonableAttributes(&manager, ImplementationOf(record->GetCopied()),
                                      ImplementationOf(record->GetCopy()),
                                      ClonableAttributesOf(*record));
  }
}

// The short name of an object, as every trace and dump names model objects ("KyrVqBody_12").
std::string ShortNameOf(const KyrIOrxObject* object) {
  KyrOrxOutput text;
  KyrVqName(text, ImplementationOf(object), KyrVqNameShort);
  return text.GetText();
}

void DecorateLine(KyrechSetOfChar& text, const KyrGeoToTopo& services, const KyrIOrxObject* object,
                  bool output, const char* unnamedFormat, int number) {
  text.Append(ShortNameOf(object));
  text.Append(output ? " <-; " : " ->; ");
  if (services.IsReported(object)) text.Append(" Reported ");
  KyrUnicodeString name;
  KyrIOrxObjectGetName(object, name);
  // Printing changes the model here: the made name is stored on the object and read back, so the
  // line shows what the object really holds. A later dump finds that name and keeps it, even when
  // its own numbering differs.
  if (name.GetLengthInChar() == 0) {
    char made[64];
    // The format must hold exactly one %d. The longest text, "OutputBody[-2147483648] ", takes 24
    // characters and the terminator, well within the buffer.
    std::snprintf(made, sizeof made, unnamedFormat, number);
    KyrIOrxObjectPutName(object, KyrUnicodeString(made));
    KyrIOrxObjectGetName(object, name);
  }
  if (name.CastToCharPtr()) text.Append(name.CastToCharPtr());
  text.Append("\n");
}

}  // namespace

KyrGeoToTopo::~KyrGeoToTopo() = default;

void KyrGeoToTopo::ProcessDuplicateManager(KyrVqduplicateManager* manager) {
  if (!manager || !manager->GetClonableAttributes()) return;
  ClonableManager clonable(nullptr, manager);
  ProcessRecords(*this, clonable, *manager->GetClonableAttributes());
}

void KyrGeoToTopo::ProcessDuplicationContext(KyrOrxDuplicationContext* context) {
  if (!context || !context->GetDuplicator()) return;
  ClonableManager clonable(context, nullptr);
  ProcessRecords(*this, clonable, context->GetClonableAttributes());
}

bool KyrGeoToTopo::IsReported(const KyrIOrxObject* object) const {
  const KyrOrxObject* impl = ImplementationOf(object);
  // An object outside a container answers false before its attributes are looked at, whatever
  // marks they carry.
  if (!impl || !impl->GetContainer()) return false;
  for (const KyrOrxAttribute* a : impl->GetAttributes())
    if (KyrOrxAttributeIsReported(a)) return true;
  return false;
}

void KyrGeoToTopo::ReportGeometryPairs(const std::vector<GeometryPair>& pairs,
                                       KyrOrxJournalList* journal, int type, bool withInfo) {
  if (!journal) return;
  for (const GeometryPair& pair : pairs) {
    KyrGeometry* first = pair.first;
    KyrGeometry* second = pair.second;
    // An unsuitable pair is passed over alone; the pairs after it are still reported.
    if (!first || !second || first == second) continue;
    if (!KyrTopImprintCellAttribute::GetOn(first) || !KyrTopImprintCellAttribute::GetOn(second))
      continue;
    KyrListPtrKyrIOrxObject origins, results;
    origins.Append(first->GetInterface());
    results.Append(second->GetInterface());
    // Each pair gets its own information object. The Release after the report gives up the
    // reference that came with new, and the test is needed because info stays null for other types
    // or without withInfo.
    KyrOrxJournalInfo* info = type == 23 && withInfo ? new KyrOrxJournalInfo(0) : nullptr;
    journal->ReportInternal(type, origins, results, info);
    if (info) info->Release();
  }
}

void KyrGeoToTopo::ReportClonableAttributes(KyrCloneManager* manager, KyrOrxObject* source,
                                            KyrOrxObject* copy,
                                            const KyrListPtrKyrOrxAttribute& attributes) {
  if (!source || !copy || source == copy) return;
  for (int i = 1; i <= attributes.Size(); ++i) {
    // ClonableAttributesOf selects by IsClonableAttribute, but the cloning call exists on this
    // class only, so an attribute of another class is skipped.
    auto* clonable = dynamic_cast<KyrOrxStreamClonableAttribute*>(attributes[i]);
    if (!clonable) continue;
    KyrOrxAttribute* clone = clonable->ReportClonableAttributes(manager, source, copy);
    // An attribute may decline by answering null; then nothing is marked and no report-done call
    // is made for it.
    if (!clone) continue;
    KyrOrxAttributeSetReported(clone);
    kyrorxreportdone();
  }
}

void KyrGeoToTopo::DecorateNames(int index, KyrechSetOfChar& text, bool output, KyrBody* body) {
  // Being static, the method has no object of its own and takes the registered services. If those
  // are of another class the cast gives null and nothing is printed, since IsReported is declared
  // on KyrGeoToTopo.
  const auto* services = dynamic_cast<const KyrGeoToTopo*>(KyrGetGeometricalServicesToTopo());
  if (!body || !services) return;
  DecorateLine(text, *services, body, output, output ? "OutputBody[%d] " : "InputBody[%d] ", index);
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  // These lists count from 1, so i serves both as position and as printed number; index numbers
  // the body alone.
  for (int i = 1; i <= cells.Size(); ++i)
    DecorateLine(text, *services, cells[i], output, output ? "OutputCell[%d] " : "InputCell[%d] ",
                 i);
}

extern "C" KyrGeometricalServicesToTopologicalExtensions* KyrGeoToTopo_CREATOR() {
  return new (std::nothrow) KyrGeoToTopo();
}

namespace {
[[maybe_unused]] const bool gCreatorRegistered = [] {
  // Runs while the library's static objects are initialized. The string must stay equal to the
  // function's unmangled name, which extern "C" provides.
  KyrOrxFunctionRegistry::Register("KyrTopologicalObjects", "KyrGeoToTopo_CREATOR",
                                   reinterpret_cast<void*>(&KyrGeoToTopo_CREATOR));
  return true;
}();
}  // namespace
