#pragma once

#include <type_traits>
#include <utility>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

/// Runs `work(parameters)` in a new subdivision session of `kind` (parameters copied from the
/// enclosing session) for a member of the toolbox, and answers what `work` answers. The
/// parameters take `configuration` when it is given, and get a garbage collector lent for the
/// run when they hold none: the collector is taken back before the session closes and deleted
/// after it, which flushes what it collected. The session is closed on every path, with the
/// error that ends it (KyrSubdSession::Run); no parameters: the engine's internal error 0x2000d.
template <class Work>
auto KyrTopRunInToolboxSession(KyrSubdBoolean kind, KyrSoftwareConfiguration* configuration,
                               Work&& work) {
  using Answer = std::invoke_result_t<Work&, KyrSubdParameters*>;
  KyrSubdGarbageCollector* lent = nullptr;
  std::conditional_t<std::is_void_v<Answer>, int, Answer> answer{};
  try {
    KyrSubdSession::Run(kind, 1, [&](KyrSubdParameters* parameters) {
      if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
      if (!parameters->_GarbageCollector) {
        lent = new KyrSubdGarbageCollector();
        parameters->_GarbageCollector = lent;
      }
      struct GiveBack {
        KyrSubdParameters* parameters;
        KyrSubdGarbageCollector* lent;
        ~GiveBack() {
          if (lent && parameters->_GarbageCollector == lent) parameters->_GarbageCollector = nullptr;
        }
      } giveBack{parameters, lent};
      if (configuration) parameters->SetConfiguration(configuration);
      if constexpr (std::is_void_v<Answer>)
        work(parameters);
      else
        answer = work(parameters);
    });
  } catch (...) {
    delete lent;
    throw;
  }
  delete lent;
  if constexpr (!std::is_void_v<Answer>) return answer;
}
