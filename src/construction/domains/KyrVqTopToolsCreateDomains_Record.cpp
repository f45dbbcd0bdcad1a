// The record of the create-domains tool (its own, without the common operator section), its
// dumps and its replay loader.

#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrExtOrxReplay.h"
#include "KyrFactoryBlockRead.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRecordFields.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqTopToolsCreateDomains.h"
#include "KyrVqTopToolsCreateDomains_Shared.h"

namespace {

constexpr const char* kId = KyrVqTopToolsCreateDomains::kOperatorId;
// A count is never negative, so -1 in the place of the older form's leading count tells the two
// forms apart: 5 there means five geometries follow, -1 means a header follows and the real count
// comes after it.
constexpr int32_t kNewFormMark = -1;
// Fields are read by position, so a new header field needs a higher number here and a matching
// version test in ReadRecord, as "_AuthorizeAnyOrientation" has for version 2.
constexpr short kRecordVersion = 2;
// Smallest number of bytes one entry of the lists takes: a tag (4), a short (2).
constexpr uint32_t kTagBytes = 4;
constexpr uint32_t kShortBytes = 2;

using KyrVqTopToolsCreateDomainsShared::TagOf;
using KyrVqTopToolsCreateDomainsShared::TypeOf;

// Any value other than 1 and -1, such as 0, shows as '?'.
char SignOf(int orientation) { return orientation == 1 ? '+' : orientation == -1 ? '-' : '?'; }

const char* TrueFalse(bool value) { return value ? "TRUE" : "FALSE"; }

// The factory a record without common section is read into: that of the replay attached to the
// stream, else a new one that this replay owns. Null without replay: nobody would own it.
KyrGeoFactory* FactoryForRead(KyrOrxStream& stream) {
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetStreamReplay(stream);
  if (!replay) return nullptr;
  // A factory already set on the replay is used again, so recorded objects join those it holds.
  if (KyrGeoFactory* factory = replay->GetFactory()) return factory;
  auto* made = new KyrGeoFactory();
  replay->SetFactory(made);
  replay->SetFactoryMadeForReplay(true);
  KyrExtOrxReplay::SetExtOrxReplay(made, replay);
  return made;
}

// Holds the configuration a record gave until the tool has taken its own reference.
struct HeldConfiguration {
  KyrSoftwareConfiguration* configuration = nullptr;
  // Runs on each way out of the loader, the refusals and a throw from ReadRecord included, so the
  // reference obtained by new is dropped once. The pointer stays null when the record gave no
  // configuration.
  ~HeldConfiguration() {
    if (configuration) configuration->Release();
  }
};

// What the loader read from the record, inside the factory block.
struct Recorded {
  // The older form holds no options, so these defaults are what the loader then passes on: no
  // added domain, no lump option, no free orientation and no configuration.
  bool addDomain = false;
  bool lump = false;
  bool anyOrientation = false;
  HeldConfiguration configuration;
  KyrListPtrKyrIOrxObject geometry;
  std::vector<short> orientations;
};

// Must read the fields in the order WriteInput writes them. Damaged values raise
// KyrOrxStreamError, while the checks that need real object types wait for the loader.
void ReadRecord(KyrOrxStream& stream, Recorded& recorded) {
  int32_t count = 0;
  stream.ReadLong(count, "NbGeometry");
  if (count == kNewFormMark) {
    const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    short version = 1;
    stream.ReadShort(version, "Version");
    stream.ReadBoolean(recorded.addDomain, "AddDomain");
    stream.ReadBoolean(recorded.lump, "MakeClosedShellAsIsolatedLump");
    // A version 1 header lacks this field; reading it there would consume the bytes of "withCfg".
    if (version >= 2) stream.ReadBoolean(recorded.anyOrientation, "_AuthorizeAnyOrientation");
    bool withConfiguration = true;
    stream.ReadBoolean(withConfiguration, "withCfg");
    if (withConfiguration) {
      int32_t level = -1;
      stream.ReadLong(level, "Cfg");
      // Checked before a configuration is built from the level: 0 is the lowest accepted value,
      // and the never-reached level itself is already refused.
      if (level < 0 || level >= kKyrOrxNeverReachedVersionLevel) {
        KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadHeader, "Cfg"));
      }
      recorded.configuration.configuration = new KyrSoftwareConfiguration(level);
    }
    stream.CloseReadStreamHeader(mark);
    stream.ReadLong(count, "NbGeometry");
  }
  // Serves both forms: count is either the leading value of the older form or the one read after
  // the header.
  KyrCheckRecordCount(stream, count, kTagBytes, "NbGeometry");
  if (count > 0) stream.GetImpl()->ReadListOfLinkedObjects(recorded.geometry, "InputGeometry", 0);
  // Also holds for an empty record, where the list is not read and both numbers are 0. A list of
  // another length than announced raises.
  if (recorded.geometry.Size() != count) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "InputGeometry"));
  }
  int32_t orientations = 0;
  stream.ReadLong(orientations, "NbOrientations");
  // The count is checked before it sizes the vector below.
  KyrCheckRecordCount(stream, orientations, kShortBytes, "NbOrientations");
  if (orientations > 0) {
    recorded.orientations.resize(static_cast<std::size_t>(orientations));
    stream.GetMathImpl()->ReadShortArray(recorded.orientations.data(), orientations,
                                         "Orientations");
  }
}

}  // namespace

// The replay loader reads this record back through ReadRecord, so names, order and conditions of
// the fields must change on both sides together.
void KyrVqTopToolsCreateDomains::WriteInput(KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  impl->OpenFactoryForWrite(GetFactory(), 1);
  stream.WriteLong(kNewFormMark, "NewOption");
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "Version");
  stream.WriteBoolean(_AddDomain != 0, "AddDomain");
  stream.WriteBoolean(_MakeClosedShellAsIsolatedLump != 0, "MakeClosedShellAsIsolatedLump");
  stream.WriteBoolean(_AuthorizeAnyOrientation != 0, "_AuthorizeAnyOrientation");
  stream.WriteBoolean(configuration != nullptr, "withCfg");
  // Only the general level is recorded; the loader builds a new configuration from that number.
  if (configuration) stream.WriteLong(configuration->GetGeneralLevel(), "Cfg");
  stream.CloseWriteStreamHeader();
  KyrListPtrKyrIOrxObject geometry;
  // The body takes position 1 and the cells follow, which is how the loader tells them apart. With
  // three cells "NbGeometry" is 4.
  geometry.Append(body_);
  for (KyrCell* cell : cells_) geometry.Append(cell);
  stream.WriteLong(geometry.Size(), "NbGeometry");
  impl->WriteListOfLinkedObjects(geometry, "InputGeometry", 0);
  stream.WriteLong(orientations_.Size(), "NbOrientations");
  // An empty array is left out altogether; the reader skips it by the same test on the count.
  if (orientations_.Size() > 0) {
    std::vector<short> values;
    values.reserve(static_cast<std::size_t>(orientations_.Size()));
    for (int i = 1; i <= orientations_.Size(); ++i)
      values.push_back(static_cast<short>(orientations_[i]));
    stream.GetMathImpl()->WriteShortArray(values.data(), orientations_.Size(), "Orientations");
  }
  impl->CloseFactoryForWrite();
}

void KyrVqTopToolsCreateDomains::WriteOutput(KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->OpenFactoryForWrite(GetFactory(), 1);
  stream.WriteLong(domains_.Size(), "nbDomain");
  if (domains_.Size() > 0) {
    // The domains are copied into a list of the interface type that the list writer takes, in the
    // order they were built.
    KyrListPtrKyrIOrxObject domains;
    for (KyrDomain* domain : domains_) domains.Append(domain);
    impl->WriteListOfLinkedObjects(domains, "OutputDomain", 0);
  }
  impl->CloseFactoryForWrite();
}

void KyrVqTopToolsCreateDomains::Dump(KyrOrxOutput& out) const {
  out << " Body ";
  if (body_) {
    out << TagOf(body_);
  } else {
    out << "missing";
  }
  out << "\n";
  out << " " << cells_.Size() << " Cells { ";
  for (int i = 1; i <= cells_.Size(); ++i) {
    // There may be fewer orientations than cells. With three cells and two orientations the third
    // cell is printed without a sign.
    if (i <= orientations_.Size()) out << SignOf(orientations_[i]);
    out << " " << TypeOf(cells_[i]) << "_" << TagOf(cells_[i]) << " ";
  }
  out << " }"
      << "\n";
  out << "  _AddDomain                     : " << TrueFalse(_AddDomain != 0) << "\n";
  out << "  _MakeClosedShellAsIsolatedLump : " << TrueFalse(_MakeClosedShellAsIsolatedLump != 0)
      << "\n";
  out << "  _AuthorizeAnyOrientation : " << TrueFalse(_AuthorizeAnyOrientation != 0) << "\n";
}

void KyrVqTopToolsCreateDomains::DumpOutput(KyrOrxOutput& out) const {
  out << " " << domains_.Size() << " Domains { "
      << "\n";
  for (KyrDomain* domain : domains_) out << "   " << TypeOf(domain) << "_" << TagOf(domain) << "\n";
  out << "}"
      << "\n";
}

// The record is read inside the factory block the writer opened: the body and the cells are
// rebuilt in the factory before the fields that name them are read.
KyrOrxOperator* KyrLoadTopCreateDomains(KyrOrxStream& stream) {
  KyrGeoFactory* factory = FactoryForRead(stream);
  if (!factory) return KyrVqReplayLoaders::Refuse(kId, "no replay to read the record into");
  KyrOrxStreamImpl* impl = stream.GetImpl();
  Recorded recorded;
  KyrFactoryBlockRead::InFactoryBlock(impl, factory, [&] { ReadRecord(stream, recorded); });

  // Lists count from 1. An empty list gives null here and ends in the refusal below.
  KyrIOrxObject* first = recorded.geometry.Size() > 0 ? recorded.geometry[1] : nullptr;
  auto* body = first && first->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                   ? dynamic_cast<KyrBody*>(first)
                   : nullptr;
  if (!body) return KyrVqReplayLoaders::Refuse(kId, "the first geometry is not a body");
  KyrListPtrKyrCell cells;
  for (int i = 2; i <= recorded.geometry.Size(); ++i) {
    // The cast also gives null for a null entry, so an object that could not be rebuilt is refused
    // like one of another kind.
    auto* cell = dynamic_cast<KyrCell*>(recorded.geometry[i]);
    if (!cell) return KyrVqReplayLoaders::Refuse(kId, "a recorded cell is not a cell");
    cells.Append(cell);
  }
  // Fewer orientations than cells are accepted; a surplus is refused here, before a tool exists
  // that would raise on it at its run.
  if (static_cast<int>(recorded.orientations.size()) > cells.Size()) {
    return KyrVqReplayLoaders::Refuse(kId, "more orientations than cells");
  }
  KyrRawCollint orientations;
  for (short value : recorded.orientations) orientations.Append(value);

  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(body, cells, orientations, nullptr, recorded.addDomain ? 1 : 0,
                                nullptr, recorded.configuration.configuration, 0);
  if (!tool) return KyrVqReplayLoaders::Refuse(kId, "no tool made");
  // The two setters are called only for a recorded true, because MakeClosedShellAsIsolatedLump can
  // switch its option on but not off.
  if (recorded.lump) tool->MakeClosedShellAsIsolatedLump();
  if (recorded.anyOrientation) tool->AuthorizeAnyOrientation(1);
  return tool;
}
