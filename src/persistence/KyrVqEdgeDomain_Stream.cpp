// The stream record of the edge domains (loops and wires): the uses with their p-curves, the
// matter sides and orientations, a loop's sense and location, and from level 1008 a loop's surface
// and cached box on it. The reader always installs the uses as a compact block.
//
// Record layout, in order:
//   linked objects  wire: the n edges; loop: per use its p-curve then its edge (2n), and from
//                   level 1008 the surface last when one is known and option 0x80000 is clear
//   ULong "NbSubdEdges" n (a full loop counts each of its edges twice)
//   wire            Short[] "MatterSidesAndOris" (orientation, orientation in the domain; 2n),
//                   Short "KyrOrientationPositive" (1), Short "Location"
//   loop            option 0x100 clear: Short "OriVsFace", Short "Location", Short "IsHermetic",
//                   Short[] "MatterSidesAndOris" (side, orientation, orientation in the domain;
//                   3n); option 0x100 set: UChar "Flag" (sense in bits 6-7, hermetic 0x20,
//                   location in bits 0-3 or 0x10 for -1) then one UChar "TabShorts" per started
//                   group of 8 values (bit i mod 8 set for a value +1)
//   loop, >= 1008   Short "Flags" (0 none, 1 box of mode 0, 3 box of mode 1); with a box: the
//                   limits ("SurLimits", or the compact form under option 0x800), Box "Box3D"

#include <cstdint>
#include <vector>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxArrayPtrs.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxHeaderExtraBits.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrGeometryStream.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrReadOnce.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdLoopSides.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqLyingOnAttrForUnstream.h"
#include "KyrVqName.h"
#include "KyrVqReadCheck.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVq_MEMORY.h"
#include "KyrYbnMeasure.h"

namespace {

constexpr uint32_t kPackedLoopOption = 0x100;
constexpr uint32_t kCompactLimitsOption = 0x800;
constexpr uint32_t kSurfaceFromPCurvesOption = 0x80000;
constexpr unsigned kElementarySurfaceCode = 0x6050004;
constexpr unsigned kNoBoxSurfaceCode = 0x6140004;
constexpr int kLoopRotationByte = 1;
constexpr int kMeasureStreamOption = 1 << 5;

/// Fetches from memory what the record asks of the first uses of a chain of bounding edges
/// starting at `first`: each edge's model edge and its support curve, for the uses together
/// rather than one after the other. Only reads.
void FetchUsesOfChain(const KyrSubdBoundingEdge* first) {
  constexpr int kUses = 16;
  int count = 0;
  for (const KyrSubdBoundingEdge* edge = first; count < kUses && KyrSubdOccurence::IsLive(edge);) {
    const KyrVqEdge* model = edge->GetVqEdge();
    if (model) __builtin_prefetch(model);
    if (const KyrCurve* support = edge->GetSupportCurve()) __builtin_prefetch(support);
    ++count;
    edge = edge->GetNextLink();
    if (edge == first) break;
    __builtin_prefetch(edge);
  }
}

/// One use as the record holds it.
struct RecordUse {
  const KyrOrxObject* edge = nullptr;
  KyrPCurve* pcurve = nullptr;
  short side = 1;
  short orientation = 1;
  short orientationInDomain = 1;
};

/// The p-curve behind a linked object, null when it is none.
KyrPCurve* PCurveOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl || !impl->IsATypeOf(KyrGeometricTypes::kPCurve)) return nullptr;
  return dynamic_cast<KyrPCurve*>(impl);
}

/// The surface behind a linked object, null when it is none.
KyrSurface* SurfaceOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? dynamic_cast<KyrSurface*>(impl) : nullptr;
}

/// Whether the cached box of a loop on `surface` is never written: planes and elementary surfaces
/// recompute theirs cheaply.
bool IsSurfaceWithoutStreamedBox(const KyrSurface* surface) {
  return surface->IsATypeOf(KyrGeometricTypes::kPlane) ||
         surface->IsATypeOf(kElementarySurfaceCode);
}

/// The stream-measure mode: the readers read the boxes but do not keep them.
bool IsStreamMeasureMode() {
  return KyrYbnMeasure::IsStreamActive() &&
         (KyrYbnMeasure::GetOptions() & kMeasureStreamOption) != 0;
}

/// The value of a tag bit: -1 when set, +1 when clear.
short ValueOfBit(uintptr_t slot, uintptr_t bit) { return (slot & bit) ? -1 : 1; }

/// The tag bit of an orientation: set for anything but +1, with a null report for a value that
/// is neither +1 nor -1.
uintptr_t BitOfOrientation(short value, uintptr_t bit) {
  if (value == 1) return 0;
  if (value != -1) KyrOrxnull(__FILE__, __LINE__);
  return bit;
}

/// The surface's own start and end parameters and patch numbers (U then V); the defaults (0)
/// without surface.
void OwnExtremities(const KyrSurface* surface, double params[4], int32_t patches[4]) {
  for (int i = 0; i < 4; ++i) {
    params[i] = 0.0;
    patches[i] = 0;
  }
  if (!surface) return;
  KyrSurLimits own;
  surface->GetLimits(own);
  own.GetExtremities(params[0], params[1], params[2], params[3]);
}

/// Forced answer of the connectivity check: -1 none (the process decides), 0 off, 1 on.
int gConnectivityForced = -1;

/// The scratch list of the readers: reused between records and emptied after each.
KyrListPtrKyrIOrxObject& ScratchList() {
  thread_local KyrListPtrKyrIOrxObject list(100);
  return list;
}

/// Empties the scratch list when the reading of a record ends, whichever way.
class ScratchGuard {
 public:
  explicit ScratchGuard(KyrListPtrKyrIOrxObject& list) : list_(list) {}
  ~ScratchGuard() { list_.RemoveAll(); }
  ScratchGuard(const ScratchGuard&) = delete;
  ScratchGuard& operator=(const ScratchGuard&) = delete;

 private:
  KyrListPtrKyrIOrxObject& list_;
};

/// Checks that `bytes` more bytes can be read from the record before a buffer is sized on them.
void CheckBytesLeft(const KyrOrxStreamImpl& impl, int64_t bytes, const char* where) {
  if (bytes < 0 || bytes > static_cast<int64_t>(impl.GetNumberOfBytesToRead()))
    throw KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, where);
}

}  // namespace

// Ranks and sizes ------------------------------------------------------------------------------

int KyrVqEdgeDomain::GetStreamPreferedRank() const { return 14; }

bool KyrVqEdgeDomain::IsSmallerThan255BytesOnDisk() const {
  if (IsCompactFirstEdge()) return GetCompactCount(GetCompactBlock()) < 8;
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  int count = 0;
  for (KyrSubdBoundingEdge* edge = first; edge && count < 8;) {
    ++count;
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  return count < 8;
}

KyrPCurve* KyrVqEdgeDomain::GetFirstPCurve() const {
  void** block = GetCompactBlock();
  const unsigned count = GetCompactCount(block);
  if (!block || !IsLoopKind() || count == 0) return nullptr;
  const uintptr_t slot = reinterpret_cast<uintptr_t>(block[count + 1]);
  return reinterpret_cast<KyrPCurve*>(slot & ~kCompactFlagMask);
}

bool KyrVqEdgeDomain::FindPCOnSupport(KyrEdge* edge, KyrSurface* surface, KyrPCurve*& curve) {
  curve = nullptr;
  KyrVqEdge* model = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrEdgeCurve* edgeCurve = model ? model->GetCurve() : nullptr;
  if (!edgeCurve) return false;
  KyrEdgeCurveIterator curves(edgeCurve, 1);
  curves.SetTargetType(KyrGeometricTypes::kPCurve);
  curves.SetRequiredSurface(surface);
  while (KyrCurve* found = curves.Next()) {
    if (auto* pcurve = dynamic_cast<KyrPCurve*>(found)) {
      curve = pcurve;
      break;
    }
  }
  return true;
}

void KyrVqEdgeDomain::UpdateUnstreamExtraBits(const KyrOrxHeaderExtraBits& bits) {
  KyrVqDomain::UpdateUnstreamExtraBits(bits);
  if (IsCompactFirstEdge()) return;
  const KyrSubdBoolean modifiable = (bits.bytes[0] & 2) ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    edge->SetIsModifiable(modifiable);
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

// Connectivity check ---------------------------------------------------------------------------

bool KyrVqEdgeDomain::IsUnstreamConnectivityCheckOn() {
  static KyrReadOnce<bool> decidedOnce;
  const bool decided = decidedOnce.Get(
      [&] { return KyrOrxDebugAvailable() || KyrOrxIsUnderNox::GetNoxName() != nullptr; });
  if (gConnectivityForced >= 0) return gConnectivityForced == 1;
  return decided;
}

void KyrVqEdgeDomain::ForceUnstreamConnectivityCheck(int mode) {
  gConnectivityForced = mode < 0 ? -1 : (mode != 0 ? 1 : 0);
}

// Compact surface limits -----------------------------------------------------------------------

// The limits' extremities in the order of the info bits: start u, start v, end u, end v, then the
// start and end patch numbers. Limits of this platform are single-patch: their patch numbers
// are 0, as are a surface's.
void KyrVqEdgeDomain::WriteSurLimitsCompact(KyrOrxStreamImpl& impl, const KyrSurLimits& limits,
                                            KyrSurface* surface) {
  double values[4];
  limits.GetExtremities(values[0], values[1], values[2], values[3]);
  const int32_t patches[4] = {0, 0, 0, 0};
  double own[4];
  int32_t ownPatches[4];
  OwnExtremities(surface, own, ownPatches);

  unsigned char info = 0;
  for (int i = 0; i < 4; ++i) {
    if (values[i] == own[i]) info |= static_cast<unsigned char>(1u << i);
    if (patches[i] == ownPatches[i]) info |= static_cast<unsigned char>(0x10u << i);
  }
  impl.WriteUChar(info, "InfoSurLimits");
  static const char* const kParamLabels[4] = {"StartParamU", "StartParamV", "EndParamU",
                                              "EndParamV"};
  static const char* const kPatchLabels[4] = {"StartPatchU", "StartPatchV", "EndPatchU",
                                              "EndPatchV"};
  for (int i = 0; i < 4; ++i)
    if (!(info & (1u << i))) impl.WriteDouble(values[i], kParamLabels[i]);
  for (int i = 0; i < 4; ++i)
    if (!(info & (0x10u << i))) impl.WriteLong(patches[i], kPatchLabels[i]);
}

void KyrVqEdgeDomain::ReadSurLimitsCompact(KyrOrxStreamImpl& impl, KyrSurLimits& limits,
                                           KyrSurface* surface) {
  unsigned char info = 0;
  impl.ReadUChar(info, "InfoSurLimits");
  double own[4];
  int32_t ownPatches[4];
  try {
    OwnExtremities(surface, own, ownPatches);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    OwnExtremities(nullptr, own, ownPatches);
  }
  static const char* const kParamLabels[4] = {"StartParamU", "StartParamV", "EndParamU",
                                              "EndParamV"};
  static const char* const kPatchLabels[4] = {"PatchNumberU", "PatchNumberV", "PatchNumberU",
                                              "PatchNumberV"};
  double values[4];
  int32_t patches[4];
  for (int i = 0; i < 4; ++i) {
    values[i] = own[i];
    if (!(info & (1u << i))) impl.ReadDouble(values[i], kParamLabels[i]);
  }
  for (int i = 0; i < 4; ++i) {
    patches[i] = ownPatches[i];
    if (!(info & (0x10u << i))) impl.ReadLong(patches[i], kPatchLabels[i]);
  }
  limits = KyrSurLimits(values[0], values[1], values[2], values[3]);
}

// Writer ---------------------------------------------------------------------------------------

void KyrVqEdgeDomain::Stream(KyrOrxStream& stream) const {
  auto* self = const_cast<KyrVqEdgeDomain*>(this);
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  const int level = impl.GetLevel();
  const bool loop = IsLoopKind();
  const bool full = IsFullLoop();
  int64_t count = self->GetNbCellUses();
  if (full) count *= 2;

  // The uses, from either representation.
  std::vector<RecordUse> uses;
  KyrSurface* firstSurface = nullptr;
  if (IsCompactFirstEdge()) {
    void** block = GetCompactBlock();
    const unsigned entries = GetCompactCount(block);
    uses.reserve(entries);
    for (unsigned i = 0; i < entries; ++i) {
      const uintptr_t slot = reinterpret_cast<uintptr_t>(block[1 + i]);
      RecordUse use;
      auto* edgeItf = reinterpret_cast<KyrEdge*>(slot & ~kCompactFlagMask);
      use.edge = edgeItf ? edgeItf->GetImpl(0) : nullptr;
      use.orientation = ValueOfBit(slot, kCompactOriVsEdgeBit);
      use.orientationInDomain = ValueOfBit(slot, kCompactOriVsDomainBit);
      if (loop) {
        use.side = ValueOfBit(slot, kCompactSideBit);
        use.pcurve = static_cast<KyrPCurve*>(block[entries + 1 + i]);
      }
      uses.push_back(use);
    }
    if (loop && !uses.empty() && uses.front().pcurve)
      firstSurface = uses.front().pcurve->GetSurface();
  } else {
    KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
    if (!first && count != 0)
      KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);
    KyrSubdLoopSides sides(self);
    FetchUsesOfChain(first);
    for (KyrSubdBoundingEdge* edge = first; edge && static_cast<int64_t>(uses.size()) <= count;) {
      RecordUse use;
      use.edge = edge->GetVqEdge();
      use.orientation = edge->GetOriVsClass();
      use.orientationInDomain = edge->GetOriVsEdgeDomain();
      if (loop) {
        use.side = sides.SideOf(edge);
        use.pcurve = edge->ReturnPCurve();
        if (!use.pcurve && impl.IsAllowedToStream()) KyrOrxnull(__FILE__, __LINE__);
      }
      uses.push_back(use);
      edge = GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    if (loop && first) firstSurface = first->ReturnSurface();
  }
  if (static_cast<int64_t>(uses.size()) != count)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);

  KyrSurface* surface = nullptr;
  if (loop && level >= kKyrOrxStreamLevelLoopSurfaceBox) {
    KyrSubdBoundingFace* face = self->RetrieveFace();
    surface = face ? face->GetSupportSurface() : nullptr;
    if (!surface) surface = firstSurface;
  }
  const bool surfaceLinked = surface && !impl.HasOption(kSurfaceFromPCurvesOption);

  const int64_t linkedCount = loop ? 2 * count + (surfaceLinked ? 1 : 0) : count;
  impl.WriteLinkedObjectsCount(this, static_cast<int>(linkedCount), 0);
  // The stream does not use the writer\'s interface: its tie is not fetched for it.
  const KyrIOrxObject* owner = nullptr;
  std::vector<short> values;
  values.reserve(uses.size() * (loop ? 3 : 2));
  for (const RecordUse& use : uses) {
    if (loop) {
      impl.WriteObject(owner, static_cast<const KyrOrxObject*>(use.pcurve), "PCurve", 0);
      values.push_back(use.side);
    }
    impl.WriteObject(owner, use.edge, "Edge", 0);
    values.push_back(use.orientation);
    values.push_back(use.orientationInDomain);
  }
  if (surfaceLinked)
    impl.WriteObject(owner, static_cast<const KyrOrxObject*>(surface), "Surface", 0);

  impl.WriteULong(static_cast<uint32_t>(count), "NbSubdEdges");
  const int valueCount = static_cast<int>(values.size());
  if (!loop) {
    impl.WriteShortArray(values.data(), valueCount, "MatterSidesAndOris");
    impl.WriteShort(1, "KyrOrientationPositive");
    impl.WriteShort(GetLocation(), "Location");
  } else {
    const short sense = full ? 0 : (IsReversedInFace() ? -1 : 1);
    const short location = GetLocation();
    const bool hermetic = IsHermetic() == KyrSubdBooleanTrue;
    if (!impl.HasOption(kPackedLoopOption)) {
      impl.WriteShort(sense, "OriVsFace");
      impl.WriteShort(location, "Location");
      impl.WriteShort(hermetic ? 1 : -1, "IsHermetic");
      impl.WriteShortArray(values.data(), valueCount, "MatterSidesAndOris");
    } else {
      unsigned char flag = sense == 1 ? 0x40 : (sense == -1 ? 0xC0 : 0);
      if (hermetic) flag |= 0x20;
      flag |= location == -1 ? 0x10 : static_cast<unsigned char>(location & 0x0F);
      impl.WriteUChar(flag, "Flag");
      unsigned char bits = 0;
      for (int i = 0; i < valueCount; ++i) {
        if (values[i] == 1) bits |= static_cast<unsigned char>(1u << (i % 8));
        if (i % 8 == 7) {
          impl.WriteUChar(bits, "TabShorts");
          bits = 0;
        }
      }
      if (valueCount % 8 != 0) impl.WriteUChar(bits, "TabShorts");
    }

    if (level >= kKyrOrxStreamLevelLoopSurfaceBox) {
      if (impl.IsGeomUtilRegistrationOn()) impl.RegisterGeomUtil(static_cast<unsigned>(GetType()));
      KyrSurLimits limits;
      KyrSurface* boxSurface = nullptr;
      int mode = 0;
      KyrMathBox box;
      short flags = 0;
      // The incremental-stream debug mode 2 writes no box: its check reads the loops back
      // without them.
      if (surface && !IsSurfaceWithoutStreamedBox(surface) &&
          static_cast<KyrVqLoop*>(self)->HasStreamableBox(limits, boxSurface, mode, box) &&
          KyrTopRunSequenceServices::Get().GetIncrementalStreamMode() != 2)
        flags = mode == 0 ? 1 : 3;
      impl.WriteShort(flags, "Flags");
      if (flags != 0) {
        if (impl.HasOption(kCompactLimitsOption))
          WriteSurLimitsCompact(impl, limits, surface);
        else
          impl.WriteSurLimits(limits, "SurLimits");
        impl.WriteBox(box, "Box3D");
      }
    }
  }

  if (impl.IsIncrementalSave() && !HasStateBits(KyrOrxObject::kFrozen1))
    if (KyrOrxIncrementalStreamGlobalData* global = impl.GetIncrementalStreamGlobalData())
      global->AppendTopoNoFrozen(self);
}

// Reader ---------------------------------------------------------------------------------------

void KyrVqEdgeDomain::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linkedObjects) {
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  KyrListPtrKyrIOrxObject& linked = ScratchList();
  ScratchGuard guard(linked);
  linked.RemoveAll();
  linked.Append(linkedObjects);

  const int level = impl.GetLevel();
  const bool loop = IsLoopKind();
  uint32_t countRead = 0;
  impl.ReadULong(countRead, "NbSubdEdges");
  const int64_t count = countRead;
  const int64_t valueCount = (loop ? 3 : 2) * count;
  const int64_t linkedCount = linked.Size();

  bool surfaceLinked = false;
  bool countMatches = false;
  if (!loop) {
    countMatches = linkedCount == count;
  } else if (linkedCount == 2 * count) {
    countMatches = true;
  } else if (level >= kKyrOrxStreamLevelLoopSurfaceBox && linkedCount == 2 * count + 1) {
    countMatches = true;
    surfaceLinked = true;
  }
  if (!countMatches) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);
  const KyrIOrxObject* self = GetInterface();
  KyrSurface* surface = nullptr;
  if (surfaceLinked)
    surface = SurfaceOf(KyrGeometryStream::ValidLinkedSurface(
        impl, linked[static_cast<int>(linkedCount)], self, "Surface"));

  std::vector<short> values;
  if (!loop) {
    CheckBytesLeft(impl, 2 * valueCount, "MatterSidesAndOris");
    values.resize(static_cast<std::size_t>(valueCount));
    impl.ReadShortArray(values.data(), static_cast<int>(valueCount), "MatterSidesAndOris");
    short positive = 0;
    impl.ReadShort(positive, "KyrOrientationPositive");
    short location = 0;
    impl.ReadShort(location, "Location");
    if (!KyrVqIsStoredLocation(location))
      KyrVqRefuseRecord(*this, "wire", "location " + std::to_string(location) + " out of range");
    SetLocation(location);
  } else {
    short sense = 1;
    short location = 0;
    if (!impl.HasOption(kPackedLoopOption)) {
      impl.ReadShort(sense, "OriVsFace");
      impl.ReadShort(location, "Location");
      short hermetic = 0;
      impl.ReadShort(hermetic, "UselessHermetic");
      CheckBytesLeft(impl, 2 * valueCount, "MatterSidesAndOris");
      values.resize(static_cast<std::size_t>(valueCount));
      impl.ReadShortArray(values.data(), static_cast<int>(valueCount), "MatterSidesAndOris");
    } else {
      unsigned char flag = 0;
      impl.ReadUChar(flag, "Flag");
      const int code = (flag >> 6) & 3;
      sense = static_cast<short>(code == 3 ? -1 : code);
      location = (flag & 0x10) ? -1 : static_cast<short>(flag & 0x0F);
      const int64_t bytes = (valueCount + 7) / 8;
      CheckBytesLeft(impl, bytes, "TabShorts");
      values.resize(static_cast<std::size_t>(valueCount));
      for (int64_t b = 0; b < bytes; ++b) {
        unsigned char bits = 0;
        impl.ReadUChar(bits, "TabShorts");
        for (int64_t i = b * 8; i < valueCount && i < b * 8 + 8; ++i)
          values[static_cast<std::size_t>(i)] = (bits & (1u << (i % 8))) ? 1 : -1;
      }
    }
    if (!KyrVqIsStoredLocation(location))
      KyrVqRefuseRecord(*this, "loop", "location " + std::to_string(location) + " out of range");
    SetLocation(location);
    if (IsFullLoop())
      SetReversedInFace(false);
    else if (sense == -1)
      SetReversedInFace(true);
    else if (sense == 1)
      SetReversedInFace(false);
    else
      KyrVqRefuseRecord(*this, "loop", "sense " + std::to_string(sense) + " against its face");
  }
  // Sides and orientations are +1 or -1: another value is no side and no way along the edge (a
  // full loop, on both sides of its edges, may hold another side).
  const bool fullLoop = loop && IsFullLoop();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (fullLoop && i % 3 == 0) continue;
    if (values[i] != 1 && values[i] != -1) {
      KyrVqRefuseRecord(*this, loop ? "loop" : "wire",
                        "value " + std::to_string(values[i]) + " of use " +
                            std::to_string(i / (loop ? 3 : 2) + 1) +
                            " is neither +1 nor -1 (side or orientation)");
    }
  }
  UnsetIsHermetic();
  UnSetIsFrozenAndNaturalyHermetic();

  // A domain without uses, or with a missing edge, keeps no edges; the rest of its record (the
  // cached box of a loop) is skipped. An edge link to an object of another class is damage.
  bool complete = count > 0;
  const int stride = loop ? 2 : 1;
  for (int64_t i = 0; i < count; ++i) {
    if (!impl.ValidLinkedObject(linked[static_cast<int>(stride * i + stride)],
                                KyrOrxTopologyImpl::kEdgeCode, self, "Edge"))
      complete = false;
  }
  if (count > 0 && !complete) KyrOrxnull(__FILE__, __LINE__);
  if (!complete) {
    impl.SkipRemainingFieldsToRead();
    return;
  }

  BuildCompactFromRecord(stream, linked, values.data(), count, surface);

  if (loop && level >= kKyrOrxStreamLevelLoopSurfaceBox) {
    short flags = 0;
    impl.ReadShort(flags, "Flags");
    if (impl.IsGeomUtilRegistrationOn())
      impl.RegisterGeomUtil(static_cast<unsigned>(GetType()), flags, GetTag());
    if ((flags & 1) && surface && !surface->IsATypeOf(kNoBoxSurfaceCode)) {
      KyrSurLimits limits;
      if (impl.HasOption(kCompactLimitsOption))
        ReadSurLimitsCompact(impl, limits, surface);
      else
        impl.ReadSurLimits(limits, "SurLimits");
      KyrMathBox box;
      impl.ReadBox(box, "Box3D");
      if (!IsStreamMeasureMode() && !limits.IsEmpty())
        static_cast<KyrVqLoop*>(this)->DefineBoxFromStream(limits, surface, (flags & 2) ? 1 : 0,
                                                           box);
    }
  }

  // The lying-on objects that waited for this domain's edges take their containers.
  KyrVqLyingOnAttrForUnstream::ResolveOnEdgeDomain(this);
}

// Builds the compact block of a record whose edges are all present: per use the p-curve (a loop's
// p-curve missing from the record is recovered), the edge, its tag bits, the connectivity check,
// the domain's reference on the edge and its attachment of the p-curve. The block replaces any
// definition the domain had (a new domain has none) and, under reorder byte 1, a loop's uses are
// rotated by one.
void KyrVqEdgeDomain::BuildCompactFromRecord(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked,
                                             const short* values, int64_t count,
                                             KyrSurface*& surface) {
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  const bool loop = IsLoopKind();
  const bool full = IsFullLoop();
  const unsigned entries = static_cast<unsigned>(count);
  const KyrIOrxObject* self = GetInterface();
  const bool checkConnectivity = IsUnstreamConnectivityCheckOn();

  void** block = KyrOrxArrayPtrsNew(CompactSlotCount(entries));
  block[0] = reinterpret_cast<void*>(static_cast<uintptr_t>(entries));
  std::vector<KyrVqEdge*> referenced;
  std::vector<KyrPCurve*> attached;
  referenced.reserve(entries);
  KyrVqVertex* firstStart = nullptr;
  KyrVqVertex* previousEnd = nullptr;
  bool allCurves = true;  // every use of a loop has its p-curve
  bool joined = true;     // each use starts where the one before ends (a loop: and closes)
  unsigned firstUnjoined = 0;  // the index of the first use that does not join, when not joined
  try {
    for (unsigned i = 0; i < entries; ++i) {
      KyrPCurve* pcurve = nullptr;
      int position = static_cast<int>(i) + 1;
      if (loop) {
        position = 2 * static_cast<int>(i) + 1;
        pcurve = PCurveOf(
            impl.ValidLinkedObject(linked[position], KyrGeometricTypes::kPCurve, self, "PCurve"));
        ++position;
        if (impl.HasOption(kSurfaceFromPCurvesOption) && !surface) {
          surface = pcurve ? pcurve->GetSurface() : nullptr;
          if (!surface) KyrOrxnull(__FILE__, __LINE__);
        }
      }
      KyrIOrxObject* edgeItf =
          impl.ValidLinkedObject(linked[position], KyrOrxTopologyImpl::kEdgeCode, self, "Edge");
      KyrVqEdge* edge = edgeItf ? KyrOrxTopologyImpl::GetImplementVqEdge(edgeItf) : nullptr;
      if (!edge) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      const std::size_t base = static_cast<std::size_t>(i) * (loop ? 3 : 2);
      const short side = loop ? values[base] : 2;
      const short orientation = values[base + (loop ? 1 : 0)];
      const short orientationInDomain = values[base + (loop ? 2 : 1)];
      if (loop && !pcurve) static_cast<KyrVqLoop*>(this)->UnStream_OldRattrap(stream, edge, pcurve);

      if (loop && !pcurve) allCurves = false;
      {
        short curveOrientation = 1;
        edge->GetCurve(&curveOrientation);
        int direction = curveOrientation == -1 ? -1 : 1;
        if (orientation == -1) direction = -direction;
        if (orientationInDomain == -1) direction = -direction;
        KyrVqVertex* start = nullptr;
        KyrVqVertex* end = nullptr;
        edge->GetVerticesImpl(&start, &end);
        if (direction == -1) std::swap(start, end);
        if (i == 0) firstStart = start;
        bool connected = i == 0 || start == previousEnd;
        // The last use closes the loop on the first one's start (a loop of one use: on its own).
        if (loop && i + 1 == entries && end != firstStart) connected = false;
        previousEnd = end;
        if (!connected && joined) firstUnjoined = i;
        if (!connected) joined = false;
        if (!connected && checkConnectivity) {
          KyrOrxOutput& err = KyrOrxOutput::GetErr();
          err << "<**KyrVqEdgeDomain::UnStream() NON CONNECTED EDGE [ " << static_cast<int>(i)
              << " ] ";
          KyrVqName(err, this, KyrVqNameShort);
          err << "\n";
          if (loop) impl.ReportError(this);
        }
      }

      edge->AddRef();
      referenced.push_back(edge);
      if (pcurve) {
        AttachSupport(pcurve);
        attached.push_back(pcurve);
      }
      uintptr_t slot = reinterpret_cast<uintptr_t>(static_cast<KyrEdge*>(edge->GetInterface()));
      slot |= BitOfOrientation(orientation, kCompactOriVsEdgeBit);
      slot |= BitOfOrientation(orientationInDomain, kCompactOriVsDomainBit);
      if (loop && side != 1) {
        if (side != -1 && !full) KyrOrxnull(__FILE__, __LINE__);
        slot |= kCompactSideBit;
      }
      block[1 + i] = reinterpret_cast<void*>(slot);
      if (loop) block[entries + 1 + i] = pcurve;
    }
  } catch (...) {
    for (KyrPCurve* pcurve : attached) DetachSupport(pcurve);
    for (KyrVqEdge* edge : referenced) edge->Release();
    KyrOrxArrayPtrsDel(block, CompactSlotCount(entries));
    throw;
  }

  if (IsCompactFirstEdge() || definition_) {
    KyrOrxnull(__FILE__, __LINE__);
    if (IsCompactFirstEdge())
      ClearCompact();
    else
      ClearChain();
  }

  if (loop && entries > 1 && KyrVq_MEMORY::IsReOrder(kLoopRotationByte)) {
    void* firstEdge = block[1];
    void* firstCurve = block[entries + 1];
    for (unsigned i = 1; i < entries; ++i) {
      block[i] = block[i + 1];
      block[entries + i] = block[entries + i + 1];
    }
    block[entries] = firstEdge;
    block[2 * entries] = firstCurve;
  }

  SetCompactEdges(block);
  SetDefinitionWasCompacted(0);

  // The model completes a loop whose uses all have their p-curve by joining, at each vertex, the
  // end of a use to the start of the next one (VqDone, when the loop is expanded), and refuses a
  // loop whose uses do not join. Such a record is not a loop: the read fails with the
  // completion's error, after the completion's own report.
  if (loop && allCurves && !joined) {
    KyrOrxOutput& err = KyrOrxOutput::GetErr();
    err << " **** ERROR in Loop->VqDone() tag=" << GetTag() << KyrOrxEndl;
    Dump(err);
    KyrSubdBlockThrowInternalError();
  }
  // A wire is a chain of edges in space: its uses join end to start in the order read. One whose
  // uses do not join is no wire the model can walk.
  if (!loop && !joined) {
    KyrVqRefuseRecord(*this, "wire",
                      "use " + std::to_string(firstUnjoined + 1) +
                          " does not start where the use before it ends");
  }
}
