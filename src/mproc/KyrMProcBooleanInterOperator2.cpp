/*
 * Intersects the surfaces of face pairs, either in the caller's process or in a worker. For local
 * work, Run computes the records directly. For a worker, StreamInput writes surfaces, limits and
 * boxes; IntersectSurfacesMP2 leads through RunTask and ComputeFromBuffer to IntersectPairs, which
 * puts the results into the same buffer; UnstreamOutput then reads them into the records. Nothing
 * in the buffer names a pair, so both sides rely on the same order of pairs and fields. Surfaces
 * are pinned while in use, and each pin needs its matching unpin.
 */
#include "KyrMProcBooleanInterOperator2.h"

#include <exception>
#include <new>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMProcBooleanInterManager2.h"
#include "KyrMProcUtilities.h"
#include "KyrMathBox.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdFace.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005);

// The constructor of this single static object registers the worker function under its name during
// static initialisation.
struct Registration {
  Registration() {
    KyrOrxFunctionRegistry::Register("KyrTopologicalObjects", "IntersectSurfacesMP2",
                                     reinterpret_cast<void*>(&IntersectSurfacesMP2));
  }
} registration;

// Undoes InterfaceOf: from the interface back to the surface behind it. Null, or an object that is
// no surface, gives null.
KyrSurface* SurfaceOf(KyrIOrxObject* object) {
  return object ? dynamic_cast<KyrSurface*>(object->GetBoundImplementation()) : nullptr;
}

KyrIOrxObject* InterfaceOf(KyrOrxObject* object) {
  return object ? static_cast<KyrIOrxObject*>(object->GetInterface()) : nullptr;
}

// Pin and Unpin both accept null, which Run relies on for its first change of surface.
void Pin(KyrSurface* surface) {
  if (surface) surface->ActivateForFaceFaceIntersection();
}
void Unpin(KyrSurface* surface) {
  if (surface) surface->DeactivateForFaceFaceIntersection();
}

void Print(const char* text) { KyrOrxOutput::GetOut() << text; }

}  // namespace

// ---- Construction ---------------------------------------------------------------------------

KyrMProcBooleanInterOperator2::KyrMProcBooleanInterOperator2(bool local,
                                                             KyrMProcBooleanInterManager2* manager,
                                                             void* data,
                                                             KyrSubdArrayInterFaceFaceP& records)
    : KyrMProcAppliOperatorOrx(manager), local_(local) {
  SetApplicationData(data);
  // The list is copied because NextOperator passes a local batch that is gone when it returns.
  for (int i = 0; i < records.GetCount(); ++i) records_.Add(records[i]);
  pairCount_ = records_.GetCount();
}

// The worker form has no manager. A non-null slave_ is what Factory and ReleaseOutputs use to
// recognise the worker side.
KyrMProcBooleanInterOperator2::KyrMProcBooleanInterOperator2(
    KyrMProcBooleanInterSlaveOperator2* slave)
    : KyrMProcAppliOperatorOrx(nullptr), slave_(slave) {}

KyrMProcBooleanInterOperator2::~KyrMProcBooleanInterOperator2() {
  // ResetPairResult also frees the arrays left behind when IntersectPairs returned in the middle
  // of a pair.
  ReleaseOutputs(1);
  ResetPairResult();
}

KyrGeoFactory* KyrMProcBooleanInterOperator2::Factory() const {
  if (slave_) return KyrMProcSlaveOperatorOrx::GetFactory();
  return GetManager() ? GetManager()->GetFactory() : nullptr;
}

// ---- Master ---------------------------------------------------------------------------------

void KyrMProcBooleanInterOperator2::CollectSurfaces() {
  firstSurfaces_.RemoveAll();
  secondSurfaces_.RemoveAll();
  for (int i = 0; i < records_.GetCount(); ++i) {
    KyrSubdInterFaceFace* record = records_[i];
    if (!record || !KyrSubdOccurence::IsLive(record->GetFace1()) ||
        !KyrSubdOccurence::IsLive(record->GetFace2()))
      KyrSubdBlockThrowInternalError();
    // The two lists stay parallel to records_: record i has its surfaces at the 1-based place i +
    // 1.
    firstSurfaces_.Append(InterfaceOf(record->GetFace1()->GetSupportSurface()));
    secondSurfaces_.Append(InterfaceOf(record->GetFace2()->GetSupportSurface()));
  }
}

void KyrMProcBooleanInterOperator2::AllocateLimits() {
  // Arrays already present are kept whatever pairCount_ is, so ReleaseOutputs must run before a
  // computation with another count.
  if (firstLimits_ || pairCount_ <= 0) return;
  firstLimits_ = new KyrSurLimits[static_cast<std::size_t>(pairCount_)];
  secondLimits_ = new KyrSurLimits[static_cast<std::size_t>(pairCount_)];
  boxes_ = new KyrMathBox[static_cast<std::size_t>(pairCount_)];
}

// A record without a parameter rectangle is reported; it travels as an empty rectangle, which
// the worker does not give to the operator (as the record's own computation does without one).
void KyrMProcBooleanInterOperator2::CollectLimits() {
  pairCount_ = records_.GetCount();
  AllocateLimits();
  for (int k = 0; k < pairCount_; ++k) {
    KyrSubdInterFaceFace* record = records_[k];
    KyrSurLimits* first = record->GetLimits1();
    KyrSurLimits* second = record->GetLimits2();
    if (!first || !second) KyrOrxnull(__FILE__, __LINE__);
    if (first) {
      firstLimits_[k] = *first;
    } else {
      firstLimits_[k].SetToEmpty();
    }
    if (second) {
      secondLimits_[k] = *second;
    } else {
      secondLimits_[k].SetToEmpty();
    }
    record->GetSearchBox(boxes_[k]);
  }
}

void KyrMProcBooleanInterOperator2::CopyInto(KyrOrxStream& out, unsigned char*& buffer,
                                             unsigned int& capacity, unsigned int& length) {
  if (!KyrMProcUtilities::CopyToBuffer(out.GetImpl()->GetBytes(), buffer, capacity, length))
    throw std::bad_alloc();
}

long KyrMProcBooleanInterOperator2::StreamInput(unsigned char*& buffer, unsigned int& capacity,
                                                unsigned int& length) {
  CollectSurfaces();
  KyrOrxStream out;
  KyrMProcUtilities::BeginBuffer(out);
  allSurfaces_.RemoveAll();
  // The surfaces are interleaved, first then second: pair 0 lies at places 1 and 2, pair 1 at 3
  // and 4. ReadPairInputs depends on this when it splits the list again.
  for (int i = 1; i <= firstSurfaces_.Size(); ++i) {
    allSurfaces_.Append(firstSurfaces_[i]);
    allSurfaces_.Append(secondSurfaces_[i]);
  }
  WriteGeometry(out, Factory(), allSurfaces_);
  CollectLimits();
  // The count follows the geometry, and each pair then gives its first limits, second limits and
  // box; ReadPairInputs reads in this order.
  out.WriteLong(pairCount_, "");
  for (int k = 0; k < pairCount_; ++k) {
    out.GetImpl()->WriteSurLimits(firstLimits_[k], "");
    out.GetImpl()->WriteSurLimits(secondLimits_[k], "");
    out.WriteBox(boxes_[k], "");
  }
  CopyInto(out, buffer, capacity, length);
  out.GetImpl()->TakeBytes();
  return 0;
}

long KyrMProcBooleanInterOperator2::UnstreamOutput(const unsigned char* buffer,
                                                   unsigned int length) {
  KyrMProcAppliManagerOrx* manager = GetManager();
  if (!manager) return kFail;
  auto in = std::make_unique<KyrOrxStream>();
  try {
    KyrMProcUtilities::BeginReadBuffer(*in, buffer, length);
    // The position in pairOutputs_ runs on from record to record: each ReadResults returns where
    // the next one starts, because the list is not cleared in between.
    int next = 1;
    for (int i = 0; i < records_.GetCount(); ++i) {
      // The surfaces that StreamInput put into allSurfaces_ are passed along, as the worker passed
      // its own list when writing. The same operator must therefore make both calls.
      const long read = manager->ReadGeometry(*in, pairOutputs_, &allSurfaces_);
      if (read != 0) return read;
      next = records_[i]->ReadResults(*in, pairOutputs_, next);
    }
  } catch (KyrError& error) {
    // An error of the not-yet-built kind goes on to the caller; other KyrErrors are flushed and
    // become a failure code.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kFail;
  }
  return 0;
}

long KyrMProcBooleanInterOperator2::Run() {
  KyrSurface* pinned = nullptr;
  std::exception_ptr held;
  try {
    for (int i = 0; i < records_.GetCount(); ++i) {
      KyrSubdInterFaceFace* record = records_[i];
      KyrSubdFace* face = record ? record->GetFace1() : nullptr;
      if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
      KyrSurface* surface = face->GetSupportSurface();
      // Consecutive records often share their first face, so its surface stays pinned until
      // another one comes. For surfaces s, s, t the calls are pin s, pin t, unpin s, and unpin t
      // at the end.
      if (surface != pinned) {
        Pin(surface);
        Unpin(pinned);
        pinned = surface;
      }
      record->Compute();
    }
  } catch (KyrError&) {
    // The error is held back so that the last surface is unpinned first; it is thrown again below.
    // Records after the failing one are not computed.
    held = std::current_exception();
  } catch (...) {
    Unpin(pinned);
    throw;
  }
  Unpin(pinned);
  if (held) std::rethrow_exception(held);
  return 0;
}

// ---- Worker ---------------------------------------------------------------------------------

void KyrMProcBooleanInterOperator2::ReadPairInputs(KyrOrxStream& in) {
  int32_t count = 0;
  in.ReadLong(count, "");
  // Each pair needs two surfaces, so a count of 3 requires at least 6 in the list; otherwise the
  // loop below would read past its end.
  if (count < 0 || 2 * count > allSurfaces_.Size()) KyrSubdBlockThrowInternalError();
  pairCount_ = count;
  AllocateLimits();
  firstSurfaces_.RemoveAll();
  secondSurfaces_.RemoveAll();
  for (int k = 0; k < count; ++k) {
    in.GetImpl()->ReadSurLimits(firstLimits_[k], "");
    in.GetImpl()->ReadSurLimits(secondLimits_[k], "");
    in.ReadBox(boxes_[k], "");
    firstSurfaces_.Append(allSurfaces_[2 * k + 1]);
    secondSurfaces_.Append(allSurfaces_[2 * k + 2]);
  }
}

long KyrMProcBooleanInterOperator2::ComputeFromBuffer(unsigned char*& buffer,
                                                      unsigned int& capacity,
                                                      unsigned int& length,
                                                      KyrSubdArraySurfaceP* pinned) {
  // Clears what an earlier computation left: the surfaces below are appended to allSurfaces_, and
  // AllocateLimits would keep old arrays.
  ReleaseOutputs(0);
  KyrOrxStream in;
  KyrMProcUtilities::BeginReadBuffer(in, buffer, length);
  KyrListPtrKyrIOrxObject read;
  const long status = KyrMProcUtilities::ReadGeometry(in, Factory(), read, nullptr);
  if (status == kFail) return status;
  for (int i = 1; i <= read.Size(); ++i) allSurfaces_.Append(read[i]);
  // All input is read before the results are computed, because CopyInto writes them to the same
  // buffer.
  ReadPairInputs(in);
  KyrOrxStream out;
  KyrMProcUtilities::BeginBuffer(out);
  const long result = IntersectPairs(out, buffer, capacity, length, pinned);
  out.GetImpl()->TakeBytes();
  return result;
}

void KyrMProcBooleanInterOperator2::FreeCurveArrays() {
  delete[] curveValues_;
  delete[] curveStarts_;
  delete[] curveEnds_;
  // With the pointers null, a second call does nothing, as delete[] accepts null.
  curveValues_ = nullptr;
  curveStarts_ = nullptr;
  curveEnds_ = nullptr;
}

void KyrMProcBooleanInterOperator2::FreeZoneArrays() {
  // Uses zoneCount_ to reach the inner arrays, so the count must still be the one they were
  // allocated with.
  for (int z = 0; zoneEdgeValues_ && z < zoneCount_; ++z) {
    delete[] zoneEdgeValues_[z];
    delete[] zoneEdgeStarts_[z];
    delete[] zoneEdgeEnds_[z];
  }
  delete[] zoneValues_;
  delete[] zoneEdgeCounts_;
  delete[] zoneEdgeValues_;
  delete[] zoneEdgeStarts_;
  delete[] zoneEdgeEnds_;
  zoneValues_ = nullptr;
  zoneEdgeCounts_ = nullptr;
  zoneEdgeValues_ = nullptr;
  zoneEdgeStarts_ = nullptr;
  zoneEdgeEnds_ = nullptr;
}

void KyrMProcBooleanInterOperator2::ResetPairResult() {
  // The arrays go before the counts are set to 0; the other way round, the inner zone arrays would
  // be lost.
  FreeCurveArrays();
  FreeZoneArrays();
  hasResult_ = 0;
  pointCount_ = 0;
  curveCount_ = 0;
  zoneCount_ = 0;
}

// Handles the pairs one after another: pin, intersect, gather the outputs into arrays and
// pairOutputs_, write them, then reset for the next pair. The member arrays describe one pair at a
// time.
long KyrMProcBooleanInterOperator2::IntersectPairs(KyrOrxStream& out, unsigned char*& buffer,
                                                   unsigned int& capacity, unsigned int& length,
                                                   KyrSubdArraySurfaceP* pinned) {
  KyrSubdArraySurfaceP ownPins;
  KyrSubdArraySurfaceP* pins = pinned ? pinned : &ownPins;
  // Without a list from the caller, the pins last for this call only, and the destructor undoes
  // them on every way out. Pins in a caller's list stay in place for its owner to undo.
  struct LocalPins {
    KyrSubdArraySurfaceP* pins;
    bool own;
    ~LocalPins() {
      if (!own) return;
      for (int i = 0; i < pins->GetCount(); ++i) Unpin((*pins)[i]);
      pins->RemoveAllFrom(0);
    }
  } localPins{pins, pinned == nullptr};

  KyrGeoFactory* factory = Factory();
  KyrSoftwareConfiguration* configuration = KyrMProcSlaveOperatorOrx::GetConfig();
  long status = 0;
  for (int k = 0; k < pairCount_; ++k) {
    KyrSurface* surface1 = SurfaceOf(firstSurfaces_[k + 1]);
    KyrSurface* surface2 = SurfaceOf(secondSurfaces_[k + 1]);
    if (!surface1 || !surface2) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    for (KyrSurface* surface : {surface1, surface2}) {
      // A surface already in the list is not pinned again, so each entry stands for one pin, even
      // if both faces of a pair lie on one surface.
      if (pins->Find(surface) >= 0) continue;
      pins->Add(surface);
      Pin(surface);
    }
    KyrIntersectionSurSur* operation =
        KyrCreateIntersection(factory, configuration, surface1, surface2, 1);
    if (!operation) {
      Print("* Failed to Intersect Surfaces => KyrCreateIntersection returns NULL");
      return kFail;
    }
    // Removes the operation when a return or an exception leaves the loop body early.
    struct OperationOwner {
      KyrIntersectionSurSur* op;
      ~OperationOwner() {
        if (op) op->Remove();
      }
    } owner{operation};

    if (!firstLimits_[k].IsEmpty()) operation->SetLimits(surface1, firstLimits_[k]);
    if (!secondLimits_[k].IsEmpty()) operation->SetLimits(surface2, secondLimits_[k]);
    operation->SetSearchBox(boxes_[k]);
    operation->SetBoundaryContacts(true);
    operation->Prepare();
    operation->Run();
    pointCount_ = operation->GetNumberOfPoints();
    zoneCount_ = operation->GetNumberOfSurfaces();
    curveCount_ = 0;
    // The curves are counted by walking through them once, so the walk has to be restarted before
    // they are read.
    operation->BeginningCurve();
    while (operation->NextCurve()) ++curveCount_;
    hasResult_ = (pointCount_ != 0 || curveCount_ != 0 || zoneCount_ != 0) ? 1 : 0;
    ++computedPairs_;

    if (hasResult_) {
      // pairOutputs_ is filled in a fixed order: two points per intersection point, then the
      // curves, then the edges of each zone. Two points, one curve and a zone of three edges give
      // 4 + 1 + 3 = 8 entries.
      operation->BeginningPoint();
      while (operation->NextPoint()) {
        pairOutputs_.Append(InterfaceOf(operation->GetPoint(surface1)));
        pairOutputs_.Append(InterfaceOf(operation->GetPoint(surface2)));
      }
      if (curveCount_ > 0) {
        curveValues_ = new (std::nothrow) int16_t[4 * static_cast<std::size_t>(curveCount_)];
        curveStarts_ = new (std::nothrow) int32_t[static_cast<std::size_t>(curveCount_)];
        curveEnds_ = new (std::nothrow) int32_t[static_cast<std::size_t>(curveCount_)];
        if (!curveValues_ || !curveStarts_ || !curveEnds_) {
          KyrOrxnull(__FILE__, __LINE__);
          return 0;
        }
        operation->BeginningCurve();
        for (int c = 0; c < curveCount_ && operation->NextCurve(); ++c) {
          KyrEdgeCurve* curve = operation->GetEdgeCurve();
          if (!curve) {
            Print("* Failed to Intersect Surfaces => Impossible to Retrieve EdgeCurve\n");
            return kFail;
          }
          pairOutputs_.Append(InterfaceOf(curve));
          // Four values per curve, sign then crossing and surface1 before surface2: curve 2 uses
          // entries 8 to 11.
          curveValues_[4 * c] = operation->GetIntersectionSign(surface1);
          curveValues_[4 * c + 1] = operation->GetIntersectionSign(surface2);
          curveValues_[4 * c + 2] = operation->GetIntersectionCrossing(surface1);
          curveValues_[4 * c + 3] = operation->GetIntersectionCrossing(surface2);
          int start = -1, end = -1;
          operation->GetStartingPointsIndex(start, end);
          curveStarts_[c] = start;
          curveEnds_[c] = end;
        }
      }
      if (zoneCount_ > 0) {
        const auto zones = static_cast<std::size_t>(zoneCount_);
        zoneValues_ = new (std::nothrow) int16_t[2 * zones];
        // The trailing () sets the counts to 0 and the inner pointers to null, so FreeZoneArrays
        // can run even if only some zones were filled.
        zoneEdgeCounts_ = new (std::nothrow) int32_t[zones]();
        zoneEdgeValues_ = new (std::nothrow) int16_t*[zones]();
        zoneEdgeStarts_ = new (std::nothrow) int32_t*[zones]();
        zoneEdgeEnds_ = new (std::nothrow) int32_t*[zones]();
        if (!zoneValues_ || !zoneEdgeCounts_ || !zoneEdgeValues_ || !zoneEdgeStarts_ ||
            !zoneEdgeEnds_) {
          KyrOrxnull(__FILE__, __LINE__);
          return 0;
        }
        operation->BeginningSurface();
        for (int z = 0; z < zoneCount_ && operation->NextSurface(); ++z) {
          std::vector<KyrEdgeCurve*> curves;
          std::vector<short> orientations;
          std::vector<int> starts, ends;
          short orientation1 = 0, orientation2 = 0;
          operation->GetSurfaceBoundaries(curves, orientations, orientation1, orientation2, starts,
                                          ends);
          zoneValues_[2 * z] = orientation1;
          zoneValues_[2 * z + 1] = orientation2;
          const int edges = static_cast<int>(curves.size());
          zoneEdgeCounts_[z] = edges;
          // The extra element gives a zone without edges a non-empty array too; the loops stop at
          // the edge count and do not read it.
          zoneEdgeValues_[z] = new int16_t[static_cast<std::size_t>(edges) + 1];
          zoneEdgeStarts_[z] = new int32_t[static_cast<std::size_t>(edges) + 1];
          zoneEdgeEnds_[z] = new int32_t[static_cast<std::size_t>(edges) + 1];
          for (int j = 0; j < edges; ++j) {
            if (!curves[static_cast<std::size_t>(j)]) {
              Print("* Failed to Intersect Surfaces No EdgeCurve ZdC\n");
              return kFail;
            }
            pairOutputs_.Append(InterfaceOf(curves[static_cast<std::size_t>(j)]));
            const auto at = static_cast<std::size_t>(j);
            // Orientation and index lists may be shorter than the list of curves: a missing
            // orientation becomes 0 and a missing index -1.
            zoneEdgeValues_[z][j] = at < orientations.size() ? orientations[at] : 0;
            zoneEdgeStarts_[z][j] = at < starts.size() ? starts[at] : -1;
            zoneEdgeEnds_[z][j] = at < ends.size() ? ends[at] : -1;
          }
        }
      }
    }

    // The owner lets go first, or the operation would be removed a second time at the end of the
    // loop body.
    owner.op = nullptr;
    operation->Remove();
    // The geometry goes ahead of the counts and values, since UnstreamOutput calls ReadGeometry
    // before ReadResults for each record.
    status = WriteGeometry(out, factory, pairOutputs_, &allSurfaces_);
    if (status != kFail) {
      WritePairResult(out);
      CopyInto(out, buffer, capacity, length);
    }
    // The outputs are kept so that ReleaseOutputs can remove them from the factory later, while
    // pairOutputs_ starts empty for the next pair.
    for (int i = 1; i <= pairOutputs_.Size(); ++i) keptOutputs_.Append(pairOutputs_[i]);
    pairOutputs_.RemoveAll();
    ResetPairResult();
  }
  return status;
}

void KyrMProcBooleanInterOperator2::WritePairResult(KyrOrxStream& out) {
  // A pair without any result takes up just this flag. Otherwise the point count, the curves and
  // the zones follow; the points, curves and edges themselves are in the geometry written before.
  out.WriteShort(hasResult_, "");
  if (hasResult_ == 0) return;
  out.WriteLong(pointCount_, "");
  out.WriteLong(curveCount_, "");
  for (int c = 0; c < curveCount_; ++c) {
    for (int v = 0; v < 4; ++v) out.WriteShort(curveValues_[4 * c + v], "");
    out.WriteLong(curveStarts_[c], "");
    out.WriteLong(curveEnds_[c], "");
  }
  out.WriteLong(zoneCount_, "");
  for (int z = 0; z < zoneCount_; ++z) {
    out.WriteShort(zoneValues_[2 * z], "");
    out.WriteShort(zoneValues_[2 * z + 1], "");
    out.WriteLong(zoneEdgeCounts_[z], "");
    for (int j = 0; j < zoneEdgeCounts_[z]; ++j) {
      out.WriteShort(zoneEdgeValues_[z][j], "");
      out.WriteLong(zoneEdgeStarts_[z][j], "");
      out.WriteLong(zoneEdgeEnds_[z][j], "");
    }
  }
}

void KyrMProcBooleanInterOperator2::ReleaseOutputs(int) {
  allSurfaces_.RemoveAll();
  firstSurfaces_.RemoveAll();
  secondSurfaces_.RemoveAll();
  delete[] firstLimits_;
  delete[] secondLimits_;
  delete[] boxes_;
  firstLimits_ = nullptr;
  secondLimits_ = nullptr;
  boxes_ = nullptr;
  if (slave_) {
    // The outputs a worker made are its factory's: they go before the next computation.
    KyrGeoFactory* factory = Factory();
    // Goes backwards, so outputs made later are removed first.
    for (int i = keptOutputs_.Size(); i >= 1; --i) {
      KyrIOrxObject* output = keptOutputs_[i];
      KyrOrxObject* object = output ? output->GetBoundImplementation() : nullptr;
      // Only objects whose container is this factory are removed; others are left alone.
      if (factory && object && object->GetContainer() == factory) factory->Remove(object);
    }
  }
  keptOutputs_.RemoveAll();
}

// ---- Worker operator ------------------------------------------------------------------------

KyrMProcBooleanInterSlaveOperator2::KyrMProcBooleanInterSlaveOperator2() = default;

KyrMProcBooleanInterSlaveOperator2::~KyrMProcBooleanInterSlaveOperator2() { UnpinAll(); }

void KyrMProcBooleanInterSlaveOperator2::UnpinAll() {
  for (int i = 0; i < pinned_.GetCount(); ++i) {
    KyrSurface* surface = pinned_[i];
    // IntersectPairs adds no null surface, so a null entry means the list is damaged.
    if (!surface) KyrSubdBlockThrowInternalError();
    Unpin(surface);
  }
  // Emptying the list keeps a surface from being unpinned twice and lets the next task pin it
  // anew.
  pinned_.RemoveAllFrom(0);
}

long KyrMProcBooleanInterSlaveOperator2::RunTask(unsigned char*& buffer, unsigned int& capacity,
                                                 unsigned int& length) {
  auto* op = new (std::nothrow) KyrMProcBooleanInterOperator2(this);
  if (!op) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  // The operator ends with this call, once its results are in the buffer, and its destructor then
  // removes the outputs from the factory.
  std::unique_ptr<KyrMProcBooleanInterOperator2> owner(op);
  // With stream optimisation active, the pins carry over from task to task and surfaces met again
  // are not pinned anew. Without it, each task starts with none.
  if (!KyrMProcUtilities::IsStreamOptimizationActive()) UnpinAll();
  return op->ComputeFromBuffer(buffer, capacity, length, &pinned_);
}

extern "C" int IntersectSurfacesMP2(unsigned char** buffer, unsigned int* capacity,
                                    unsigned int* length) {
  KyrMProcSlaveOperator* current = KyrMProcSlaveOperator::GetOperator();
  if (!current) current = new KyrMProcBooleanInterSlaveOperator2();
  // A current operator of another class gives null here and is answered with 0, like a null
  // argument, leaving the buffer as it was.
  auto* slave = dynamic_cast<KyrMProcBooleanInterSlaveOperator2*>(current);
  if (!slave || !buffer || !capacity || !length) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return static_cast<int>(slave->RunTask(*buffer, *capacity, *length));
}
