#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "KyrCheckDiagnosis.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopology.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

/// A closed unit cube and a wire in one factory, with the interfaces the diagnoses take. The
/// faces carry the persistent tags 101 to 106, the shell 201 and the wire 301.
class KyrCheckDiagnosisModel {
 public:
  KyrCheckDiagnosisModel() : cube_(brep_.MakeClosedCube()), wire_(brep_.MakeWire()) {
    for (std::size_t i = 0; i < cube_.faces.size(); ++i)
      cube_.faces[i]->SetPersistentTag(101 + static_cast<int>(i));
    cube_.shells[0]->SetPersistentTag(201);
    wire_->SetPersistentTag(301);
  }

  template <class Itf = KyrTopology>
  static Itf* ItfOf(const KyrOrxObject* object) {
    return object ? dynamic_cast<Itf*>(object->GetInterface()) : nullptr;
  }

  KyrGeoFactory& Factory() { return factory_; }
  KyrTestBrep& Brep() { return brep_; }
  KyrVqFace* Face(int i) const { return cube_.faces[static_cast<std::size_t>(i)]; }
  KyrVqShell* Shell() const { return cube_.shells[0]; }
  KyrVqWire* Wire() const { return wire_; }

  /// Writes with `write` inside a factory block of this model's factory and reads back with
  /// `read` inside a block read into `target`.
  void RoundTrip(const std::function<void(KyrOrxStream&)>& write,
                 const std::function<void(KyrOrxStream&)>& read, KyrGeoFactory& target) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.GetImpl()->OpenFactoryForWrite(&factory_, 0);
    write(out);
    out.GetImpl()->CloseFactoryForWrite();
    const std::vector<uint8_t> bytes = out.EndWrite();
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&target, 0);
    read(in);
    in.GetImpl()->CloseFactoryForRead();
  }

 private:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqWire* wire_ = nullptr;
};
