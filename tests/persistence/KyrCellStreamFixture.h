#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"

/// What the tests of the cell and body records share: a source factory, a target factory to read
/// into, the writing and reading of a closure of objects, and the errors a reading raises.
class KyrCellStreamFixture : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  /// The bytes of `roots` and everything they refer to, written at `level` with `options`.
  static std::vector<uint8_t> Write(const std::vector<KyrOrxObject*>& roots, int level,
                                    uint32_t options = 0,
                                    int format = KyrOrxStreamImpl::kFormatCurrent,
                                    const std::function<void(KyrOrxStreamImpl&)>& prepare = {}) {
    KyrOrxStream out;
    out.BeginWrite(level, options, format);
    if (prepare) prepare(*out.GetImpl());
    out.WriteObjects(roots);
    return out.EndWrite();
  }

  /// Reads `bytes` into `target` and answers the roots; `prepare` sets the reading stream up
  /// after its header is read.
  static std::vector<KyrOrxObject*> ReadInto(
      KyrGeoFactory& target, const std::vector<uint8_t>& bytes,
      const std::function<void(KyrOrxStreamImpl&)>& prepare = {}) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    if (prepare) prepare(*in.GetImpl());
    return in.ReadObjects(target);
  }
  /// Reads `bytes` into the target factory of the fixture.
  std::vector<KyrOrxObject*> Read(const std::vector<uint8_t>& bytes,
                                  const std::function<void(KyrOrxStreamImpl&)>& prepare = {}) {
    return ReadInto(target_, bytes, prepare);
  }

  /// The object of `factory` with record type `type` and tag `tag`, null when none.
  template <class T>
  static T* FindObject(const KyrGeoFactory& factory, int type, int tag) {
    for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o))
      if (o->GetType() == type && o->GetTag() == tag) return dynamic_cast<T*>(o);
    return nullptr;
  }
  /// The object of the target factory with record type `type` and tag `tag`, null when none.
  template <class T>
  T* ReadObject(int type, int tag) {
    return FindObject<T>(target_, type, tag);
  }

  /// The number of the stream error `f` raises, 0 when it raises none (another error fails).
  static int StreamErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const KyrOrxStreamError& error) {
      return error.GetNumber();
    }
    return 0;
  }

  /// What `f` ends with: "ok", "stream <number>" for a stream error, "model 0x<code>" for a
  /// model internal error (any other error fails the test).
  static std::string OutcomeOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const KyrOrxStreamError& error) {
      return "stream " + std::to_string(error.GetNumber());
    } catch (const KyrTopObjInternalError& error) {
      char text[32];
      std::snprintf(text, sizeof text, "model 0x%x", static_cast<unsigned>(error.GetCode()));
      return text;
    }
    return "ok";
  }

  KyrGeoFactory factory_;
  KyrGeoFactory target_;
};
